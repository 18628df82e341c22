// The host-facing root of every instance.
//
// Its virtual operations ARE the instance's operation table in the binary interface: slot
// n of QPlugVTable is the n-th virtual declared here (TTavrinPlugBase appends slots 21-23).
// So nothing else may enter the table: no virtual destructor, no other virtuals, no other
// base classes with virtuals. The fields after the table pointer are the instance head the
// host reads (QPlugInstance). Owned by the host from creation until DestroyInstance.
#pragma once

#include <cstdint>

#include "plugin/HostInterface.h"

namespace quillon::plugin {

struct TVoiceHandle;

class TTavrinPlug {
public:
    // Slots 1-20, in order.
    virtual void DestroyInstance() = 0;
    virtual intptr_t HandleMessage(int32_t id, int32_t index, intptr_t value) = 0;
    virtual void EmptyHook() = 0;
    virtual void SaveRestoreState(QStream* stream, uint8_t save) = 0;
    virtual void GetItemName(int32_t section, int32_t index, int32_t value, char* buffer) = 0;
    virtual int32_t HandleEvent(int32_t eventId, int32_t value, int32_t flags) = 0;
    virtual int32_t ProcessParameter(int32_t index, int32_t value, int32_t flags) = 0;
    // The unsupported operations only hold the order; calling one does nothing.
    virtual void UnsupportedOpA() {}
    virtual void UnsupportedOpB() {}
    virtual void* StartVoice(const QVoiceParams* params, int64_t hostVoiceTag) = 0;
    virtual void ReleaseVoice(void* handle) = 0;
    virtual void FreeVoice(void* handle) = 0;
    virtual int32_t VoiceEvent(void* handle, int32_t id, intptr_t value) = 0;
    virtual void UnsupportedOpC() {}
    virtual void UnsupportedOpD() {}
    virtual void UnsupportedOpE() {}
    virtual void UnsupportedOpF() {}
    virtual void UnsupportedOpG() {}
    virtual void UnsupportedOpH() {}
    virtual void UnsupportedOpI() {}

    int64_t Tag = 0;
    const QPlugInfo* Info = nullptr;
    intptr_t EditorHandle = 0;

protected:
    TTavrinPlug() = default;
    ~TTavrinPlug() = default;
    TTavrinPlug(const TTavrinPlug&) = delete;
    TTavrinPlug& operator=(const TTavrinPlug&) = delete;
};

} // namespace quillon::plugin
