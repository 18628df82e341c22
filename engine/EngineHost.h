// The host services as the MIDI engine uses them.
//
// The plugin frame implements this over the host object of the binary interface; engine
// tests implement it with a recording fake. Calls go straight through to the host, on the
// thread the engine was called on (any thread the host calls the engine from).
#pragma once

#include <cstdint>
#include <string>

namespace quillon::engine {

class TEngineHost {
public:
    virtual ~TEngineHost() = default;

    // One MIDI message word: status and channel, data 1, data 2, port in bits 24-31.
    virtual void SendMidiMessage(int32_t word) = 0;
    virtual intptr_t HostRequest(int32_t id, int32_t index, intptr_t value) = 0;
    virtual void NotifyParamEdited(int32_t param, int32_t value) = 0;
    virtual void SendHintToHost(const std::u16string& text) = 0;
    virtual void EndVoice(int64_t hostVoiceTag) = 0;
    virtual intptr_t QueryVoice(int64_t hostVoiceTag, int32_t what) = 0;
    virtual void LockHost() = 0;
    virtual void UnlockHost() = 0;
};

} // namespace quillon::engine
