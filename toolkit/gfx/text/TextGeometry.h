// TTextGeometry: where a text drawn by TDIB::DrawTextF puts its lines, carets and
// characters, for the controls that edit or hit-test text (the text edit, labels, menus).
//
// TQuickFont::LayOut fills it with the same rectangle, flags and options that the drawing
// gets; every number is then in drawing coordinates, where the pixels land: the font's
// YOffset included (unlike the tfLayoutBounds box, which leaves YOffset out), the same line
// starts and baselines, the same pens. A caret at index i is the pen where the item of unit
// i starts, so it lies on the left edge of that character's advance and on the right edge of
// the one before it.
//
// Indices are UTF-16 units of the whole text, also when the layout began at Options.From.
// A caret index has a side: an index at the end of a line that was broken to fit the width
// is also the first of the next line; Trailing puts the caret at the end of the first,
// Leading (the default) at the start of the second. Everywhere else the side changes nothing.
//
// Rules: plain data with queries, any thread; filled on the UI thread by TQuickFont::LayOut,
// which reuses its storage (laying out again allocates nothing once the longest text has
// been seen).
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/gfx/text/TextLayout.h"

namespace quillon::toolkit::gfx {

enum class TCaretSide : uint8_t { Leading, Trailing };

struct TTextHit {
    uint32_t Index = 0; // the caret index nearest the point
    TCaretSide Side = TCaretSide::Leading;
    bool operator==(const TTextHit&) const = default;
};

class TTextGeometry {
public:
    // The layout in drawing coordinates. Its Lines carry text indices; Carets[k] is the caret
    // of unit From + k, and Glyphs' Source counts from From.
    TTextLayout Layout;
    uint32_t From = 0;
    double LineHeight = 0;  // one line's height, as the selection and the caret fill it
    double LineAdvance = 0; // baseline to baseline (LineHeight times YSpacing)

    size_t LineCount() const { return Layout.Lines.size(); }
    // Top, Baseline, Left, Right (the aligned width), End (the pen after the line's last
    // unit), First and Last (its units) of line i, which must exist.
    const TLaidLine& Line(size_t i) const { return Layout.Lines[i]; }
    double LineBottom(size_t i) const { return Layout.Lines[i].Top + LineHeight; }
    // The units laid out: [From, End()).
    uint32_t End() const { return From + static_cast<uint32_t>(Layout.Carets.empty() ? 0 : Layout.Carets.size() - 1); }

    // The line of a caret index (clamped to [From, End()]).
    size_t LineOf(uint32_t index, TCaretSide side = TCaretSide::Leading) const;
    // The caret's x.
    double CaretX(uint32_t index, TCaretSide side = TCaretSide::Leading) const;
    // The line a y falls in: the line whose top is at or above it and the next's below, the
    // first above the text and the last below it.
    size_t LineAt(double y) const;
    // The caret stop nearest x on the line at y: every unit's caret on the line and the
    // line's end (Trailing on a wrapped line). Of stops at the same x the first unit wins.
    TTextHit HitTest(double x, double y) const;
};

} // namespace quillon::toolkit::gfx
