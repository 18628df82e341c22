/*
 * Passes the engine's calls on to the host, most of them straight through its function table, but
 * HostRequest and SendHintToHost through the instance. Each direct call tests its slot first; Host
 * and its Vtbl are not tested and must be valid.
 */
#include "plugin/HostServices.h"

namespace quillon::plugin {

// A host may leave operations it does not offer empty; such calls do nothing (queries
// answer 0).

void THostServices::SendMidiMessage(int32_t word) {
    // The cast keeps the sign: with port 128 in the top byte, 0x80000090 arrives as a negative
    // value.
    if (FPlug.Host->Vtbl->SendMidiMessage)
        FPlug.Host->Vtbl->SendMidiMessage(FPlug.Host, FPlug.Tag(), static_cast<intptr_t>(word));
}

intptr_t THostServices::HostRequest(int32_t id, int32_t index, intptr_t value) {
    return FPlug.HostRequest(id, index, value);
}

void THostServices::NotifyParamEdited(int32_t param, int32_t value) {
    if (FPlug.Host->Vtbl->NotifyParamEdited)
        FPlug.Host->Vtbl->NotifyParamEdited(FPlug.Host, FPlug.Tag(), param, value);
}

void THostServices::SendHintToHost(const std::u16string& text) { FPlug.SendHintToHost(text); }

void THostServices::EndVoice(int64_t hostVoiceTag) {
    // Voice calls name the host's voice by its own tag, not by the instance's.
    if (FPlug.Host->Vtbl->EndVoice) FPlug.Host->Vtbl->EndVoice(FPlug.Host, hostVoiceTag, -1);
}

intptr_t THostServices::QueryVoice(int64_t hostVoiceTag, int32_t what) {
    return FPlug.Host->Vtbl->QueryVoice ? FPlug.Host->Vtbl->QueryVoice(FPlug.Host, hostVoiceTag, what, 0, 0) : 0;
}

void THostServices::LockHost() {
    if (FPlug.Host->Vtbl->LockHost) FPlug.Host->Vtbl->LockHost(FPlug.Host);
}

void THostServices::UnlockHost() {
    if (FPlug.Host->Vtbl->UnlockHost) FPlug.Host->Vtbl->UnlockHost(FPlug.Host);
}

} // namespace quillon::plugin
