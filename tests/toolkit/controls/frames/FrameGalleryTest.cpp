// Every vector frame style as a user sees it on a button, at rest, under the pointer, held
// down and disabled, at 96 and 192 PPI (tests/golden/frame-styles.png), and every corner
// shape on a sober frame (tests/golden/frame-corners.png).
//
// The gallery control stands in for the buttons that come later: it fills one frame
// description per style the way a button does (the level 0 at rest, 1 while held down and
// half way while hovered, as a fade towards the hover look stands mid-way; the colour blends
// of the pad, title-bar and outline styles; the outline styles' BackColor from ExtraColor),
// calls the painter and writes the style's name into the content rectangle it gets back,
// dimmed when disabled as the vector styles dim their captions.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/system/Rounding.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/StateSheet.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/controls/frames/BtnFramePainter.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/gfx/vector/VectorShapes.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using toolkit::gfx::TDIB;

constexpr TColor Panel{0x2A2622};
constexpr TColor Slate{3880753};
constexpr TColor FontColour{0xE6E2DE};

// Extra serves twice: Describe passes it on as ExtraColor for each sample, and for the outline
// styles it also becomes BackColor.
struct TSample {
    TBtnFrameStyle Style;
    const char16_t* Name;
    TColor Color;
    TColor Extra;
    TBtnCorners Corners;
    TQuickBorderStyleEx Border;
};

// Clockwise from the top left, this rounds the two top corners and leaves the bottom square, where
// a tab meets its page.
constexpr TBtnCorners Tab = {BC_Rounded_Medium, BC_Rounded_Medium, BC_Square, BC_Square};

// A sample's index decides its cell in the grid, so inserting or reordering entries moves the
// frames in the golden image. The array size has to match the list: with too few entries the rest
// would be zero-filled and have a null Name.
const std::array<TSample, 24> Samples = {{
    {FS_Sober, u"Sober", Slate, TColor{0}, AllCorners(BC_Rounded_Medium), bsxSingle | bsxOpaque},
    {FS_SoberCombo, u"Combo", Slate, TColor{0}, AllCorners(BC_Rounded_Rel_Light), bsxSingle},
    {FS_SoberDarkBottom, u"Dark bottom", Slate, TColor{0}, AllCorners(BC_Rounded_Medium), bsxDouble | bsxOpaque},
    {FS_SoberFlat, u"Flat", TColor{0x6B5A48}, TColor{0}, AllCorners(BC_Rounded_Light), bsxSingle | bsxOpaque | bsxMiter},
    {FS_SoberLight, u"Light", Slate, TColor{0}, AllCorners(BC_Rounded_Medium), bsxSingle},
    {FS_SoberLightFill, u"Light fill", TColor{0x7A5B3C}, TColor{0}, AllCorners(BC_Rounded_Full), bsxSingle | bsxOpaque},
    {FS_SoberGlass, u"Glass", TColor{0xB07840}, TColor{0}, AllCorners(BC_Rounded_Medium), bsxSingle},
    {FS_SoberPlain, u"Plain", Slate, TColor{0}, AllCorners(BC_Square), bsxSingle | bsxOpaque},
    {FS_Pad, u"Pad", TColor{0x3A3A3A}, TColor{0x2F7FE8}, AllCorners(BC_Pad_Medium), bsxSingle | bsxOpaque},
    {FS_TitleBar, u"Title bar", TColor{0x704830}, TColor{0}, Tab, 0},
    {FS_DigiWheel, u"Digit wheel", Slate, TColor{0}, AllCorners(BC_Cushion_Light_H), bsxSingle | bsxOpaque | bsxMiter},
    {FS_SoberSunken, u"Sunken", TColor{0x1E1B18}, TColor{0}, AllCorners(BC_Rounded_Medium), bsxSingle | bsxOpaque},
    {FS_SoberOutline, u"Outline", TColor{0xD0A060}, Panel, AllCorners(BC_Rounded_Full), bsxDouble},
    {FS_SoberOutlineColor, u"Outline colour", TColor{0x40B0F0}, Panel, AllCorners(BC_Rounded_Medium), bsxSingle},
    {FS_SoberOutlineTransparent, u"Transparent", TColor{0xE0E0E0}, Panel, AllCorners(BC_Rounded_Rel_Light), bsxDouble},
    {FS_SoberOutlineSwitch, u"Switch", TColor{0x60C060}, Panel, AllCorners(BC_Rounded_Full), bsxSingle},
    {FS_SoberOutlineFill, u"Outline fill", TColor{0xF0A040}, TColor{0x503820}, AllCorners(BC_Rounded_Medium), bsxDouble},
    {FS_SoberPlainFadeIn, u"Fade in", TColor{0x4A4440}, TColor{0}, AllCorners(BC_Rounded_Medium), bsxSingle},
    {FS_Channel, u"Channel", Slate, TColor{0}, AllCorners(BC_Square), bsxSingle | bsxOpaque},
    {FS_PanelTab, u"Panel tab", Slate, TColor{0}, Tab, bsxSingle | bsxOpaque},
    {FS_DistinctArrow, u"Arrow", Slate, TColor{0}, AllCorners(BC_Rounded_Rel_Light), bsxSingle | bsxOpaque},
    {FS_ColorBtn, u"Colour", TColor{0x3050D0}, TColor{0}, AllCorners(BC_Rounded_Light), bsxSingle | bsxOpaque},
    {FS_Pad2Color, u"Two colours", TColor{0x40C080}, TColor{0xD06030}, AllCorners(BC_Pad_Soft), bsxDouble | bsxOpaque},
    {FS_Sober, u"Sober, gradient", Slate, TColor{0}, AllCorners(BC_Rounded_Full), bsxDoubleAlt | bsxOpaque | bsxGradient},
}};

constexpr int32_t Columns = 4, FrameWidth = 84, FrameHeight = 24, Gap = 6;
// Adding Columns - 1 before dividing rounds up, so a last row that is only partly filled still
// gets its space. For 24 samples that is 27 / 4 = 6 rows.
constexpr int32_t Rows = int32_t(Samples.size() + Columns - 1) / Columns;

// Both galleries call this from Paint and draw straight into the bitmap behind their canvas.
TDIB& Target(const toolkit::gfx::TQuickWinControl& c) { return *c.QuickCanvas().TargetDIB(); }

// The frame description a button would fill for a sample at a level.
TBtnFrameDesc Describe(const TSample& s, float level, const toolkit::gfx::TDispMetrics& metrics) {
    TBtnFrameDesc d;
    d.Color = s.Color;
    d.ExtraColor = s.Extra;
    d.BackColor = IsOutlineFrameStyle(s.Style) ? s.Extra : Panel;
    d.Level = level;
    d.Corners = s.Corners;
    d.Style = s.Style;
    d.BorderStyleEx = s.Border;
    // The description keeps only a pointer, so the metrics have to outlive it. Paint passes the
    // control's own.
    d.Metrics = &metrics;
    const TColor towardsFont = toolkit::gfx::ShiftColour(FontColour, -144);
    // The blend weight runs from 0 to 256: level 0 gives 0, the hover level 0.5 gives 128 and the
    // held level 1 gives 256.
    const int32_t t = platform::RoundHalfEven(256 * level);
    switch (s.Style) {
    case FS_Pad:
    case FS_TitleBar:
    case FS_SoberOutlineColor: d.Color = toolkit::gfx::BlendColour(s.Color, towardsFont, t); break;
    // The two colours get opposite weights. At rest Color has 0 and ExtraColor 256, hovered both
    // have 128, and held down they have changed places.
    case FS_Pad2Color:
        d.Color = toolkit::gfx::BlendColour(s.Color, towardsFont, t);
        d.ExtraColor = toolkit::gfx::BlendColour(s.Extra, towardsFont, 256 - t);
        break;
    // The sample's own colour shows only at the full level. At rest, hovered and disabled the
    // switch is drawn in the font colour.
    case FS_SoberOutlineSwitch:
        if (level < 1) d.Color = FontColour;
        break;
    case FS_DigiWheel: d.Glow = level; break;
    default: break;
    }
    return d;
}

class TFrameGallery : public toolkit::gfx::TQuickCustomControl {
public:
    explicit TFrameGallery(TComponent* owner) : TQuickCustomControl(owner) { QuickFont().SetName("P_Small"); }

    void Paint() override {
        TDIB& dib = Target(*this);
        const toolkit::gfx::TDispMetrics& m = Metrics();
        const float s = m.Scale;
        // The control is opaque: it paints the panel's colour behind its frames.
        dib.FillRect({0, 0, Width(), Height()}, toolkit::gfx::ToPixelColour(Panel));
        const bool down = (ControlState() & csLButtonDown) != 0;
        // The order of the tests sets the priority: disabled beats held down, and held down beats
        // hovered, since the pointer is usually over a button that is being pressed.
        const float level = !Enabled() ? 0.0f : down ? 1.0f : FHot ? 0.5f : 0.0f;
        for (size_t i = 0; i < Samples.size(); ++i) {
            const TSample& sample = Samples[i];
            // Positions are worked out in unscaled units and multiplied once, so the layout keeps
            // its proportions at each scale. Sample 5 is in column 1 of row 1, at 90, 30 with a
            // scale of 1 and at 180, 60 with a scale of 2.
            const float x = float(int32_t(i) % Columns * (FrameWidth + Gap)) * s;
            const float y = float(int32_t(i) / Columns * (FrameHeight + Gap)) * s;
            TBtnFrameDesc d = Describe(sample, level, m);
            d.Rect = {x, y, x + FrameWidth * s, y + FrameHeight * s};
            DrawBtnFrame(d, dib);
            toolkit::gfx::TRect content{platform::RoundHalfEven(d.Rect.Left), platform::RoundHalfEven(d.Rect.Top),
                                        platform::RoundHalfEven(d.Rect.Right), platform::RoundHalfEven(d.Rect.Bottom)};
            if (sample.Style == FS_DistinctArrow) {
                // The drop-down arrow in the box at the right end.
                const float box = std::max(d.Rect.Bottom - d.Rect.Top, m.ScaleF(12));
                // The centre is floored to whole pixels. When disabled the arrow's alpha drops to
                // 0x64, which is 100, the same value the caption gets as its opacity below.
                toolkit::gfx::DrawArrow(dib.Renderer(), std::floor(d.Rect.Right - box / 2), std::floor((d.Rect.Top + d.Rect.Bottom) / 2),
                                        m.ScaleF(9), 1, 0, 3 * 3.14159265358979 / 2, Enabled() ? 0xFFD8D4D0u : 0x64D8D4D0u, 0);
                // Taking the box off the text rectangle centres the name in what remains and keeps
                // it from running under the arrow.
                content.Right -= int32_t(box);
            }
            dib.DrawText(QuickFont(), sample.Name, content,
                         toolkit::gfx::tfCenter | toolkit::gfx::tfVCenter | toolkit::gfx::tfSingleLine | toolkit::gfx::tfEndEllipsis,
                         toolkit::gfx::ToPixelColour(FontColour), Enabled() ? 256 : 100);
        }
    }

protected:
    // Nothing is stored here. Paint reads the held state from ControlState(), so the handler only
    // has to ask for a repaint, after the base class has dealt with the press.
    void MouseDown(TMouseButton b, TShiftState st, int32_t x, int32_t y) override {
        TQuickCustomControl::MouseDown(b, st, x, y);
        Invalidate();
    }
    void MouseUp(TMouseButton b, TShiftState st, int32_t x, int32_t y) override {
        TQuickCustomControl::MouseUp(b, st, x, y);
        Invalidate();
    }
    void MouseEnter() override {
        FHot = true;
        Invalidate();
        TQuickCustomControl::MouseEnter();
    }
    void MouseLeave() override {
        FHot = false;
        Invalidate();
        TQuickCustomControl::MouseLeave();
    }

private:
    // Set and cleared by MouseEnter and MouseLeave, which both invalidate, and read by Paint,
    // where it counts only while the control is enabled and not held down.
    bool FHot = false;
};

// Every corner shape on a sober frame at rest, numbered inside its content rectangle. The
// shapes measured on the width ("_V") are drawn on tall frames in the last row; the skews,
// which each take a whole side, on the top-left and bottom-right corners only.
class TCornerGallery : public toolkit::gfx::TQuickCustomControl {
public:
    explicit TCornerGallery(TComponent* owner) : TQuickCustomControl(owner) { QuickFont().SetName("P_Small"); }
    static constexpr int32_t Cols = 6, W = 64, H = 26, TallW = 36, TallH = 58;
    // Five rows of six hold up to 30 wide shapes. The tall row starts right below at 5 * 32 = 160,
    // so more wide shapes than that would be drawn over it unless this grows.
    static constexpr int32_t WideRows = 5;

    // The list is written out by hand, so a corner style that is not named here is drawn on a wide
    // frame. The nine tall frames need 9 * 42 - 6 = 372 units, within the control's 414.
    static bool Tall(TBtnCornerStyle c) {
        return c == BC_Rounded_Full_V || c == BC_Bulge_V || c == BC_Drop_V || c == BC_Bean_V || c == BC_Arrow_In_V ||
               c == BC_Arrow_Out_V || c == BC_Skew_V || c == BC_AltSkew_V || c == BC_SharpSkew_V;
    }
    // This relies on the skews being consecutive in the enum, with BC_Skew_H first and
    // BC_SharpSkew_V last.
    static bool Skew(TBtnCornerStyle c) { return c >= BC_Skew_H && c <= BC_SharpSkew_V; }

    void Paint() override {
        TDIB& dib = Target(*this);
        const toolkit::gfx::TDispMetrics& m = Metrics();
        const float s = m.Scale;
        dib.FillRect({0, 0, Width(), Height()}, toolkit::gfx::ToPixelColour(Panel));
        // Wide and tall shapes are counted apart, so each group fills its cells without gaps
        // however the two alternate in the enum.
        int32_t wide = 0, tall = 0;
        for (int32_t i = 0; i < BtnCornerStyleCount; ++i) {
            const TBtnCornerStyle corner = TBtnCornerStyle(i);
            float x, y, w, h;
            if (Tall(corner)) {
                x = float(tall * (TallW + Gap)), y = float(WideRows * (H + Gap)), w = TallW, h = TallH;
                ++tall;
            } else {
                // The eighth wide shape, with wide at 7, lands in column 1 of row 1, at 70, 32
                // before scaling.
                x = float(wide % Cols * (W + Gap)), y = float(wide / Cols * (H + Gap)), w = W, h = H;
                ++wide;
            }
            TBtnFrameDesc d;
            d.Color = Slate;
            d.BackColor = Panel;
            d.Rect = {x * s, y * s, (x + w) * s, (y + h) * s};
            d.Corners = Skew(corner) ? TBtnCorners{corner, BC_Square, corner, BC_Square} : AllCorners(corner);
            d.Style = FS_Sober;
            d.BorderStyleEx = bsxSingle | bsxOpaque;
            d.Metrics = &m;
            DrawBtnFrame(d, dib);
            toolkit::gfx::TRect content{platform::RoundHalfEven(d.Rect.Left), platform::RoundHalfEven(d.Rect.Top),
                                        platform::RoundHalfEven(d.Rect.Right), platform::RoundHalfEven(d.Rect.Bottom)};
            // The number is the style's enum value, not its cell, written with two digits: 7
            // becomes "07". This works for values up to 99.
            const std::u16string number = std::u16string(1, char16_t(u'0' + i / 10)) + char16_t(u'0' + i % 10);
            dib.DrawText(QuickFont(), number, content, toolkit::gfx::tfCenter | toolkit::gfx::tfVCenter | toolkit::gfx::tfSingleLine,
                         toolkit::gfx::ToPixelColour(FontColour), 256);
        }
    }
};

class FrameGallery : public TToolkitTest {
protected:
    // As a member of the fixture, the folder exists before SetUp runs and is destroyed after
    // TearDown, so it outlasts the font setup that is given its path.
    TTempFolder System{"frame-gallery"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        // The fonts are set up after the base fixture and before a test body creates a gallery,
        // whose constructor picks its font by name.
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        // Released before the base class tears down, the reverse of the order in SetUp.
        Fonts.reset();
        TToolkitTest::TearDown();
    }
};

// The sheet's first four columns: at rest, hovered, held down, disabled (the focused column,
// which a frame does not show, is left out).
TDIB FirstStates(const TDIB& sheet, int32_t states) {
    // The sheet has five state columns of equal width, so a fifth of its width is one cell. The
    // copy starts at the left edge, which means that only leading columns can be picked: 1 gives
    // the resting state alone.
    const int32_t cell = sheet.Width() / 5;
    TDIB out = TDIB::CreateSized(cell * states, sheet.Height());
    sheet.CopyTo(out, 0, 0, {0, 0, cell * states, sheet.Height()});
    return out;
}

TEST_F(FrameGallery, EveryFrameStyleInEveryState) {
    // Each cell includes the gap after it, and the last one is taken off again: 4 * 90 - 6 = 354
    // wide and 6 * 30 - 6 = 174 high.
    const TPoint size{Columns * (FrameWidth + Gap) - Gap, Rows * (FrameHeight + Gap) - Gap};
    const TDIB sheet = StateSheet(Ui, size, [&](TControlTree& tree, TWinControl& panel) -> TControl& {
        return tree.Add<TFrameGallery>(panel, u"Frames", {0, 0, size.X, size.Y});
    }, Panel);
    EXPECT_TRUE(MatchesGolden(FirstStates(sheet, 4), "frame-styles"));
}

TEST_F(FrameGallery, EveryCornerShape) {
    // The width is 6 * 70 - 6 = 414. The height is 160 for the wide rows, whose last gap separates
    // them from the tall row, plus 58, which makes 218.
    const TPoint size{TCornerGallery::Cols * (TCornerGallery::W + Gap) - Gap,
                      TCornerGallery::WideRows * (TCornerGallery::H + Gap) + TCornerGallery::TallH};
    const TDIB sheet = StateSheet(Ui, size, [&](TControlTree& tree, TWinControl& panel) -> TControl& {
        return tree.Add<TCornerGallery>(panel, u"Corners", {0, 0, size.X, size.Y});
    }, Panel);
    // TCornerGallery's Paint looks at neither the pointer nor the enabled state, so the resting
    // column is enough.
    EXPECT_TRUE(MatchesGolden(FirstStates(sheet, 1), "frame-corners"));
}

} // namespace
} // namespace quillon::test
