#include "plugin/TavrinPlugBase.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/window/Application.h"
#include "platform/system/TextCodec.h"
#include "plugin/HintRouting.h"
#include "plugin/HostLoop.h"
#include "plugin/OperationTable.h"
#include "plugin/PlugHelper.h"
#include "plugin/TickRegistry.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"
#include "toolkit/windows/forms/WPControlForm.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::plugin {

bool IsUsableHost(const QHost* host) { return host && host->Vtbl && host->Vtbl->HostRequest; }

TTavrinPlugBase::TTavrinPlugBase(int64_t tag, QHost* host) : TTavrinPlug(tag, OperationTable()) {
    Host = host;
    // The first instance starts the graphics foundation (never the library's load).
    StartGfxOnce();
    HostRequest(QHM_BeginCreate, 0, 0);
    FUiInstance = JoinInstances(this);
    // A construction that fails from here on (a host callback that throws, no memory) leaves
    // no trace in the registry: the destructor does not run for an unfinished base.
    try {
        Register(host);
    } catch (...) {
        LeaveInstances(this);
        throw;
    }
}

void TTavrinPlugBase::Register(QHost* host) {
    TPlugModule& m = Module();
    platform::TApplication& app = platform::Application();
    // The application object belongs to the library's user-interface thread: only its
    // instances set it up (the host is asked for its main window all the same).
    if (FUiInstance) app.SetMainFormOnTaskBar(true);
    const intptr_t mainWindow = HostRequest(QHM_MainWindow, 0, 0);
    if (FUiInstance) {
        {
            std::lock_guard<std::mutex> lock(m.Lock);
            m.Helper->MainWindow = mainWindow;
        }
        app.OnGetMainFormHandle = [](platform::TApplication&) -> intptr_t {
            TPlugModule& module = Module();
            std::lock_guard<std::mutex> lock(module.Lock);
            const TPlugHelper* helper = module.Helper.get();
            return helper ? helper->MainWindow : 0;
        };
        // The toolkit's hint tracker finds the control under the mouse while an editor is
        // shown; the hint goes to the host's hint bar through the editor that owns the control.
        app.OnHint = [](platform::TApplication& a) { RouteHint(a); };
        app.SetHandle(host->AppWindow);
        app.SetHintTracking(false);
    }
    PointProgressHook(this);
    PathManager = std::make_unique<TPathManagerWrapper>(
        reinterpret_cast<QPathManager*>(HostRequest(QHM_PathManager, 0, 0)));
    HostRequest(QHM_Identify, 0, 0);
    KeepTickWhenHidden = false;
}

TTavrinPlugBase::~TTavrinPlugBase() {
    // Only a user-interface instance can have shown its editor or have timer tasks.
    if (FUiInstance) {
        TPlugModule& m = Module();
        bool shown = false;
        {
            std::lock_guard<std::mutex> lock(m.Lock);
            shown = m.Helper && std::find(m.Helper->ShownEditors.begin(), m.Helper->ShownEditors.end(), this) !=
                                    m.Helper->ShownEditors.end();
        }
        // A destroyed instance leaves the shown editors as on hiding, so hint routing never
        // reaches it.
        if (shown) {
            KeepTickWhenHidden = false;
            RegisterShownEditor(false);
        }
        toolkit::gfx::RemoveAnimTasksOf(this);
    }
    // The progress hook goes to the first remaining instance, whichever one it held.
    LeaveInstances(this);
    EditorForm.reset();
    PathManager.reset();
}

intptr_t TTavrinPlugBase::HostRequest(int32_t id, int32_t index, intptr_t value) {
    return Host->Vtbl->HostRequest(Host, Tag(), id, index, value);
}

std::u16string TTavrinPlugBase::ResolvePath(int32_t category, const std::u16string& relativePath) const {
    return PathManager ? PathManager->ResolvePath(category, relativePath) : std::u16string();
}

void TTavrinPlugBase::SendHintToHost(const std::u16string& text) {
    if (!Host->Vtbl->HostShowHint) return;
    const std::string utf8 = platform::Utf16ToUtf8(text);
    Host->Vtbl->HostShowHint(Host, Tag(), utf8.c_str());
}

const std::u16string& TTavrinPlugBase::PluginFolderName() {
    if (FFolderName.empty()) FFolderName = platform::Utf8ToUtf16(Info() && Info()->LongName ? Info()->LongName : "") + u"\\";
    return FFolderName;
}

void TTavrinPlugBase::RegisterShownEditor(bool shown) {
    TPlugModule& m = Module();
    bool firstShown = false, lastHidden = false;
    {
        std::lock_guard<std::mutex> lock(m.Lock);
        std::vector<TTavrinPlugBase*>& editors = m.Helper->ShownEditors;
        if (shown) {
            firstShown = editors.empty();
            if (std::find(editors.begin(), editors.end(), this) == editors.end()) editors.push_back(this);
        } else {
            lastHidden = std::erase(editors, this) > 0 && editors.empty();
        }
    }
    if (shown) {
        if (firstShown) toolkit::gfx::AddAnimTask(HintTrackerTask(), false);
        toolkit::gfx::AddAnimTask(EditorTickTask(this), false);
    } else {
        if (!KeepTickWhenHidden) toolkit::gfx::RemoveAnimTask(EditorTickTask(this));
        if (lastHidden) toolkit::gfx::RemoveAnimTask(HintTrackerTask());
    }
}

intptr_t TTavrinPlugBase::HandleMessage(int32_t id, int32_t index, intptr_t value) {
    switch (id) {
    case QPM_ShowEditor:
        RegisterShownEditor(value != 0);
        return 0;
    case QPM_MenuKey: {
        // Forwarded to the open toolkit popup menu, if any. Every navigation code answers 1
        // while a menu is open, also when its amount sends no key.
        const toolkit::windows::TQuickPopupMenu* menu = toolkit::windows::ActiveMenu();
        if (!menu || !menu->Running()) return 0;
        static constexpr int32_t NavigationCodes[] = {0, 1, 3, 7, 10, 11, 13, 14, 40, 41, 42, 43};
        if (std::find(std::begin(NavigationCodes), std::end(NavigationCodes), index) == std::end(NavigationCodes))
            return 0;
        toolkit::windows::SendKeyToActiveMenu(index, static_cast<int32_t>(std::clamp<intptr_t>(value, INT32_MIN, INT32_MAX)));
        return 1;
    }
    case QPM_Snapshot:
        Snapshot(reinterpret_cast<QSnapshotRecord*>(value));
        return 0;
#if !defined(_WIN32)
    case QPM_LoopDescriptor:
        if (!OnUiThread() || !value) return 0;
        *reinterpret_cast<int32_t*>(value) = HostLoopDescriptor();
        return 1;
    case QPM_RunLoop: {
        if (!OnUiThread()) return 0;
        const int64_t next = RunHostLoop();
        if (value) *reinterpret_cast<int64_t*>(value) = next;
        return 1;
    }
#endif
    default:
        return 0;
    }
}

void TTavrinPlugBase::Snapshot(QSnapshotRecord* record) {
    if (!record || EditorHandle() == 0 || record->WidthWritten != 0 || !EditorForm) return;
    if (EditorHandle() != EditorForm->PanelHandle()) return;
    const platform::TWinControl& panel = EditorForm->SynthPanel();
    const int32_t w = std::max(0, std::min(panel.Width(), record->WidthAvailable));
    const int32_t h = std::max(0, std::min(panel.Height(), record->HeightAvailable));
    record->WidthWritten = w;
    record->HeightWritten = h;
    if (w == 0 || h == 0 || !record->Pixels) return;

    // The panel is painted into a scratch bitmap, as every paint is, and handed over in the
    // host's format.
    const std::unique_ptr<toolkit::gfx::TDIB, void (*)(toolkit::gfx::TDIB*)> scratch(toolkit::gfx::GetScratchDIB(w, h),
                                                                                    toolkit::gfx::ReleaseScratchDIB);
    EditorForm->PaintPanel(*scratch);
    scratch->CopyToBottomUp24(record->Pixels, w, h);
}

} // namespace quillon::plugin
