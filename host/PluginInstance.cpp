/*
 * Wraps a plugin's raw table of functions in an owning C++ object. Create gets the raw instance
 * from a factory, the methods pass their arguments through its table, and the destructor hands it
 * back to the plugin for destruction. Strings and state are converted on the way, so callers see
 * standard types instead of fixed buffers and streams.
 */
#include "host/PluginInstance.h"

#include <cstring>

#include "host/MemoryStream.h"
#include "platform/system/TextCodec.h"

namespace quillon::host {

std::unique_ptr<TPluginInstance> TPluginInstance::Create(const TPluginLibrary& library, THost& host,
                                                         int64_t tag) {
    return Create(library.Factory(), host, tag);
}

// A missing factory and a factory that answers null both give an empty pointer, so a wrapper made
// here always holds an instance and the methods need no check.
std::unique_ptr<TPluginInstance> TPluginInstance::Create(QCreatePlugInstanceFn factory, THost& host, int64_t tag) {
    QPlugInstance* raw = factory ? factory(host.Object(), tag) : nullptr;
    if (!raw) return nullptr;
    return std::unique_ptr<TPluginInstance>(new TPluginInstance(raw));
}

TPluginInstance::~TPluginInstance() { FRaw->Vtbl->DestroyInstance(FRaw); }

intptr_t TPluginInstance::HandleMessage(int32_t id, int32_t index, intptr_t value) {
    return FRaw->Vtbl->HandleMessage(FRaw, id, index, value);
}

int32_t TPluginInstance::ProcessParameter(int32_t index, int32_t value, int32_t flags) {
    return FRaw->Vtbl->ProcessParameter(FRaw, index, value, flags);
}

int32_t TPluginInstance::HandleEvent(int32_t eventId, int32_t value, int32_t flags) {
    return FRaw->Vtbl->HandleEvent(FRaw, eventId, value, flags);
}

std::optional<std::string> TPluginInstance::GetItemName(int32_t section, int32_t index, int32_t value) {
    // The buffer starts without a zero byte anywhere. A plugin that writes a name always
    // ends it with a zero within QItemNameCapacity bytes, so the zero itself tells a
    // written name, whatever its letters, from a buffer left untouched.
    char buffer[QItemNameCapacity];
    std::memset(buffer, 0x5A, sizeof buffer);
    FRaw->Vtbl->GetItemName(FRaw, section, index, value, buffer);
    const void* end = std::memchr(buffer, 0, sizeof buffer);
    if (!end) return std::nullopt;
    // The length comes from the position of the zero, so a written empty name gives an empty
    // string, distinct from nullopt.
    return std::string(buffer, static_cast<size_t>(static_cast<const char*>(end) - buffer));
}

void* TPluginInstance::StartVoice(float pitchCents, int64_t hostVoiceTag) {
    // Zeroed first, so the fields not set here reach the plugin as 0.
    QVoiceParams params{};
    params.PitchCents = pitchCents;
    return FRaw->Vtbl->StartVoice(FRaw, &params, hostVoiceTag);
}

// The handle is one that StartVoice answered; PlaySong releases a voice before freeing it.
void TPluginInstance::ReleaseVoice(void* handle) { FRaw->Vtbl->ReleaseVoice(FRaw, handle); }
void TPluginInstance::FreeVoice(void* handle) { FRaw->Vtbl->FreeVoice(FRaw, handle); }

int32_t TPluginInstance::VoiceEvent(void* handle, int32_t id, intptr_t value) {
    return FRaw->Vtbl->VoiceEvent(FRaw, handle, id, value);
}

void TPluginInstance::EmptyHook() { FRaw->Vtbl->EmptyHook(FRaw); }

// The last argument picks the direction: 1 has the plugin write into the stream, 0 in LoadState
// has it read. The stream lives only for the duration of the call.
std::vector<uint8_t> TPluginInstance::SaveState() {
    TMemoryStream stream;
    FRaw->Vtbl->SaveRestoreState(FRaw, stream.Object(), 1);
    return stream.Data();
}

void TPluginInstance::LoadState(const std::vector<uint8_t>& chunk) {
    TMemoryStream stream(chunk);
    FRaw->Vtbl->SaveRestoreState(FRaw, stream.Object(), 0);
}

// Names are taken as Windows-1252 and go through UTF-16 to become UTF-8. A parameter the plugin
// gives no name answers an empty string.
std::string TPluginInstance::ParamName(int32_t index) {
    const std::optional<std::string> name = GetItemName(QIN_ParamName, index);
    return name ? platform::Utf16ToUtf8(platform::Cp1252ToUtf16(*name)) : std::string();
}

} // namespace quillon::host
