// The engine's host services over the host object of the binary interface. Owned by the
// instance; every call goes straight to the host with the instance's tag, on the thread
// the engine runs on (any thread the host called the instance from).
#pragma once

#include "engine/EngineHost.h"
#include "plugin/TavrinPlugBase.h"

namespace quillon::plugin {

class THostServices final : public engine::TEngineHost {
public:
    explicit THostServices(TTavrinPlugBase& plug) : FPlug(plug) {}

    void SendMidiMessage(int32_t word) override;
    intptr_t HostRequest(int32_t id, int32_t index, intptr_t value) override;
    void NotifyParamEdited(int32_t param, int32_t value) override;
    void SendHintToHost(const std::u16string& text) override;
    void EndVoice(int64_t hostVoiceTag) override;
    intptr_t QueryVoice(int64_t hostVoiceTag, int32_t what) override;
    void LockHost() override;
    void UnlockHost() override;

private:
    TTavrinPlugBase& FPlug;
};

} // namespace quillon::plugin
