// The instance's editor through the plugin messages: shown in a host window on the headless
// screen (a virtual clock), the knob menu's keys from the host (23), its entries from the
// host (host message 18) and the choice reported back (host message 0), the selectors set
// by the host (16) and the panel's colour (33).
#include <gtest/gtest.h>

#include "host/HostObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Messages.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"
#include "tests/support/HeadlessDriver.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::test {
namespace {

class PluginEditor : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetMainLoop(&Loop);
        plugin::ModuleLoad();
        Plug = static_cast<plugin::TTestPlug*>(plugin::NewPlugInstance(Host.Object(), 1));
        ASSERT_NE(Plug, nullptr);
        Window = platform::Headless().CreateForeignWindow({100, 100, 658, 489});
        Plug->HandleMessage(QPM_ShowEditor, 0, Window);
        Ui.Settle();
    }
    void TearDown() override {
        if (Plug) {
            Plug->HandleMessage(QPM_ShowEditor, 0, 0);
            Plug->DestroyInstance();
        }
        plugin::ModuleUnload();
        platform::Headless().DestroyForeignWindow(Window);
        platform::SetMainLoop(nullptr);
        platform::Headless().Reset();
    }
    std::vector<host::THostEvent> Requests(int32_t id) const {
        std::vector<host::THostEvent> found;
        for (const host::THostEvent& e : Host.Events())
            if (e.Kind == host::THostEventKind::Request && e.Id == id) found.push_back(e);
        return found;
    }

    platform::TVirtualClock Clock;
    platform::TEventLoop Loop{Clock};
    platform::THeadlessDriver Ui;
    host::THost Host{QUILLON_DATA_ROOT};
    plugin::TTestPlug* Plug = nullptr;
    intptr_t Window = 0;
};

// While the knob menu is open the host's navigation codes become its keys, and every listed
// code answers 1 even when its amount sends nothing; once it is closed every code answers 0.
TEST_F(PluginEditor, MenuNavigationReachesTheOpenKnobMenu) {
    struct TStep {
        int32_t Code, Amount;
        intptr_t Answer;
        const char16_t* Highlight; // afterwards
    };
    const TStep steps[] = {
        {14, 1, 1, u"&Reset"}, {14, 1, 1, u"&Configure..."}, {13, -1, 1, u"&Configure..."},
        {0, -1, 1, u"&Reset"}, {99, 1, 0, u"&Reset"},        {11, 1, 1, nullptr},
    };
    std::vector<intptr_t> answers;
    std::vector<std::u16string> highlights;
    Ui.Later([&](platform::THeadlessDriver&) {
        for (const TStep& s : steps) {
            answers.push_back(Plug->HandleMessage(QPM_MenuKey, s.Code, s.Amount));
            toolkit::windows::TQuickPopupMenu* menu = toolkit::windows::ActiveMenu();
            platform::TMenuItem* item = menu && menu->TopWindow() ? menu->TopWindow()->HighlightedItem() : nullptr;
            highlights.push_back(item ? item->Caption() : u"");
        }
    });
    Ui.Click(*Plug->Editor().Slot(1).Knob, platform::mbRight);
    ASSERT_EQ(answers.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(answers[i], steps[i].Answer) << "step " << i;
        if (steps[i].Highlight) {
            EXPECT_EQ(highlights[i], steps[i].Highlight) << "step " << i;
        }
    }
    EXPECT_EQ(toolkit::windows::ActiveMenu(), nullptr);
    EXPECT_EQ(Plug->HandleMessage(QPM_MenuKey, 14, 1), 0);
}

// The host's entries for the knob's parameter follow the menu's own; choosing one tells the
// host its number for that parameter.
TEST_F(PluginEditor, TheHostsMenuEntriesAndTheirChoice) {
    Host.SetMenuEntries(1, {{"Automate", 0}, {"Link to controller", 2}});
    Host.ClearEvents();
    std::vector<std::u16string> shown;
    Ui.Later([&](platform::THeadlessDriver& ui) {
        const platform::TMenuItem& items = toolkit::windows::ActiveMenu()->Items();
        for (int32_t i = 0; i < items.Count(); ++i)
            if (items.Items(i)->Visible()) shown.push_back(items.Items(i)->Caption());
        ui.Key('L');
    });
    Ui.Click(*Plug->Editor().Slot(1).Knob, platform::mbRight);
    Ui.Advance(3000);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"&Reset", u"&Configure...", u"-", u"Automate", u"Link to controller"}));
    const std::vector<host::THostEvent> chosen = Requests(QHM_MenuEntryChosen);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].Index, 1);
    EXPECT_EQ(chosen[0].Value, 1);
}

// Message 16 moves the selectors as a user would: the engine follows; an unchanged value
// changes nothing. Message 33 answers the panel's colour.
TEST_F(PluginEditor, TheHostSetsTheSelectors) {
    Plug->HandleMessage(QPM_SetChannelPort, 0, 8);
    EXPECT_EQ(Plug->Editor().ChanSelect().Value(), 9);
    EXPECT_EQ(Plug->Engine().MidiChannel(), 8);
    Host.ClearEvents();
    Plug->HandleMessage(QPM_SetChannelPort, 0, 9); // onto the drum channel
    EXPECT_EQ(Plug->Editor().ChanSelect().Value(), 10);
    EXPECT_EQ(Requests(QHM_ParamsChanged).size(), 1u);
    Host.ClearEvents();
    Plug->HandleMessage(QPM_SetChannelPort, 0, 9);
    EXPECT_TRUE(Host.Events().empty());
    Plug->HandleMessage(QPM_SetChannelPort, 1, 7);
    EXPECT_EQ(Plug->Editor().PortSelect().Value(), 7);
    EXPECT_EQ(Plug->Engine().PortNumber(), 7);
    EXPECT_EQ(Plug->HandleMessage(QPM_PanelColor, 0, 0), 3880753);
}

} // namespace
} // namespace quillon::test
