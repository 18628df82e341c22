// The frame's module-wide bookkeeping, seen from inside the library: the registry of
// instances, the shown editors with their timer tasks, and the application object's
// handlers. (Everything a host can see is tested through the exported interface.)
#include <gtest/gtest.h>

#include "host/HostObject.h"
#include "platform/Application.h"
#include "platform/EventLoop.h"
#include "platform/MainLoop.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"
#include "plugin/TickRegistry.h"
#include "toolkit/gfx/Animation.h"
#include "toolkit/gfx/SharedSettings.h"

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
    EXPECT_TRUE(a.Editor().PanelHandle() == a.EditorHandle && !a.Editor().PanelVisible());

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
    // Call slots as a host written in C would: by position in the table, the object first.
    void* const* table = *reinterpret_cast<void* const* const*>(&p);
    using TVoidFn = void (*)(plugin::TTavrinPlug*);
    using THintFn = void (*)(plugin::TTavrinPlug*, const std::u16string*);
    using TFolderFn = std::u16string (*)(plugin::TTavrinPlug*);
    using TVoiceEventFn = int32_t (*)(plugin::TTavrinPlug*, void*, int32_t, intptr_t);

    Host.ClearEvents();
    const std::u16string hint = u"Caf\u00E9";
    reinterpret_cast<THintFn>(table[20])(&p, &hint); // slot 21: SendHintToHost
    ASSERT_EQ(Host.Events().size(), 1u);
    EXPECT_EQ(Host.Events()[0].Kind, host::THostEventKind::Hint);
    EXPECT_EQ(Host.Events()[0].Text, "Caf\xC3\xA9");
    EXPECT_EQ(reinterpret_cast<TFolderFn>(table[21])(&p), u"Quillon\\"); // slot 22
    reinterpret_cast<TVoidFn>(table[22])(&p);                           // slot 23: EditorTick
    EXPECT_EQ(reinterpret_cast<TVoiceEventFn>(table[12])(&p, nullptr, 1, 2), 0); // slot 13
    // The unsupported slots 8, 9 and 14-20 only hold the order: calling one does nothing.
    Host.ClearEvents();
    for (int slot : {8, 9, 14, 15, 16, 17, 18, 19, 20}) reinterpret_cast<TVoidFn>(table[slot - 1])(&p);
    reinterpret_cast<TVoidFn>(table[2])(&p); // slot 3: EmptyHook
    EXPECT_TRUE(Host.Events().empty());

    // The instance head the host reads: tag, info, editor handle after the table pointer.
    const auto* head = reinterpret_cast<const QPlugInstance*>(&p);
    EXPECT_EQ(head->Tag, 1);
    EXPECT_EQ(head->Info, p.Info);
    EXPECT_EQ(head->EditorHandle, 0);
}

TEST_F(FrameBookkeeping, TheEditorScalesByTheMainDisplayMetrics) {
    plugin::TTestPlug& p = New(1);
    EXPECT_EQ(p.Editor().ScaleInt(16), 16);
    toolkit::gfx::ApplyPPISettings(144, 0, 0, 0, 0);
    EXPECT_EQ(p.Editor().ScaleInt(16), 24);
    EXPECT_EQ(p.Editor().ScaleInt(11), 16); // 16.5 taken down
}

TEST_F(FrameBookkeeping, ResolvePathOfAMissingFileIsEmpty) {
    plugin::TTestPlug& p = New(1);
    EXPECT_EQ(p.ResolvePath(QPathCategoryPluginData, u"Quillon\\Data\\Missing.txt"), u"");
    EXPECT_NE(p.ResolvePath(QPathCategoryPluginData, u"Quillon\\Data\\GM Drums.txt"), u"");
}

} // namespace
} // namespace quillon::test
