// Hints from the mouse to the host's hint bar while editors are shown, progress hints as host
// message 22, and the framework's idle time without windows, through the frame as it runs on a
// virtual clock with the headless screen.
#include <gtest/gtest.h>

#include <thread>

#include "host/HostObject.h"
#include "platform/window/Application.h"
#include "platform/system/EventLoop.h"
#include "platform/window/Form.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/support/HeadlessDriver.h"
#include "platform/system/MainLoop.h"
#include "platform/window/WindowManager.h"
#include "plugin/HintRouting.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"

namespace quillon::test {
namespace {

using plugin::Module;

// A plain control with a hint, drawn by nobody.
class THinted : public platform::TControl {
public:
    // The hint is given whole, as "short|long"; splitting it is left to the code under test.
    THinted(platform::TComponent* owner, const char16_t* hint, platform::TRect bounds) : TControl(owner) {
        SetHint(hint);
        SetBoundsRect(bounds);
    }
};

class HintRouting : public ::testing::Test {
protected:
    // The loop is set before the module loads, so that the module's timers run on the virtual
    // clock.
    void SetUp() override {
        platform::SetMainLoop(&Loop);
        platform::Headless().Reset();
        plugin::ModuleLoad();
    }
    // The form goes before the instances, and the loop stays set until the module is unloaded. The
    // application object outlives a test, so its hint and hint control are cleared by hand.
    void TearDown() override {
        Form.reset();
        for (plugin::TTavrinPlug* p : Plugs) p->DestroyInstance();
        plugin::ModuleUnload();
        platform::Application().SetHint(u"");
        platform::Application().SetHintControl(nullptr);
        platform::SetMainLoop(nullptr);
        platform::Headless().Reset();
    }
    // The tag comes back in the host's events and tells the instances apart there. TearDown
    // destroys what is in Plugs, so a test that destroys an instance itself must also take it out.
    plugin::TTestPlug& New(int64_t tag) {
        auto* p = static_cast<plugin::TTestPlug*>(plugin::NewPlugInstance(Host.Object(), tag));
        EXPECT_NE(p, nullptr);
        Plugs.push_back(p);
        return *p;
    }
    // A window with hinted controls, as an editor's controls would be.
    void MakeForm() {
        Form = std::make_unique<platform::TForm>();
        Form->SetBounds(100, 100, 300, 100);
        // The controls are 40 wide and start 50 apart, so no two overlap. The last two carry the
        // same hint on purpose, to show that a repeated text is not sent.
        for (const auto& [hint, x] : std::vector<std::pair<const char16_t*, int32_t>>{
                 {u"Cutoff|^b^aFilter frequency (modulation X)", 0}, {u"^^Escape^Close", 50}, {u"|", 100},
                 {u"|Reset all controllers (CC #121) and everything", 150}, {u"|Reset all controllers (CC #121) and everything", 200}}) {
            auto* c = new THinted(Form.get(), hint, platform::TRect::FromSize(x, 0, 40, 40));
            c->SetParent(Form.get());
            Controls.push_back(c);
        }
        Form->Show();
        Ui.Settle();
    }
    // The hint tracker runs from a timer, so the move alone sends nothing; the 20 ms give it a
    // frame to notice the new hint.
    void Hover(size_t i) {
        Ui.MoveTo(*Controls[i]);
        Ui.Advance(20);
    }
    std::vector<std::pair<int64_t, std::string>> Hints() const {
        std::vector<std::pair<int64_t, std::string>> hints;
        for (const host::THostEvent& e : Host.Events())
            if (e.Kind == host::THostEventKind::Hint) hints.emplace_back(e.Tag, e.Text);
        return hints;
    }

    platform::TVirtualClock Clock;
    platform::TEventLoop Loop{Clock};
    platform::THeadlessDriver Ui;
    host::THost Host{QUILLON_DATA_ROOT};
    std::vector<plugin::TTavrinPlug*> Plugs;
    std::unique_ptr<platform::TForm> Form;
    // Pointers into Form's controls, valid only while Form lives.
    std::vector<THinted*> Controls;
};

TEST_F(HintRouting, WhileEditorsAreShownTheLongPartOfEachNewHintReachesTheHost) {
    plugin::TTestPlug& a = New(1);
    plugin::TTestPlug& b = New(2);
    MakeForm();
    // The hosts' windows lie away from the form, so the pointer never meets the editors.
    const intptr_t windowA = platform::Headless().CreateForeignWindow({1000, 0, 1558, 389});
    const intptr_t windowB = platform::Headless().CreateForeignWindow({1000, 500, 1558, 889});
    b.HandleMessage(QPM_ShowEditor, 0, windowB);
    a.HandleMessage(QPM_ShowEditor, 0, windowA);
    Host.ClearEvents();
    for (size_t i = 0; i < Controls.size(); ++i) Hover(i);
    // No editor owns these controls: every hint goes through the first editor shown.
    EXPECT_EQ(Hints(), (std::vector<std::pair<int64_t, std::string>>{
                           {2, "^b^aFilter frequency (modulation X)"},
                           {2, "^^Escape^Close"},
                           {2, ""},
                           {2, "Reset all controllers (CC #121) and everything"}}));
    // Hidden editors: no tracking, nothing sent.
    a.HandleMessage(QPM_ShowEditor, 0, 0);
    b.HandleMessage(QPM_ShowEditor, 0, 0);
    Host.ClearEvents();
    Hover(0);
    EXPECT_TRUE(Hints().empty());
    // Shown again, the unchanged hint is not sent again; a new one is.
    a.HandleMessage(QPM_ShowEditor, 0, windowA);
    Hover(4);
    EXPECT_TRUE(Hints().empty());
    Hover(1);
    EXPECT_EQ(Hints(), (std::vector<std::pair<int64_t, std::string>>{{1, "^^Escape^Close"}}));
    a.HandleMessage(QPM_ShowEditor, 0, 0);
}

TEST_F(HintRouting, ProgressGoesToTheHostAsMessageTwentyTwo) {
    plugin::TTestPlug& a = New(1);
    plugin::TTestPlug& b = New(2);
    (void)a;
    const std::u16string caption = u"Loading";
    // The hook keeps a bare pointer, so caption must live until the pointer is set back to null
    // below.
    plugin::ProgressHook().Caption = caption.c_str();
    Host.ClearEvents();
    plugin::ReportProgress(10, 20);
    // A total of zero sends the plain caption without a progress mark.
    plugin::ReportProgress(0, 0);
    b.DestroyInstance();
    // b was added last, so this removes it and keeps TearDown from destroying it twice.
    Plugs.pop_back();
    // The hook has moved to a, hence tag 1. 10 of 20 gave "k", ten letters after "a"; 30 of 20
    // gives "u", twenty after it, so a position beyond the total is capped.
    plugin::ReportProgress(30, 20);
    plugin::ProgressHook().Caption = nullptr;
    std::vector<std::tuple<int64_t, int32_t, std::string>> sent;
    for (const host::THostEvent& e : Host.Events())
        if (e.Kind == host::THostEventKind::Request && e.Id == QHM_ProgressHint) sent.emplace_back(e.Tag, e.Index, e.Text);
    EXPECT_EQ(sent, (std::vector<std::tuple<int64_t, int32_t, std::string>>{
                        {2, 0, "^.kLoading"}, {2, 0, "Loading"}, {1, 0, "^.uLoading"}}));
}

// Another thread's hook may still name an instance that the user-interface thread has
// destroyed since (a worker given a copy of the hook): its reports reach no one, and nothing
// of the gone instance is touched. A live instance's copy still reports.
TEST_F(HintRouting, ProgressThroughAHookOfADestroyedInstanceSendsNothing) {
    New(1);
    plugin::TTestPlug& b = New(2);
    const plugin::TProgressHook named = plugin::ProgressHook();
    ASSERT_EQ(named.Instance, &b);
    b.DestroyInstance();
    Plugs.pop_back();
    const plugin::TProgressHook first = plugin::ProgressHook();
    Host.ClearEvents();
    const std::u16string caption = u"Loading";
    for (const plugin::TProgressHook& hook : {named, first}) {
        std::thread worker([&] {
            plugin::ProgressHook() = hook;
            plugin::ProgressHook().Caption = caption.c_str();
            plugin::ReportProgress(5, 10);
        });
        worker.join();
    }
    std::vector<std::pair<int64_t, std::string>> sent;
    for (const host::THostEvent& e : Host.Events())
        if (e.Kind == host::THostEventKind::Request && e.Id == QHM_ProgressHint) sent.emplace_back(e.Tag, e.Text);
    EXPECT_EQ(sent, (std::vector<std::pair<int64_t, std::string>>{{1, "^.kLoading"}}));
}

TEST_F(HintRouting, TheIdleTimeRunsWithoutAnyWindow) {
    New(7);
    ASSERT_EQ(platform::WindowManager().WindowCount(), 0u);
    Host.ClearEvents();
    Loop.ProcessMessages();
    // This has to stop the test on failure, since back() needs at least one event.
    ASSERT_FALSE(Host.Events().empty());
    EXPECT_EQ(Host.Events().back().Id, QHM_Idle);
    EXPECT_EQ(Host.Events().back().Tag, 7);
}

} // namespace
} // namespace quillon::test
