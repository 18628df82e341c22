// One plugin instance as the host drives it: typed calls through the instance's operation
// table, exactly as a host written in C would make them.
//
// Owns the instance (destroys it on destruction); borrows the library and the host object,
// which must outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/HostObject.h"
#include "host/PluginLibrary.h"

namespace quillon::host {

class TPluginInstance {
public:
    // A new instance, or nothing when the plugin refused to make one.
    static std::unique_ptr<TPluginInstance> Create(const TPluginLibrary& library, THost& host,
                                                   int64_t tag);
    // The same through a factory of the interface's type (a plugin linked in, for tests).
    static std::unique_ptr<TPluginInstance> Create(QCreatePlugInstanceFn factory, THost& host, int64_t tag);
    ~TPluginInstance();
    TPluginInstance(const TPluginInstance&) = delete;
    TPluginInstance& operator=(const TPluginInstance&) = delete;

    QPlugInstance* Raw() const { return FRaw; }
    int64_t Tag() const { return FRaw->Tag; }
    const QPlugInfo* Info() const { return FRaw->Info; }
    intptr_t EditorHandle() const { return FRaw->EditorHandle; }

    intptr_t HandleMessage(int32_t id, int32_t index, intptr_t value);
    int32_t ProcessParameter(int32_t index, int32_t value, int32_t flags);
    int32_t HandleEvent(int32_t eventId, int32_t value, int32_t flags = 0);
    // The text of an item, or nothing when the plugin left the buffer untouched.
    std::optional<std::string> GetItemName(int32_t section, int32_t index, int32_t value = 0);
    void* StartVoice(float pitchCents, int64_t hostVoiceTag);
    void ReleaseVoice(void* handle);
    void FreeVoice(void* handle);
    int32_t VoiceEvent(void* handle, int32_t id, intptr_t value);
    void EmptyHook();

    std::vector<uint8_t> SaveState();
    void LoadState(const std::vector<uint8_t>& chunk);

    // The parameter name as text (the plugin writes Windows-1252; returned as UTF-8).
    std::string ParamName(int32_t index);

private:
    explicit TPluginInstance(QPlugInstance* raw) : FRaw(raw) {}
    QPlugInstance* FRaw;
};

} // namespace quillon::host
