// The backend without a display, for tests and for the reference host: an in-memory screen
// whose facts a test declares.
//
// Until changed it is one monitor of 1920 x 1080 pixels at 96 PPI with a 40-pixel task bar
// at the bottom, no physical PPI reported, PPI-aware, 60 Hz without compositor timing, and no
// touch or pen hardware. The setters belong to the user-interface thread; the facts may be
// read from any thread.
#pragma once

#include <mutex>

#include "platform/Backend.h"

namespace quillon::platform {

class THeadlessBackend final : public TBackend {
public:
    THeadlessBackend() { Reset(); }

    int32_t ScreenPPI() const override;
    bool PPIAware() const override;
    std::vector<TMonitorFacts> Monitors() const override;
    TRect Desktop() const override;
    TDigitizerFacts Digitizer() const override;
    std::optional<TCompositorTiming> CompositorTiming() const override;
    int32_t DisplayRefreshHz() const override;

    // Back to the screen described above.
    void Reset();
    // One monitor at this size and PPI (and physical PPI, 0 for none), as the primary screen.
    void SetScreen(int32_t width, int32_t height, int32_t ppi, int32_t rawPPI = 0);
    // The monitors, primary first; the desktop becomes their union and the screen PPI the
    // first one's. An empty list leaves the monitors as they were.
    void SetMonitors(std::vector<TMonitorFacts> monitors);
    void SetScreenPPI(int32_t ppi);
    void SetPPIAware(bool aware);
    void SetDigitizer(const TDigitizerFacts& facts);
    void SetCompositorTiming(std::optional<TCompositorTiming> timing);
    void SetDisplayRefreshHz(int32_t hz);

private:
    mutable std::mutex FLock;
    int32_t FScreenPPI = 96;
    bool FPPIAware = true;
    std::vector<TMonitorFacts> FMonitors;
    TDigitizerFacts FDigitizer;
    std::optional<TCompositorTiming> FTiming;
    int32_t FRefreshHz = 60;
};

// The process's headless backend, the one Backend() answers by default.
THeadlessBackend& Headless();

} // namespace quillon::platform
