// The knob's ruler: the tick marks a vector knob draws around its gear, and the pause values
// its marks can stand for.
//
// BuildRulerMarks makes the marks of `big` big divisions of `small` small ones each: none when
// both are below 1; otherwise with small := max(small, 1) and n = small * max(big, 1) (big
// below 1 counts as one division), n + 1 marks, mark i at position i / n with size 1, or -1
// (a big tick) when big >= 1 and i is a multiple of small. The shaping flags then scale each
// size by 0.9 q + 0.1 (rsRising) or by 0.9 |2 q - 1| + 0.1 (rsValley) of its position q.
//
// RulerPauseValues snaps the chosen marks (every big one, or every one) to the nearest value
// and keeps those strictly between min and max (on an endless knob, above min), in the order
// of the marks, without repeats.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace quillon::toolkit::controls {

// One mark: position 0..1 along the sweep; a size below 0 marks a big tick, its magnitude
// scales the tick's length.
struct TRulerMark {
    float Position = 0;
    float Size = 1;
    bool IsBig() const { return Size < 0; }
};

enum TRulerShaping : int32_t { rsNone = 0, rsRising = 1, rsValley = 2 };

void BuildRulerMarks(int32_t big, int32_t small, int32_t shaping, std::vector<TRulerMark>& marks);

enum class TRulerPauses { None, Big, All };

// effectiveInverseRange is 1 / (max + (endless ? 1 : 0) - min), or 0.
std::vector<int32_t> RulerPauseValues(const std::vector<TRulerMark>& marks, TRulerPauses which, int32_t min,
                                      int32_t max, bool endless, double effectiveInverseRange);

} // namespace quillon::toolkit::controls
