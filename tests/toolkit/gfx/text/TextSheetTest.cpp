// Golden sheets of drawn text: every preset on a light and a dark panel, the glyph fonts at
// 16 px, the General MIDI patch list as the editor's drop-down shows it, and the layout
// cases (alignment, ellipses, breaking) on fixed strings. Fonts come from the build's shared
// data folder with an empty system folder, so Linux and Windows draw the same files and the
// same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FontTestFonts.h"
#include "tests/toolkit/GoldenImage.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/bases/GlyphCursors.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Draws whole sheets of text into bitmaps and compares them with stored golden images. Each sheet
// function works out its size from its contents, fills the panels and draws cell by cell, and a
// test hands the result to MatchesGolden. Fonts come by name from Preset, which makes each one on
// first use and keeps it in a static map; the fixture empties that map while its font setup still
// exists. Positions, colours, sample strings and their order all end up in the pixels, so changing
// one of them calls for a new golden image.
constexpr uint32_t LightPanel = 0xFFF3F3F1, LightText = 0xFF1E2022, LightDim = 0xFF6A6E73;
constexpr uint32_t DarkPanel = 0xFF31373B, DarkText = 0xFFECEEEF, DarkDim = 0xFF9AA1A8;
constexpr uint32_t Frame = 0xFFB8BCC0, Accent = 0xFF3A8EE6;

// Each byte becomes one unit, so the input is read as Latin-1 and a multi-byte UTF-8 character
// would come out as several. The step through unsigned char keeps a byte such as 0xE9 at U+00E9;
// where char is signed it would otherwise widen to U+FFE9.
std::u16string U16(const std::string& s) {
    std::u16string out;
    for (char c : s)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
    return out;
}

// One font per preset, for the sheet being drawn (freed with the font setup).
std::map<std::string, std::unique_ptr<TQuickFont>>& Fonts() {
    // The map outlives a single test, so fonts left in it would carry over into the next test,
    // whose font setup is a new one.
    static std::map<std::string, std::unique_ptr<TQuickFont>> fonts;
    return fonts;
}

TQuickFont& Preset(const char* name) {
    // Looking up an unknown name inserts an empty slot, which is then filled through the
    // reference. Later insertions don't move the font, so several presets can be held at once, but
    // clearing the map ends every reference returned here.
    std::unique_ptr<TQuickFont>& font = Fonts()[name];
    if (!font) {
        font = std::make_unique<TQuickFont>();
        font->SetName(name);
    }
    return *font;
}

struct TSample {
    // Serves twice: as the name the font is looked up by and as the label drawn beside the sample.
    const char* Preset;
    std::u16string Text;
};

std::vector<TSample> PresetSamples() {
    const std::u16string words = u"Controller 14-bit NRPN \u2013 Pitch bend, Reset all (0123456789)";
    return {
        {"P_SmallBold", words},
        {"P_Small", words},
        {"P_Tiny", u"Tiny labels: CH 1 \u2013 16, port 0 \u2013 255"},
        {"P_Tiny2", u"Tiny labels: CH 1 \u2013 16, port 0 \u2013 255"},
        {"P_Normal", words},
        {"P_NormalLight", words},
        {"P_NormalBold", words},
        {"P_Large", u"Quillon \u2013 General MIDI Patch, Bank, Channel"},
        {"P_LargeBold", u"Quillon \u2013 General MIDI Patch, Bank, Channel"},
        {"P_TitleBar", u"Controller Settings"},
        {"P_LargeTitleBar", u"Controller Settings"},
        {"P_DigitWheel", u"16383  -127  64  0.5"},
        {"P_Monospaced", u"B0 26 68  CC 38 ch 1 = 104"},
        {"P_KVGlyphs", u"abcdefghijklmnopq\uF09B\uF464\uF468"},
        {"P_WebSymbols", u"abc 123 (no WebSymbols file: the fallback face)"},
    };
}

TDIB PresetSheet() {
    const std::vector<TSample> samples = PresetSamples();
    // A panel is 112 + 400 + 16 = 528 wide, with the 16 split into a margin of 8 on each side; the
    // sheet holds two of them.
    constexpr int32_t NameWidth = 112, SampleWidth = 400, PanelWidth = NameWidth + SampleWidth + 16;
    std::vector<int32_t> heights;
    int32_t total = 8;
    for (const TSample& s : samples) {
        // Rows follow each font's own line height, so a change in one preset's metrics also moves
        // the rows below it and the height of the sheet.
        heights.push_back(Preset(s.Preset).LineHeight() + 6);
        total += heights.back();
    }
    TDIB dib = TDIB::CreateSized(2 * PanelWidth, total + 8);
    // Index 0 is the light panel and 1 the dark one, in step with side below.
    const uint32_t panels[2] = {LightPanel, DarkPanel}, texts[2] = {LightText, DarkText}, dims[2] = {LightDim, DarkDim};
    for (int side = 0; side < 2; ++side) {
        const int32_t x0 = side * PanelWidth;
        dib.FillRect({x0, 0, x0 + PanelWidth, dib.Height()}, panels[side]);
        int32_t y = 8;
        for (size_t i = 0; i < samples.size(); ++i) {
            TRect name{x0 + 8, y, x0 + 8 + NameWidth - 6, y + heights[i]};
            dib.DrawText(Preset("P_Small"), U16(samples[i].Preset), name, tfVCenter | tfSingleLine, dims[side]);
            TRect text{x0 + 8 + NameWidth, y, x0 + PanelWidth - 8, y + heights[i]};
            // A sample wider than its 400 pixels ends in an ellipsis and does not run into the
            // other panel.
            dib.DrawText(Preset(samples[i].Preset), samples[i].Text, text, tfVCenter | tfSingleLine | tfEndEllipsis,
                         texts[side]);
            y += heights[i];
        }
    }
    return dib;
}

// Our two glyph fonts at 16 px: every icon of KVGlyphsEx in both tones with its character,
// then every cursor as the toolkit makes it (outline, shadow), with its id and a mark one
// pixel left of its hot spot.
TDIB GlyphSheet() {
    const std::u16string icons = u"abcdefghijklmnopq\uF09B\uF464\uF468";
    constexpr int32_t Cell = 44, Columns = 10;
    // Rounds up, so a partly filled row still gets its space: the 20 icons take (20 + 9) / 10 = 2
    // rows.
    const int32_t iconRows = static_cast<int32_t>((icons.size() + Columns - 1) / Columns);
    // The cursors have to be made before their list is read, because their number decides the
    // height of the sheet. The test frees them once the sheet has been compared.
    MakeGlyphCursors();
    const std::vector<TGlyphCursor>& cursors = GlyphCursors();
    const int32_t cursorRows = static_cast<int32_t>((cursors.size() + Columns - 1) / Columns);
    // Cursor rows are 8 pixels taller than icon rows, since their label starts at 34 and not at
    // 23. One side is 8 + 10 * 44 = 448 wide.
    const int32_t width = 2 * (8 + Columns * Cell), height = 8 + iconRows * Cell + 8 + cursorRows * (Cell + 8) + 8;
    TDIB dib = TDIB::CreateSized(width, height);
    const uint32_t panels[2] = {LightPanel, DarkPanel}, texts[2] = {LightText, DarkText}, dims[2] = {LightDim, DarkDim};
    for (int side = 0; side < 2; ++side) {
        const int32_t x0 = side * width / 2;
        dib.FillRect({x0, 0, x0 + width / 2, height}, panels[side]);
        for (size_t i = 0; i < icons.size(); ++i) {
            const int32_t x = x0 + 8 + static_cast<int32_t>(i % Columns) * Cell;
            const int32_t y = 8 + static_cast<int32_t>(i / Columns) * Cell;
            // The frame is 18 pixels square around the glyph's 16, so it lies just outside and a
            // glyph that leaves its box is seen crossing it.
            dib.FrameRect({x + 13, y + 3, x + 31, y + 21}, side ? 0xFF454C52 : 0xFFDCDDDA);
            TRect glyph{x + 14, y + 4, x + 30, y + 20};
            dib.DrawText(Preset("P_KVGlyphs"), icons.substr(i, 1), glyph, tfNoPrefix, texts[side]);
            std::string label;
            // A character outside ASCII has no readable form in the label font, so its code is
            // spelt out from the highest four bits down: 0xF09B gives F, 0, 9, B.
            if (icons[i] < 0x80) {
                label = std::string(1, static_cast<char>(icons[i]));
            } else {
                static const char* hex = "0123456789ABCDEF";
                label = "U+";
                for (int shift = 12; shift >= 0; shift -= 4)
                    label += hex[(icons[i] >> shift) & 15];
            }
            TRect name{x, y + 23, x + Cell, y + Cell - 4};
            dib.DrawText(Preset("P_Small"), U16(label), name, tfCenter | tfSingleLine, dims[side]);
        }
        // The cursors over a checker of both tones, as they show on any window.
        const int32_t top = 8 + iconRows * Cell + 8;
        for (size_t i = 0; i < cursors.size(); ++i) {
            const TGlyphCursor& c = cursors[i];
            const int32_t x = x0 + 8 + static_cast<int32_t>(i % Columns) * Cell;
            const int32_t y = top + static_cast<int32_t>(i / Columns) * (Cell + 8);
            // Centres the image in a space one cell wide and 32 high. An image larger than that
            // gets a negative offset and spreads evenly over both edges.
            const int32_t cx = x + (Cell - c.Image.Width()) / 2, cy = y + (32 - c.Image.Height()) / 2;
            // Premultiplying changes the pixels in place, so it is done on a copy: the listed
            // cursor is drawn again on the other panel and must not be multiplied twice.
            TDIB premultiplied = c.Image;
            premultiplied.Premultiply({0, 0, premultiplied.Width(), premultiplied.Height()});
            premultiplied.BlendTo(dib, cx, cy, {0, 0, premultiplied.Width(), premultiplied.Height()}, 256);
            // Drawn after the image, which would otherwise cover the mark.
            dib.PlotPixel(cx + c.HotSpot.X - 1, cy + c.HotSpot.Y, Accent);
            TRect name{x, y + 34, x + Cell, y + Cell + 6};
            dib.DrawText(Preset("P_Small"), U16(std::to_string(c.Id) + " " + std::string(1, static_cast<char>(c.Character))),
                         name, tfCenter | tfSingleLine, dims[side]);
        }
    }
    return dib;
}

// The General MIDI patch list as the editor's patch drop-down shows it: line 0 as it is,
// then each program as its entry (Part of the engine's list: the display codes of a dimmed,
// right-aligned number column and the name), 32 to a column, every 32nd entry starting one.
TDIB PatchSheet() {
    // Binary mode leaves the carriage returns in on every platform, and the loop takes them off
    // itself, so a file with either kind of line ending gives the same entries.
    std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/data/Quillon/Data/GM Instruments.txt", std::ios::binary);
    std::vector<std::u16string> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::u16string name = U16(line);
        const size_t i = entries.size();
        // The line's index is the number shown, so the order of the file matters and an extra line
        // would shift every number after it.
        entries.push_back(i == 0 ? name : u"\uE5A0" + U16(std::to_string(i)) + u"\u0002\u2001 \u2001\uE5FF" + name);
    }
    EXPECT_EQ(entries.size(), 129u);
    TQuickFont& font = Preset("P_Normal");
    const int32_t row = font.LineHeight() + 5, columnWidth = 190;
    TDIB dib = TDIB::CreateSized(8 + 4 * columnWidth, 8 + 33 * row + 8);
    dib.FillRect({0, 0, dib.Width(), dib.Height()}, LightPanel);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Entries count from 1 within the columns: 32 is the last of column 0, 33 goes to column
        // 1, row 1, and 128 to column 3, row 32.
        const int32_t column = i == 0 ? 0 : static_cast<int32_t>((i - 1) / 32);
        const int32_t r = i == 0 ? 0 : 1 + static_cast<int32_t>((i - 1) % 32);
        const int32_t x = 8 + column * columnWidth, y = 8 + r * row;
        // Entries 5, 37, 69 and 101, the fifth in each column. The fill comes before the text so
        // that it lies behind it.
        if (i % 32 == 5)
            dib.FillRect({x - 4, y, x + columnWidth - 8, y + row}, 0xFFD5E6F8); // a hovered entry
        TRect rect{x, y, x + columnWidth - 12, y + row};
        // Without prefixes an ampersand in a name is drawn as it is; the display codes still work.
        dib.DrawText(font, entries[i], rect, tfVCenter | tfSingleLine | tfEndEllipsis | tfNoPrefix, LightText);
    }
    return dib;
}

// The layout cases on fixed strings: each cell frames its rectangle and names its flags.
TDIB LayoutSheet() {
    // Cases fill the sheet three to a row in the order of the table, and the row's height comes
    // from its first case. The three cases of a row therefore need the same height, or a taller
    // one would run into the row below.
    struct TCase {
        const char* Label;
        std::u16string Text;
        uint32_t Flags;
        int32_t Width, Height;
    };
    const std::u16string para =
        u"Each knob sends its controller on its own channel; the value range, names and message type are set per knob.";
    const std::vector<TCase> cases = {
        {"left, top", u"Pitch bend", tfLeft, 150, 30},
        {"centre, top", u"Pitch bend", tfCenter, 150, 30},
        {"right, top", u"Pitch bend", tfRight, 150, 30},
        {"left, vcentre", u"Pitch bend", tfVCenter | tfSingleLine, 150, 30},
        {"centre, vcentre", u"Pitch bend", tfCenter | tfVCenter | tfSingleLine, 150, 30},
        {"right, vcentre", u"Pitch bend", tfRight | tfVCenter | tfSingleLine, 150, 30},
        {"left, on caps", u"Pitch bend", tfVCenterUpper | tfSingleLine, 150, 30},
        {"centre, on caps", u"Pitch bend", tfCenter | tfVCenterUpper | tfSingleLine, 150, 30},
        {"right, on caps", u"Pitch bend", tfRight | tfVCenterUpper | tfSingleLine, 150, 30},
        {"end ellipsis", u"Controller 14-bit NRPN (fine)", tfEndEllipsis | tfSingleLine | tfVCenter, 110, 30},
        {"path ellipsis", u"C:\\Users\\Music\\Quillon\\Setups\\Lead.chunk", tfPathEllipsis | tfSingleLine | tfVCenter,
         140, 30},
        {"start ellipsis", u"Controller 14-bit NRPN (fine)", tfStartEllipsis | tfSingleLine | tfVCenter, 110, 30},
        {"word break", para, tfWordBreak, 150, 96},
        {"character break", para, tfCharBreak, 136, 96},
        {"word break, fill width", para, tfWordBreak | tfFillWidth, 150, 96},
        {"accelerator", u"&Settings... && more", tfVCenter | tfSingleLine, 150, 30},
        {"hidden accelerator", u"&Settings... && more", tfVCenter | tfSingleLine | tfHidePrefix, 150, 30},
        {"clipped", u"Controller 14-bit NRPN (fine)", tfVCenter | tfSingleLine | tfClip, 150, 30},
    };
    constexpr int32_t Columns = 3, CellWidth = 170, Label = 16;
    std::vector<int32_t> rowHeights;
    // A row is its label, its box and a gap of 10: 16 + 30 + 10 = 56 for one-line cases, 122 for
    // the paragraphs.
    for (size_t i = 0; i < cases.size(); i += Columns)
        rowHeights.push_back(Label + cases[i].Height + 10);
    int32_t height = 8;
    for (int32_t h : rowHeights)
        height += h;
    TDIB dib = TDIB::CreateSized(8 + Columns * CellWidth, height + 4);
    dib.FillRect({0, 0, dib.Width(), dib.Height()}, LightPanel);
    TQuickFont& font = Preset("P_Normal");
    int32_t y = 8;
    for (size_t i = 0; i < cases.size(); ++i) {
        const TCase& c = cases[i];
        const int32_t x = 8 + static_cast<int32_t>(i % Columns) * CellWidth;
        TRect label{x, y, x + CellWidth - 10, y + Label};
        dib.DrawText(Preset("P_Small"), U16(c.Label), label, tfSingleLine | tfVCenter, LightDim);
        const TRect box{x, y + Label, x + c.Width, y + Label + c.Height};
        dib.FillRect(box, 0xFFFFFFFF);
        // The frame lies one pixel outside the box, so text that touches the rectangle's edge does
        // not run over it.
        dib.FrameRect(box.Inflated(1, 1), Frame);
        TRect rect = box;
        // Only the text's rectangle is narrowed, to 90 of the box's 150 pixels. Text that escaped
        // the clipping would show on the white that remains, to the right of the marked edge.
        if (c.Flags & tfClip)
            rect.Right = x + 90;
        dib.DrawText(font, c.Text, rect, c.Flags, LightText);
        if (c.Flags & tfClip)
            dib.FillRect({rect.Right, box.Top, rect.Right + 1, box.Bottom}, Accent);
        // The step down waits for the last cell of a row, so that all three share one y.
        if (i % Columns == Columns - 1)
            y += rowHeights[i / Columns];
    }
    return dib;
}

class TextSheet : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the fonts go while the font setup they
    // were made under still exists.
    void TearDown() override { Fonts().clear(); }
    TTempFolder System{"text-sheet"};
    // Declared after the folder whose path it takes: members are built in this order and destroyed
    // in reverse, so the folder is there for as long as the setup.
    TFontSetup Setup{System.Path()};
};

TEST_F(TextSheet, EveryPreset) {
    EXPECT_TRUE(MatchesGolden(PresetSheet(), "text-presets"));
}

TEST_F(TextSheet, GlyphFontsAndCursors) {
    // EXPECT, not ASSERT, so that the cursors are freed even when the image differs.
    EXPECT_TRUE(MatchesGolden(GlyphSheet(), "text-glyphs"));
    FreeGlyphCursors();
}

TEST_F(TextSheet, AlignmentEllipsesAndBreaking) {
    EXPECT_TRUE(MatchesGolden(LayoutSheet(), "text-layout"));
}

TEST_F(TextSheet, GeneralMidiPatchEntries) {
    EXPECT_TRUE(MatchesGolden(PatchSheet(), "text-patches"));
}

} // namespace
} // namespace quillon::test
