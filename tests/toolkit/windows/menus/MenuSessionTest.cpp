// A scripted session with the patch list, through the interface combos open menus by: the
// user opens it, walks it with the keys and the wheel, clicks entry 65, and the value, the
// caption and the fade of the chosen entry follow.
#include <gtest/gtest.h>

#include "tests/toolkit/windows/menus/MenuFixture.h"
#include "platform/window/Screen.h"
#include "tests/toolkit/windows/menus/PatchListOpener.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;

class MenuSession : public TMenuTest {};

TEST_F(MenuSession, ThePatchListByKeysWheelAndMouse) {
    auto& opener = Tree.Add<TPatchListOpener>(*Host, u"Patch", {20, 20, 180, 44});
    opener.SetValue(5);
    Ui.Settle();
    auto highlight = [&] {
        TQuickPopupMenu* menu = ActiveMenu();
        TMenuItem* item = menu ? menu->TopWindow()->HighlightedItem() : nullptr;
        return item ? static_cast<int32_t>(item->Tag()) : -1;
    };
    std::vector<int32_t> seen;
    TRect menuBounds;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenu* menu = ActiveMenu();
        ASSERT_NE(menu, nullptr);
        TQuickPopupMenuWindow& w = *menu->TopWindow();
        menuBounds = w.BoundsRect();
        seen.push_back(highlight()); // the current entry
        ui.Key(VK_DOWN);
        seen.push_back(highlight());
        ui.Key(VK_RIGHT); // the next column, nearest by height
        seen.push_back(highlight());
        ui.Key(VK_LEFT);
        seen.push_back(highlight());
        ui.Key(VK_END);
        seen.push_back(highlight());
        ui.Key(VK_DOWN); // wraps round
        seen.push_back(highlight());
        ui.MoveTo(Centre(w, 40));
        seen.push_back(highlight());
        ui.Wheel(-120);
        seen.push_back(highlight());
        ui.Wheel(-60);
        ui.Wheel(-60);
        seen.push_back(highlight());
        ui.Wheel(120);
        seen.push_back(highlight());
        ui.Click(Centre(w, 65));
    });
    Ui.Click(opener);
    EXPECT_EQ(seen, (std::vector<int32_t>{5, 6, 38, 6, 128, 0, 40, 41, 42, 41}));
    EXPECT_EQ(menuBounds.Left, opener.ClientToScreen({0, 0}).X);
    EXPECT_EQ(menuBounds.Top, opener.ClientToScreen({0, opener.Height()}).Y);
    Ui.Settle();
    EXPECT_EQ(opener.Value(), 65);
    EXPECT_EQ(opener.Text(), u"\uE5A0" u"65\u0002\u2001 \u2001\uE5FFSoprano Sax");
    EXPECT_EQ(ActiveMenu(), nullptr);
    ASSERT_FALSE(opener.Menu()->IsDroppedDown());

    // The chosen entry fades where it was, then its window goes.
    const size_t withFade = WindowManager().WindowCount();
    TQuickPopupMenuWindow* fading = nullptr;
    for (int32_t i = 0; i < Screen().FormCount(); ++i)
        if (auto* w = dynamic_cast<TQuickPopupMenuWindow*>(Screen().Forms(i)); w && w->Fading()) fading = w;
    ASSERT_NE(fading, nullptr);
    const int32_t start = fading->Opacity();
    Ui.Advance(200);
    EXPECT_LT(fading->Opacity(), start);
    Ui.Advance(1200);
    EXPECT_EQ(WindowManager().WindowCount(), withFade - 1);

    // Opened again, the new value is the checked and highlighted entry.
    int32_t current = -1;
    Ui.Later([&](THeadlessDriver& ui) {
        current = highlight();
        ui.Key(VK_ESCAPE);
    });
    Ui.Click(opener);
    EXPECT_EQ(current, 65);
    EXPECT_EQ(opener.Value(), 65);
}

} // namespace
} // namespace quillon::test
