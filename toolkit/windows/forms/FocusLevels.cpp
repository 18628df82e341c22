/*
 * Moves a form's levels one frame towards their goals and reports which changed, so that the
 * caller can repaint just those and stop once AtRest holds.
 */
#include "toolkit/windows/forms/FocusLevels.h"

namespace quillon::toolkit::windows {

namespace {

// Each frame multiplies the remaining distance, which alone would not end at the goal; the snap
// gives the exact 1 or 0 that AtRest compares with. With a fade of 0.5 a rise runs 0, 0.5, 0.75.
double Glide(double v, bool up, double riseMs, double fallMs, double (*fade)(double)) {
    if (up) {
        if (v >= 1) return 1;
        v = 1 - (1 - v) * fade(riseMs);
        return v >= TFocusLevels::SnapHigh ? 1 : v;
    }
    if (v <= 0) return 0;
    v *= fade(fallMs);
    return v <= TFocusLevels::SnapLow ? 0 : v;
}

double SizingGoal(const TFocusGoals& g) { return g.Sizing && g.FancyAnimations >= 2 ? 1 : 0; }

} // namespace

bool TFocusLevels::AtRest(const TFocusGoals& g) const {
    return Activation == (g.Active ? 1 : 0) && Sizing == SizingGoal(g) && !SweepRunning();
}

uint32_t TFocusLevels::Step(const TFocusGoals& g, double frameTimeMs, double (*fade)(double)) {
    uint32_t changed = 0;
    const double a = g.AnimateActivation ? Glide(Activation, g.Active, 300, 600, fade) : (g.Active ? 1 : 0);
    if (a != Activation) {
        Activation = a;
        changed |= flActivation;
    }
    const double s = Glide(Sizing, SizingGoal(g) > 0, 200, 300, fade);
    if (s != Sizing) {
        Sizing = s;
        changed |= flOther;
    }
    if (SweepRunning()) {
        Sweep += frameTimeMs / SweepMs;
        // Cut to exactly 1, where SweepRunning turns false.
        if (Sweep >= 1) Sweep = 1;
        changed |= flOther;
    }
    return changed;
}

} // namespace quillon::toolkit::windows
