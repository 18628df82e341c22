// How a popup menu looks: the appearance record's numbers (the two colour derivations, the
// metrics at 96 and 192 PPI), the paint steps' colours, the patch list's five columns, and the
// golden images of the patch list and of a menu with a submenu at 96 and 192 PPI
// (tests/golden/menu-patch-list-96.png, menu-patch-list-192.png, menu-submenu.png).
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/system/TextCodec.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/windows/menus/MenuFixture.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
namespace gfx = toolkit::gfx;

// A fixed host colour: it surrounds the menus in the golden images and shows through translucent
// ones, so a change here alters those images.
constexpr TColor HostColour{0x3B3731};

class MenuPaint : public TMenuTest {
protected:
    void SetUp() override {
        TMenuTest::SetUp();
        Host->SetColor(HostColour);
    }
    void TearDown() override {
        // The popup metrics are shared by all tests, so they return to 96 PPI before the base
        // class takes down the rest.
        gfx::PopupMetrics().SetPPI(96, 96);
        TMenuTest::TearDown();
    }
    // The display for a PPI: a screen of its size, the popup metrics, the default record.
    void UsePPI(int32_t ppi) {
        // An integer division, so this helper suits multiples of 96: 192 gives 2, but 144 would
        // give 1.
        const int32_t scale = ppi / 96;
        Headless().SetScreen(1920 * scale, 1080 * scale, ppi);
        gfx::PopupMetrics().SetPPI(ppi, ppi);
        // The default record is derived from the popup metrics, so it has to be made again after
        // SetPPI; otherwise menus would keep the previous scale.
        RefreshDefaultMenuProp();
        Host->SetBounds(0, 0, 1900 * scale, 1040 * scale);
        Ui.Settle();
    }
    // The editor's patch list: "(none)", then each instrument as its numbered entry, a new
    // column at every entry whose index mod 32 is 1.
    void FillPatches(TMenuItem& parent) {
        platform::TStringList names;
        ASSERT_TRUE(names.LoadFromFile(std::filesystem::path(QUILLON_SOURCE_DIR) / "data" / "Quillon" / "Data" /
                                       "GM Instruments.txt"));
        for (int32_t i = 0; i < names.Count(); ++i) {
            std::u16string text = names[i];
            // Entry 0 keeps its bare text; the others get their index as a number in front of the
            // name.
            if (i > 0)
                text = u"\uE5A0" + AsciiToUtf16(std::to_string(i)) + u"\u0002\u2001 \u2001\uE5FF" + text;
            TQuickMenuItem& item = Add(parent, text, qmfNormalCaption);
            // Breaks fall at 1, 33, 65 and 97, which leaves entry 0 alone in the first column and
            // puts up to 32 entries in each column after it.
            if (i % 32 == 1) item.SetBreak(mbBreak);
            item.SetRadioItem(true);
            item.SetChecked(i == 5);
        }
    }
};

TEST_F(MenuPaint, TheStandardAndTheOneColourDerivations) {
    const TQuickMenuProp& prop = DefaultMenuProp();
    const TQuickMenuColours& c = prop.Colours;
    EXPECT_EQ(ColorValue(c.ItemBack), 0xC7C2B9);
    EXPECT_EQ(ColorValue(c.Frame), 0x1F1A11);
    EXPECT_EQ(ColorValue(c.ItemText), 0);
    EXPECT_EQ(ColorValue(c.HighlightBack), 0x756C5E);
    EXPECT_EQ(ColorValue(c.HighlightText), 0xFDF4E6);
    EXPECT_EQ(ColorValue(c.DisabledText), 0xA49E92);
    EXPECT_EQ(ColorValue(c.Separator), 0xA49E92);
    EXPECT_EQ(ColorValue(c.SeparatorText), 0xE8E2D6);

    // One colour A = $403020: L = (19595 x 32 + 38470 x 48 + 7471 x 64) >> 16 = 45, d = -13.
    TQuickMenuProp own = prop;
    // Works on a copy, so the shared default record keeps its standard colours. The result depends
    // on both colours: most values follow the first, the highlight the second.
    own.ColoredMenuProp(TColor{0x403020}, TColor{0x806040});
    // All three channels move by d: 64 - 13 = 51 ($33), 48 - 13 = 35 ($23), 32 - 13 = 19 ($13).
    // The frame lies another 16 below that, while the item text is A plus 16, the disabled text A
    // plus 11 and the separator A plus 7.
    EXPECT_EQ(ColorValue(own.Colours.ItemBack), 0x332313);
    EXPECT_EQ(ColorValue(own.Colours.Frame), 0x231303);
    EXPECT_EQ(ColorValue(own.Colours.ItemText), 0x504030);
    // This equals the second colour $806040 plus 152 on each channel: 96 + 152 = 248 ($F8), 64 +
    // 152 = 216 ($D8), and 128 + 152 = 280 stops at 255.
    EXPECT_EQ(ColorValue(own.Colours.HighlightText), 0xFFF8D8);
    EXPECT_EQ(ColorValue(own.Colours.DisabledText), 0x4B3B2B);
    EXPECT_EQ(ColorValue(own.Colours.Separator), 0x473727);
    EXPECT_EQ(ColorValue(own.Colours.SeparatorText), 0xA39383);
    EXPECT_EQ(own.Opacity, 236);
    EXPECT_EQ(own.Metrics.InnerLeft, 0);
    EXPECT_EQ(own.Metrics.InnerBottom, 0);
}

TEST_F(MenuPaint, TheMetricsFollowThePopupScale) {
    struct TCase {
        int32_t PPI;
        int32_t ItemHeight, Gutter, Inner, Border, Gap, TextMargin, Line, ShortcutGap;
        float Font0, Font2, Font3, Font4, Font5;
    };
    // The second row is not simply the first one doubled: the item height goes from 25 to 51, the
    // border from 2 to 3 and font 3 from 11 to 18, while the column gap and the line stay at 1.
    // Change these numbers one by one.
    const TCase cases[] = {
        {96, 25, 16, 2, 2, 1, 3, 1, 22, 11, 9, 11, 16, 9},
        {192, 51, 32, 4, 3, 1, 6, 1, 44, 22, 18, 18, 32, 18},
    };
    for (const TCase& c : cases) {
        gfx::PopupMetrics().SetPPI(c.PPI, c.PPI);
        RefreshDefaultMenuProp();
        const TQuickMenuProp& p = DefaultMenuProp();
        const TQuickMenuMetrics& m = p.Metrics;
        EXPECT_EQ(m.ItemHeight, c.ItemHeight) << c.PPI;
        // The item height is tied to font 0, so a change of that font moves both sides of this
        // check but breaks the fixed number above.
        EXPECT_EQ(m.ItemHeight, PaddedHeight(p.Font(0))) << c.PPI;
        EXPECT_EQ(m.GutterWidth, c.Gutter) << c.PPI;
        EXPECT_EQ(m.InnerLeft, c.Inner) << c.PPI;
        EXPECT_EQ(m.Border, c.Border) << c.PPI;
        EXPECT_EQ(m.ColumnGap, c.Gap) << c.PPI;
        EXPECT_EQ(m.TextMargin, c.TextMargin) << c.PPI;
        EXPECT_EQ(m.LineThickness, c.Line) << c.PPI;
        EXPECT_EQ(m.ShortcutGap, c.ShortcutGap) << c.PPI;
        EXPECT_EQ(p.Font(0).Height(), c.Font0) << c.PPI;
        EXPECT_EQ(p.Font(1).Weight(), 0.5f) << c.PPI;
        EXPECT_EQ(p.Font(2).Height(), c.Font2) << c.PPI;
        EXPECT_EQ(p.Font(3).Height(), c.Font3) << c.PPI;
        EXPECT_EQ(p.Font(4).Height(), c.Font4) << c.PPI;
        EXPECT_EQ(p.Font(5).Height(), c.Font5) << c.PPI;
    }
}

TEST_F(MenuPaint, ThePatchEntriesGiveFiveColumns) {
    TQuickPopupMenu menu;
    FillPatches(menu.Items());
    std::vector<int32_t> firsts;
    bool barShown = true;
    Ui.Later([&](THeadlessDriver& ui) {
        for (const TMenuColumn& c : Window(menu).Columns()) firsts.push_back(c.First);
        barShown = Window(menu).ScrollBarShown();
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 60);
    // The same starts as the breaks set in FillPatches, with item 0 opening the first column;
    // nothing else may split the list on this screen.
    EXPECT_EQ(firsts, (std::vector<int32_t>{0, 1, 33, 65, 97}));
    EXPECT_FALSE(barShown);
}

// 40 items on a short screen flow into columns; wider than the screen, the bar shows and the
// window keeps inside the work area.
TEST_F(MenuPaint, LongListsOnShortScreensFlowIntoColumnsWithABar) {
    Headless().SetScreen(400, 300, 96);
    Host->SetBounds(0, 0, 380, 250);
    TQuickPopupMenu menu;
    for (int32_t i = 0; i < 40; ++i) Add(menu.Items(), u"A fairly long caption " + AsciiToUtf16(std::to_string(i)));
    TRect bounds;
    size_t columns = 0;
    bool bar = false;
    int32_t range = 0;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        bounds = w.BoundsRect();
        columns = w.Columns().size();
        bar = w.ScrollBarShown();
        range = w.ScrollRange();
        ui.Key(VK_END); // the last item glides into view
        // Scrolling is animated, so the clock runs on for a second before the position is
        // compared; straight after the key it could still be on its way.
        ui.Advance(1000);
        EXPECT_EQ(w.ScrollPos(), range);
        // The wheel needs the pointer over the menu, and item 39, the last one, is in view now
        // that the list has scrolled to its end.
        ui.MoveTo(Centre(w, 39));
        ui.Wheel(120); // with poScrollOnMouseWheel the wheel scrolls a line
        ui.Advance(1000);
        // One notch of 120 is one line of 50 pixels back from the end, the ScrollLineSize checked
        // in the second half.
        EXPECT_EQ(w.ScrollPos(), range - 50);
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(50, 50);
    EXPECT_GT(columns, 2u);
    EXPECT_TRUE(bar);
    EXPECT_GT(range, 0);
    EXPECT_GE(bounds.Left, 1);
    EXPECT_LE(bounds.Right, 400);
    EXPECT_LE(bounds.Bottom, 260 + 2);

    menu.SetOptions(menu.Options() | poSingleColumn);
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        EXPECT_TRUE(w.ScrollBarShown());
        EXPECT_EQ(w.ScrollLineSize(), 50);
        int32_t widest = 0;
        for (const TMenuColumn& c : w.Columns()) widest = std::max(widest, c.Width);
        // The window is just wide enough for its widest column, so the others are reached by
        // scrolling. With a border of 2 at 96 PPI that is the column plus 2 x 2 + 4 = 8 pixels.
        EXPECT_EQ(w.Width(), widest + 2 * w.Prop().Metrics.Border + 4);
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(50, 50);
}

// The highlighted item: the highlight colours, at rest after the hover has settled.
TEST_F(MenuPaint, TheHighlightedItemTakesTheHighlightColours) {
    gfx::SharedSettings().MenuTransparency = false; // opaque: the colours read back exactly
    TQuickPopupMenu menu;
    Add(menu.Items(), u"One");
    Add(menu.Items(), u"Two");
    uint32_t frame = 0, back = 0, high = 0;
    Ui.Later([&](THeadlessDriver& ui) {
        TQuickPopupMenuWindow& w = Window(menu);
        ui.Key(VK_DOWN);
        // The highlight fades in, so the pixels are read after it has come to rest.
        ui.Advance(1500);
        const TRect r = w.ItemRect(0), s = w.ItemRect(1);
        frame = ui.Pixel(w, {0, 0});
        // Sampled near the item's top right corner, where no caption is drawn over the background.
        high = ui.Pixel(w, {r.Right - 2, r.Top + 1});
        back = ui.Pixel(w, {s.Right - 2, s.Top + 1});
        ui.Key(VK_ESCAPE);
    });
    menu.Popup(100, 100);
    // Put back before the checks, because the setting is shared with other tests.
    gfx::SharedSettings().MenuTransparency = true;
    // A TColor holds blue in its high byte and a pixel holds red there, so the frame $1F1A11 reads
    // back as 111A1F behind an opaque alpha of FF. The two checks below swap in the same way.
    EXPECT_EQ(frame, 0xFF111A1Fu);
    EXPECT_EQ(back, 0xFFB9C2C7u);
    EXPECT_EQ(high, 0xFF5E6C75u);
}

TEST_F(MenuPaint, ThePatchListAtTwoResolutions) {
    for (const int32_t ppi : {96, 192}) {
        UsePPI(ppi);
        TQuickPopupMenu menu;
        FillPatches(menu.Items());
        gfx::TDIB image;
        Ui.Later([&](THeadlessDriver& ui) {
            // Entry 70 lies in the column that starts at 65, so the image also shows a highlight
            // in the middle of the list.
            ui.MoveTo(Centre(Window(menu), 70));
            ui.Advance(1500);
            const TRect r = Window(menu).BoundsRect().Inflated(8, 8);
            image = ToDIB(ui.ScreenImage(r));
            ui.Key(VK_ESCAPE);
        });
        // The position scales with the display: 40 at 96 PPI and 80 at 192.
        menu.Popup(40 * ppi / 96, 40 * ppi / 96);
        EXPECT_TRUE(MatchesGolden(image, "menu-patch-list-" + std::to_string(ppi)));
    }
}

TEST_F(MenuPaint, AMenuWithASubmenuAtTwoResolutions) {
    gfx::TDIB sheet;
    int32_t x = 8;
    std::vector<gfx::TDIB> cells;
    for (const int32_t ppi : {96, 192}) {
        UsePPI(ppi);
        TQuickPopupMenu menu;
        Add(menu.Items(), u"Learn controller").SetShortCut(ShortCut('L', ssCtrl));
        Add(menu.Items(), u"Default value").SetDefault(true);
        // The reference is kept so that the submenu can be filled after the rest. Range is the
        // third item, hence index 2 in the pointer move below.
        TQuickMenuItem& range = Add(menu.Items(), u"Range");
        Add(menu.Items(), u"-");
        Add(menu.Items(), u"-Display");
        TQuickMenuItem& fine = Add(menu.Items(), u"Fine steps");
        fine.SetAutoCheck(true);
        fine.SetChecked(true);
        Add(menu.Items(), u"Coarse steps").SetAutoCheck(true);
        Add(menu.Items(), u"Locked").SetEnabled(false);
        for (const char16_t* name : {u"0 .. 127", u"\u221264 .. 63", u"0 .. 16383"}) {
            TQuickMenuItem& r = Add(range, name);
            r.SetRadioItem(true);
            r.SetChecked(std::u16string(name) == u"\u221264 .. 63");
        }
        Add(range, u"-");
        // The glyph code sits in the upper 16 bits here, while the item below has its code in the
        // lower bits; the position decides which kind of glyph is drawn.
        Add(range, u"Custom range...").SetImageIndex(int32_t(u'h') << 16); // a chevron before the caption
        Add(menu.Items(), u"Pin to panel").SetImageIndex(u'k');             // a glyph of its own
        Ui.Later([&](THeadlessDriver& ui) {
            TQuickPopupMenuWindow& top = Window(menu, 0);
            ui.MoveTo(Centre(top, 2));
            ui.Advance(400); // the submenu opens
            ASSERT_EQ(menu.WindowCount(), 2);
            // Index 4 is the custom entry: three ranges take 0 to 2 and the separator takes 3.
            ui.MoveTo(Centre(Window(menu, 1), 4));
            ui.Advance(1500);
            const TRect all = UnionBounds(top.BoundsRect(), Window(menu, 1).BoundsRect()).Inflated(8, 8);
            cells.push_back(ToDIB(ui.ScreenImage(all)));
            // The first Escape closes the submenu, the second the menu itself.
            ui.Key(VK_ESCAPE);
            ui.Key(VK_ESCAPE);
        });
        menu.Popup(40 * ppi / 96, 40 * ppi / 96);
    }
    // A failed ASSERT in the step would skip the picture without ending the test, so the count is
    // checked before both cells are used.
    ASSERT_EQ(cells.size(), 2u);
    // The 24 pixels are three margins of 8, left, between and right; the 16 are the two above and
    // below. The second cell thus starts at 8 + the first width + 8.
    sheet = gfx::TDIB::CreateSized(cells[0].Width() + cells[1].Width() + 24, std::max(cells[0].Height(), cells[1].Height()) + 16);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    for (const gfx::TDIB& cell : cells) {
        cell.CopyTo(sheet, x, 8, {0, 0, cell.Width(), cell.Height()});
        x += cell.Width() + 8;
    }
    EXPECT_TRUE(MatchesGolden(sheet, "menu-submenu"));
}

} // namespace
} // namespace quillon::test
