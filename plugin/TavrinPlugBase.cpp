#include "plugin/TavrinPlugBase.h"

#include <algorithm>
#include <vector>

#include "platform/Application.h"
#include "platform/TextCodec.h"
#include "plugin/PlugHelper.h"
#include "plugin/TickRegistry.h"
#include "toolkit/gfx/Animation.h"

namespace quillon::plugin {

bool IsUsableHost(const QHost* host) { return host && host->Vtbl && host->Vtbl->HostRequest; }

TTavrinPlugBase::TTavrinPlugBase(int64_t tag, QHost* host) {
    Tag = tag;
    Host = host;
    HostRequest(QHM_BeginCreate, 0, 0);
    TPlugModule& m = Module();
    m.Helper->Instances.push_back(this);
    platform::TApplication& app = platform::Application();
    app.SetMainFormOnTaskBar(true);
    m.Helper->MainWindow = HostRequest(QHM_MainWindow, 0, 0);
    app.OnGetMainFormHandle = [](platform::TApplication&) -> intptr_t {
        const TPlugHelper* helper = Module().Helper.get();
        return helper ? helper->MainWindow : 0;
    };
    // Hints are composed and routed by the toolkit's hint tracker, which shows them in the
    // host's hint bar; the framework's own hint change needs no action until it lands.
    app.OnHint = [](platform::TApplication&) {};
    app.SetHandle(host->AppWindow);
    app.SetHintTracking(false);
    m.ProgressHook = this;
    PathManager = std::make_unique<TPathManagerWrapper>(
        reinterpret_cast<QPathManager*>(HostRequest(QHM_PathManager, 0, 0)));
    HostRequest(QHM_Identify, 0, 0);
    KeepTickWhenHidden = false;
}

TTavrinPlugBase::~TTavrinPlugBase() {
    TPlugModule& m = Module();
    // A destroyed instance leaves the shown editors as on hiding, so hint routing never
    // reaches it.
    if (m.Helper && std::find(m.Helper->ShownEditors.begin(), m.Helper->ShownEditors.end(), this) !=
                        m.Helper->ShownEditors.end()) {
        KeepTickWhenHidden = false;
        RegisterShownEditor(false);
    }
    toolkit::gfx::RemoveAnimTasksOf(this);
    if (m.Helper) {
        std::erase(m.Helper->Instances, this);
        if (m.ProgressHook == this)
            m.ProgressHook = m.Helper->Instances.empty() ? nullptr : m.Helper->Instances.back();
    }
    EditorForm.reset();
    PathManager.reset();
}

intptr_t TTavrinPlugBase::HostRequest(int32_t id, int32_t index, intptr_t value) {
    return Host->Vtbl->HostRequest(Host, Tag, id, index, value);
}

std::u16string TTavrinPlugBase::ResolvePath(int32_t category, const std::u16string& relativePath) const {
    return PathManager ? PathManager->ResolvePath(category, relativePath) : std::u16string();
}

void TTavrinPlugBase::SendHintToHost(const std::u16string& text) {
    if (!Host->Vtbl->HostShowHint) return;
    const std::string utf8 = platform::Utf16ToUtf8(text);
    Host->Vtbl->HostShowHint(Host, Tag, utf8.c_str());
}

std::u16string TTavrinPlugBase::PluginFolderName() {
    return platform::Utf8ToUtf16(Info && Info->LongName ? Info->LongName : "") + u"\\";
}

void TTavrinPlugBase::RegisterShownEditor(bool shown) {
    TPlugModule& m = Module();
    std::vector<TTavrinPlugBase*>& editors = m.Helper->ShownEditors;
    if (shown) {
        if (editors.empty()) toolkit::gfx::AddAnimTask(HintTrackerTask(), false);
        if (std::find(editors.begin(), editors.end(), this) == editors.end()) editors.push_back(this);
        toolkit::gfx::AddAnimTask(EditorTickTask(this), false);
    } else {
        if (!KeepTickWhenHidden) toolkit::gfx::RemoveAnimTask(EditorTickTask(this));
        const bool wasShown = std::erase(editors, this) > 0;
        if (wasShown && editors.empty()) toolkit::gfx::RemoveAnimTask(HintTrackerTask());
    }
}

intptr_t TTavrinPlugBase::HandleMessage(int32_t id, int32_t, intptr_t value) {
    switch (id) {
    case QPM_ShowEditor:
        RegisterShownEditor(value != 0);
        return 0;
    case QPM_MenuKey:
        // Forwarded to the open popup menu; no toolkit menu can be open yet.
        return 0;
    case QPM_Snapshot:
        Snapshot(reinterpret_cast<QSnapshotRecord*>(value));
        return 0;
    default:
        return 0;
    }
}

void TTavrinPlugBase::Snapshot(QSnapshotRecord* record) {
    if (!record || EditorHandle == 0 || record->WidthWritten != 0 || !EditorForm) return;
    if (EditorHandle != EditorForm->PanelHandle()) return;
    const int32_t w = std::max(0, std::min(editor::TPlainEditorView::PanelWidth, record->WidthAvailable));
    const int32_t h = std::max(0, std::min(editor::TPlainEditorView::PanelHeight, record->HeightAvailable));
    record->WidthWritten = w;
    record->HeightWritten = h;
    if (w == 0 || h == 0 || !record->Pixels) return;

    std::vector<uint32_t> scratch(static_cast<size_t>(w) * static_cast<size_t>(h));
    EditorForm->PaintPanel(scratch.data(), w, h);
    // A bottom-up 24-bit image with rows of exactly w * 3 bytes: the top row goes last.
    const size_t rowBytes = static_cast<size_t>(w) * 3;
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* row = record->Pixels + static_cast<size_t>(h - 1 - y) * rowBytes;
        const uint32_t* src = scratch.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int32_t x = 0; x < w; ++x) {
            row[x * 3 + 0] = static_cast<uint8_t>(src[x]);       // blue
            row[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);  // green
            row[x * 3 + 2] = static_cast<uint8_t>(src[x] >> 16); // red
        }
    }
}

} // namespace quillon::plugin
