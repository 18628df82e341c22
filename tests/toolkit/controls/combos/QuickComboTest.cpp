// The combo as a user works it: entries with separators, the wheel and the extra buttons
// wrapping, literal ampersands, the single-entry combo, the list menu through a recording
// fake (its width, hints, default item, flags, submenus and the choice), the rename through
// the name edit hook, and the refusal of touch mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/window/MenuItem.h"
#include "platform/window/PopupMenuBase.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/controls/NameEditHook.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

// The list menu as the combos see it: it records each opening and, while "open", lets the
// test look at the entries and pick one (a choice arrives after the loop, as a click).
class TFakeListMenu : public TDropDownMenu {
public:
    TMenuItem& Entries() override { return FEntries; }
    void DropDown(const TDropDownRequest& request) override {
        Requests.push_back(request);
        if (WhileOpen) WhileOpen(FEntries);
    }
    bool IsDroppedDown() const override { return false; }
    void CloseUp() override {}

    std::vector<TDropDownRequest> Requests;
    std::function<void(TMenuItem&)> WhileOpen;

private:
    TMenuItem FEntries;
};

class QuickComboTest : public TToolkitTest {
protected:
    void SetUp() override {
        TToolkitTest::SetUp();
        RegisterDropDownMenuMaker([this](TComponent*) {
            auto menu = std::make_unique<TFakeListMenu>();
            Menu = menu.get();
            return menu;
        });
    }
    void TearDown() override {
        Tree.Clear();
        FormHolder.reset();
        RegisterDropDownMenuMaker(nullptr);
        SetNameEditHook(nullptr);
        TToolkitTest::TearDown();
    }
    TQuickCombo& AddCombo(std::initializer_list<std::u16string_view> items, int32_t width = 120) {
        auto& combo = Tree.Add<TQuickCombo>(*Form.Root, u"Combo", TRect::FromSize(10, 10, width, 25));
        combo.SetStyle(FS_SoberCombo);
        combo.SetOptions(combo.Options() | tbFlatCornersOnPopup | tbTransparent);
        combo.SetItems(items);
        combo.OnChange = [this](TComponent&) { ++Changes; };
        return combo;
    }
    std::unique_ptr<TRootForm> FormHolder = std::make_unique<TRootForm>(300, 120);
    TRootForm& Form = *FormHolder;
    TControlTree Tree;
    TFakeListMenu* Menu = nullptr;
    int32_t Changes = 0;
};

TEST_F(QuickComboTest, SeparatorsAreSkippedByTheValueTheCaptionAndTheWheel) {
    auto& combo = AddCombo({u"-Controllers", u"CC", u"-", u"RPN", u"NRPN"});
    EXPECT_EQ(combo.Min(), 0);
    EXPECT_EQ(combo.Max(), 2);
    EXPECT_EQ(combo.Caption(), u"CC");
    combo.SetValue(1);
    EXPECT_EQ(combo.Caption(), u"RPN");
    EXPECT_EQ(combo.IndexOfValue(1), 3);
    EXPECT_EQ(combo.ValueOfIndex(2), -1);
    Form.Show();
    const int32_t wheelDown = -120, wheelUp = 120;
    struct Step {
        int32_t delta;
        const char16_t* caption;
    };
    const Step steps[] = {{wheelUp, u"CC"}, {wheelUp, u"NRPN"}, {wheelDown, u"CC"}, {wheelDown, u"RPN"}};
    for (const Step& s : steps) {
        Ui.Wheel(combo, s.delta);
        EXPECT_EQ(combo.Caption(), s.caption);
    }
    EXPECT_EQ(Changes, 4);
    // The extra buttons: the first steps forward, the second back, both wrapping.
    Ui.Click(combo, mbX1);
    EXPECT_EQ(combo.Caption(), u"NRPN");
    Ui.Click(combo, mbX1);
    EXPECT_EQ(combo.Caption(), u"CC");
    Ui.Click(combo, mbX2);
    EXPECT_EQ(combo.Caption(), u"NRPN");
    Form.Hide();
}

TEST_F(QuickComboTest, AmpersandsShowLiterally) {
    auto& combo = AddCombo({u"Bass & Drums", u"Rock&Roll"});
    EXPECT_EQ(combo.Caption(), u"Bass && Drums");
    combo.SetValue(1);
    EXPECT_EQ(combo.Caption(), u"Rock&&Roll");
    EXPECT_EQ(combo.CurrentText(), u"Rock&Roll");
}

TEST_F(QuickComboTest, OneEntryHasNoArrowAndOpensNoMenu) {
    auto& combo = AddCombo({u"Page 1"});
    EXPECT_FALSE(combo.HasOption(tbDownArrow));
    Form.Show();
    Ui.Click(combo);
    EXPECT_EQ(Menu, nullptr) << "no menu was even made";
    combo.SetItems({u"Page 1", u"Page 2"});
    EXPECT_TRUE(combo.HasOption(tbDownArrow));
    EXPECT_EQ(combo.FXType(), FX_Color) << "the arrow brings its hover effect";
    Ui.Click(combo);
    ASSERT_NE(Menu, nullptr);
    EXPECT_EQ(Menu->Requests.size(), 1u);
    Form.Hide();
}

// The controller-type combo of the settings dialog: the list as wide as the combo below it,
// the hints, the current type as the default item, and the choice.
TEST_F(QuickComboTest, TheListMenuCarriesHintsTheDefaultAndTheChoice) {
    auto& combo = AddCombo({u"CC", u"RPN", u"NRPN", u"AFT", u"Note"}, 52);
    combo.SetHints({u"Continuous Controller", u"Registered Parameter", u"Non-Registered Parameter",
                    u"Channel aftertouch", u"Midi note"});
    combo.SetValue(1);
    Form.Show();
    std::vector<std::u16string> captions, hints;
    std::vector<bool> defaults;
    Ui.Click(combo); // builds the menu
    ASSERT_NE(Menu, nullptr);
    Menu->WhileOpen = [&](TMenuItem& root) {
        for (int32_t i = 0; i < root.Count(); ++i) {
            captions.push_back(root.Items(i)->Caption());
            hints.push_back(root.Items(i)->Hint());
            defaults.push_back(root.Items(i)->Default());
        }
        // The user picks "AFT"; the click comes once the loop has ended.
        root.Items(3)->Click();
    };
    Ui.Advance(1000);
    Ui.Click(combo);
    ASSERT_EQ(Menu->Requests.size(), 2u);
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"CC", u"RPN", u"NRPN", u"AFT", u"Note"}));
    EXPECT_EQ(hints[1], u"Registered Parameter");
    EXPECT_EQ(defaults, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(combo.Value(), 3);
    EXPECT_EQ(combo.Caption(), u"AFT");
    EXPECT_EQ(Changes, 1);
    const TDropDownRequest& r = Menu->Requests[1];
    EXPECT_EQ(r.Align, Popup_Bottom);
    EXPECT_EQ(r.MinWidth, combo.DropDownAnchorFor(Popup_Bottom).SpanLength);
    EXPECT_GE(r.MinWidth, 52 - 2) << "as wide as the combo";
    EXPECT_FALSE(r.RightAligned);
    Form.Hide();
}

TEST_F(QuickComboTest, SortingTreesAndItemFlagsShapeTheMenu) {
    auto& combo = AddCombo({u"piano\\Upright", u"Bass", u"Piano\\Grand", u"Drums"});
    combo.SetOptions2(tbSorted);
    EXPECT_EQ(combo.SortMap(), (std::vector<int32_t>{1, 3, 2, 0}));
    combo.OnGetItemFlags = [](TQuickCombo&, int32_t index, uint32_t& flags) {
        if (index == 3) flags = cifDisabled | cifBarBreak;
        if (index == 1) flags = cifChecked;
    };
    TMenuItem root;
    std::vector<int32_t> chosen;
    combo.BuildMenu(root, [&](int32_t v) { chosen.push_back(v); });
    ASSERT_EQ(root.Count(), 4) << "Bass, Drums, Piano, piano";
    EXPECT_EQ(root.Items(0)->Caption(), u"Bass");
    EXPECT_TRUE(root.Items(0)->Checked());
    EXPECT_FALSE(root.Items(1)->Enabled());
    EXPECT_EQ(root.Items(1)->Break(), mbBarBreak);
    EXPECT_EQ(root.Items(2)->Caption(), u"Piano");
    ASSERT_EQ(root.Items(2)->Count(), 1);
    EXPECT_EQ(root.Items(2)->Items(0)->Caption(), u"Grand");
    root.Items(2)->Items(0)->Click();
    EXPECT_EQ(chosen, std::vector<int32_t>{2});
    // Without the tree the paths stay whole; the wheel follows the sorted order.
    combo.SetOptions2(tbSorted | tbNoTree);
    TMenuItem flat;
    combo.BuildMenu(flat, [](int32_t) {});
    EXPECT_EQ(flat.Items(2)->Caption(), u"Piano\\Grand");
    combo.SetValue(1); // "Bass", first in display order
    Form.Show();
    Ui.Wheel(combo, 120);
    EXPECT_EQ(combo.Caption(), u"piano\\Upright") << "wheel up on the first shown entry gives the last";
    Form.Hide();
}

// The page combo: a right release opens the "Name" dialog at 32 pixels in and half the height
// down, holding the page's name; cancelling keeps it, accepting renames it (as OnAcceptEdit
// leaves it).
TEST_F(QuickComboTest, ARightReleaseRenamesThroughTheNameDialog) {
    auto& combo = AddCombo({u"Page 1", u"Page 2"});
    combo.SetOptions(combo.Options() | tbCanEdit);
    std::vector<TNameEditRequest> asked;
    std::vector<std::u16string> shown;
    bool accept = false;
    SetNameEditHook([&](const TNameEditRequest& r, std::u16string& text) {
        asked.push_back(r);
        shown.push_back(text);
        if (accept) text = u"Strings & Pads";
        return accept;
    });
    combo.OnAcceptEdit = [](TQuickCombo&, std::u16string& text) { text += u" *"; };
    combo.SetValue(1);
    Form.Show();
    Ui.Click(combo, mbRight);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Title, u"Name");
    EXPECT_EQ(asked[0].Owner, &combo);
    EXPECT_EQ(asked[0].At, combo.ClientToScreen({32, 12}));
    EXPECT_EQ(shown[0], u"Page 2");
    EXPECT_EQ(combo.Items()[1], u"Page 2") << "cancelled";
    accept = true;
    Ui.Advance(1000);
    Ui.Click(combo, mbRight);
    EXPECT_EQ(combo.Items()[1], u"Strings & Pads *");
    EXPECT_EQ(combo.Caption(), u"Strings && Pads *");
    Form.Hide();
}

// A context menu of the plain kind (the patch selector's controller menu) opens at the cursor
// on a right click through the platform's context-menu handling, not the list.
class TRecordingPopup : public TPopupMenuBase {
public:
    void Popup(int32_t x, int32_t y) override { At.push_back({x, y}); }
    std::vector<TPoint> At;
};

TEST_F(QuickComboTest, ARightClickShowsTheContextMenuNotTheList) {
    auto& combo = AddCombo({u"1 Piano", u"2 Bright Piano"});
    TRecordingPopup popup;
    combo.SetPopupMenu(&popup);
    Form.Show();
    Ui.Click(combo, {40, 10}, mbRight);
    ASSERT_EQ(popup.At.size(), 1u);
    EXPECT_EQ(popup.At[0], combo.ClientToScreen({40, 10}));
    EXPECT_EQ(Menu, nullptr) << "the list was not opened";
    combo.SetPopupMenu(nullptr);
    Form.Hide();
}

TEST_F(QuickComboTest, TheComboRefusesTouchModeAndResetsWithTheMiddleButton) {
    TDigitizerFacts facts;
    facts.Capabilities = 0x01;
    facts.ConvertibleSlateMode = 0;
    facts.MaxTouches = 10;
    facts.TouchInput = true;
    Headless().SetDigitizer(facts);
    gfx::DetectTouchHardware();
    auto& combo = AddCombo({u"A", u"B", u"C"});
    Form.Show();
    gfx::SetTouchMode(combo, gfx::tmOn);
    EXPECT_FALSE(combo.HasStyle(csTouch));
    combo.SetDefaultValue(2);
    Ui.Click(combo, mbMiddle);
    EXPECT_EQ(combo.Caption(), u"C");
    EXPECT_EQ(Changes, 1);
    Form.Hide();
}

} // namespace
} // namespace quillon::test
