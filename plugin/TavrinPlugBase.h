// The host plumbing shared by the maker's plugins: registration with the host and the
// module registry, the editor's show/hide bookkeeping, menu navigation, the editor
// snapshot, hints and paths. Adds operation slots 21-23 to the table.
//
// Constructed and destroyed only as part of a TTestPlug (the host owns that). The host's
// calls arrive on its side of the interface; everything here is used on the host's
// user-interface thread.
#pragma once

#include <memory>
#include <string>

#include "editor/PlainEditorView.h"
#include "plugin/PathManagerWrapper.h"
#include "plugin/TavrinPlug.h"

namespace quillon::plugin {

class TTavrinPlugBase : public TTavrinPlug {
public:
    // Slots 21-23, in order.
    virtual void SendHintToHost(const std::u16string& text);
    virtual std::u16string PluginFolderName();
    virtual void EditorTick() {}

    // The base's part of the plugin messages: editor registration (0), menu navigation
    // (23) and the editor snapshot (35). Answers 0 for everything else.
    intptr_t HandleMessage(int32_t id, int32_t index, intptr_t value) override;
    void EmptyHook() override {}
    int32_t HandleEvent(int32_t, int32_t, int32_t) override { return 0; }

    // A numbered host message from this instance.
    intptr_t HostRequest(int32_t id, int32_t index, intptr_t value);
    std::u16string ResolvePath(int32_t category, const std::u16string& relativePath) const;

    QHost* Host = nullptr;
    std::unique_ptr<editor::TPlainEditorView> EditorForm;
    std::unique_ptr<TPathManagerWrapper> PathManager;
    bool KeepTickWhenHidden = false;

protected:
    TTavrinPlugBase(int64_t tag, QHost* host);
    ~TTavrinPlugBase();

private:
    void RegisterShownEditor(bool shown);
    void Snapshot(QSnapshotRecord* record);
};

// Whether a host object can be used at all (non-null with an operation table).
bool IsUsableHost(const QHost* host);

} // namespace quillon::plugin
