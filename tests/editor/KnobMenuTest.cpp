// The knob menu: what it offers for the control that opened it, and what each item does,
// driven by a right click and keys while the menu's loop runs.
#include <gtest/gtest.h>

#include "platform/window/Messages.h"
#include "tests/editor/SynthEditorFixture.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::test {
namespace {

using namespace platform;

class KnobMenu : public TSynthEditorTest {
protected:
    // The visible items' captions while the menu is open.
    std::vector<std::u16string> Shown() const {
        std::vector<std::u16string> captions;
        const TMenuItem& items = Module->WheelMenu().Items();
        for (int32_t i = 0; i < items.Count(); ++i)
            if (items.Items(i)->Visible()) captions.push_back(items.Items(i)->Caption());
        return captions;
    }
    // Right-clicks the control, notes what the menu shows, then presses the key (Escape
    // closes it without a choice).
    std::vector<std::u16string> RightClick(TControl& control, uint16_t key = VK_ESCAPE) {
        std::vector<std::u16string> shown;
        Ui.Later([&, key](THeadlessDriver& ui) {
            shown = Shown();
            ui.Key(key);
        });
        Ui.Click(control, mbRight);
        Ui.Advance(3000); // the chosen item's fade, then its click
        return shown;
    }
    using S = std::vector<std::u16string>;
};

// The patch selector offers no configuration; its reset gives patch 0, which sends nothing.
TEST_F(KnobMenu, ThePatchSelectorResetsToNoPatch) {
    Open();
    Form->PatchSelect().SetValueEx(5, true);
    Host.Clear();
    EXPECT_EQ(RightClick(Form->PatchSelect(), 'R'), (S{u"&Reset"}));
    EXPECT_EQ(Form->PatchSelect().Value(), 0);
    EXPECT_EQ(Engine.ParamValues[0], 0);
    EXPECT_EQ(Host.Words, W{});
    EXPECT_EQ(MenuHost.Asked, std::vector<int32_t>{0});
}

// Slot 2 on page 3 is parameter 20, controller 19: the host's entries for 20 follow the
// separator, "&Configure..." opens controller 19, an entry reports its number for 20.
TEST_F(KnobMenu, AKnobAsksAboutItsParameterOnTheShownPage) {
    Open();
    MenuHost.Entries[20] = {{u"Automate"}, {u"Link to controller", true, false}};
    Form->SetPageIndex(2, editor::TNotify::Yes);
    TControl& knob = *Form->Slot(2).Knob;
    EXPECT_EQ(RightClick(knob, 'C'), (S{u"&Reset", u"&Configure...", u"-", u"Automate", u"Link to controller"}));
    EXPECT_EQ(MenuHost.Asked, std::vector<int32_t>{20});
    EXPECT_EQ(MenuHost.Configured, std::vector<int32_t>{19});
    const TMenuItem& link = *Module->WheelMenu().Items().Items(4);
    EXPECT_TRUE(link.Checked());
    EXPECT_FALSE(link.Enabled());

    RightClick(knob, 'A');
    EXPECT_EQ(MenuHost.Chosen, (std::vector<std::pair<int32_t, int32_t>>{{20, 0}}));
}

// "&Reset" on a 0-127 controller's knob gives the default UpdateKnob set, 64, and sends it.
TEST_F(KnobMenu, ResetSendsTheKnobsDefault) {
    Open();
    Configure(0, 74);
    Engine.ProcessParameter(1, 10, engine::ppSet | engine::ppUpdate);
    Host.Clear();
    RightClick(*Form->Slot(1).Knob, 'R');
    EXPECT_EQ(Form->Slot(1).Knob->Value(), 64);
    EXPECT_EQ(Host.Words, W{Word(0xB0, 74, 64)});
    EXPECT_EQ(Host.Edits, (std::vector<std::pair<int32_t, int32_t>>{{1, 64}}));
}

// The separator before the host's entries shows exactly when entries follow it, for every
// opening: a parameter without entries hides it, and the next one with entries shows it again.
TEST_F(KnobMenu, TheSeparatorShowsExactlyWhenHostEntriesFollow) {
    Open();
    MenuHost.Entries[1] = {{u"Automate"}};
    EXPECT_EQ(RightClick(*Form->Slot(1).Knob), (S{u"&Reset", u"&Configure...", u"-", u"Automate"}));
    EXPECT_EQ(RightClick(*Form->Slot(2).Knob), (S{u"&Reset", u"&Configure..."}));
    EXPECT_EQ(RightClick(*Form->Slot(1).Knob), (S{u"&Reset", u"&Configure...", u"-", u"Automate"}));
}

} // namespace
} // namespace quillon::test
