// The plugin instance: the class chain's last link, holding the MIDI engine and the editor.
//
// Created by CreatePlugInstance and destroyed by the host's DestroyInstance; the host owns
// it in between. Every operation of the table is guarded: no exception leaves it (a failed
// allocation in the middle of a call ends that call quietly). Which host threads call the
// voice, parameter and event operations is the host's matter; the plugin takes no locks.
#pragma once

#include "engine/MidiEngine.h"
#include "plugin/HostServices.h"
#include "plugin/TavrinPlugBase.h"

namespace quillon::plugin {

class TTestPlug final : public TTavrinPlugBase {
public:
    // Throws when the instance cannot be made; the factory turns that into a null answer.
    TTestPlug(int64_t tag, QHost* host);

    void DestroyInstance() override;
    intptr_t HandleMessage(int32_t id, int32_t index, intptr_t value) override;
    void SaveRestoreState(QStream* stream, uint8_t save) override;
    void GetItemName(int32_t section, int32_t index, int32_t value, char* buffer) override;
    int32_t HandleEvent(int32_t eventId, int32_t value, int32_t flags) override;
    int32_t ProcessParameter(int32_t index, int32_t value, int32_t flags) override;
    void* StartVoice(const QVoiceParams* params, int64_t hostVoiceTag) override;
    void ReleaseVoice(void* handle) override;
    void FreeVoice(void* handle) override;
    int32_t VoiceEvent(void*, int32_t, intptr_t) override { return 0; }

    engine::TMidiEngine& Engine() { return FEngine; }
    editor::TPlainEditorView& Editor() { return *EditorForm; }

private:
    ~TTestPlug();
    std::vector<std::u16string> LoadDataList(const char16_t* fileName);

    THostServices FHostServices{*this};
    engine::TMidiEngine FEngine;
};

// Makes an instance for the host, or answers nullptr when it cannot be made (no usable
// host object, or construction failed).
TTavrinPlug* NewPlugInstance(QHost* host, int64_t tag);

} // namespace quillon::plugin
