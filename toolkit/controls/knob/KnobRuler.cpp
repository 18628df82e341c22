/*
 * Turns division counts into evenly spaced tick marks and those marks into whole pause values, a
 * mark's negative size carrying "big tick" from the first step to the second.
 */
#include "toolkit/controls/knob/KnobRuler.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"

namespace quillon::toolkit::controls {

void BuildRulerMarks(int32_t big, int32_t small, int32_t shaping, std::vector<TRulerMark>& marks) {
    marks.clear();
    if (big < 1 && small < 1) return;
    small = std::max(small, 1);
    const int32_t n = small * (big >= 1 ? big : 1);
    marks.reserve(size_t(n) + 1);
    for (int32_t i = 0; i <= n; ++i) {
        TRulerMark mark;
        mark.Position = float(i) / float(n);
        mark.Size = big >= 1 && i % small == 0 ? -1.0f : 1.0f;
        // The floor of 0.1 keeps a scaled size away from zero, so a big tick keeps its sign. With
        // both flags set the two factors multiply.
        if (shaping & rsRising) mark.Size *= 0.9f * mark.Position + 0.1f;
        if (shaping & rsValley) mark.Size *= 0.9f * std::fabs(2 * mark.Position - 1) + 0.1f;
        marks.push_back(mark);
    }
}

std::vector<int32_t> RulerPauseValues(const std::vector<TRulerMark>& marks, TRulerPauses which, int32_t min,
                                      int32_t max, bool endless, double effectiveInverseRange) {
    std::vector<int32_t> pauses;
    if (which == TRulerPauses::None || effectiveInverseRange <= 0) return pauses;
    const double range = 1.0 / effectiveInverseRange;
    for (const TRulerMark& mark : marks) {
        if (which == TRulerPauses::Big && !mark.IsBig()) continue;
        // With min 0, max 100, not endless, and four big divisions, the marks give 0, 25, 50, 75
        // and 100, of which 25, 50 and 75 stay.
        const int32_t value = min + platform::RoundHalfEven(double(mark.Position) * range);
        const bool inside = endless ? value > min : value > min && value < max;
        if (inside && std::find(pauses.begin(), pauses.end(), value) == pauses.end()) pauses.push_back(value);
    }
    return pauses;
}

} // namespace quillon::toolkit::controls
