// The arithmetic of a scroll bar's motion, apart from the control so that it can be checked
// number by number: the elastic display of an overshoot, the two smoothing stages of a
// glide, and the throw velocity taken from the drag's samples.
//
// Every function here is deterministic to the bit on every platform (no library
// transcendentals: the arctangent and the exponential are our own), since displayed
// positions end up as pixels in golden images. Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

// The stop thresholds of glides and throws: whole numbers stop within half a unit.
constexpr double FineStopThreshold = 1.0 / 1048576.0; // 2^-20
constexpr double IntegerStopThreshold = 0.5;
// The value that marks a displayed position or length as not gliding.
constexpr double NotGliding = 2147483647.0;

// arctan(x), portable (range reduction to |x| <= tan(pi/12), then the series).
double PortableArctan(double x);

// The shown place of v on a bar with outer limits lo..hi and move range moveMin..moveMax:
// v limited to lo..hi, and a value beyond the move range pulled towards it as
// moveMin - arctan(4 (moveMin - v) / m) x m / 8, m the margin on that side, so an overshoot
// never shows more than pi/16 of its margin.
double ElasticShown(double v, double lo, double hi, double moveMin, double moveMax);

// Two cascaded one-pole stages gliding towards a target. The time constant tau (in frames)
// is |smoothingTime| x smoothingFactor / (256 x frameInterval), at least one frame; each stage
// moves by 1 - e^(-5 frames / tau) of its distance per frame, so the output starts softly,
// never overshoots, and has covered 99 % of its way after about 1.3 tau.
struct TGlideStages {
    double Stage1 = 0;
    double Stage2 = 0;

    void Reset(double v) { Stage1 = Stage2 = v; }
    static double Coefficient(int32_t smoothingTime, int32_t smoothingFactor, int32_t frameInterval, int32_t frames);
    // One frame (of `frames` intervals) towards target with the coefficient k; answers the output.
    double Step(double target, double k);
    bool Settled(double target, double threshold) const;
};

// The drag's velocity samples: at most one per SampleSpacingMs, the latest and the one before.
struct TVelocitySamples {
    static constexpr int64_t SampleSpacingMs = 24;
    bool HasLatest = false;
    bool HasEarlier = false;
    double LatestPos = 0;
    int64_t LatestTime = 0;
    double EarlierPos = 0;
    int64_t EarlierTime = 0;

    void Clear() { HasLatest = HasEarlier = false; }
    // A drag moved the position to pos at time now.
    void Record(double pos, int64_t now);
    // The throw velocity in units per animation frame when the drag ends at now with the
    // position at pos: t the time since the earlier sample (at least 24 ms), t' = t - 50 and,
    // when positive, t' = t'^2 / 10 + 2 t'; (pos - earlier) / (t' + 50) x frameInterval. A slow
    // end of a movement so throws far less than a flick over the same distance. 0 without a sample.
    double Velocity(double pos, int64_t now, int32_t frameInterval) const;
};

} // namespace quillon::toolkit::controls
