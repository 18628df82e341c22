// The text engine's layout on a box font of round advances (5 px a character, 10 px a
// line at Height 10): alignment, centring, breaking, ellipses, prefixes, display codes,
// caret positions and the bounds written back by the text operation.
#include <gtest/gtest.h>

#include "FontTestFonts.h"
#include "toolkit/gfx/text/DisplayCodes.h"
#include "toolkit/gfx/text/TextLayout.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Checks the layout as numbers, with no pixels drawn. Lay fills a request, runs LayOutText and
// returns the result by value; Lines and PenOf then reduce that result to a string or a pen
// position that a table row can state. Because the box font's advances are whole pixels at its
// default height, expected positions can be worked out by hand and mostly compared exactly. Tests
// that need request fields Lay doesn't take, such as a tab width, a start state or caret
// positions, fill a TLayoutRequest themselves. Bounds written back are tested through the font's
// own text operation instead.
TTextLayout Lay(const std::u16string& text, TTextFlags flags, double l, double t, double r, double b,
                double xSpacing = 0) {
    auto font = BoxFont();
    TLayoutRequest req;
    req.Text = text;
    req.Flags = flags;
    req.Left = l, req.Top = t, req.Right = r, req.Bottom = b;
    req.XSpacing = xSpacing;
    TTextLayout out;
    LayOutText(*font, req, out);
    return out;
}

// The laid-out text line by line, "|" between lines, each glyph as its character.
std::string Lines(const std::u16string& text, const TTextLayout& layout) {
    std::string s;
    size_t line = 0;
    for (const TLaidGlyph& g : layout.Glyphs) {
        // A glyph is matched to its line by baseline alone, so glyphs must come in line order. A
        // line without glyphs is stepped over and still leaves its "|", but empty lines after the
        // last glyph leave none. Spaces have no glyph, which is why "one two" on one line reads
        // "onetwo".
        while (line < layout.Lines.size() && g.Baseline != layout.Lines[line].Baseline) {
            s += '|';
            ++line;
        }
        // An ampersand, or a source index past the text, shows as "?"; the index test comes first
        // so that text is not read out of range.
        s += g.Source < text.size() && text[g.Source] != '&' ? static_cast<char>(text[g.Source]) : '?';
    }
    return s;
}

TEST(TextLayout, AlignmentAndVerticalCentring) {
    // The text is 15 wide and 10 high in a 100 by 40 rectangle: right is 100 - 15 = 85, centre is
    // 85 / 2 = 42.5 and the line centre is (40 - 10) / 2 = 15. For the capital centre the capitals
    // run from 1 to 8 below the line's top, so their middle, 4.5, meets the rectangle's middle,
    // 20, when the top is 15.5.
    struct {
        const char* what;
        TTextFlags flags;
        double left, top;
    } cases[] = {
        {"left", tfLeft, 0, 0},
        {"right", tfRight, 85, 0},
        {"centre", tfCenter, 42.5, 0}, // unhinted: the line starts where it falls
        {"line centre", tfVCenter | tfSingleLine, 0, 15},
        {"capital centre", tfVCenterUpper | tfSingleLine, 0, 15.5},
    };
    for (const auto& c : cases) {
        const TTextLayout lay = Lay(u"abc", c.flags, 0, 0, 100, 40);
        ASSERT_EQ(lay.Lines.size(), 1u) << c.what;
        EXPECT_EQ(lay.Left, c.left) << c.what;
        EXPECT_EQ(lay.Right, c.left + 15) << c.what;
        EXPECT_EQ(lay.Top, c.top) << c.what;
        EXPECT_EQ(lay.Bottom, c.top + 10) << c.what;
    }
    // Keep-inside: a text wider than the rectangle starts at its left edge.
    EXPECT_EQ(Lay(u"abcdefgh", tfRight | tfKeepInside, 0, 0, 20, 10).Left, 0);
    // Without the flag the right edge wins: 20 - 40 = -20.
    EXPECT_EQ(Lay(u"abcdefgh", tfRight, 0, 0, 20, 10).Left, -20);
}

TEST(TextLayout, AlignedLinesEndWithTheirLastGlyphNotItsSpacing) {
    // Letter spacing follows every character; the last one's leads nowhere, so a right-aligned
    // line's last glyph ends at the rectangle's edge and a centred line has equal room on both
    // sides. The layout box still holds every advance, as measuring does.
    for (double spacing : {0.0, 1.5, -0.5}) {
        // With spacing 1.5 the pens are 6.5 apart. Right-aligned, the last pen is 95 and the first
        // 82; centred, the visible width is 15 + 2 * 1.5 = 18, which leaves 41 on each side. The
        // negative spacing checks that the same rule holds when the glyphs close up.
        const TTextLayout right = Lay(u"abc", tfRight, 0, 0, 100, 40, spacing);
        const TTextLayout centre = Lay(u"abc", tfCenter, 0, 0, 100, 40, spacing);
        const TTextLayout left = Lay(u"abc", tfLeft, 0, 0, 100, 40, spacing);
        ASSERT_EQ(right.Glyphs.size(), 3u);
        EXPECT_EQ(right.Glyphs.back().X + 5, 100) << spacing;
        EXPECT_EQ(centre.Glyphs.front().X, 100 - (centre.Glyphs.back().X + 5)) << spacing;
        EXPECT_EQ(left.Glyphs.front().X, 0) << spacing;
        for (const TTextLayout* lay : {&right, &centre, &left})
            EXPECT_EQ(lay->Right - lay->Left, 15 + 3 * spacing) << spacing;
    }
    // A justified line, too, reaches the edge with its last glyph.
    auto font = BoxFont();
    TLayoutRequest req;
    const std::u16string text = u"aa bb cc dd";
    req.Text = text;
    // Each character takes 6 here, so three words would need 47 of the 42 pixels even without the
    // last spacing, and the line breaks after the second. Its visible width is 29, and the 13 left
    // over go into its single space.
    req.Flags = tfWordBreak | tfFillWidth;
    req.Right = 42;
    req.Bottom = 100;
    req.XSpacing = 1;
    TTextLayout out;
    LayOutText(*font, req, out);
    ASSERT_GE(out.Glyphs.size(), 4u);
    // Spaces give no glyph, so 0 to 3 are "aabb" and 4 is the first "c", on the next line.
    EXPECT_EQ(out.Glyphs[3].Baseline, out.Glyphs[0].Baseline);
    EXPECT_NE(out.Glyphs[4].Baseline, out.Glyphs[0].Baseline);
    EXPECT_DOUBLE_EQ(out.Glyphs[3].X + 5, 42);
}

TEST(TextLayout, BreakingByWordsAndCharacters) {
    // At 5 px a character, "one two" needs 35 and so breaks at width 30, while "one " fills
    // exactly 20 and still fits. A carriage return with its line feed counts as one break, and
    // each of them alone counts too. The single-line flag wins over the word-break flag.
    struct {
        const char* what;
        std::u16string text;
        TTextFlags flags;
        double width;
        const char* lines;
    } cases[] = {
        {"words", u"one two three", tfWordBreak, 30, "one|two|three"},
        {"words fit", u"one two three", tfWordBreak, 100, "onetwothree"},
        {"long word breaks by characters", u"abcdefghij", tfWordBreak, 20, "abcd|efgh|ij"},
        {"characters", u"one two", tfCharBreak, 20, "one|two"},
        {"hard breaks", u"a\r\nb\nc\rd", 0, 100, "a|b|c|d"},
        {"single line reads breaks as spaces", u"a\nb", tfSingleLine, 100, "ab"},
        {"single line never breaks", u"one two three", tfSingleLine | tfWordBreak, 20, "onetwothree"},
    };
    for (const auto& c : cases) {
        const TTextLayout lay = Lay(c.text, c.flags, 0, 0, c.width, 100);
        EXPECT_EQ(Lines(c.text, lay), c.lines) << c.what;
    }
    // Lines leaves spaces out, so the table's "ab" can't tell a break read as a space from one
    // dropped altogether. The width can: three advances make 15.
    const TTextLayout single = Lay(u"a\nb", tfSingleLine, 0, 0, 100, 100);
    EXPECT_EQ(single.Right, 15) << "the break is a space";
}

TEST(TextLayout, Ellipses) {
    // The ellipsis takes room from the text: at width 20, "abc" uses 15 and the ellipsis the last
    // 5, while "abcd" fits exactly and stays whole. When a path's last part alone is wider than
    // the rectangle, as in the last row, there is nothing to keep whole and the end is cut
    // instead.
    struct {
        const char* what;
        std::u16string text;
        TTextFlags flags;
        double width;
        const char* shown;
    } cases[] = {
        {"end", u"abcdefgh", tfEndEllipsis, 20, "abc?"},
        {"end fits", u"abcd", tfEndEllipsis, 20, "abcd"},
        {"start", u"abcdefgh", tfStartEllipsis, 20, "?fgh"},
        {"path keeps the last part", u"C:/music/songs/file", tfPathEllipsis, 60, "C:/musi?/file"},
        {"path too long for its last part", u"C:/averyverylongname", tfPathEllipsis, 30, "C:/av?"},
    };
    for (const auto& c : cases) {
        // The ellipsis is recognised by its glyph before the source index is used, so the check
        // depends on no particular source unit for it.
        const TTextLayout lay = Lay(c.text, c.flags | tfSingleLine, 0, 0, c.width, 10);
        std::string shown;
        for (const TLaidGlyph& g : lay.Glyphs)
            shown += g.Glyph == BoxFont()->GlyphFor(0x2026) ? '?' : static_cast<char>(c.text[g.Source]);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_LE(lay.Right - lay.Left, c.width) << c.what;
    }
}

TEST(TextLayout, PrefixesUnderlineTheAccelerator) {
    // The first ampersand marks the "F" and takes no room, so the underline runs from 0 to 5. The
    // doubled one is drawn as a single character, which gives "File", "&" and "more": nine glyphs.
    const TTextLayout lay = Lay(u"&File && more", tfSingleLine, 0, 0, 200, 10);
    EXPECT_EQ(lay.Glyphs.size(), 9u);
    ASSERT_EQ(lay.Underlines.size(), 1u);
    EXPECT_EQ(lay.Underlines[0].Left, 0);
    EXPECT_EQ(lay.Underlines[0].Right, 5);
    // Hiding the prefix drops the underline, while turning prefixes off makes the ampersand an
    // ordinary character with a glyph of its own, the fifth.
    EXPECT_EQ(Lay(u"&File", tfSingleLine | tfHidePrefix, 0, 0, 200, 10).Underlines.size(), 0u);
    const TTextLayout plain = Lay(u"&File", tfSingleLine | tfNoPrefix, 0, 0, 200, 10);
    EXPECT_EQ(plain.Glyphs.size(), 5u);
    EXPECT_EQ(plain.Underlines.size(), 0u);
}

TEST(TextLayout, SpacingAndFillWidth) {
    // Four advances of 6.5 make 26: the box includes the spacing after the last character.
    EXPECT_EQ(Lay(u"abcd", 0, 0, 0, 100, 10, 1.5).Right, 26);
    auto font = BoxFont();
    TLayoutRequest req;
    const std::u16string text = u"aa bb cc dd";
    req.Text = text;
    // Without letter spacing "aa bb cc" is 40 wide and fits in 42, so the 2 spare pixels are
    // shared by its two spaces. "dd" ends the paragraph and keeps its natural 10.
    req.Flags = tfWordBreak | tfFillWidth;
    req.Right = 42;
    req.Bottom = 100;
    TTextLayout out;
    LayOutText(*font, req, out);
    ASSERT_EQ(out.Lines.size(), 2u);
    EXPECT_EQ(out.Lines[0].Right, 42) << "a broken line is justified";
    EXPECT_EQ(out.Lines[1].Right, 10) << "a paragraph's last line is not";
}

TEST(TextLayout, GeneralMidiPatchEntriesShowADimmedRightAlignedNumberColumn) {
    // The first code opens the number column and the last one ends it; neither these codes nor
    // U+0002 yields a glyph. "1" with "Piano" therefore gives six glyphs, and the name begins at
    // glyph 1, or at glyph 3 after "128".
    auto entry = [](const std::u16string& number, const std::u16string& name) {
        return u"\uE5A0" + number + u"\u0002\u2001 \u2001\uE5FF" + name;
    };
    const std::u16string one = entry(u"1", u"Piano"), hundred = entry(u"128", u"Gunshot");
    const TTextLayout a = Lay(one, tfSingleLine, 0, 0, 300, 10);
    const TTextLayout b = Lay(hundred, tfSingleLine, 0, 0, 300, 10);
    // The number is right-aligned in a three-digit column, both names start at one place.
    ASSERT_EQ(a.Glyphs.size(), 6u);
    // The column is three digits of 5 px wide, so one digit starts at 15 - 5 = 10 and three digits
    // start at 0.
    EXPECT_EQ(a.Glyphs[0].X, 10);
    EXPECT_EQ(b.Glyphs[0].X, 0);
    EXPECT_EQ(a.Glyphs[1].X, b.Glyphs[3].X);
    EXPECT_DOUBLE_EQ(a.Glyphs[1].X, 15 + (10 + 5 + 10) / 3.0) << "column, then the gutter's em quad, space "
                                                                   "and em quad at a third of their width";
    // Outside a number column the same spaces keep their widths.
    const TTextLayout plain = Lay(u"1\u0002\u2001 \u2001Piano", tfSingleLine, 0, 0, 300, 10);
    EXPECT_EQ(plain.Glyphs[1].X, 5 + 10 + 5 + 10);
    EXPECT_EQ(a.Glyphs[0].Alpha16, 9) << "the number is dimmed";
    EXPECT_EQ(a.Glyphs[1].Alpha16, 16) << "the name is not";
    // The closing code stays in the end state as the latest of its class; the state does not go
    // back to zero.
    EXPECT_EQ(b.End.ClassB, u'\uE5FF');

    // The two classes of code are kept apart and their tones combine: 8 sixteenths of 9 sixteenths
    // is 4.5, which comes out as 4. A code replaces only the earlier one of its own class, so both
    // closing codes are needed to reach the full 16 again.
    TDisplayState state;
    ApplyDisplayCode(state, 0xE408);
    EXPECT_EQ(DisplayAlpha16(state), 8);
    ApplyDisplayCode(state, 0xE5A1);
    EXPECT_EQ(DisplayAlpha16(state), 4);
    EXPECT_EQ(DisplayColumnDigits(0xE5A1), 4);
    ApplyDisplayCode(state, 0xE4FF);
    ApplyDisplayCode(state, 0xE5FF);
    EXPECT_EQ(DisplayAlpha16(state), 16);
}

TEST(TextLayout, CaretLayoutGivesEveryUnitAPosition) {
    const std::u16string text = u"ab cd\n";
    const TTextLayout lay = Lay(text, tfCaretLayout | tfWordBreak, 0, 0, 20, 100);
    // One caret for each unit and one more for the end of the text, so a caret can stand after the
    // last character.
    ASSERT_EQ(lay.Carets.size(), text.size() + 1);
    EXPECT_EQ(lay.Lines.size(), 3u) << "two lines and the empty one after the final break";
    EXPECT_EQ(lay.Carets[2].X, 10);
    EXPECT_EQ(lay.Carets[2].Line, 0u) << "the space stays on its line";
    EXPECT_EQ(lay.Carets[3].X, 0);
    EXPECT_EQ(lay.Carets[3].Line, 1u);
    EXPECT_EQ(lay.Carets[6].Line, 2u);
    // Without the caret flag a final break opens no further line.
    EXPECT_EQ(Lay(u"ab\n", 0, 0, 0, 20, 100).Lines.size(), 1u);
    const std::u16string pair = u"a\U0001F600b";
    const TTextLayout surrogates = Lay(pair, tfCaretLayout, 0, 0, 100, 10);
    // Both halves of a surrogate pair share one position, so a caret index that falls inside the
    // pair does not move the caret.
    EXPECT_EQ(surrogates.Carets[1].X, surrogates.Carets[2].X);
    EXPECT_EQ(surrogates.Carets[3].X, 5) << "the font has no emoji: no room";
}

// The pen of the glyph drawn for unit source, or -1.
double PenOf(const TTextLayout& lay, uint32_t source) {
    // Units without a glyph, such as a tab or a space, are not found and give -1.
    for (const TLaidGlyph& g : lay.Glyphs)
        if (g.Source == source)
            return g.X;
    return -1;
}

TEST(TextLayout, TabsAdvanceToTheNextStop) {
    // Eight spaces (40 px) by default, from the line's start whatever the alignment; a pen on
    // a stop goes on to the next.
    struct {
        const char16_t* text;
        TTextFlags flags;
        double tabWidth;
        uint32_t source; // the glyph to look at
        double pen;
        double right; // the layout box's right edge
    } cases[] = {
        {u"a\tb", 0, 0, 2, 40, 45},
        {u"abcdefgh\tb", 0, 0, 9, 80, 85},
        {u"\t\tx", 0, 0, 2, 80, 85},
        {u"a\tb", 0, 12, 2, 12, 17},
        {u"a\tb", 0, 12.5, 2, 12.5, 17.5},
        {u"a\tb", tfRight, 0, 2, 95, 100},
        {u"a\tb", tfCenter, 0, 2, 67.5, 72.5},
        {u"abc\n\tx", 0, 0, 5, 40, 45},
        {u"abcdef gh\tx", tfWordBreak, 12, 10, 12, 30}, // the tab's stop counts from the broken line's start
    };
    auto font = BoxFont();
    for (const auto& c : cases) {
        const std::u16string text = c.text;
        // Drawing and measuring must agree on tab stops, otherwise a control sized by measuring
        // would not fit its own text.
        for (TTextFlags measure : {TTextFlags{0}, TTextFlags{tfMeasure}}) {
            TLayoutRequest req;
            req.Text = text;
            req.Flags = c.flags | measure;
            // Width 38 holds "abcdef" (30) but not "abcdef gh" (45), which forces the break before
            // "gh".
            req.Right = c.flags & tfWordBreak ? 38 : 100;
            req.Bottom = 100;
            req.TabWidth = c.tabWidth;
            TTextLayout lay;
            LayOutText(*font, req, lay);
            const std::string what = std::string(text.begin(), text.end()) + (measure ? " measured" : " drawn");
            if (measure && (c.flags & (tfHAlignMask | tfWordBreak)))
                continue; // measuring neither aligns nor breaks
            EXPECT_EQ(PenOf(lay, c.source), c.pen) << what;
            EXPECT_EQ(lay.Right, c.right) << what;
        }
    }
}

TEST(TextLayout, LinesKnowTheirUnitsAndEnds) {
    auto font = BoxFont();
    const std::u16string text = u"ab cd ef\ngh";
    TLayoutRequest req;
    req.Text = text;
    req.Flags = tfWordBreak;
    req.Right = 32;
    req.Bottom = 100;
    req.CaretPositions = true;
    TTextLayout lay;
    LayOutText(*font, req, lay);
    ASSERT_EQ(lay.Lines.size(), 3u);
    struct {
        uint32_t first, last;
        double end;
        bool wrapped;
    } expected[] = {{0, 6, 30, true}, {6, 9, 10, false}, {9, 11, 10, false}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lay.Lines[i].First, expected[i].first) << i;
        EXPECT_EQ(lay.Lines[i].Last, expected[i].last) << i;
        EXPECT_EQ(lay.Lines[i].End, expected[i].end) << i << ": the pen after the kept space";
        EXPECT_EQ(lay.Lines[i].Wrapped, expected[i].wrapped) << i;
    }
    EXPECT_EQ(lay.Lines[0].Right, 25) << "the aligned width leaves the trailing space out";
    // Caret positions without tfCaretLayout: the drawing's own layout, one per unit.
    ASSERT_EQ(lay.Carets.size(), text.size() + 1);
    // Unit 6, the "e" after the wrap, has its caret at the start of the new line and not after the
    // kept space.
    EXPECT_EQ(lay.Carets[6].X, 0);
    EXPECT_EQ(lay.Carets[6].Line, 1u);
    EXPECT_EQ(lay.Carets[11].X, 10);
}

TEST(TextLayout, DisplayStateAtAnIndexIsTheLatestCodeOfEachClassBefore) {
    const std::u16string text = u"a\uE405b\uE5A1c\u0002\uE410d\uE5FFe";
    // A code counts only from the index after it: the one at 1 shows at index 2 but not at 1. An
    // index past the end gives the state after the whole text.
    struct {
        size_t index;
        char16_t a, b;
    } cases[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 0xE405, 0}, {4, 0xE405, 0xE5A1}, {7, 0xE410, 0xE5A1}, {9, 0xE410, 0xE5FF}, {99, 0xE410, 0xE5FF},
    };
    for (const auto& c : cases) {
        const TDisplayState s = DisplayStateAt(text, c.index);
        EXPECT_EQ(s.ClassA, c.a) << c.index;
        EXPECT_EQ(s.ClassB, c.b) << c.index;
    }
    // A state given for the text's start holds until a code of its class.
    const TDisplayState dim{0xE408, 0};
    // The given state fills in where the text has no code yet, and the first code of the same
    // class replaces it.
    EXPECT_EQ(DisplayStateAt(u"xy", 2, dim), dim);
    EXPECT_EQ(DisplayStateAt(text, 4, dim).ClassA, 0xE405);
    // Laying out from an index with its state gives the rest of the text its tones.
    auto font = BoxFont();
    TLayoutRequest req;
    req.Text = text;
    req.Right = req.Bottom = 100;
    TTextLayout whole, rest;
    LayOutText(*font, req, whole);
    // Index 7 is "d", the whole text's glyph 3, and the codes that give it its tone lie before the
    // cut. Without the start state, the rest would lose both the dimming and the underlines.
    req.Text = std::u16string_view(text).substr(7);
    req.Start = DisplayStateAt(text, 7);
    LayOutText(*font, req, rest);
    ASSERT_EQ(rest.Glyphs.size(), 2u);
    EXPECT_EQ(rest.Glyphs[0].Alpha16, whole.Glyphs[3].Alpha16);
    EXPECT_EQ(rest.Glyphs[0].Alpha16, 9) << "the number column's dimming";
    EXPECT_EQ(rest.Underlines.size(), 2u);
    EXPECT_EQ(rest.End, whole.End);
}

TEST(TextLayout, TextOperationWritesBoundsBack) {
    auto font = BoxFont(10, TQFHinting::QFH_Default);
    const std::u16string text = u"ab";
    TTextParams record;
    // The record holds a bare pointer, so the string has to outlive the call. The rectangle is
    // both input and output: after the call it holds the text's bounds, and must be set again
    // before another layout in the same space.
    record.Text = text.c_str();
    record.Left = 10, record.Top = 20, record.Right = 110, record.Bottom = 60;
    record.Flags = tfLayoutBounds | tfCenter | tfVCenter;
    font->Text(record);
    // Text 10 by 10 in a rectangle 100 by 40 from (10, 20): 10 + 45 = 55 across and 20 + 15 = 35
    // down.
    EXPECT_EQ(record.Left, 55);
    EXPECT_EQ(record.Right, 65);
    EXPECT_EQ(record.Top, 35);
    EXPECT_EQ(record.Bottom, 45);

    TTextParams ink;
    ink.Text = text.c_str();
    ink.Right = 100, ink.Bottom = 100;
    ink.Flags = tfInkBounds | tfMeasure;
    font->Text(ink);
    // Ink bounds are narrower than the advances: the first box starts half a pixel after its pen,
    // and the last ends half a pixel before the 10 of the layout box.
    EXPECT_EQ(ink.Left, 0.5);
    EXPECT_EQ(ink.Right, 9.5);
    EXPECT_EQ(ink.Top, 1);
    EXPECT_EQ(ink.Bottom, 8) << "boxes from the baseline (8) to the cap height (7)";

    TFontMetricsRecord metrics;
    font->Metrics(metrics);
    EXPECT_EQ(metrics.LineHeight, 10.0f);
    EXPECT_EQ(metrics.Baseline, 8);
    EXPECT_EQ(metrics.CapHeight, 7.0f);
}

TEST(TextLayout, HintingSnapsBaselinesAndZonesButNotAdvances) {
    // The fractional height puts ascent, descent and cap height off whole pixels, so that snapping
    // shows. At height 10 the vertical zones are whole already, and both fonts would agree.
    auto hinted = BoxFont(10.6f, TQFHinting::QFH_Default);
    auto plain = BoxFont(10.6f, TQFHinting::QFH_None);
    EXPECT_EQ(hinted->GlyphAdvance(hinted->GlyphFor('a')), plain->GlyphAdvance(plain->GlyphFor('a')));
    TGlyphOutline h, p;
    hinted->MakeOutline({hinted->GlyphFor('a')}, h);
    plain->MakeOutline({plain->GlyphFor('a')}, p);
    // Outline coordinates start at the baseline and grow downwards, so tops are negative.
    EXPECT_EQ(h.ControlBounds().Top, -7.0f) << "the cap height 7.42 lands on 7";
    EXPECT_FLOAT_EQ(p.ControlBounds().Top, -7.42f);
    EXPECT_EQ(h.ControlBounds().Left, p.ControlBounds().Left) << "nothing moves horizontally";
    EXPECT_EQ(hinted->LayoutMetrics().LineHeight, 10.0) << "ascent 8.48 and descent 2.12 on whole pixels";
}

} // namespace
} // namespace quillon::test
