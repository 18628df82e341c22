/*
 * Answers caret and hit-test queries from a finished layout without changing it. Text indices are
 * clamped and rebased by From to reach Carets, whose entries name a line in Lines. CaretX relies
 * on LineOf to settle the side, while HitTest picks a line with LineAt and then compares that
 * line's stops.
 */
#include "toolkit/gfx/text/TextGeometry.h"

#include <cmath>

namespace quillon::toolkit::gfx {

namespace {

uint32_t Clamp(uint32_t index, uint32_t from, uint32_t end) {
    return index < from ? from : index > end ? end : index;
}

} // namespace

size_t TTextGeometry::LineOf(uint32_t index, TCaretSide side) const {
    if (Layout.Carets.empty())
        return 0;
    const uint32_t k = Clamp(index, From, End()) - From;
    const uint32_t line = Layout.Carets[k].Line;
    if (side == TCaretSide::Trailing && k > 0 && line > 0 && Layout.Lines[line - 1].Wrapped &&
        Layout.Lines[line - 1].Last == From + k && Layout.Lines[line].First == From + k)
        return line - 1;
    return line;
}

double TTextGeometry::CaretX(uint32_t index, TCaretSide side) const {
    if (Layout.Carets.empty())
        return Layout.Lines.empty() ? 0.0 : Layout.Lines[0].Left;
    const uint32_t k = Clamp(index, From, End()) - From;
    const size_t line = LineOf(index, side);
    // The stored X belongs to the next line's start, so the earlier line's final pen is used
    // instead.
    if (line != Layout.Carets[k].Line)
        return Layout.Lines[line].End;
    return Layout.Carets[k].X;
}

size_t TTextGeometry::LineAt(double y) const {
    size_t line = 0;
    while (line + 1 < Layout.Lines.size() && Layout.Lines[line + 1].Top <= y)
        ++line;
    return line;
}

TTextHit TTextGeometry::HitTest(double x, double y) const {
    TTextHit best{From, TCaretSide::Leading};
    if (Layout.Lines.empty() || Layout.Carets.empty())
        return best;
    const size_t li = LineAt(y);
    const TLaidLine& line = Layout.Lines[li];
    double bestDistance = INFINITY;
    auto offer = [&](uint32_t index, TCaretSide side, double at) {
        const double d = std::fabs(x - at);
        if (d < bestDistance) {
            bestDistance = d;
            best = {index, side};
        }
    };
    const uint32_t end = End();
    for (uint32_t s = line.First < From ? From : line.First; s < line.Last && s <= end; ++s)
        if (Layout.Carets[s - From].Line == li)
            offer(s, TCaretSide::Leading, Layout.Carets[s - From].X);
    // A line ended by a line break needs no extra stop: in "abc\ndef" the break's own caret, index
    // 3, already sits after "c".
    if (line.Wrapped)
        offer(line.Last, TCaretSide::Trailing, line.End);
    else if (li + 1 == Layout.Lines.size())
        offer(end, TCaretSide::Leading, CaretX(end));
    if (bestDistance == INFINITY) // a line of no units: the caret of its place
        best = {line.First, TCaretSide::Leading};
    return best;
}

} // namespace quillon::toolkit::gfx
