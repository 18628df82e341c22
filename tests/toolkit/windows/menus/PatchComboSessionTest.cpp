// The editor's patch combo and its list, as a user meets them: the combo with the patch
// selector's settings opens its shared list below itself, five columns starting at 1, 33, 65
// and 97 (the item flag the editor gives those entries); the user walks it with the keys and
// the wheel and clicks entry 65; the combo's value, caption and change event follow, and the
// chosen entry fades out where it was.
#include <gtest/gtest.h>

#include <vector>

#include "platform/window/Screen.h"
#include "tests/toolkit/windows/menus/MenuFixture.h"
#include "tests/toolkit/windows/menus/PatchListOpener.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using namespace toolkit::windows;

class PatchComboSession : public TMenuTest {
protected:
    TQuickCombo& AddPatchCombo() {
        auto& combo = Tree.Add<TQuickCombo>(*Host, u"PatchSelect", TRect::FromSize(144, 10, 181, 25));
        combo.SetStyle(FS_SoberCombo);
        combo.SetColor(TColor{3091238});
        combo.SetOptions(tbOnOver | tbHasDownGlyph | tbAutoSize | tbBorder | tbTransparent | tbOwnPopupProp |
                         tbFlatCornersOnPopup | tbDownArrow);
        combo.QuickFont().SetName("P_NormalBold");
        combo.SetItems(PatchEntries());
        combo.OnGetItemFlags = [](TQuickCombo&, int32_t index, uint32_t& flags) {
            if (index % 32 == 1) flags |= cifBarBreak;
        };
        combo.OnChange = [this](TComponent& c) { Changes.push_back(static_cast<TQuickCombo&>(c).Value()); };
        return combo;
    }
    int32_t Highlight() const {
        TQuickPopupMenu* menu = ActiveMenu();
        TMenuItem* item = menu ? menu->TopWindow()->HighlightedItem() : nullptr;
        return item ? static_cast<int32_t>(item->Tag()) : -1;
    }
    std::vector<int32_t> Changes;
};

TEST_F(PatchComboSession, OpenWalkAndChooseEntry65) {
    TQuickCombo& combo = AddPatchCombo();
    combo.SetValue(5);
    Ui.Settle();
    std::vector<int32_t> seen;
    TRect menuBounds;
    std::vector<int32_t> columnStarts;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenu* menu = ActiveMenu();
        ASSERT_NE(menu, nullptr);
        TQuickPopupMenuWindow& w = *menu->TopWindow();
        menuBounds = w.BoundsRect();
        // Where each new column starts: an entry whose left edge lies right of the one before.
        int32_t lastLeft = -1;
        for (int32_t i = 0; i <= 128; ++i) {
            const TRect r = w.ItemScreenRect(i);
            if (r.Left > lastLeft + 1 && lastLeft >= 0) columnStarts.push_back(i);
            lastLeft = r.Left;
        }
        seen.push_back(Highlight()); // the current entry
        ui.Key(VK_DOWN);
        seen.push_back(Highlight());
        ui.Key(VK_RIGHT); // the next column, nearest by height
        seen.push_back(Highlight());
        ui.Key(VK_END);
        seen.push_back(Highlight());
        ui.Key(VK_DOWN); // wraps round
        seen.push_back(Highlight());
        ui.MoveTo(Centre(w, 40));
        seen.push_back(Highlight());
        ui.Wheel(-120);
        seen.push_back(Highlight());
        ui.Wheel(120);
        seen.push_back(Highlight());
        ui.Click(Centre(w, 65));
    });
    Ui.Click(combo);
    EXPECT_EQ(columnStarts, (std::vector<int32_t>{1, 33, 65, 97}));
    EXPECT_EQ(seen, (std::vector<int32_t>{5, 6, 38, 128, 0, 40, 41, 40}));
    // Below the combo, over its double border (2 px), from the start of its bottom edge's
    // straight span.
    const TPoint origin = combo.ClientToScreen({0, 0});
    EXPECT_EQ(menuBounds.Top, origin.Y + combo.Height() - 2);
    EXPECT_GE(menuBounds.Left, origin.X);
    EXPECT_LE(menuBounds.Left, origin.X + 2);
    EXPECT_GE(menuBounds.Width(), combo.Width()) << "at least as wide as the combo";
    Ui.Settle();
    EXPECT_EQ(combo.Value(), 65);
    EXPECT_EQ(combo.Caption(), combo.Items()[65]);
    EXPECT_EQ(Changes, std::vector<int32_t>{65});
    EXPECT_EQ(ActiveMenu(), nullptr);

    // The chosen entry fades where it was, then its window goes.
    TQuickPopupMenuWindow* fading = nullptr;
    for (int32_t i = 0; i < Screen().FormCount(); ++i)
        if (auto* w = dynamic_cast<TQuickPopupMenuWindow*>(Screen().Forms(i)); w && w->Fading()) fading = w;
    ASSERT_NE(fading, nullptr);
    const size_t withFade = WindowManager().WindowCount();
    const int32_t start = fading->Opacity();
    Ui.Advance(200);
    EXPECT_LT(fading->Opacity(), start);
    Ui.Advance(1200);
    EXPECT_EQ(WindowManager().WindowCount(), withFade - 1);

    // The wheel over the closed combo steps from the new value; Escape in the list changes nothing.
    Ui.MoveTo(combo);
    Ui.Wheel(-120);
    EXPECT_EQ(combo.Value(), 66);
    Ui.Later([&](THeadlessDriver& ui) {
        seen.assign(1, Highlight());
        ui.Key(VK_ESCAPE);
    });
    Ui.Click(combo);
    EXPECT_EQ(seen, std::vector<int32_t>{66});
    EXPECT_EQ(combo.Value(), 66);
    EXPECT_EQ(Changes, (std::vector<int32_t>{65, 66}));
}

} // namespace
} // namespace quillon::test
