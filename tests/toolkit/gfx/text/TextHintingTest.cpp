// The light vertical hinting as it shows in the pixels of small UI text: every dash and
// crossbar is one row of strong ink, and round letters keep to the rows of the flat ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FontTestFonts.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t Black = 0xFF000000;
constexpr int32_t Side = 48, Origin = 8;

// One character drawn in black on transparent pixels after a number of spaces (a line starts
// on a whole pixel, and each space's fractional advance moves the character to another
// quarter-pixel phase); its ink box in whole pixels.
struct TDrawn {
    TDIB Dib;
    int32_t Left = Side, Top = Side, Right = 0, Bottom = 0;
    uint32_t Alpha(int32_t x, int32_t y) const { return Dib.PixelAt(x, y) >> 24; }
};

TDrawn Draw(TQuickFont& font, char16_t ch, int spaces) {
    TDrawn d{TDIB::CreateSized(Side, Side)};
    TRectD rect{Origin, Origin, Side, Side};
    const std::u16string text = std::u16string(static_cast<size_t>(spaces), u' ') + ch;
    d.Dib.DrawTextF(font, text, rect, tfSingleLine, Black);
    for (int32_t y = 0; y < Side; ++y)
        for (int32_t x = 0; x < Side; ++x)
            if (d.Alpha(x, y) != 0) {
                d.Left = std::min(d.Left, x), d.Top = std::min(d.Top, y);
                d.Right = std::max(d.Right, x + 1), d.Bottom = std::max(d.Bottom, y + 1);
            }
    return d;
}

std::string Profile(const std::vector<uint32_t>& rows, int32_t first) {
    std::string s;
    for (size_t i = 0; i < rows.size(); ++i)
        s += " row " + std::to_string(first + static_cast<int32_t>(i)) + ": " + std::to_string(rows[i]);
    return s;
}

class TextHinting : public ::testing::Test {
protected:
    TTempFolder System{"text-hinting"};
    TFontSetup Setup{System.Path()};
};

TEST_F(TextHinting, DashesAndCrossbarsAreOneStrongRow) {
    // Where each feature is looked for. Columns: every column of a dash, the ink box's middle
    // column through a bar between strokes, or, for the bar of an "f" or "t", the ink each
    // column has beyond what it has on a row of the stem alone. Rows: a share of the zone
    // (x-height or cap height, from its top), without the letter's own top or bottom row
    // where another stroke runs there.
    enum class TColumns { Every, Middle, BeyondStem };
    struct TCase {
        char16_t Ch;
        TColumns Columns;
        bool Capital;    // the window is within the cap height, else the x-height
        double From, To; // the window's rows as shares of the zone from its top
        bool DropTop, DropBottom;
    };
    const TCase cases[] = {
        {u'-', TColumns::Every, false, -1, 2, false, false},
        {u'\u2013', TColumns::Every, false, -1, 2, false, false},
        {u'e', TColumns::Middle, false, 0, 1, true, true},
        {u'H', TColumns::Middle, true, 0, 1, false, false},
        {u'A', TColumns::Middle, true, 0.5, 1, false, true},
        {u'f', TColumns::BeyondStem, false, 0, 0.75, false, false},
        {u't', TColumns::BeyondStem, false, 0, 0.75, false, true},
    };
    for (const char* preset : {"P_Tiny", "P_Small", "P_Normal"}) {
        TQuickFont font;
        font.SetName(preset);
        for (int spaces = 0; spaces < 4; ++spaces) {
            const TDrawn x = Draw(font, u'x', spaces), cap = Draw(font, u'H', spaces);
            const int32_t baseline = x.Bottom;
            ASSERT_EQ(cap.Bottom, baseline) << preset;
            for (const TCase& c : cases) {
                const TDrawn d = Draw(font, c.Ch, spaces);
                const std::string what = std::string(preset) + " U+" + std::to_string(static_cast<int>(c.Ch)) +
                                         " after " + std::to_string(spaces) + " spaces";
                ASSERT_LT(d.Left, d.Right) << what;
                const int32_t zoneTop = c.Capital ? cap.Top : x.Top;
                const int32_t height = baseline - zoneTop;
                int32_t from = zoneTop + static_cast<int32_t>(std::floor(c.From * height));
                int32_t to = zoneTop + static_cast<int32_t>(std::ceil(c.To * height));
                from = std::max(from, d.Top + (c.DropTop ? 1 : 0));
                to = std::min(to, d.Bottom - (c.DropBottom ? 1 : 0));
                ASSERT_LT(from, to) << what;
                // A row of the stem alone, a third of the x-height above the baseline.
                const int32_t stemRow = baseline - 1 - height / 3;
                std::vector<uint32_t> rows;
                for (int32_t y = from; y < to; ++y) {
                    uint32_t most = 0;
                    for (int32_t col = d.Left; col < d.Right; ++col) {
                        if (c.Columns == TColumns::Middle && col != (d.Left + d.Right) / 2)
                            continue;
                        const uint32_t a = d.Alpha(col, y), stem = d.Alpha(col, stemRow);
                        const uint32_t v = c.Columns != TColumns::BeyondStem ? a : (a > stem ? a - stem : 0);
                        most = std::max(most, v);
                    }
                    rows.push_back(most);
                }
                // The feature: the row of most ink, with the rows next to it that stand out from
                // the window's least inked row by a quarter of that (a bar split over two rows,
                // not the faint edge of a curve passing by).
                const uint32_t least = *std::min_element(rows.begin(), rows.end());
                const size_t peak = static_cast<size_t>(std::max_element(rows.begin(), rows.end()) - rows.begin());
                const uint32_t stand = std::max<uint32_t>(16, (rows[peak] - least) / 4);
                size_t first = peak, last = peak;
                while (first > 0 && rows[first - 1] > least + stand)
                    --first;
                while (last + 1 < rows.size() && rows[last + 1] > least + stand)
                    ++last;
                const int covered = rows[peak] == 0 ? 0 : static_cast<int>(last - first + 1);
                const int32_t featureRow = from + static_cast<int32_t>(peak);
                EXPECT_EQ(covered, 1) << what << Profile(rows, from);
                if (covered != 1)
                    continue;
                // Its strength: the most ink on its row (for a bar on a stem, where it crosses it).
                uint32_t strength = 0;
                for (int32_t col = d.Left; col < d.Right; ++col)
                    if (c.Columns != TColumns::Middle || col == (d.Left + d.Right) / 2)
                        strength = std::max(strength, d.Alpha(col, featureRow));
                EXPECT_GE(strength, 150u) << what << Profile(rows, from);
            }
        }
    }
}

TEST_F(TextHinting, RoundLettersKeepToTheZoneRows) {
    // The round tops and bottoms overshoot the flat ones by less than half a pixel at these
    // sizes: no row of faint ink above the x-height or cap height, or below the baseline.
    for (const char* preset : {"P_Tiny", "P_Small", "P_Normal"}) {
        TQuickFont font;
        font.SetName(preset);
        for (int spaces = 0; spaces < 4; ++spaces) {
            const TDrawn x = Draw(font, u'x', spaces), cap = Draw(font, u'H', spaces);
            for (char16_t ch : std::u16string(u"oecsa")) {
                const TDrawn d = Draw(font, ch, spaces);
                const std::string what = std::string(preset) + " " + static_cast<char>(ch);
                EXPECT_EQ(d.Top, x.Top) << what;
                EXPECT_EQ(d.Bottom, x.Bottom) << what;
            }
            for (char16_t ch : std::u16string(u"OCGSQ")) {
                const TDrawn d = Draw(font, ch, spaces);
                const std::string what = std::string(preset) + " " + static_cast<char>(ch);
                EXPECT_EQ(d.Top, cap.Top) << what;
                if (ch != u'Q') {
                    EXPECT_EQ(d.Bottom, cap.Bottom) << what;
                }
            }
        }
    }
}

} // namespace
} // namespace quillon::test
