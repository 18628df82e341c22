/*
 * Turns the knob's size, angles and value into the numbers its layers draw from. The sweep links
 * angles to positions, and the value arc is given in those positions. The radii are built one from
 * another, so the order of their assignments matters.
 */
#include "toolkit/controls/knob/KnobGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::controls {

using gfx::PiF64;

double TKnobAngles::Sweep() const { return 2 * PiF64 - End + Start; }

double TKnobAngles::PositionOf(double t) const {
    double e = Start - t;
    // Removing whole turns leaves the clockwise distance from Start, from 0 up to 2 pi.
    e -= 2 * PiF64 * std::floor(e / (2 * PiF64));
    const double s = Sweep();
    if (s <= 0) return 0.0;
    // In the gap below the knob, the nearer end of the sweep.
    if (e > s) return e - s <= 2 * PiF64 - e ? 1.0 : 0.0;
    return e / s;
}

bool TValueArc::Contains(double position) const {
    if (!Wraps) return position >= From && position <= To;
    const double span = To - From;
    // With From -0.02 and To 0.05, position 0.99 gives 1.01, which wraps to 0.01 and lies within
    // the span of 0.07.
    double q = position - From;
    q -= std::floor(q);
    return q <= span;
}

TValueArc ValueArc(const TKnobAngles& angles, double position, bool centred, bool right, bool endlessRound) {
    if (endlessRound) {
        const double s = angles.Sweep();
        const double half = s > 0 ? 0.235 / s : 0;
        return {position - half, position + half, true};
    }
    if (centred) return {std::min(0.5, position), std::max(0.5, position), false};
    if (right) return {position, 1.0, false};
    return {0.0, position, false};
}

TKnobRadii KnobRadii(int32_t width, int32_t height, double u, double halfLine, TVectorWheelRailStyle rail,
                     TVectorWheelGearStyle gear, double gearSize, double dentSize) {
    TKnobRadii k;
    k.U = u;
    k.HalfLine = halfLine;
    k.R = std::min(width, height) / 2.0;
    k.Cx = width / 2.0;
    // A control taller than it is wide leaves its spare height below the knob.
    k.Cy = k.R;
    const double near = platform::RoundHalfEven(0.93333 * k.R);
    // With u = 1, R = 100 takes 98 over 93, while R = 5 rounds to 5 and is held at 4.
    k.M = k.R - 2 * u > near ? k.R - 2 * u : std::min(near, k.R - 1);
    k.G = platform::RoundHalfEven((rail == VWR_None ? k.R : k.M) * gearSize);
    k.O = 0.75 * halfLine + 0.5;
    k.V = k.R - k.O + 0.5;
    k.Rin = std::min(k.V, k.O + k.G + 1.5 * u - 0.5);
    if (gear == VWG_Smooth || gear == VWG_Cog) k.Rin -= k.G * dentSize / 2 - 1;
    k.Lb = k.V - k.Rin;
    // The max keeps the small tick's length from going negative on a thin rail.
    k.Ls = std::max(k.V + 0.4 * (k.Rin - k.V + 2 * k.O) - 2 * k.O, k.Rin) - k.Rin;
    return k;
}

} // namespace quillon::toolkit::controls
