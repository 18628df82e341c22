// The plugin instance: the class chain's last link, holding the MIDI engine and the editor.
//
// Created by CreatePlugInstance and destroyed by the host's DestroyInstance; the host owns
// it in between. The operation table's functions (plugin/OperationTable.h) guard every
// call, so the operations here may throw: a failed allocation in the middle of a call
// ends that call quietly.
//
// Threads. The user-interface thread is the thread that created the instance; the editor
// (EditorForm) belongs to it. The host may call the voice, event, parameter, state, name
// and resend operations, and messages 12 and 16, from any thread, one call at a time. The
// engine's writes to the editor go through FViewHandOff: straight to the editor on the
// user-interface thread, queued from any other thread and delivered on the user-interface
// thread: a wake message posted to the user-interface thread's event loop (at most one
// waits at a time) delivers them when the loop runs, and so do the framework's idle time
// and the next user-interface entry point that touches the editor. Messages 0, 23 and 35 work on the user-interface thread only; elsewhere they do
// nothing and answer 0.
#pragma once

#include <atomic>
#include <optional>

#include "editor/ParamMenuHost.h"
#include "editor/PlainEditorView.h"
#include "engine/MidiEngine.h"
#include "platform/system/EventLoop.h"
#include "plugin/HostServices.h"
#include "plugin/TavrinPlugBase.h"
#include "plugin/ViewHandOff.h"

namespace quillon::plugin {

class TTestPlug final : public TTavrinPlugBase, private editor::TParamMenuHost {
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
    void DeliverViewChanges() override { FViewHandOff->Deliver(); }

    engine::TMidiEngine& Engine() { return FEngine; }
    // The editor, up to date with the engine (user-interface thread of a user-interface
    // instance: the others have none).
    editor::TSynthEditorForm& Editor();
    TViewHandOff& ViewHandOff() { return *FViewHandOff; }

private:
    ~TTestPlug() override;
    std::vector<std::u16string> LoadDataList(const char16_t* fileName);

    // The knob menu's host side: host messages 18 and 0, and the settings dialog.
    std::optional<editor::THostMenuEntry> ParamMenuEntry(int32_t param, int32_t id) override;
    void ParamMenuEntryChosen(int32_t param, int32_t tag) override;
    void ConfigureCtrl(int32_t ctrl) override { FEngine.ConfigureCtrl(ctrl); }

    THostServices FHostServices{*this};
    engine::TMidiEngine FEngine;
    // The editor an instance of another thread keeps instead of EditorForm: it records what
    // the engine shows and never appears.
    std::unique_ptr<editor::TPlainEditorView> FPlainView;
    std::unique_ptr<TViewHandOff> FViewHandOff;
    // The user-interface thread's loop and the message window whose message delivers what
    // other threads queued; whether such a message waits.
    platform::TEventLoop* FWakeLoop = nullptr;
    intptr_t FWakeWindow = 0;
    std::atomic<bool> FWakePosted{false};
};

// Makes an instance for the host, or answers nullptr when it cannot be made (no usable
// host object, the library did not load, or construction failed).
TTavrinPlug* NewPlugInstance(QHost* host, int64_t tag) noexcept;

} // namespace quillon::plugin
