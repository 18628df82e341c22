/*
 * Turns the host's C calls into method calls on the instance. Apart from the empty Unsupported,
 * each slot function finds its object with Plug and runs the method of the same name inside
 * Guarded. OperationTable then lists these functions in slot order.
 */
#include "plugin/OperationTable.h"

#include <string>

#include "plugin/TavrinPlugBase.h"

namespace quillon::plugin {
namespace {

// Runs one operation; any exception ends it with the fallback answer.
template <typename TResult, typename TFn>
TResult Guarded(TResult fallback, TFn&& fn) noexcept {
    try {
        // TResult is deduced from the fallback, so callers write intptr_t{0} or int32_t{0} to fix
        // the type that the result of fn is converted to.
        return fn();
    } catch (...) {
        return fallback;
    }
}

template <typename TFn>
void Guarded(TFn&& fn) noexcept {
    // These slots have no result, so a call that threw looks to the host like one that finished.
    try {
        fn();
    } catch (...) {
    }
}

// Every instance this library makes is a TTavrinPlugBase.
TTavrinPlugBase& Plug(QPlugInstance* self) {
    // The downcast is not checked at run time, so self must be a head made by this library.
    return static_cast<TTavrinPlugBase&>(TTavrinPlug::Of(self));
}

void DestroyInstance(QPlugInstance* self) noexcept {
    Guarded([&] { Plug(self).DestroyInstance(); });
}

intptr_t HandleMessage(QPlugInstance* self, int32_t id, int32_t index, intptr_t value) noexcept {
    return Guarded(intptr_t{0}, [&] { return Plug(self).HandleMessage(id, index, value); });
}

void EmptyHook(QPlugInstance* self) noexcept {
    Guarded([&] { Plug(self).EmptyHook(); });
}

void SaveRestoreState(QPlugInstance* self, QStream* stream, uint8_t save) noexcept {
    Guarded([&] { Plug(self).SaveRestoreState(stream, save); });
}

void GetItemName(QPlugInstance* self, int32_t section, int32_t index, int32_t value, char* buffer) noexcept {
    Guarded([&] { Plug(self).GetItemName(section, index, value, buffer); });
}

int32_t HandleEvent(QPlugInstance* self, int32_t eventId, int32_t value, int32_t flags) noexcept {
    return Guarded(int32_t{0}, [&] { return Plug(self).HandleEvent(eventId, value, flags); });
}

int32_t ProcessParameter(QPlugInstance* self, int32_t index, int32_t value, int32_t flags) noexcept {
    // The fallback is the caller's own value: if a call with value 300 throws, the host gets 300
    // back, not 0.
    return Guarded(value, [&] { return Plug(self).ProcessParameter(index, value, flags); });
}

void Unsupported(QPlugInstance*) noexcept {}

void* StartVoice(QPlugInstance* self, const QVoiceParams* params, int64_t hostVoiceTag) noexcept {
    // The cast makes TResult void*; a bare nullptr would deduce std::nullptr_t, which a void*
    // cannot convert to.
    return Guarded(static_cast<void*>(nullptr), [&] { return Plug(self).StartVoice(params, hostVoiceTag); });
}

void ReleaseVoice(QPlugInstance* self, void* handle) noexcept {
    Guarded([&] { Plug(self).ReleaseVoice(handle); });
}

void FreeVoice(QPlugInstance* self, void* handle) noexcept {
    Guarded([&] { Plug(self).FreeVoice(handle); });
}

int32_t VoiceEvent(QPlugInstance* self, void* handle, int32_t id, intptr_t value) noexcept {
    return Guarded(int32_t{0}, [&] { return Plug(self).VoiceEvent(handle, id, value); });
}

void SendHintToHost(QPlugInstance* self, const uint16_t* text) noexcept {
    if (!text) return;
    Guarded([&] { Plug(self).SendHintToHost(reinterpret_cast<const char16_t*>(text)); });
}

const uint16_t* PluginFolderName(QPlugInstance* self) noexcept {
    // Static because the host receives this pointer after the function has returned.
    static const char16_t none[] = u"";
    const char16_t* name = Guarded(none, [&] { return Plug(self).PluginFolderName().c_str(); });
    return reinterpret_cast<const uint16_t*>(name);
}

void EditorTick(QPlugInstance* self) noexcept {
    Guarded([&] { Plug(self).EditorTick(); });
}

} // namespace

const QPlugVTable& OperationTable() {
    // Entries are matched by position alone. ReleaseVoice and FreeVoice share a signature, so
    // swapping them would still compile and pass the offset checks, yet send each call to the
    // wrong method.
    static const QPlugVTable table = {
        DestroyInstance,
        HandleMessage,
        EmptyHook,
        SaveRestoreState,
        GetItemName,
        HandleEvent,
        ProcessParameter,
        Unsupported, // 8
        Unsupported, // 9
        StartVoice,
        ReleaseVoice,
        FreeVoice,
        VoiceEvent,
        {Unsupported, Unsupported, Unsupported, Unsupported, Unsupported, Unsupported, Unsupported}, // 14-20
        SendHintToHost,
        PluginFolderName,
        EditorTick,
    };
    return table;
}

} // namespace quillon::plugin
