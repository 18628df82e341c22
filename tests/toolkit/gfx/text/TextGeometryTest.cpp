// What a text edit, a label and a menu ask of the text engine, checked against the pixels
// that TDIB::DrawTextF draws: the layout query's carets, lines and hit tests, drawing from a
// unit inside the text with its display state, a selection in its own colours, tab stops
// and the wrapped measure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FontTestFonts.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Rect.h"
#include "toolkit/gfx/text/DisplayCodes.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/gfx/text/TextGeometry.h"
#include "toolkit/gfx/text/TextParams.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t Black = 0xFF000000;

// The rows [from, to) of two bitmaps are the same.
bool SameRows(const TDIB& a, const TDIB& b, int32_t from, int32_t to) {
    for (int32_t y = from; y < to; ++y)
        for (int32_t x = 0; x < a.Width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y))
                return false;
    return true;
}

bool SameImage(const TDIB& a, const TDIB& b) {
    return SameRows(a, b, 0, a.Height());
}

class TextGeometry : public ::testing::Test {
protected:
    TTempFolder System{"text-geometry"};
    TFontSetup Setup{System.Path()};
    TQuickFont Font;
    void SetUp() override { Font.SetName("P_Normal"); }
};

struct TLayoutCase {
    const char* what;
    std::u16string text;
    TTextFlags flags;
    TRectD rect;
};

std::vector<TLayoutCase> LayoutCases() {
    return {
        {"left", u"Wave AVATAR To 14-bit", tfNoPrefix, {10, 4, 390, 100}},
        {"centred", u"Wave AVATAR To 14-bit", tfNoPrefix | tfCenter, {10.25, 4, 390, 100}},
        {"right, spaced", u"Pitch bend range", tfNoPrefix | tfRight, {0, 3.5, 387.75, 100}},
        {"word breaks", u"Controller number and its Range of values\nNext paragraph here", tfNoPrefix | tfWordBreak,
         {6, 2, 130, 140}},
        {"centred breaks", u"Controller number and its Range of values", tfNoPrefix | tfWordBreak | tfCenter,
         {6, 2, 131.5, 140}},
        {"editable", u"Two\nlines\n", tfNoPrefix | tfCaretLayout | tfWordBreak, {4, 1, 300, 140}},
        {"tabs", u"Key\tValue\tMore", tfNoPrefix, {5, 2, 390, 100}},
    };
}

TEST_F(TextGeometry, CaretsLieOnTheEdgesOfTheDrawnGlyphs) {
    // Unhinted, a glyph drawn alone at its caret is the very glyph the whole text draws: so
    // drawing every character alone at its caret on its line's top gives the same pixels.
    Font.SetHinting(TQFHinting::QFH_None);
    for (const TLayoutCase& c : LayoutCases()) {
        TTextGeometry geometry;
        Font.LayOut(c.text, c.rect, c.flags, geometry);
        ASSERT_GT(geometry.LineCount(), 0u) << c.what;
        TDIB whole = TDIB::CreateSized(400, 150);
        TRectD rect = c.rect;
        whole.DrawTextF(Font, c.text, rect, c.flags, Black);
        TDIB pieces = TDIB::CreateSized(400, 150);
        for (uint32_t i = 0; i < c.text.size(); ++i) {
            const char16_t ch = c.text[i];
            if (ch == ' ' || ch == '\t' || ch == '\n')
                continue;
            const size_t line = geometry.LineOf(i);
            TRectD at{geometry.CaretX(i), geometry.Line(line).Top, 1000, 1000};
            pieces.DrawTextF(Font, std::u16string(1, ch), at, tfNoPrefix, Black);
        }
        EXPECT_TRUE(SameImage(whole, pieces)) << c.what;
        // And the carets run along each line from its start to its end.
        for (size_t l = 0; l < geometry.LineCount(); ++l) {
            const TLaidLine& line = geometry.Line(l);
            double x = line.Left;
            for (uint32_t i = line.First; i < line.Last; ++i) {
                EXPECT_GE(geometry.CaretX(i), x) << c.what << " unit " << i;
                x = geometry.CaretX(i);
            }
            EXPECT_GE(line.End, x) << c.what;
        }
    }
}

TEST_F(TextGeometry, HitTestingRoundTripsEveryCaret) {
    for (TQFHinting hinting : {TQFHinting::QFH_Default, TQFHinting::QFH_None}) {
        Font.SetHinting(hinting);
        for (const TLayoutCase& c : LayoutCases()) {
            TTextGeometry geometry;
            Font.LayOut(c.text, c.rect, c.flags, geometry);
            const std::string what = std::string(c.what) + (hinting == TQFHinting::QFH_None ? " unhinted" : "");
            for (uint32_t i = 0; i <= c.text.size(); ++i) {
                std::vector<TCaretSide> sides{TCaretSide::Leading};
                const size_t l = geometry.LineOf(i);
                if (l > 0 && geometry.Line(l - 1).Wrapped && geometry.Line(l - 1).Last == i)
                    sides.push_back(TCaretSide::Trailing);
                for (TCaretSide side : sides) {
                    const size_t line = geometry.LineOf(i, side);
                    const double y = (geometry.Line(line).Top + geometry.LineBottom(line)) / 2;
                    const TTextHit hit = geometry.HitTest(geometry.CaretX(i, side), y);
                    // A line break's second unit of CR LF shares its caret; none here.
                    EXPECT_EQ(hit, (TTextHit{i, side})) << what << " caret " << i;
                }
                if (i < c.text.size() && geometry.LineOf(i + 1) == l && geometry.CaretX(i + 1) > geometry.CaretX(i) + 1) {
                    // A third into a character hits before it, two thirds in after it.
                    const double x0 = geometry.CaretX(i), x1 = geometry.CaretX(i + 1);
                    const double y = (geometry.Line(l).Top + geometry.LineBottom(l)) / 2;
                    EXPECT_EQ(geometry.HitTest(x0 + (x1 - x0) / 3, y).Index, i) << what << " unit " << i;
                    EXPECT_EQ(geometry.HitTest(x0 + (x1 - x0) * 2 / 3, y).Index, i + 1) << what << " unit " << i;
                }
            }
            // Beyond the text: the first line above it, the last below, its ends beside.
            const size_t last = geometry.LineCount() - 1;
            EXPECT_EQ(geometry.HitTest(-50, -50).Index, 0u) << what;
            EXPECT_EQ(geometry.HitTest(5000, geometry.LineBottom(last) + 40).Index, c.text.size()) << what;
            EXPECT_EQ(geometry.HitTest(-50, geometry.Line(last).Top + 1).Index, geometry.Line(last).First) << what;
        }
    }
}

TEST_F(TextGeometry, LinesAndCaretsAreWhereThePixelsAre) {
    // With a YOffset the query moves with the pixels; a whole selection's background shows
    // every line's box, row for row and from its start to its end.
    for (double yOffset : {0.0, 3.0, 2.5}) {
        Font.SetYOffset(yOffset);
        const std::u16string text = u"First line\nsecond";
        const TRectD rect{7, 5, 300, 90};
        TTextGeometry geometry;
        Font.LayOut(text, rect, tfNoPrefix, geometry);
        ASSERT_EQ(geometry.LineCount(), 2u);
        TTextOptions options;
        options.Selection = {0, static_cast<uint32_t>(text.size()), 0xFFFFFFFF, 0xFF0000FF};
        TDIB dib = TDIB::CreateSized(320, 100);
        TRectD r = rect;
        dib.DrawTextF(Font, text, r, tfNoPrefix, Black, 256, options);
        for (size_t l = 0; l < 2; ++l) {
            const TLaidLine& line = geometry.Line(l);
            ASSERT_EQ(line.Top, std::floor(line.Top)) << "hinted lines start on whole pixels";
            const int32_t top = static_cast<int32_t>(line.Top), bottom = static_cast<int32_t>(geometry.LineBottom(l));
            const int32_t mid = static_cast<int32_t>(line.Left + 1);
            EXPECT_EQ(dib.PixelAt(mid, top - 1) & 0xFF, l == 0 ? 0u : 0xFFu) << yOffset << " line " << l;
            EXPECT_EQ(dib.PixelAt(mid, top) & 0xFF, 0xFFu) << yOffset << " line " << l;
            EXPECT_EQ(dib.PixelAt(mid, bottom - 1) & 0xFF, 0xFFu) << yOffset << " line " << l;
            const int32_t end = static_cast<int32_t>(std::ceil(line.End));
            EXPECT_EQ(dib.PixelAt(end, top + 2), 0u) << yOffset << " line " << l << ": nothing after its end";
            EXPECT_NE(dib.PixelAt(end - 1, top + 2) & 0xFF, 0u) << yOffset << " line " << l;
        }
        EXPECT_EQ(dib.PixelAt(7, static_cast<int32_t>(geometry.LineBottom(1))), 0u) << yOffset;
    }
}

TEST_F(TextGeometry, ASelectionDrawsInItsOwnColoursInOnePass) {
    Font.SetHinting(TQFHinting::QFH_None); // fractional carets: the box's edges are shares
    const std::u16string text = u"Select this text";
    const TRectD rect{6, 4, 300, 40};
    constexpr uint32_t White = 0xFFFFFFFF, Blue = 0xFF0000FF;
    TTextGeometry geometry;
    Font.LayOut(text, rect, tfNoPrefix, geometry);
    const double x0 = geometry.CaretX(7), x1 = geometry.CaretX(11);
    const int32_t top = static_cast<int32_t>(std::ceil(geometry.Line(0).Top));
    const int32_t bottom = static_cast<int32_t>(std::floor(geometry.LineBottom(0)));
    // The oracles: the text in black, and the text in white on a blue box of whole rows.
    TDIB black = TDIB::CreateSized(320, 50), onBlue = TDIB::CreateSized(320, 50);
    TRectD r = rect;
    black.DrawTextF(Font, text, r, tfNoPrefix, Black);
    onBlue.FillRect(TRect{0, 0, 320, 50}, Blue);
    r = rect;
    onBlue.DrawTextF(Font, text, r, tfNoPrefix, White);
    TTextOptions options;
    options.Selection = {7, 11, White, Blue};
    TDIB selected = TDIB::CreateSized(320, 50);
    r = rect;
    selected.DrawTextF(Font, text, r, tfNoPrefix, Black, 256, options);
    const int32_t inner0 = static_cast<int32_t>(std::ceil(x0)), inner1 = static_cast<int32_t>(std::floor(x1));
    ASSERT_GT(inner1 - inner0, 10);
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 320; ++x) {
            const bool inside = x >= inner0 && x < inner1 && y >= top && y < bottom;
            const bool edge = !inside && x >= inner0 - 1 && x <= inner1 && y >= top - 1 && y <= bottom;
            if (inside) {
                ASSERT_EQ(selected.PixelAt(x, y), onBlue.PixelAt(x, y)) << x << ", " << y;
            } else if (!edge) {
                ASSERT_EQ(selected.PixelAt(x, y), black.PixelAt(x, y)) << x << ", " << y;
            }
        }
    // The box's edge columns take the share of them it covers.
    const uint32_t leftEdge = selected.PixelAt(inner0 - 1, bottom - 1);
    const double share = inner0 - x0;
    if (share > 0.1 && black.PixelAt(inner0 - 1, bottom - 1) == 0) {
        EXPECT_NEAR(static_cast<double>(leftEdge >> 24), share * 255, 2.0);
    }
    // A selection that starts inside the text drawn from a unit on counts in the whole text.
    TTextOptions from = options;
    from.From = 7;
    TDIB rest = TDIB::CreateSized(320, 50);
    r = TRectD{x0, rect.Top, 300, 40};
    rest.DrawTextF(Font, text, r, tfNoPrefix, Black, 256, from);
    TDIB restOracle = TDIB::CreateSized(320, 50);
    r = TRectD{x0, rect.Top, 300, 40};
    TTextOptions shifted;
    shifted.Selection = {0, 4, White, Blue};
    restOracle.DrawTextF(Font, text.substr(7), r, tfNoPrefix, Black, 256, shifted);
    EXPECT_TRUE(SameImage(rest, restOracle));
}

TEST_F(TextGeometry, DrawingFromABlockMatchesDrawingTheWholeText) {
    // A text edit's block index: the first unit of a line and the display state there.
    const std::u16string text =
        u"Normal \uE406start, then dimmed words that wrap across the width\n\uE410underlined "
        u"paragraph\uE400 and normal again\nlast line";
    const TTextFlags flags = tfNoPrefix | tfWordBreak | tfCaretLayout;
    const TRectD rect{4, 2, 150, 400};
    TTextGeometry geometry;
    Font.LayOut(text, rect, flags, geometry);
    ASSERT_GE(geometry.LineCount(), 6u);
    TDIB whole = TDIB::CreateSized(160, 260);
    TRectD r = rect;
    whole.DrawTextF(Font, text, r, flags, Black);
    for (size_t line = 1; line < geometry.LineCount(); ++line) {
        const TLaidLine& at = geometry.Line(line);
        TTextOptions options;
        options.From = at.First;
        options.Start = DisplayStateAt(text, at.First);
        TDIB block = TDIB::CreateSized(160, 260);
        r = TRectD{rect.Left, at.Top, rect.Right, rect.Bottom};
        block.DrawTextF(Font, text, r, flags, Black, 256, options);
        const int32_t top = static_cast<int32_t>(at.Top);
        EXPECT_TRUE(SameRows(whole, block, top, 260)) << "from line " << line;
        // From there on the query agrees as well, in the whole text's indices.
        TTextGeometry rest;
        Font.LayOut(text, TRectD{rect.Left, at.Top, rect.Right, rect.Bottom}, flags, rest, options);
        EXPECT_EQ(rest.Line(0).First, at.First);
        for (uint32_t i = at.First; i <= text.size(); ++i)
            ASSERT_EQ(rest.CaretX(i), geometry.CaretX(i)) << "from line " << line << ", unit " << i;
    }
    // Without the state the dimmed line after the first draws in full tone: the state counts.
    const TLaidLine& second = geometry.Line(1);
    TTextOptions stateless;
    stateless.From = second.First;
    TDIB block = TDIB::CreateSized(160, 260);
    r = TRectD{rect.Left, second.Top, rect.Right, rect.Bottom};
    block.DrawTextF(Font, text, r, flags, Black, 256, stateless);
    EXPECT_FALSE(SameRows(whole, block, static_cast<int32_t>(second.Top), static_cast<int32_t>(geometry.LineBottom(1))));
}

TEST_F(TextGeometry, TabStopsAreSettableAndMeasuringAgreesWithDrawing) {
    const double space = Font.MeasureTextF(u"x x").Width - Font.MeasureTextF(u"xx").Width;
    struct {
        double tabWidth;
        double stop; // where "b" starts
    } cases[] = {{0, 8 * space}, {30, 30}, {17.5, 17.5}};
    for (const auto& c : cases) {
        Font.SetTabWidth(c.tabWidth);
        EXPECT_EQ(Font.TabWidth(), c.tabWidth);
        TTextGeometry geometry;
        Font.LayOut(u"a\tb", TRectD{0, 0, 400, 50}, tfNoPrefix, geometry);
        EXPECT_NEAR(geometry.CaretX(2), c.stop, 1e-9) << c.tabWidth;
        TDIB dib = TDIB::CreateSized(400, 50);
        TRectD r{0, 0, 400, 50};
        dib.DrawTextF(Font, u"a\tb", r, tfNoPrefix | tfLayoutBounds, Black);
        EXPECT_NEAR(r.Right - r.Left, Font.MeasureTextF(u"a\tb", tfNoPrefix).Width, 1e-9) << c.tabWidth;
        EXPECT_NEAR(Font.MeasureTextF(u"a\tb").Width, c.stop + Font.MeasureTextF(u"b").Width, 1e-9) << c.tabWidth;
    }
    Font.SetTabWidth(-4);
    EXPECT_EQ(Font.TabWidth(), 0) << "no negative stops";
    // A copy of the font keeps its stops.
    Font.SetTabWidth(24);
    TQuickFont copy;
    copy.Assign(Font);
    EXPECT_EQ(copy.TabWidth(), 24);
}

TEST_F(TextGeometry, TheWrappedMeasureIsTheBoxDrawingFills) {
    const std::u16string text = u"Controller number and its Range of values\nNext";
    const double lineAdvance = Font.FontObject().LayoutMetrics().LineHeight * Font.YSpacing();
    struct {
        double width;
        TTextFlags flags;
    } cases[] = {{1000, 0}, {150, 0}, {150, tfCharBreak}, {70, 0}, {150, tfCenter | tfEndEllipsis}};
    std::vector<size_t> lineCounts;
    for (const auto& c : cases) {
        const TTextSizeF size = Font.MeasureWrapped(text, c.width, c.flags);
        const TTextFlags breaking = c.flags & tfCharBreak ? tfCharBreak : tfWordBreak;
        TDIB dib = TDIB::CreateSized(10, 10);
        TRectD r{0, 0, c.width, 1000};
        dib.DrawTextF(Font, text, r, breaking | tfLayoutBounds, Black, 0);
        TTextGeometry geometry;
        Font.LayOut(text, TRectD{0, 0, c.width, 1000}, breaking, geometry);
        lineCounts.push_back(geometry.LineCount());
        const std::string what = std::to_string(c.width) + " flags " + std::to_string(c.flags);
        EXPECT_EQ(size.Width, r.Right - r.Left) << what;
        EXPECT_EQ(size.Height, r.Bottom - r.Top) << what;
        EXPECT_LE(size.Width, c.width) << what;
        EXPECT_NEAR(size.Height, static_cast<double>(geometry.LineCount() - 1) * lineAdvance + geometry.LineHeight, 1e-9)
            << what;
    }
    EXPECT_EQ(lineCounts[0], 2u);
    EXPECT_GT(lineCounts[1], 2u);
    EXPECT_GT(lineCounts[3], lineCounts[1]);
    EXPECT_EQ(lineCounts[4], lineCounts[1]) << "placing flags change nothing";
    // Wide enough, it is the unbroken measure.
    const TTextSizeF wide = Font.MeasureWrapped(text, 1e6);
    const TTextSizeF plain = Font.MeasureTextF(text);
    EXPECT_EQ(wide.Width, plain.Width);
    EXPECT_EQ(wide.Height, plain.Height);
    EXPECT_EQ(Font.MeasureWrapped(u"", 100).Width, 0);
}

} // namespace
} // namespace quillon::test
