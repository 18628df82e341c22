/*
 * Keeps the declared screen facts behind one mutex and answers queries with copies made under it,
 * so a reader on another thread gets a whole value. SetScreen builds a single monitor and hands it
 * to SetMonitors, which also takes over the screen PPI.
 */
#include "platform/HeadlessBackend.h"

#include <algorithm>

namespace quillon::platform {

int32_t THeadlessBackend::ScreenPPI() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FScreenPPI;
}

bool THeadlessBackend::PPIAware() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FPPIAware;
}

std::vector<TMonitorFacts> THeadlessBackend::Monitors() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FMonitors;
}

TRect THeadlessBackend::Desktop() const {
    std::lock_guard<std::mutex> lock(FLock);
    // Starting from the first monitor keeps the point 0, 0 out of the union: monitors spanning
    // 100..200 and 200..300 give 100..300. The list has a first entry because SetMonitors refuses
    // an empty one.
    TRect all = FMonitors.front().Bounds;
    for (const TMonitorFacts& m : FMonitors) {
        all.Left = std::min(all.Left, m.Bounds.Left);
        all.Top = std::min(all.Top, m.Bounds.Top);
        all.Right = std::max(all.Right, m.Bounds.Right);
        all.Bottom = std::max(all.Bottom, m.Bounds.Bottom);
    }
    return all;
}

TDigitizerFacts THeadlessBackend::Digitizer() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FDigitizer;
}

std::optional<TCompositorTiming> THeadlessBackend::CompositorTiming() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FTiming;
}

int32_t THeadlessBackend::DisplayRefreshHz() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FRefreshHz;
}

void THeadlessBackend::Reset() {
    {
        // The block releases the mutex before SetScreen, which locks it again through SetMonitors;
        // std::mutex is not recursive.
        std::lock_guard<std::mutex> lock(FLock);
        FPPIAware = true;
        FDigitizer = TDigitizerFacts{};
        FTiming.reset();
        FRefreshHz = 60;
    }
    SetScreen(1920, 1080, 96);
}

void THeadlessBackend::SetScreen(int32_t width, int32_t height, int32_t ppi, int32_t rawPPI) {
    TMonitorFacts m;
    m.Bounds = {0, 0, width, height};
    // A height of 1080 leaves a work area of 1040; below 40 the area becomes empty, not negative.
    m.WorkArea = {0, 0, width, std::max(0, height - 40)};
    m.PPI = ppi;
    m.RawPPIX = rawPPI;
    m.RawPPIY = rawPPI;
    m.Primary = true;
    SetMonitors({m});
}

void THeadlessBackend::SetMonitors(std::vector<TMonitorFacts> monitors) {
    if (monitors.empty()) return;
    std::lock_guard<std::mutex> lock(FLock);
    FMonitors = std::move(monitors);
    // This replaces an earlier SetScreenPPI value, so a differing screen PPI has to be set after
    // the monitors.
    FScreenPPI = FMonitors.front().PPI;
}

void THeadlessBackend::SetScreenPPI(int32_t ppi) {
    std::lock_guard<std::mutex> lock(FLock);
    FScreenPPI = ppi;
}

void THeadlessBackend::SetPPIAware(bool aware) {
    std::lock_guard<std::mutex> lock(FLock);
    FPPIAware = aware;
}

void THeadlessBackend::SetDigitizer(const TDigitizerFacts& facts) {
    std::lock_guard<std::mutex> lock(FLock);
    FDigitizer = facts;
}

void THeadlessBackend::SetCompositorTiming(std::optional<TCompositorTiming> timing) {
    std::lock_guard<std::mutex> lock(FLock);
    FTiming = timing;
}

void THeadlessBackend::SetDisplayRefreshHz(int32_t hz) {
    std::lock_guard<std::mutex> lock(FLock);
    FRefreshHz = hz;
}

THeadlessBackend& Headless() {
    static THeadlessBackend backend;
    return backend;
}

} // namespace quillon::platform
