// TDIB's text operations as controls call them: the clip and bounds rules, YOffset, alpha,
// drawing coordinates and copy-on-write, and measuring that agrees with what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FontTestFonts.h"
#include "platform/system/Rounding.h"
#include "tests/support/AllocationCount.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontCache.h"
#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t Black = 0xFF000000;

// The box of pixels that differ from transparent black, or an empty rectangle.
TRect Inked(const TDIB& dib) {
    TRect box{dib.Width(), dib.Height(), 0, 0};
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x)
            if (dib.PixelAt(x, y) != 0) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box.IsEmpty() ? TRect{} : box;
}

class TextDraw : public ::testing::Test {
protected:
    TTempFolder System{"text-draw"};
    TFontSetup Setup{System.Path()};
    TQuickFont Font;
    void SetUp() override { Font.SetName("P_Normal"); }
};

TEST_F(TextDraw, LayoutBoundsAgreeWithMeasuring) {
    const std::vector<std::u16string> texts = {u"Controller 14-bit NRPN", u"Pitch bend", u"&Settings...", u"-127",
                                               u"Two\nlines", u"First part\r\nsecond part",
                                               u"\uE5A012\u0002\u2001 \u2001\uE5FFOboe", u""};
    // Measuring drops the flags that place text in the rectangle, never how it is read.
    const TTextFlags flagWords[] = {0, tfSingleLine, tfSingleLine | tfRight | tfVCenter};
    for (const char* preset : {"P_Normal", "P_SmallBold", "P_DigitWheel", "P_KVGlyphs"}) {
        TQuickFont font;
        font.SetName(preset);
        for (const std::u16string& text : texts)
            for (TTextFlags flags : flagWords) {
                TDIB dib = TDIB::CreateSized(400, 120);
                TRectD rect{13.25, 7.5, 390, 110};
                dib.DrawTextF(font, text, rect, flags | tfLayoutBounds, Black);
                const TTextSizeF measured = font.MeasureTextF(text, flags);
                const std::string what = std::string(preset) + " \"" + std::string(text.begin(), text.end()) +
                                         "\", flags " + std::to_string(flags);
                EXPECT_NEAR(rect.Right - rect.Left, measured.Width, 1e-9) << what;
                EXPECT_NEAR(rect.Bottom - rect.Top, measured.Height, 1e-9) << what;
                // DrawText takes each edge to the nearest integer, MeasureText the right edge plus 0.5.
                TRect whole{0, 0, 400, 120};
                dib.DrawText(font, text, whole, flags | tfLayoutBounds, Black, 0);
                EXPECT_EQ(whole.Right - whole.Left, platform::RoundHalfEven(measured.Width)) << what;
                EXPECT_EQ(font.MeasureText(text, flags).Width, platform::RoundHalfEven(measured.Width + 0.5)) << what;
            }
    }
    // One line, as it draws.
    EXPECT_EQ(Font.MeasureText(u"First part\nsecond part", tfSingleLine).Height, Font.LineHeight());
}

TEST_F(TextDraw, InkBoundsHoldEveryDrawnPixel) {
    // With every filter: the soft ones draw beyond the outlines (a blur a pixel on every
    // side, the shadows a pixel up and left and three down and right, the glows two).
    const TQFFilter filters[] = {TQFFilter::QFF_Default,     TQFFilter::QFF_Sharper,     TQFFilter::QFF_Smoother,
                                 TQFFilter::QFF_Blur,        TQFFilter::QFF_LightShadow, TQFFilter::QFF_StrongShadow,
                                 TQFFilter::QFF_Glow,        TQFFilter::QFF_OutGlow};
    for (TQFFilter filter : filters) {
        TQuickFont font;
        font.Assign(Font);
        font.SetFilter(filter);
        for (const std::u16string text : {u"Controller 14-bit NRPN", u"gjpqy", u"&Settings", u"\u2026"}) {
            TDIB dib = TDIB::CreateSized(300, 60);
            TRectD rect{20.5, 10, 280, 50};
            dib.DrawTextF(font, text, rect, tfInkBounds, Black);
            const TRect inked = Inked(dib);
            const std::string what = "filter " + std::to_string(static_cast<int>(filter)) + ", text of " +
                                     std::to_string(text.size());
            ASSERT_FALSE(inked.IsEmpty()) << what;
            // Pixels partly covered at the box's fractional edges belong to it.
            EXPECT_LE(std::floor(rect.Left), inked.Left) << what;
            EXPECT_LE(std::floor(rect.Top), inked.Top) << what;
            EXPECT_GE(std::ceil(rect.Right), inked.Right) << what;
            EXPECT_GE(std::ceil(rect.Bottom), inked.Bottom) << what;
            // ... and not much more: the outlines' control box, and what the filter adds (whose
            // faint far edge may round away, a pixel more).
            const double slack = filter == TQFFilter::QFF_Default || filter == TQFFilter::QFF_Sharper ? 0 : 1;
            EXPECT_GT(rect.Left, inked.Left - 1 - slack) << what;
            EXPECT_LT(rect.Right, inked.Right + 1 + slack) << what;
        }
    }
}

TEST_F(TextDraw, RightAlignedSpacedTextReachesTheEdge) {
    // P_Tiny's letter spacing (1.7 px) no longer stays between the last digit and the edge.
    TQuickFont tiny;
    tiny.SetName("P_Tiny");
    TDIB dib = TDIB::CreateSized(200, 20);
    TRect rect{0, 0, 150, 20};
    dib.DrawText(tiny, u"255", rect, tfRight, Black);
    // Placed to the nearest half pixel, the last digit may pass the edge by a quarter.
    EXPECT_GE(Inked(dib).Right, 150);
    EXPECT_LE(Inked(dib).Right, 151);
}

TEST_F(TextDraw, WeightGrowsWithTheHeight) {
    // Weight is given at the font's own height (a preset's, or 16 px): twice the height,
    // twice the emboldening, so text at 192 PPI is as heavy as at 96.
    auto preset = [](const char* name, float height) {
        auto font = std::make_unique<TQuickFont>();
        font->SetName(name);
        if (height > 0)
            font->SetHeight(height);
        return font;
    };
    auto plain = std::make_unique<TQuickFont>();
    plain->SetName("OpenSans-Regular");
    plain->SetWeight(1);
    auto converted = std::make_unique<TQuickFont>();
    converted->AssignFromFont({"Verdana", 10, -13, true});
    struct {
        const char* what;
        std::unique_ptr<TQuickFont> font;
        float height, weight; // after the font is set to height (0: as it is)
    } cases[] = {
        {"P_NormalBold", preset("P_NormalBold", 0), 0, 0.5f},
        {"P_NormalBold at 22", preset("P_NormalBold", 22), 0, 1.0f},
        {"P_LargeBold", preset("P_LargeBold", 0), 0, 0.5f},
        {"P_LargeBold at 26", preset("P_LargeBold", 26), 0, 1.0f},
        {"P_Tiny at 14", preset("P_Tiny", 14), 0, 1.4f},
        {"P_Normal at 22", preset("P_Normal", 22), 0, -0.15f},
        {"a font of the default height", std::move(plain), 0, 1.0f},
        {"... at 32", nullptr, 32, 2.0f},
        {"a converted bold font", std::move(converted), 0, 0.33333334f},
        {"... at 26", nullptr, 26, 0.6666667f},
    };
    TQuickFont* last = nullptr;
    for (auto& c : cases) {
        TQuickFont& font = c.font ? *c.font : *last;
        last = &font;
        if (c.height > 0)
            font.SetHeight(c.height);
        EXPECT_FLOAT_EQ(font.FontObject().Params().Weight, c.weight) << c.what;
    }
    // In pixels: the emboldening of an "l" stem, as its row's coverage less the unemboldened
    // stem's, doubles with the height. White text, whose coverage the blend takes as it is.
    auto stem = [](TQuickFont& font) {
        TDIB dib = TDIB::CreateSized(60, 80);
        TRect rect{10, 0, 60, 80};
        dib.DrawText(font, u"l", rect, 0, 0xFFFFFFFF);
        const TRect inked = Inked(dib);
        const int32_t y = (inked.Top + inked.Bottom) / 2;
        double width = 0;
        for (int32_t x = 0; x < dib.Width(); ++x)
            width += (dib.PixelAt(x, y) >> 24) / 255.0;
        return width;
    };
    auto bold = preset("P_NormalBold", 0), light = preset("P_NormalBold", 0);
    light->SetWeight(0);
    const double at11 = stem(*bold) - stem(*light);
    bold->SetHeight(22);
    light->SetHeight(22);
    const double at22 = stem(*bold) - stem(*light);
    EXPECT_NEAR(at11, 0.5, 0.02);
    EXPECT_NEAR(at22, 1.0, 0.02);
}

TEST_F(TextDraw, ClipFlagKeepsPixelsInsideTheRectangle) {
    TDIB dib = TDIB::CreateSized(200, 40);
    TRect rect{10, 5, 60, 35};
    dib.DrawText(Font, u"Controller 14-bit NRPN", rect, tfClip | tfVCenter | tfSingleLine, Black);
    const TRect inked = Inked(dib);
    EXPECT_GE(inked.Left, 10);
    EXPECT_EQ(inked.Right, 60) << "the text runs on to the rectangle's edge and stops there";
    EXPECT_EQ(dib.ClipRect(), (TRect{0, 0, 200, 40})) << "the clip is back";

    // Without the flag the text runs on past the rectangle.
    TDIB free = TDIB::CreateSized(200, 40);
    TRect same{10, 5, 60, 35};
    free.DrawText(Font, u"Controller 14-bit NRPN", same, tfVCenter | tfSingleLine, Black);
    EXPECT_GT(Inked(free).Right, 100);
}

TEST_F(TextDraw, ARectangleClippedAwayDrawsNothingAndGivesZeros) {
    TDIB dib = TDIB::CreateSized(100, 40);
    dib.SetClipRect({0, 0, 50, 40});
    TRect rect{60, 5, 90, 35};
    dib.DrawText(Font, u"Pitch", rect, tfClip | tfLayoutBounds, Black);
    EXPECT_EQ(rect, (TRect{0, 0, 0, 0}));
    EXPECT_TRUE(Inked(dib).IsEmpty());
    EXPECT_EQ(dib.ClipRect(), (TRect{0, 0, 50, 40}));
    // The clip without the flag cuts the pixels but not the bounds.
    TRect outside{60, 5, 90, 35};
    dib.DrawText(Font, u"Pitch", outside, tfLayoutBounds, Black);
    EXPECT_EQ(outside.Left, 60);
    EXPECT_GT(outside.Right, 60);
    EXPECT_TRUE(Inked(dib).IsEmpty());
}

TEST_F(TextDraw, AlphaZeroOnlyMeasuresAndNoFlagsDrawNothing) {
    TDIB dib = TDIB::CreateSized(100, 30);
    TRect rect{0, 0, 100, 30};
    dib.DrawText(Font, u"Pitch", rect, 0, Black, 0);
    EXPECT_TRUE(Inked(dib).IsEmpty());
    EXPECT_EQ(rect, (TRect{0, 0, 100, 30})) << "no bounds asked: the rectangle stays";
    dib.DrawText(Font, u"Pitch", rect, tfLayoutBounds, Black, -5);
    EXPECT_TRUE(Inked(dib).IsEmpty());
    EXPECT_EQ(rect.Right, platform::RoundHalfEven(Font.MeasureTextF(u"Pitch").Width));
    dib.DrawText(Font, u"Pitch", rect, 0, 0x00000000, 256);
    EXPECT_TRUE(Inked(dib).IsEmpty()) << "a colour without alpha draws nothing";
}

TEST_F(TextDraw, YOffsetMovesThePixelsButNotTheLayoutBox) {
    auto draw = [&](double offset, uint32_t flags, TRect& rect) {
        Font.SetYOffset(offset);
        TDIB dib = TDIB::CreateSized(100, 40);
        dib.DrawText(Font, u"Pitch", rect, flags, Black);
        return Inked(dib);
    };
    TRect a{5, 5, 95, 35}, b{5, 5, 95, 35};
    const TRect plain = draw(0, tfLayoutBounds, a), moved = draw(3, tfLayoutBounds, b);
    EXPECT_EQ(moved, plain.Moved(0, 3));
    EXPECT_EQ(a, b) << "the layout box is given back in the caller's terms";
    TRect inkA{5, 5, 95, 35}, inkB{5, 5, 95, 35};
    draw(0, tfInkBounds, inkA);
    draw(3, tfInkBounds, inkB);
    EXPECT_EQ(inkB, inkA.Moved(0, 3)) << "the ink box is where the pixels are";
    Font.SetYOffset(0);
}

TEST_F(TextDraw, DrawingCoordinatesFollowTheOrigin) {
    TDIB shifted = TDIB::CreateSized(120, 40), plain = TDIB::CreateSized(120, 40);
    shifted.MoveOrigin(30, 10);
    TRect r1{0, 0, 80, 20}, r2{30, 10, 110, 30};
    shifted.DrawText(Font, u"Pitch", r1, tfInkBounds, Black);
    plain.DrawText(Font, u"Pitch", r2, tfInkBounds, Black);
    EXPECT_EQ(r1.Moved(30, 10), r2);
    shifted.MoveOrigin(-30, -10);
    EXPECT_EQ(Inked(shifted), Inked(plain));
}

TEST_F(TextDraw, ACopyKeepsItsPixels) {
    TDIB original = TDIB::CreateSized(80, 30);
    TDIB copy = original;
    TRect rect{0, 0, 80, 30};
    copy.DrawText(Font, u"Pitch", rect, 0, Black);
    EXPECT_TRUE(Inked(original).IsEmpty());
    EXPECT_FALSE(Inked(copy).IsEmpty());
}

TEST_F(TextDraw, OtherDepthsGetBoundsButNoPixels) {
    TDIB dib = TDIB::CreateSized(80, 30, 24);
    TRect rect{0, 0, 80, 30};
    dib.DrawText(Font, u"Pitch", rect, tfLayoutBounds, Black);
    EXPECT_GT(rect.Right, 0);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 80; ++x)
            ASSERT_EQ(dib.PixelAt(x, y), 0u);
}

TEST_F(TextDraw, ARedrawRasterisesNothing) {
    TDIB dib = TDIB::CreateSized(200, 30);
    TRect rect{0, 0, 200, 30};
    dib.DrawText(Font, u"Controller 14-bit NRPN", rect, 0, Black);
    const uint64_t rasterised = Font.FontObject().Cache().Stats().Rasterized;
    EXPECT_GT(rasterised, 10u);
    dib.DrawText(Font, u"Controller 14-bit NRPN", rect, 0, Black);
    EXPECT_EQ(Font.FontObject().Cache().Stats().Rasterized, rasterised);
}

TEST_F(TextDraw, SmallTextMakesTwoImagesAGlyphFromOneDrawing) {
    // Text up to 20 px sits on half pixels: a glyph has two images at most, both made when the
    // first is asked for; larger text keeps quarter pixels, each made when it is drawn.
    const std::u16string text = u"Controller 14-bit NRPN \u2013 Pitch bend, Reset all (0123456789)";
    std::u16string distinct;
    for (char16_t ch : text)
        if (ch != u' ' && distinct.find(ch) == std::u16string::npos)
            distinct += ch;
    for (const char* preset : {"P_Tiny", "P_Small", "P_Normal", "P_NormalBold", "P_DigitWheel", "P_Large"}) {
        TQuickFont font;
        font.SetName(preset);
        TDIB dib = TDIB::CreateSized(700, 40);
        TRect rect{0, 0, 700, 40};
        dib.DrawText(font, text, rect, tfSingleLine, Black);
        EXPECT_EQ(font.FontObject().Cache().Stats().Rasterized, 2 * distinct.size()) << preset;
    }
    TQuickFont large;
    large.SetName("P_Normal");
    large.SetHeight(24);
    TDIB dib = TDIB::CreateSized(900, 60);
    TRect rect{0, 0, 900, 60};
    dib.DrawText(large, text, rect, tfSingleLine, Black);
    EXPECT_LT(large.FontObject().Cache().Stats().Rasterized, 2 * distinct.size()) << "one at a time at 24 px";
}

// A repaint draws the same texts again: once their glyphs are cached, drawing (and the
// measuring a control does while it paints) allocates nothing, whatever the layout does:
// columns, codes, accelerators, ellipses, breaking, filling, soft effects.
TEST_F(TextDraw, AWarmRedrawAllocatesNothing) {
    QUILLON_SKIP_UNLESS_COUNTING_ALLOCATIONS();
    TQuickFont glow, bold;
    glow.SetName("P_Normal");
    glow.SetFilter(TQFFilter::QFF_Glow);
    bold.SetName("P_LargeBold");
    struct TCase {
        TQuickFont* Font;
        std::u16string Text;
        uint32_t Flags;
    };
    const std::vector<TCase> cases = {
        {&Font, u"\uE5A0127\u0002\u2001 \u2001\uE5FFGunshot", tfVCenter | tfSingleLine | tfNoPrefix},
        {&Font, u"&Settings... && \uE401more", tfVCenter | tfSingleLine},
        {&Font, u"Controller 14-bit NRPN (fine)", tfEndEllipsis | tfSingleLine},
        {&Font, u"C:\\Users\\Music\\Quillon\\Setups\\Lead.chunk", tfPathEllipsis | tfSingleLine},
        {&Font, u"Controller 14-bit NRPN (fine)", tfStartEllipsis | tfSingleLine | tfRight},
        {&Font, u"Each knob sends its controller on its own channel;\nthe value range is set per knob.",
         tfWordBreak | tfFillWidth | tfFillLetters},
        {&glow, u"Pitch bend", tfCenter | tfVCenterUpper | tfInkBounds},
        {&bold, u"Quillon \u2013 Patch", tfLayoutBounds | tfClip},
    };
    TDIB dib = TDIB::CreateSized(120, 60);
    auto paint = [&] {
        for (const TCase& c : cases) {
            TRect rect{4, 3, 116, 57};
            dib.DrawText(*c.Font, c.Text, rect, c.Flags, Black);
            c.Font->MeasureText(c.Text, c.Flags);
        }
    };
    paint();
    paint();
    const uint64_t before = AllocationsOnThisThread();
    paint();
    EXPECT_EQ(AllocationsOnThisThread() - before, 0u);
}

} // namespace
} // namespace quillon::test
