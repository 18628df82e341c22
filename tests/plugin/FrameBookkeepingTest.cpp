// The frame's module-wide bookkeeping, seen from inside the library: the registry of
// instances, the shown editors with their timer tasks, and the application object's
// handlers. (Everything a host can see is tested through the exported interface.)
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/HostObject.h"
#include "platform/window/Application.h"
#include "platform/system/EventLoop.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/MainLoop.h"
#include "plugin/HintRouting.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"
#include "plugin/TickRegistry.h"
#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/forms/WPControlForm.h"

namespace quillon::test {
namespace {

using plugin::Module;

class FrameBookkeeping : public ::testing::Test {
protected:
    // The module's timers run on a virtual clock, on this thread.
    void SetUp() override {
        platform::SetMainLoop(&Loop);
        plugin::ModuleLoad();
    }
    void TearDown() override {
        for (plugin::TTavrinPlug* p : Plugs) p->DestroyInstance();
        plugin::ModuleUnload();
        platform::SetMainLoop(nullptr);
    }
    static bool Ticking(const toolkit::gfx::TAnimTask& task) {
        toolkit::gfx::TSharedAnimTimer* timer = toolkit::gfx::SharedAnimTimer();
        return timer && timer->HasTask(&task);
    }
    plugin::TTestPlug& New(int64_t tag) {
        auto* p = static_cast<plugin::TTestPlug*>(plugin::NewPlugInstance(Host.Object(), tag));
        EXPECT_NE(p, nullptr);
        Plugs.push_back(p);
        return *p;
    }
    void Destroy(plugin::TTestPlug& p) {
        std::erase(Plugs, &p);
        p.DestroyInstance();
    }

    platform::TVirtualClock Clock;
    platform::TEventLoop Loop{Clock};
    host::THost Host{QUILLON_DATA_ROOT};
    std::vector<plugin::TTavrinPlug*> Plugs;
};

TEST_F(FrameBookkeeping, ShownEditorsKeepTheHintTrackerWhileAnyIsShown) {
    plugin::TTestPlug& a = New(1);
    plugin::TTestPlug& b = New(2);
    a.HandleMessage(QPM_ShowEditor, 0, 0x10);
    b.HandleMessage(QPM_ShowEditor, 0, 0x20);
    a.HandleMessage(QPM_ShowEditor, 0, 0x10); // shown twice: listed once
    EXPECT_EQ(Module().Helper->ShownEditors, (std::vector<plugin::TTavrinPlugBase*>{&a, &b}));
    EXPECT_TRUE(Ticking(plugin::HintTrackerTask()));
    EXPECT_TRUE(Ticking(plugin::EditorTickTask(&a)));
    EXPECT_TRUE(Ticking(plugin::EditorTickTask(&b)));
    EXPECT_EQ(toolkit::gfx::SharedAnimTimer()->TaskCount(), 3u);
    Loop.AdvanceTo(100); // frames run the tasks
    EXPECT_TRUE(toolkit::gfx::SharedAnimTimer()->Running());

    a.HandleMessage(QPM_ShowEditor, 0, 0);
    EXPECT_TRUE(Ticking(plugin::HintTrackerTask()));
    EXPECT_FALSE(Ticking(plugin::EditorTickTask(&a)));
    EXPECT_TRUE(a.Editor().PanelHandle() == a.EditorHandle() && !a.Editor().SynthPanel().Placed());

    // Destroying a shown editor's instance leaves the list as hiding does.
    Destroy(b);
    EXPECT_TRUE(Module().Helper->ShownEditors.empty());
    EXPECT_EQ(toolkit::gfx::SharedAnimTimer()->TaskCount(), 0u);
    EXPECT_FALSE(toolkit::gfx::SharedAnimTimer()->Running()); // nothing animates: no frames
    EXPECT_EQ(Module().Helper->Instances, (std::vector<plugin::TTavrinPlugBase*>{&a}));
}

TEST_F(FrameBookkeeping, ApplicationObjectFollowsTheHost) {
    Host.SetAppWindow(0x4242);
    Host.SetMainWindow(0x99);
    New(5);
    platform::TApplication& app = platform::Application();
    EXPECT_EQ(app.Handle(), 0x4242);
    EXPECT_EQ(app.MainFormHandle(), 0x99);
    EXPECT_TRUE(app.MainFormOnTaskBar());
    EXPECT_FALSE(app.HintTracking());

    // Framework idle sends message 59 for the first instance.
    Host.ClearEvents();
    EXPECT_TRUE(app.Idle());
    ASSERT_EQ(Host.Events().size(), 1u);
    EXPECT_EQ(Host.Events()[0].Id, QHM_Idle);
    EXPECT_EQ(Host.Events()[0].Tag, 5);

    Destroy(*static_cast<plugin::TTestPlug*>(Plugs.front()));
    Host.ClearEvents();
    app.Idle();
    EXPECT_TRUE(Host.Events().empty());
}

TEST_F(FrameBookkeeping, UnloadReleasesTheModuleObjects) {
    New(1);
    EXPECT_NE(Module().ResModule, nullptr);
    EXPECT_EQ(Module().ResModule->DrumNames.size(), 61u);
    Destroy(*static_cast<plugin::TTestPlug*>(Plugs.front()));
    plugin::ModuleUnload();
    EXPECT_EQ(Module().Helper, nullptr);
    EXPECT_EQ(Module().ResModule, nullptr);
    EXPECT_EQ(platform::Application().Handle(), 0);
    EXPECT_FALSE(platform::Application().OnIdle);
    plugin::ModuleLoad();
}

TEST_F(FrameBookkeeping, TheOperationTableHoldsEverySlotInOrder) {
    plugin::TTestPlug& p = New(1);
    // Call slots as a host written in C would: through the head's table, the head first.
    QPlugInstance* head = p.Head();
    const QPlugVTable* table = head->Vtbl;

    Host.ClearEvents();
    const std::u16string hint = u"Caf\u00E9";
    table->SendHintToHost(head, reinterpret_cast<const uint16_t*>(hint.c_str())); // slot 21
    table->SendHintToHost(head, nullptr);                                        // nothing
    ASSERT_EQ(Host.Events().size(), 1u);
    EXPECT_EQ(Host.Events()[0].Kind, host::THostEventKind::Hint);
    EXPECT_EQ(Host.Events()[0].Text, "Caf\xC3\xA9");
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(table->PluginFolderName(head))), u"Quillon\\"); // 22
    table->EditorTick(head);                                                                  // 23
    EXPECT_EQ(table->VoiceEvent(head, nullptr, 1, 2), 0);                                     // 13
    // The unsupported slots 8, 9 and 14-20 only hold the order: calling one does nothing.
    Host.ClearEvents();
    table->UnsupportedOpA(head);
    table->UnsupportedOpB(head);
    for (auto* slot : table->UnsupportedOpC) slot(head);
    table->EmptyHook(head); // slot 3
    EXPECT_TRUE(Host.Events().empty());

    // The instance head the host reads: tag, info, editor handle after the table pointer.
    EXPECT_EQ(head->Tag, 1);
    EXPECT_EQ(head->Info, p.Info());
    EXPECT_EQ(head->EditorHandle, 0);
    EXPECT_EQ(&plugin::TTavrinPlug::Of(head), &p);
}

TEST_F(FrameBookkeeping, DestroyingAnInstancePointsTheProgressHookAtTheFirstRemaining) {
    plugin::TTestPlug& a = New(1);
    plugin::TTestPlug& b = New(2);
    plugin::TTestPlug& c = New(3);
    plugin::TTestPlug& d = New(4);
    EXPECT_EQ(plugin::ProgressHook().Instance, &d); // each new instance takes it
    Destroy(b);
    EXPECT_EQ(plugin::ProgressHook().Instance, &a);
    Destroy(d);
    EXPECT_EQ(plugin::ProgressHook().Instance, &a);
    Destroy(a);
    EXPECT_EQ(plugin::ProgressHook().Instance, &c);
    Destroy(c);
    EXPECT_EQ(plugin::ProgressHook().Instance, nullptr);
}

// A host callback that throws while an instance is made: no instance, and nothing of it
// stays in the registry or the progress hook (the idle time would reach it).
TEST_F(FrameBookkeeping, AConstructionThatFailsLeavesNoTrace) {
    plugin::TTestPlug& a = New(1);
    for (int32_t failing : {QHM_MainWindow, QHM_PathManager, QHM_Identify, QHM_EndCreate}) {
        Host.OnEvent = [failing](const host::THostEvent& e) {
            if (e.Kind == host::THostEventKind::Request && e.Id == failing) throw std::runtime_error("host");
        };
        EXPECT_EQ(plugin::NewPlugInstance(Host.Object(), 2), nullptr) << failing;
        Host.OnEvent = nullptr;
        EXPECT_EQ(Module().Helper->Instances, (std::vector<plugin::TTavrinPlugBase*>{&a})) << failing;
        EXPECT_EQ(plugin::ProgressHook().Instance, &a) << failing;
        Host.ClearEvents();
        platform::Application().Idle();
        EXPECT_EQ(Host.Events().size(), 1u) << failing; // message 59 for the one instance
    }
}

TEST_F(FrameBookkeeping, AModuleThatDidNotLoadMakesNoInstance) {
    plugin::ModuleUnload();
    EXPECT_EQ(plugin::NewPlugInstance(Host.Object(), 1), nullptr);
    plugin::ModuleLoad();
    EXPECT_NE(Module().Helper, nullptr);
}

// The library's load starts nothing of the graphics foundation (on Windows it runs under the
// loader lock); the first instance starts it, once, and the unload stops it and frees the
// scratch bitmaps.
TEST_F(FrameBookkeeping, TheFirstInstanceStartsTheGraphicsAndTheUnloadStopsThem) {
    using toolkit::gfx::MainMetrics;
    platform::Headless().SetScreen(1920, 1080, 120);
    EXPECT_FALSE(Module().GfxStarted);
    EXPECT_EQ(MainMetrics().PPI, 96); // the screen is not asked yet
    plugin::TTestPlug& first = New(1);
    EXPECT_TRUE(Module().GfxStarted);
    EXPECT_EQ(MainMetrics().PPI, 120);
    platform::Headless().SetScreen(1920, 1080, 144);
    New(2);
    EXPECT_EQ(MainMetrics().PPI, 120); // started once per load

    QSnapshotRecord record{};
    std::vector<uint8_t> pixels(8 * 8 * 3);
    record.Pixels = pixels.data();
    record.WidthAvailable = record.HeightAvailable = 8;
    first.HandleMessage(QPM_ShowEditor, 0, 0x10);
    first.HandleMessage(QPM_Snapshot, 0, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(record.WidthWritten, 8);
    EXPECT_EQ(toolkit::gfx::ScratchPool().Count(), 1u);

    while (!Plugs.empty()) Destroy(*static_cast<plugin::TTestPlug*>(Plugs.front()));
    plugin::ModuleUnload();
    EXPECT_FALSE(Module().GfxStarted);
    EXPECT_EQ(MainMetrics().PPI, 96);
    EXPECT_EQ(toolkit::gfx::ScratchPool().Count(), 0u);
    platform::Headless().Reset();

    // A load that made no instance stops nothing at its unload.
    plugin::ModuleLoad();
    MainMetrics().SetPPI(144, 144);
    plugin::ModuleUnload();
    EXPECT_EQ(MainMetrics().PPI, 144);
    toolkit::gfx::ResetDispMetrics();
    plugin::ModuleLoad();
}

// The editor takes the main display metrics each time it is shown: the panel is scaled anew
// and the name labels' fonts follow.
TEST_F(FrameBookkeeping, TheEditorScalesLabelsByTheMainDisplayMetrics) {
    plugin::TTestPlug& p = New(1);
    auto labelPixels = [&] { return p.Editor().Slot(1).Name->QuickFont().Height(); };
    EXPECT_EQ(labelPixels(), 16); // the unassigned glyph's design height
    EXPECT_EQ(p.Editor().SynthPanel().Width(), 558);
    toolkit::gfx::ApplyPPISettings(144, 0, 0, 0, 0);
    p.HandleMessage(QPM_ShowEditor, 0, 0x10);
    EXPECT_EQ(labelPixels(), 24);
    EXPECT_EQ(p.Editor().SynthPanel().Width(), 837);
    p.HandleMessage(QPM_ShowEditor, 0, 0);
    toolkit::gfx::ApplyPPISettings(130, 0, 0, 0, 0); // scale 1.354 snaps to 1.25
    p.HandleMessage(QPM_ShowEditor, 0, 0x10);
    EXPECT_EQ(labelPixels(), 20);
    p.HandleMessage(QPM_ShowEditor, 0, 0);
}

TEST_F(FrameBookkeeping, ResolvePathOfAMissingFileIsEmpty) {
    plugin::TTestPlug& p = New(1);
    EXPECT_EQ(p.ResolvePath(QPathCategoryPluginData, u"Quillon\\Data\\Missing.txt"), u"");
    EXPECT_NE(p.ResolvePath(QPathCategoryPluginData, u"Quillon\\Data\\GM Drums.txt"), u"");
}

} // namespace
} // namespace quillon::test
