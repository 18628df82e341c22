// The host plumbing shared by the maker's plugins: registration with the host and the
// module registry, the editor's show/hide bookkeeping, menu navigation, the editor
// snapshot, hints and paths. Adds operation slots 21-23 to the table.
//
// Constructed and destroyed only as part of a TTestPlug (the host owns that).
// Threads: the user-interface thread of an instance is the thread that constructed it;
// construction, destruction and the editor's messages (0, 23, 35) belong to it. From any
// other thread those messages do nothing, and so they do for an instance made while the
// library's user-interface thread was another (PlugHelper.h): its editor stays hidden.
#pragma once

#include <memory>
#include <string>

#include "editor/SynthEditorForm.h"
#include "platform/system/ThreadId.h"
#include "plugin/PathManagerWrapper.h"
#include "plugin/TavrinPlug.h"
#include "toolkit/bases/Hints.h"

namespace quillon::plugin {

class TTavrinPlugBase : public TTavrinPlug {
public:
    // Slots 21-23. Any thread.
    virtual void SendHintToHost(const std::u16string& text);
    // The long name decoded from UTF-8, followed by "\"; held by the instance.
    virtual const std::u16string& PluginFolderName();
    virtual void EditorTick() {}

    // The base's part of the plugin messages: editor registration (0), menu navigation
    // (23) and the editor snapshot (35). Answers 0 for everything else.
    intptr_t HandleMessage(int32_t id, int32_t index, intptr_t value) override;
    void EmptyHook() override {}
    int32_t HandleEvent(int32_t, int32_t, int32_t) override { return 0; }

    // What the framework's idle time does for this instance on its user-interface thread:
    // the editor catches up with changes made on other threads.
    virtual void DeliverViewChanges() {}

    // A numbered host message from this instance.
    intptr_t HostRequest(int32_t id, int32_t index, intptr_t value);
    std::u16string ResolvePath(int32_t category, const std::u16string& relativePath) const;

    // The editor as the hint routing sees it: its form and its panel's window (the editor
    // handle while it is shown).
    toolkit::gfx::THintOwner HintOwner() const { return {EditorForm.get(), EditorHandle()}; }

    // Whether the calling thread is this instance's user-interface thread and the
    // instance is one of the library's user-interface instances, so its editor may run.
    bool OnUiThread() const { return FUiInstance && platform::CurrentThreadId() == FUiThread; }
    // Whether it was made on the library's user-interface thread (PlugHelper.h).
    bool IsUiInstance() const { return FUiInstance; }
    platform::TThreadId CreatorThread() const { return FUiThread; }

    QHost* Host = nullptr;
    // The editor of an instance of the library's user-interface thread; nullptr for the others,
    // whose editor never shows.
    std::unique_ptr<editor::TSynthEditorForm> EditorForm;
    std::unique_ptr<TPathManagerWrapper> PathManager;
    bool KeepTickWhenHidden = false;

protected:
    TTavrinPlugBase(int64_t tag, QHost* host);
    ~TTavrinPlugBase() override;

private:
    // Construction steps 4-12, after the instance joined the registry.
    void Register(QHost* host);
    void RegisterShownEditor(bool shown);
    void Snapshot(QSnapshotRecord* record);

    platform::TThreadId FUiThread = platform::CurrentThreadId();
    bool FUiInstance = false;
    std::u16string FFolderName;
};

// Whether a host object can be used at all (non-null with an operation table).
bool IsUsableHost(const QHost* host);

} // namespace quillon::plugin
