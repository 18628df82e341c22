// The animated levels of a vector form, stepped once per frame of the shared animation timer:
//
//   level       goes to                                       rising    falling
//   Activation  1 while the form is active, else 0            300 ms    600 ms
//   Sizing      1 while the form is sized through its own     200 ms    300 ms
//               sizing zones (and "Fancy animations" >= 2),
//               else 0
//   Sweep       0 .. 1 once the form is shown (Restart),      + frame time / 900 ms per frame
//               then at rest at 1
//
// A gliding level shrinks its distance to the goal by FadeFactor(the time in the table) per
// frame, and snaps to 1 from 0.999755859375 (2^-12 below) and to 0 from 0.000244140625
// (2^-12). Without animation (wpNoFocusAnim) the activation level follows at once. Plain
// value; the owner steps it on the user-interface thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::windows {

// What Step found changed.
constexpr uint32_t flActivation = 1;
constexpr uint32_t flOther = 2;

struct TFocusGoals {
    bool Active = false;
    bool Sizing = false;
    bool AnimateActivation = true;
    int32_t FancyAnimations = 2;
};

struct TFocusLevels {
    double Activation = 0;
    double Sizing = 0;
    double Sweep = 1;

    static constexpr double SnapHigh = 0.999755859375;
    static constexpr double SnapLow = 0.000244140625;
    static constexpr double SweepMs = 900;

    bool SweepRunning() const { return Sweep < 1; }
    void RestartSweep() { Sweep = 0; }
    // Whether every level is where its goal keeps it.
    bool AtRest(const TFocusGoals& goals) const;
    // One frame of frameTimeMs; fade(T) is the frame's FadeFactor (Animation.h). Answers the
    // fl* bits of what changed.
    uint32_t Step(const TFocusGoals& goals, double frameTimeMs, double (*fade)(double));
};

} // namespace quillon::toolkit::windows
