// The label as the editor uses it: field names that keep their right edge, knob names that
// take clicks, value labels with the embossed look, backgrounds in five shapes; and the
// classic border of the bordered control. Fonts come from the build's shared data folder
// with an empty system folder, so Linux and Windows draw the same bytes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window/Form.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/controls/labels/QuickBorderedControl.h"
#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

// Checks the label and the bordered control in two ways: by asking them directly for flags, sizes
// and colours, and by rendering them and reading pixels back. The fixture sets up the fonts, and
// AddLabel builds a label in the order its setters depend on. Tests that look at pixels show the
// form and let the UI settle before taking an image. They compare opaque ARGB values, since the
// alpha of a captured pixel is forced to 255 where it could differ. The label sheet is compared as
// one image holding both resolutions.
constexpr TColor PanelColour{0x2A2622};

// Takes a width and height, whereas the TRect{...} literals in the expectations hold left, top,
// right and bottom: At(10, 10, 60, 40) ends at 70, 50.
TRect At(int32_t left, int32_t top, int32_t width, int32_t height) { return TRect::FromSize(left, top, width, height); }

class QuickLabelTest : public TToolkitTest {
protected:
    // Declared before Fonts because the font setup is given this folder's path; members are
    // destroyed in reverse, so the folder outlives the setup even if TearDown does not run.
    TTempFolder System{"quick-label"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        // The toolkit comes up first and the fonts second; TearDown undoes them in the opposite
        // order.
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        Fonts.reset();
        TToolkitTest::TearDown();
    }

    // A label on the root panel, in the font and options given.
    TQuickLabel& AddLabel(TControlTree& tree, TWinControl& parent, std::u16string_view name, const TRect& bounds,
                          TQuickLabelOptions options, const char16_t* caption, const char* font = "P_NormalBold",
                          TAlignment alignment = taLeftJustify) {
        auto& label = tree.Add<TQuickLabel>(parent, name, bounds);
        // The alignment goes in before the options because loHCenter forces taCenter. A caller
        // that passes loHCenter and leaves the default taLeftJustify therefore still gets centred
        // text; the label sheet relies on this.
        label.SetAlignment(alignment);
        label.SetOptions(options);
        label.QuickFont().SetName(font);
        label.QuickFont().SetColor(0xE6E2DC);
        // The caption comes last, so the auto-sizing it triggers already works with the final
        // font, alignment and options.
        label.SetCaption(caption);
        return label;
    }
};

TEST_F(QuickLabelTest, TextFlagsFollowOptionsAndAlignment) {
    struct Case {
        TQuickLabelOptions options;
        TAlignment alignment;
        gfx::TTextFlags flags;
    };
    using namespace gfx;
    // Beyond the notes on the rows: loWordWrap replaces tfSingleLine instead of adding to it, and
    // loVCenterUpper wins when loVCenter is set too.
    const Case cases[] = {
        {0, taLeftJustify, tfLeft | tfSingleLine},
        {loVCenter, taRightJustify, tfRight | tfSingleLine | tfVCenter},
        {loVCenter | loVCenterUpper, taCenter, tfCenter | tfSingleLine | tfVCenterUpper},
        {loWordWrap | loEndEllipsis, taLeftJustify, tfWordBreak | tfEndEllipsis},
        {loPathEllipsis | loKeepInside, taRightJustify, tfRight | tfSingleLine | tfPathEllipsis | tfKeepInside},
        {loKeepInside, taCenter, tfCenter | tfSingleLine},             // no keep-inside with centring
        {loHCenter | loKeepInside, taRightJustify, tfCenter | tfSingleLine}, // loHCenter forces centring
    };
    TQuickLabel label;
    // One label serves all the cases, so flags left over from the previous row would show up as a
    // failure in the next.
    for (const Case& c : cases) {
        label.SetOptions(c.options);
        label.SetAlignment(c.alignment);
        // loNoFlicker has no counterpart among the expected flags: it changes the option value
        // without changing the text layout.
        label.SetOptions(c.options | loNoFlicker); // a second change recomputes from the forced alignment
        EXPECT_EQ(label.TextFlags(), c.flags) << "options " << c.options;
        if (c.options & loHCenter) {
            EXPECT_EQ(label.Alignment(), taCenter);
        }
    }
}

// The size is 64 by 16 although loAutoSize is already on: the label has neither a parent nor a
// caption yet, and the option alone does not shrink it to nothing.
TEST_F(QuickLabelTest, StartsAt64By16AndAutoSized) {
    TQuickLabel label;
    EXPECT_EQ(label.Width(), 64);
    EXPECT_EQ(label.Height(), 16);
    EXPECT_EQ(label.Options(), loAutoSize);
    EXPECT_EQ(label.Style(), QL_Square);
    EXPECT_TRUE(label.HasQuickFlag(gfx::qfSolid));
}

// A field name in front of a field grows towards the free side only: its anchored side stays.
TEST_F(QuickLabelTest, AutoSizeKeepsTheAnchoredSide) {
    TRootForm form(300, 60, PanelColour);
    TControlTree tree;
    for (TAlignment alignment : {taLeftJustify, taRightJustify, taCenter}) {
        auto& label = AddLabel(tree, *form.Root, u"Field", At(100, 10, 64, 20), loAutoWidth, u"Port");
        // The label was created left-aligned, so the alignment under test is set before the edges
        // are recorded. Only the caption change that follows may move them.
        label.SetAlignment(alignment);
        const int32_t left = label.Left(), right = label.Left() + label.Width();
        // The centre is kept doubled to stay in whole pixels. A width that grows by an odd amount
        // cannot be split evenly, hence the tolerance of 1: from left 100, width 64 (264) to width
        // 81, the left edge becomes 91 or 92, giving 263 or 265.
        const int32_t centre2 = 2 * label.Left() + label.Width();
        const int32_t narrow = label.Width();
        label.SetCaption(u"Output port");
        EXPECT_GT(label.Width(), narrow);
        EXPECT_EQ(label.Height(), 20) << "auto-width keeps the height";
        switch (alignment) {
        case taLeftJustify: EXPECT_EQ(label.Left(), left); break;
        case taRightJustify: EXPECT_EQ(label.Left() + label.Width(), right); break;
        case taCenter: EXPECT_LE(std::abs(2 * label.Left() + label.Width() - centre2), 1); break;
        }
        tree.Clear();
    }
}

TEST_F(QuickLabelTest, AutoSizeTakesTheTextHeightAndOneMoreForTheDisabledLook) {
    TRootForm form(300, 60, PanelColour);
    TControlTree tree;
    auto& plain = AddLabel(tree, *form.Root, u"Plain", At(10, 10, 64, 40), loAutoSize, u"Bank");
    // Starts 40 pixels high like the plain label, so both must shrink to their text. The extra row
    // makes room for the highlight copy, which is drawn one pixel below the caption.
    auto& embossed = AddLabel(tree, *form.Root, u"Embossed", At(10, 10, 64, 40), loAutoSize | loShowDisabled, u"Bank");
    const gfx::TTextSize text = plain.QuickFont().MeasureText(u"Bank", gfx::tfSingleLine);
    EXPECT_EQ(plain.Width(), text.Width);
    EXPECT_EQ(plain.Height(), text.Height);
    EXPECT_EQ(embossed.Width(), text.Width);
    EXPECT_EQ(embossed.Height(), text.Height + 1);
}

TEST_F(QuickLabelTest, ARescaleSizesOnceAfterwards) {
    TRootForm form(300, 60, PanelColour);
    TControlTree tree;
    auto& label = AddLabel(tree, *form.Root, u"Name", At(200, 10, 64, 20), loAutoSize, u"Channel");
    label.SetAlignment(taRightJustify);
    // Read after the switch to right alignment, because the auto-sizing during AddLabel still kept
    // the left edge.
    const int32_t right = label.Left() + label.Width();
    form.ScaleBy(2, 1);
    // Measured again after scaling instead of doubling the old size: text widths are rounded to
    // pixels, so the larger font need not be exactly twice as wide. Only the right edge is
    // expected to double exactly.
    const gfx::TTextSize text = label.QuickFont().MeasureText(u"Channel", gfx::tfSingleLine);
    EXPECT_EQ(label.Width(), text.Width);
    EXPECT_EQ(label.Height(), text.Height);
    EXPECT_EQ(label.Left() + label.Width(), 2 * right) << "the scaled right edge is kept";
}

// A shrinking caption leaves nothing of the longer one on the screen, and the text of an
// auto-sized label is not clipped by its own bounds.
TEST_F(QuickLabelTest, TheAreaALongerCaptionCoveredIsRepainted) {
    TRootForm form(240, 40, PanelColour);
    TControlTree tree;
    auto& label = AddLabel(tree, *form.Root, u"Value", At(10, 10, 64, 20), loAutoWidth | loTransparent | loVCenter,
                           u"Wide caption WWW");
    form.Show();
    Ui.Settle();
    TRect outside;
    // The rectangle is in the label's own coordinates: 0 is its left edge and Width() its right,
    // so the text area must reach at least that far on both sides.
    label.GetRect_Outside(outside);
    EXPECT_LE(outside.Left, 0);
    EXPECT_GE(outside.Right, label.Width());
    const uint32_t panel = Argb(PanelColour);
    // Finds the rightmost column that differs from the panel colour, or -1 if there is none. It
    // searches the root's image, not the label's, because leftovers of the long caption would lie
    // outside the shrunken label. Rows 10 to 29 are the label's own, as auto-width leaves its
    // height at 20.
    auto inkRight = [&] {
        int32_t last = -1;
        const gfx::TDIB image = ImageOf(*form.Root);
        for (int32_t y = 10; y < 30; ++y)
            for (int32_t x = 0; x < image.Width(); ++x)
                if ((image.PixelAt(x, y) | 0xFF000000u) != panel) last = std::max(last, x);
        return last;
    };
    const int32_t wide = inkRight();
    EXPECT_GT(wide, 100);
    label.SetCaption(u"W");
    Ui.Settle();
    const int32_t narrow = inkRight();
    EXPECT_LT(narrow, 30) << "nothing of the longer caption is left";
    // The label starts at column 10, so this lower limit proves that the new caption was drawn;
    // the upper limit alone would also pass on an empty label.
    EXPECT_GT(narrow, 10);
    tree.Clear();
}

TEST_F(QuickLabelTest, NoClicksLetsTheClickReachTheControlBelow) {
    TRootForm form(200, 60, PanelColour);
    TControlTree tree;
    std::vector<std::string> log;
    auto& below = tree.Add<TBox>(*form.Root, u"Below", At(0, 0, 200, 60), TColor{0x404040});
    below.Log = &log;
    below.LogName = "box";
    for (bool noClicks : {true, false}) {
        log.clear();
        // A tree of its own for each pass removes the label at the end of the pass, while the box
        // underneath stays for the next one.
        TControlTree labels;
        auto& label =
            AddLabel(labels, *form.Root, u"Knob name", At(20, 20, 80, 18), noClicks ? loNoClicks | loTransparent : 0, u"Cutoff");
        label.OnMouseDown = [&](TComponent&, TMouseButton, TShiftState, int32_t, int32_t) { log.push_back("label"); };
        form.Show();
        Ui.Click(label, {5, 5});
        // The box logs its painting as well as its mouse events. With the paint entries removed,
        // exactly one entry must remain, which also rules out a click that reaches both controls.
        std::erase(log, std::string("box paint"));
        ASSERT_EQ(log.size(), 1u);
        // The click at 5,5 in a label placed at 20,20 arrives in the box as 25,25, so the
        // coordinates must have been translated to the control that receives it.
        EXPECT_EQ(log[0], noClicks ? "box down 25,25" : "label") << (noClicks ? "with loNoClicks" : "without");
    }
    form.Hide();
}

// The embossed look: the caption in the shadow colour over a highlight copy one pixel lower.
TEST_F(QuickLabelTest, TheDisabledLookIsAShadowOverAHighlight) {
    constexpr TColor Paper{0xD0D4D8};
    TRootForm form(160, 40, PanelColour);
    TControlTree tree;
    auto& label = AddLabel(tree, *form.Root, u"Value", At(10, 10, 64, 20), loAutoSize | loShowDisabled, u"HHHH");
    label.SetColor(Paper);
    form.Show();
    Ui.Settle();
    const uint32_t y = gfx::Luminance(Paper);
    EXPECT_EQ(y, 212u);
    const TColor light = TQuickLabel::HighlightOf(Paper), dark = TQuickLabel::ShadowOf(Paper);
    EXPECT_EQ(light, gfx::ShiftColour(Paper, 50)); // round(60 * 212 / 256)
    EXPECT_EQ(dark, gfx::ShiftColour(Paper, -71)); // round(86 * 212 / 256)
    // Only pixels in exactly the shadow or highlight colour are counted; blended glyph edges match
    // neither. Rows are scanned downwards, so each bottom value ends as the last row with a match.
    // The highlight's minimum count is lower because the shadow copy covers much of it.
    int32_t shadows = 0, highlights = 0, highlightBottom = -1, shadowBottom = -1;
    const gfx::TDIB image = ImageOf(label);
    for (int32_t yy = 0; yy < image.Height(); ++yy)
        for (int32_t x = 0; x < image.Width(); ++x) {
            const uint32_t p = image.PixelAt(x, yy) | 0xFF000000u;
            if (p == Argb(dark)) ++shadows, shadowBottom = yy;
            if (p == Argb(light)) ++highlights, highlightBottom = yy;
        }
    EXPECT_GT(shadows, 20);
    EXPECT_GT(highlights, 5);
    EXPECT_EQ(highlightBottom, shadowBottom + 1) << "the highlight lies one pixel lower";
}

TEST_F(QuickLabelTest, BackgroundsTransparentSquareAndRounded) {
    constexpr TColor Fill{0x6A5A48};
    TRootForm form(200, 60, PanelColour);
    TControlTree tree;
    struct Case {
        TQuickLabelStyle style;
        TQuickLabelOptions options;
        bool topLeft, bottomLeft; // whether those corner pixels show the fill
    };
    const Case cases[] = {
        {QL_Square, 0, true, true},          {QL_Rounded, 0, false, false},
        {QL_RoundedTop, 0, false, true},     {QL_RoundedBottom, 0, true, false},
        {QL_RoundedSubtle, 0, false, false}, {QL_Rounded, loTransparent, false, false},
    };
    form.Show();
    for (const Case& c : cases) {
        // The empty caption keeps text out of the sampled pixels, so they show only the fill or
        // the panel.
        auto& label = AddLabel(tree, *form.Root, u"Back", At(20, 10, 60, 24), c.options, u"");
        label.SetStyle(c.style);
        label.SetColor(Fill);
        Ui.Settle();
        const bool transparent = c.options & loTransparent;
        // A rounded corner's pixel is the panel's, or at most partly the fill's.
        EXPECT_EQ(PixelOf(label, 0, 0) == Argb(Fill), c.topLeft) << int(c.style);
        // Row 23 is the last one of the 24-pixel-high label.
        EXPECT_EQ(PixelOf(label, 0, 23) == Argb(Fill), c.bottomLeft) << int(c.style);
        // Only the larger rounding is held to the exact panel colour. For QL_RoundedSubtle the
        // corner pixel just has to differ from the pure fill, since it may be blended.
        if (c.style == QL_Rounded) {
            EXPECT_EQ(PixelOf(label, 0, 0), Argb(PanelColour));
        }
        // The middle of the top edge, and next the middle of the left edge, lie beyond the reach
        // of the corners, so they show the plain fill for each style unless the label is
        // transparent.
        EXPECT_EQ(PixelOf(label, 30, 0), transparent ? Argb(PanelColour) : Argb(Fill)) << int(c.style);
        EXPECT_EQ(PixelOf(label, 0, 12), transparent ? Argb(PanelColour) : Argb(Fill)) << int(c.style);
        // The first pixel past the curve along each edge must be pure fill. Together with the
        // corner check this bounds the radius; QL_RoundedBottom is skipped because its top corner
        // is square.
        const int32_t radius = c.style == QL_RoundedSubtle ? 2 : 4;
        if (!transparent && !c.topLeft) {
            EXPECT_EQ(PixelOf(label, radius, 0), Argb(Fill)) << "a " << radius << "-pixel corner";
            EXPECT_EQ(PixelOf(label, 0, radius), Argb(Fill)) << "a " << radius << "-pixel corner";
        }
        tree.Clear();
        Ui.Settle();
    }
    form.Hide();
}

// The editor's labels and the five backgrounds at 96 and 192 PPI.
TEST_F(QuickLabelTest, LabelSheet) {
    constexpr int32_t W = 300, H = 118;
    // Holds the two cells one above the other: 300 x 118 at 96 PPI and 600 x 236 at 192, so 600
    // wide and 118 + 236 = 354 = 3 * H high. The smaller cell is centred, with 150 pixels of
    // background on either side.
    gfx::TDIB sheet = gfx::TDIB::CreateSized(W * 2, H * 3);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    int32_t top = 0;
    for (int32_t scale : {1, 2}) {
        TRootForm form(W, H, PanelColour);
        // The metrics are set before any label exists, while the bounds are doubled by ScaleBy
        // once the labels are in place. The layout numbers below can thus be the same for both
        // scales.
        if (scale == 2) gfx::SetMetrics(*form.Root, twice);
        TControlTree tree;
        const TQuickLabelOptions field = loAutoWidth | loVCenter | loTransparent | loNoClicks;
        AddLabel(tree, *form.Root, u"Channel", At(8, 8, 70, 22), field, u"Channel", "P_NormalBold", taRightJustify);
        AddLabel(tree, *form.Root, u"Port", At(8, 34, 70, 22), field, u"Full name", "P_NormalBold", taRightJustify);
        auto& knob = AddLabel(tree, *form.Root, u"Knob", At(90, 8, 60, 22),
                              loVCenter | loEndEllipsis | loTransparent, u"Filter cutoff frequency", "P_Normal");
        knob.SetCursor(crHandPoint);
        auto& value = AddLabel(tree, *form.Root, u"Value", At(90, 34, 60, 22),
                               loVCenterUpper | loEndEllipsis | loTransparent | loHCenter, u"127", "P_DigitWheel");
        value.QuickFont().SetColor(0x9A948C);
        value.SetEnabled(false);
        // This label stays enabled: loShowDisabled alone brings the embossed look. The value label
        // above is the reverse case, disabled but without that option.
        auto& paper = AddLabel(tree, *form.Root, u"Paper", At(160, 8, 130, 48),
                               loVCenter | loShowDisabled | loHCenter, u"Embossed", "P_NormalBold");
        paper.SetColor(TColor{0xD0D4D8});
        const TQuickLabelStyle styles[] = {QL_Square, QL_Rounded, QL_RoundedTop, QL_RoundedBottom, QL_RoundedSubtle};
        const char16_t* names[] = {u"Square", u"Rounded", u"Top", u"Bottom", u"Subtle"};
        const TColor fills[] = {TColor{0x5A4A3A}, TColor{0x8A5A2E}, TColor{0x3C6A3C}, TColor{0x6A3C5A}, TColor{0x2E5A8A}};
        for (int i = 0; i < 5; ++i) {
            // The step of 58 is a 52-pixel label and a gap of 6; the fifth one ends at 8 + 232 +
            // 52 = 292, inside the 300-pixel form.
            auto& l = AddLabel(tree, *form.Root, names[i], At(8 + 58 * i, 66, 52, 22), loVCenter | loHCenter, names[i], "P_Small");
            l.SetStyle(styles[i]);
            l.SetColor(fills[i]);
            auto& ink = AddLabel(tree, *form.Root, u"Fill", At(8 + 58 * i, 92, 52, 18), 0, u"");
            ink.SetStyle(styles[i]);
            ink.SetColor(fills[i]);
        }
        if (scale == 2) form.ScaleBy(2, 1);
        form.Show();
        Ui.Settle();
        const gfx::TDIB cell = ToDIB(Ui.Image(*form.Root));
        cell.CopyTo(sheet, (sheet.Width() - cell.Width()) / 2, top, {0, 0, cell.Width(), cell.Height()});
        top += cell.Height();
        tree.Clear();
        form.Hide();
    }
    EXPECT_TRUE(MatchesGolden(sheet, "quick-label-sheet"));
}

// The classic border.

TEST_F(QuickLabelTest, BorderWidthsAndBevelColours) {
    struct Case {
        TQuickBorderStyle style;
        int32_t width;
    };
    // bsRaised counts as width 0, although the drawing test below finds an edge painted for it. A
    // width of 0 therefore does not mean that nothing is drawn.
    const Case cases[] = {{TQuickBorderStyle::bsNone, 0},        {bsUnknown, 0},      {bsRaised, 0},       {bsRounded, 1},
                          {bsBlack, 1},       {TQuickBorderStyle::bsSingle, 1},       {bsRoomSingle, 1},   {bsDouble, 2},
                          {bsFlatDouble, 2},  {bsOutlineDouble, 2}, {bsOpaqueDoubleAlt, 2}};
    for (const Case& c : cases) EXPECT_EQ(BorderWidthOf(c.style), c.width) << int(c.style);
    // Y of $808080 is 128: amount 86 * 128 / 256 = 43.
    const TBevelColours bevel = BevelColoursOf(TColor{0x808080}, 86);
    EXPECT_DOUBLE_EQ(bevel.Amount, 43.0);
    EXPECT_EQ(bevel.Dark, TColor{0x555555});
    EXPECT_EQ(bevel.Light, TColor{0xABABAB});
}

TEST_F(QuickLabelTest, ClassicBordersAreDrawnRoundTheWindow) {
    constexpr TColor Face{0x808080};
    struct Case {
        TQuickBorderStyle style;
        uint32_t top, bottom, topLeft, bottomRight, inner;
    };
    // Light $ABABAB, dark $555555, the raised corner $808080 + round(1.75 * 43) = $CBCBCB.
    const uint32_t L = 0xFFABABAB, D = 0xFF555555, C = 0xFFCBCBCB, K = 0xFF000000, F = 0xFF101010;
    // The brighter corner C sits where two light edges meet: top left when raised, bottom right
    // when sunken. Flat styles have no such corner. The inner sample is one row in, so it shows
    // the control's own fill under a one-pixel border and the black second line under a double
    // one.
    const Case cases[] = {
        {bsRaised, L, D, C, D, F}, {TQuickBorderStyle::bsSingle, D, L, D, C, F},    {bsDouble, D, L, D, C, K},
        {bsFlatSingle, L, L, L, L, F}, {bsFlatDouble, L, L, L, L, K}, {bsBlack, K, K, K, K, F},
    };
    for (const Case& c : cases) {
        TControlTree tree;
        // A plain TForm is used rather than TRootForm, because a bordered control that paints
        // through a root reserves no border, as the last test shows.
        auto& form = tree.Form<TForm>(u"Form", At(100, 100, 120, 80));
        form.SetColor(Face);
        auto& bordered = tree.Add<TQuickBorderedControl>(form, u"Bordered", At(10, 10, 60, 40));
        // Deliberately unlike the form's colour: the expected bevels come from the parent's
        // $808080, and only the inside shows this one.
        bordered.SetColor(TColor{0x101010});
        bordered.SetQuickFlag(gfx::qfEraseBackground, true);
        bordered.SetBorderStyle(c.style);
        form.Show();
        Ui.Settle();
        EXPECT_EQ(PixelOf(bordered, 5, 0), c.top) << int(c.style);
        EXPECT_EQ(PixelOf(bordered, 5, 39), c.bottom) << int(c.style);
        EXPECT_EQ(PixelOf(bordered, 0, 0), c.topLeft) << int(c.style);
        EXPECT_EQ(PixelOf(bordered, 59, 39), c.bottomRight) << int(c.style);
        EXPECT_EQ(PixelOf(bordered, 5, 1), c.inner) << int(c.style);
        form.Hide();
    }
}

TEST_F(QuickLabelTest, TheBorderKeepsAlignedChildrenInsideAndFollowsTheParentColour) {
    TControlTree tree;
    auto& form = tree.Form<TForm>(u"Form", At(100, 100, 120, 80));
    form.SetColor(TColor{0x808080});
    auto& bordered = tree.Add<TQuickBorderedControl>(form, u"Bordered", At(10, 10, 60, 40));
    auto& child = tree.Add<TPanel>(bordered, u"Child", At(0, 0, 10, 10));
    child.SetAlign(alClient);
    bordered.SetBorderStyle(bsDouble);
    // The child's bounds count from the control's outer corner, so a two-pixel border moves its
    // origin to 2,2 and its far corner to 60 - 2, 40 - 2.
    EXPECT_EQ(child.BoundsRect(), (TRect{2, 2, 58, 38}));
    bordered.SetBorderStyle(TQuickBorderStyle::bsNone);
    EXPECT_EQ(child.BoundsRect(), (TRect{0, 0, 60, 40}));
    // The bevel colours are available with bsNone too. The value matches a depth of 86, which this
    // control has without being told.
    EXPECT_EQ(bordered.BevelColours().Light, TColor{0xABABAB});
    // Only the parent changes here; the control must pick up the new colour by itself: $40 + 22 =
    // 86 = $56.
    form.SetColor(TColor{0x404040}); // Y 64: amount 21.5, shift 22 (halves to even)
    EXPECT_EQ(bordered.BevelColours().Light, TColor{0x565656});
    // The depth scales with the parent's luminance: 128 * 64 / 256 = 32, and $40 - 32 = $20.
    bordered.SetBevelDepth(128); // amount 32
    EXPECT_EQ(bordered.BevelColours().Dark, TColor{0x202020});
}

TEST_F(QuickLabelTest, ThroughAPaintRootNoBorderIsReserved) {
    TRootForm form(120, 80, PanelColour);
    TControlTree tree;
    auto& bordered = tree.Add<TQuickBorderedControl>(*form.Root, u"Bordered", At(10, 10, 60, 40));
    bordered.SetBorderStyle(TQuickBorderStyle::bsSingle);
    form.Show();
    Ui.Settle();
    // The style's nominal width is 1, yet nothing is reserved here: layout code must go by
    // ReservedBorder, not by BorderWidthOf.
    EXPECT_EQ(bordered.ReservedBorder(), 0);
    tree.Clear();
    form.Hide();
}

} // namespace
} // namespace quillon::test
