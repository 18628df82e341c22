#include "plugin/PlugHelper.h"

#include "engine/MidiEngine.h"
#include "plugin/HintRouting.h"
#include "plugin/LibraryModule.h"
#include "plugin/TavrinPlugBase.h"
#include "platform/window/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/window/Backend.h"
#include "toolkit/bases/GfxModule.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::plugin {

TPlugModule& Module() {
    static TPlugModule module;
    return module;
}

void ModuleLoad() noexcept {
    TPlugModule& m = Module();
    try {
        // Number texts never depend on the user's locale: the program formats them itself
        // with "." as the decimal separator (platform/NumberFormat), so the host's process
        // locale is left as the host set it.
        {
            std::lock_guard<std::mutex> lock(m.Lock);
            m.Helper = std::make_unique<TPlugHelper>();
            m.NextChannel = 0;
            m.UiInstances = 0;
            m.UiThread = 0;
        }
        // The library draws into memory for now: its editor is composed on the headless
        // backend, and a native backend takes its place here once one exists.
        if (!platform::HasBackend()) platform::SetBackend(&platform::Headless());
        // The graphics foundation starts with the first instance; its process-wide objects
        // are made now (nothing is read or started), so that they outlive this load's static
        // and the unload can still stop it.
        toolkit::gfx::PrepareGfx();
        // The unload resets the controller clipboard: made now, like the objects above,
        // rather than first during the unload, whose own destruction would never come
        // (and whose record of it would stay behind).
        (void)engine::CtrlClipboard();
        platform::Application().OnIdle = [](platform::TApplication&, bool&) noexcept {
            // The idle time is the library's user-interface thread's: the editors of its
            // instances catch up with what other threads changed, then the host hears of the
            // idle time through the first of them. (Only this thread destroys them, so the
            // first is still there when the host is told.) Nothing escapes into the
            // framework's loop.
            TPlugModule& module = Module();
            TTavrinPlugBase* first = nullptr;
            try {
                std::lock_guard<std::mutex> lock(module.Lock);
                TPlugHelper* helper = module.Helper.get();
                if (!helper || module.UiInstances == 0 || module.UiThread != platform::CurrentThreadId()) return;
                for (TTavrinPlugBase* instance : helper->Instances) {
                    if (!instance->IsUiInstance()) continue;
                    instance->DeliverViewChanges();
                    if (!first) first = instance;
                }
            } catch (...) {
                return;
            }
            try {
                if (first) first->HostRequest(QHM_Idle, 0, 0);
            } catch (...) {
            }
        };
    } catch (...) {
        m.Helper.reset();
    }
}

void ModuleUnload() noexcept {
    if (ProcessEnding()) return;
    TPlugModule& m = Module();
    platform::TApplication& app = platform::Application();
    app.OnIdle = nullptr;
    app.SetIdleWithoutWindows(false);
    app.OnGetMainFormHandle = nullptr;
    app.OnHint = nullptr;
    app.SetHandle(0);
    m.Helper.reset();
    m.ResModule.reset();
    PointProgressHook(nullptr);
    engine::ResetCtrlClipboard();
    if (m.GfxStarted) {
        toolkit::windows::UnregisterPopupMenus();
        toolkit::gfx::StopGfx();
        m.GfxStarted = false;
    }
}

void StartGfxOnce() {
    TPlugModule& m = Module();
    std::lock_guard<std::mutex> lock(m.StartLock);
    if (m.GfxStarted) return;
    try {
        toolkit::gfx::StartGfx();
    } catch (...) {
        toolkit::gfx::StopGfx();
        throw;
    }
    m.GfxStarted = true;
    // The combos' and buttons' drop-down lists are the toolkit's popup menus.
    toolkit::windows::RegisterPopupMenus();
    // From now on the idle time runs whenever the loop runs out of messages, windows or not.
    platform::Application().SetIdleWithoutWindows(true);
}

int32_t AdvanceNextChannel() {
    TPlugModule& m = Module();
    std::lock_guard<std::mutex> lock(m.Lock);
    int32_t& next = m.NextChannel;
    const int32_t taken = next;
    next = (next + 1) % 15;
    if (next == 9) next = 10;
    return taken;
}

bool JoinInstances(TTavrinPlugBase* instance) {
    TPlugModule& m = Module();
    std::lock_guard<std::mutex> lock(m.Lock);
    m.Helper->Instances.push_back(instance);
    const platform::TThreadId self = platform::CurrentThreadId();
    if (m.UiInstances == 0) m.UiThread = self;
    if (m.UiThread != self) return false;
    ++m.UiInstances;
    return true;
}

void LeaveInstances(TTavrinPlugBase* instance) {
    TPlugModule& m = Module();
    TTavrinPlugBase* next = nullptr;
    {
        // A progress report sent through this instance on another thread ends first.
        const std::lock_guard report(m.ReportLock);
        std::lock_guard<std::mutex> lock(m.Lock);
        if (m.Helper) {
            std::erase(m.Helper->Instances, instance);
            const platform::TThreadId self = platform::CurrentThreadId();
            for (TTavrinPlugBase* other : m.Helper->Instances)
                if (other->CreatorThread() == self) {
                    next = other;
                    break;
                }
        }
        if (instance->IsUiInstance() && m.UiInstances > 0) --m.UiInstances;
    }
    PointProgressHook(next);
}

} // namespace quillon::plugin
