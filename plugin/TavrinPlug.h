// The host-facing root of every instance.
//
// The object holds the instance head the host reads (QPlugInstance: the operation table,
// Tag, Info, EditorHandle), followed by a pointer back to itself. The table is the static
// table of plugin/OperationTable.h, whose functions find the object through that pointer
// and call the virtual operations below; so the C++ class layout (a virtual destructor,
// more bases or virtuals) never moves a slot of the binary interface.
//
// Owned by the host from creation until DestroyInstance, which frees the object.
// Threads: see the [instance] section of plugin/HostInterface.h.
#pragma once

#include <cstdint>

#include "plugin/HostInterface.h"

namespace quillon::plugin {

class TTavrinPlug {
public:
    TTavrinPlug(const TTavrinPlug&) = delete;
    TTavrinPlug& operator=(const TTavrinPlug&) = delete;

    // What the host holds, and the object behind a head this library made.
    QPlugInstance* Head() { return &FObject.Head; }
    static TTavrinPlug& Of(QPlugInstance* head);

    int64_t Tag() const { return FObject.Head.Tag; }
    const QPlugInfo* Info() const { return FObject.Head.Info; }
    intptr_t EditorHandle() const { return FObject.Head.EditorHandle; }

    // Operations 1-13 of the table, in slot order (the unsupported slots have none). They
    // may throw; the table's functions catch.
    virtual void DestroyInstance(); // frees the object
    virtual intptr_t HandleMessage(int32_t id, int32_t index, intptr_t value) = 0;
    virtual void EmptyHook() = 0;
    virtual void SaveRestoreState(QStream* stream, uint8_t save) = 0;
    virtual void GetItemName(int32_t section, int32_t index, int32_t value, char* buffer) = 0;
    virtual int32_t HandleEvent(int32_t eventId, int32_t value, int32_t flags) = 0;
    virtual int32_t ProcessParameter(int32_t index, int32_t value, int32_t flags) = 0;
    virtual void* StartVoice(const QVoiceParams* params, int64_t hostVoiceTag) = 0;
    virtual void ReleaseVoice(void* handle) = 0;
    virtual void FreeVoice(void* handle) = 0;
    virtual int32_t VoiceEvent(void* handle, int32_t id, intptr_t value) = 0;

protected:
    TTavrinPlug(int64_t tag, const QPlugVTable& table);
    virtual ~TTavrinPlug() = default;

    void SetInfo(const QPlugInfo* info) { FObject.Head.Info = info; }
    void SetEditorHandle(intptr_t handle) { FObject.Head.EditorHandle = handle; }

private:
    struct TObject {
        QPlugInstance Head;
        TTavrinPlug* Owner;
    };
    TObject FObject;
};

} // namespace quillon::plugin
