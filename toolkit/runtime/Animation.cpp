/*
 * Keeps one process-wide record of the animation timer, frame interval and smoothing, and passes
 * animation tasks on to the timer. The first added task acquires the timer with the interval
 * stored so far, so the interval can be set earlier. Changing the interval or the smoothing
 * recomputes the cached coefficient, which depends on both.
 */
#include "toolkit/runtime/Animation.h"

#include <cstdlib>

#include "platform/window/Backend.h"

namespace quillon::toolkit::gfx {
namespace {

struct TState {
    TSharedAnimTimer* Timer = nullptr;
    int32_t Interval = 16;
    int32_t Smoothing = 128;
    float Coef = 0.0f;
};

float ComputeSmoothCoef(int32_t interval, int32_t s) {
    if (s <= 0) return 1.0f;
    // At 16 ms and s = 128 the glide lasts 137.5 ms, giving 1 - e^-0.536, about 0.41 per frame.
    return static_cast<float>(1.0 - ExpF64(LnOnePercent * interval / (s * 1.07421875)));
}

TState& State() {
    static TState state{nullptr, 16, 128, ComputeSmoothCoef(16, 128)};
    return state;
}

} // namespace

int32_t FramePeriod(int32_t n) {
    const int32_t b = n + 1;
    platform::TBackend& backend = platform::Backend();
    if (const auto timing = backend.CompositorTiming(); timing && timing->RefreshNumerator > 0) {
        const double exact = b * 1000.0 * timing->RefreshDenominator / timing->RefreshNumerator;
        // Below 1 the period would be cut to 0 and the doubling would never end.
        if (exact >= 1.0 && exact < 2147483647.0) {
            // For one frame, 144 Hz gives 6, doubled to 12; 30 Hz gives 33, which is over 20 and
            // falls through to the display mode.
            int64_t p = static_cast<int64_t>(exact); // rounded down: it is positive
            while (p < 8 * b) p *= 2;
            if (p <= 20 * b) return static_cast<int32_t>(p);
        }
    }
    int32_t f = backend.DisplayRefreshHz();
    if (f >= 50) {
        while (f >= 120) f /= 2;
        return -static_cast<int32_t>(1000.0 / f * b);
    }
    return -static_cast<int32_t>(b * 16.666666666666668);
}

bool AddAnimTask(const TAnimTask& task, bool runNow) {
    TState& s = State();
    if (!s.Timer) s.Timer = AcquireSharedAnimTimer(s.Interval);
    const int32_t r = s.Timer->AddTask(&task);
    if (runNow && r != 2 && task.Code) task.Code(task.Object);
    return r != 0;
}

bool RemoveAnimTask(const TAnimTask& task) {
    TState& s = State();
    return s.Timer && s.Timer->RemoveTask(&task);
}

bool RemoveAnimTasksOf(const void* object) {
    TState& s = State();
    return s.Timer && s.Timer->RemoveTasksOf(object);
}

int32_t AnimFrameCount() { return State().Timer ? State().Timer->FrameCount() : 1; }
int32_t AnimFrameTime() { return State().Timer ? State().Timer->FrameTime() : State().Interval; }

int32_t AnimInterval() { return State().Interval; }

void SetAnimInterval(int32_t ms) {
    TState& s = State();
    s.Interval = ms;
    if (s.Timer) s.Timer->SetFrameInterval(ms);
    s.Coef = ComputeSmoothCoef(ms, s.Smoothing);
}

void SetSmoothingFactor(int32_t value) {
    State().Smoothing = value;
    SetAnimInterval(State().Interval);
}

int32_t SmoothingFactor() { return State().Smoothing; }
float SmoothCoef() { return State().Coef; }

double FadeFactor(double durationMs) {
    if (durationMs <= 0) return 0.0;
    // The factors multiply over the frames, so uneven frame times that add up to T still leave 1
    // %.
    return ExpF64(LnOnePercent * AnimFrameTime() / durationMs);
}

TSharedAnimTimer* SharedAnimTimer() { return State().Timer; }

void StopAnimation() {
    TState& s = State();
    if (s.Timer) s.Timer->Release();
    // These must stay the same as the starting values in State().
    s = TState{nullptr, 16, 128, ComputeSmoothCoef(16, 128)};
}

} // namespace quillon::toolkit::gfx
