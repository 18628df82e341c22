// The text edits as a dialog shows them, at 96 and 192 PPI: a field with the focus, its caret
// and a selection; fields without the focus and read-only, whose selections are paler; a memo
// that breaks its lines and fades out at its edges, first without and then with the focus.
#include <gtest/gtest.h>

#include <memory>

#include "platform/window/Form.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/edits/QuickEdit.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
namespace gfx = toolkit::gfx;
namespace controls = toolkit::controls;

constexpr TColor PanelColour{0x2A2622};
constexpr TColor FieldColour{0x1A1816};

// Set-up and tear-down mirror each other: the toolkit comes up before the font setup and goes down
// after it. System is declared before Fonts, so the folder's path exists by the time TFontSetup is
// given it.
class QuickMemoSheetTest : public TToolkitTest {
protected:
    TTempFolder System{"quick-memo-sheet"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        // Released by hand, because as a plain member Fonts would live until the fixture's
        // destructor, which runs after the base TearDown.
        Fonts.reset();
        TToolkitTest::TearDown();
    }
};

// Gives each field the same style, colours and font, so the cells differ only by class, options,
// text and state. T can be the single-line edit or the memo.
template <class T>
T& AddField(TControlTree& tree, TWinControl& parent, std::u16string_view name, const TRect& bounds,
            TQuickMemoOptions options, std::u16string_view text) {
    auto& f = tree.Add<T>(parent, name, bounds);
    f.SetOptions(options);
    f.SetStyle(controls::psSoberFocus);
    f.SetColor(FieldColour);
    f.QuickFont().SetName("P_Normal");
    f.QuickFont().SetColor(0xE6E2DC);
    f.SetText(text);
    return f;
}

TEST_F(QuickMemoSheetTest, EditSheet) {
    constexpr int32_t W = 340, H = 112;
    // Two cells per scale, stacked: 2 x 112 at scale 1 and 2 x 224 at scale 2 make 672 = H * 3 *
    // 2. A further state in the loop needs a larger factor here.
    gfx::TDIB sheet = gfx::TDIB::CreateSized(W * 2, H * 3 * 2);
    // The cells of scale 1 are 340 wide on a sheet of 680, so 170 pixels on each side keep this
    // fill and must hold a fixed colour for the comparison.
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    int32_t top = 0;
    for (int32_t scale : {1, 2}) {
        TRootForm form(W, H, PanelColour);
        // The root has its 192 PPI before any field is added; the bounds below are written for
        // scale 1 and doubled by ScaleBy once all the fields exist.
        if (scale == 2) gfx::SetMetrics(*form.Root, twice);
        TControlTree tree;
        auto& focused = AddField<TQuickEdit>(tree, *form.Root, u"Focused", TRect::FromSize(8, 8, 150, 22), qmSingleLine,
                                             u"Filter cutoff");
        auto& unfocused = AddField<TQuickEdit>(tree, *form.Root, u"Unfocused", TRect::FromSize(8, 34, 150, 22),
                                               qmSingleLine, u"Resonance");
        auto& readOnly = AddField<TQuickEdit>(tree, *form.Root, u"ReadOnly", TRect::FromSize(8, 60, 150, 22),
                                              qmSingleLine | qmNumerical, u"16383");
        readOnly.SetAccessMode(qmReadOnly);
        auto& right = AddField<TQuickEdit>(tree, *form.Root, u"Right", TRect::FromSize(8, 86, 150, 22), qmSingleLine,
                                           u"Page 12");
        right.SetAlignment(controls::taRightJustify);
        auto& memo = AddField<TQuickCustomMemo>(
            tree, *form.Root, u"Memo", TRect::FromSize(166, 8, 166, 74), qmWordBreak | qmVFadeOut,
            u"Brightness follows the velocity of each note, and the release time the key's pressure.\r"
            u"A second paragraph, below the edge, fades out there.");
        if (scale == 2) form.ScaleBy(2, 1);
        form.Show();
        Ui.Settle();
        // The numbers are start and end positions: 2 to 5 takes "383" out of "16383", and 7 to 13
        // takes "cutoff" up to the end of its text.
        unfocused.Select(0, 5);
        readOnly.Select(2, 5);
        focused.SetFocus();
        focused.Select(7, 13);
        memo.Select(11, 19);
        Ui.Settle();
        // A caret caught halfway through its blink would change the picture, so the test stops
        // here unless it is fully opaque.
        ASSERT_EQ(focused.CaretOpacity(), 256);
        gfx::TDIB cell = ToDIB(Ui.Image(*form.Root));
        cell.CopyTo(sheet, (sheet.Width() - cell.Width()) / 2, top, {0, 0, cell.Width(), cell.Height()});
        top += cell.Height();
        // The memo with the focus, its caret after the selection.
        memo.SetFocus();
        // Selected again after the focus arrives, so that the picture doesn't depend on what
        // taking the focus does to a selection.
        memo.Select(11, 19);
        Ui.Settle();
        ASSERT_EQ(memo.CaretOpacity(), 256);
        cell = ToDIB(Ui.Image(*form.Root));
        cell.CopyTo(sheet, (sheet.Width() - cell.Width()) / 2, top, {0, 0, cell.Width(), cell.Height()});
        top += cell.Height();
        tree.Clear();
        form.Hide();
    }
    // One comparison covers all four cells, so a change in any state at either scale fails it.
    EXPECT_TRUE(MatchesGolden(sheet, "quick-memo-sheet"));
}

} // namespace
} // namespace quillon::test
