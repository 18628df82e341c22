// The vector knob's geometry: its angles, the value arc, and the radii of its layers.
//
// Angles are radians, counter-clockwise with the y axis up: the point at angle a and radius r
// from the centre (cx, cy) is (cx + r cos a, cy - r sin a). The sweep S = 2 pi - End + Start
// runs clockwise from Start through the top to End; display position p (0..1) points at
// a(p) = Start - p S.
//
// Radii, for a control W x H with the pixel unit u (LineWidthF) and the half-line unit h
// (HalfLineScale):
//   R = min(W, H) / 2, centre (W / 2, R) in the renderer's edge coordinates;
//   m = R - 2u when that exceeds round(0.93333 R), else min(round(0.93333 R), R - 1);
//   gear g = round(m GearSize) (round(R GearSize) without a rail);
//   line o = 0.75 h + 0.5; rail outer V = R - o + 0.5; rail inner r = min(V, o + g + 1.5u - 0.5),
//   less g DentSize / 2 - 1 for smooth and cogged gears;
//   big tick Lb = V - r, small tick Ls = max(V + 0.4 (r - V + 2o) - 2o, r) - r.
// A 70 x 70 knob at 96 PPI: R 35, g 25, o 1.25, V 34.25, r 27.25, Lb 7, Ls 2.7.
//
// Pure values; any thread.
#pragma once

#include <cstdint>

#include "toolkit/controls/knob/VectorWheelStyles.h"

namespace quillon::toolkit::controls {

struct TKnobAngles {
    double Start = 0;
    double End = 0;
    double Sweep() const;
    double At(double position) const { return Start - position * Sweep(); }
    // The position 0..1 of the angle t (any turn); an angle in the gap gives the nearer end.
    double PositionOf(double t) const;
};

// Which stretch of the sweep the value lights, in positions: From..To (From <= To). On an
// endless knob whose angles are equal the stretch is a short one around the value, and may
// reach past 0 or 1 (it wraps).
struct TValueArc {
    double From = 0;
    double To = 0;
    bool Wraps = false;
    bool Contains(double position) const;
};
// centred: from the middle of the sweep; right: from the value to the end; endlessRound: an
// endless knob with equal angles (a short arc of +-0.235 rad around the value).
TValueArc ValueArc(const TKnobAngles& angles, double position, bool centred, bool right, bool endlessRound);

struct TKnobRadii {
    double R = 0, Cx = 0, Cy = 0;
    double U = 1, HalfLine = 1;
    double M = 0, G = 0;
    double O = 0, V = 0, Rin = 0, Lb = 0, Ls = 0;
};
TKnobRadii KnobRadii(int32_t width, int32_t height, double u, double halfLine, TVectorWheelRailStyle rail,
                     TVectorWheelGearStyle gear, double gearSize, double dentSize);

} // namespace quillon::toolkit::controls
