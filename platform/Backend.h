// The native side of the window framework: one small abstract class that each backend
// (headless, x11, win32) implements. Nothing above platform/ includes a backend's header;
// the toolkit reaches the current backend through Backend().
//
// So far the class holds the screen facts: the monitors with their PPI and work areas, the
// desktop, the touch digitizer, and the compositor's frame timing. Surfaces, presenting,
// cursor, capture, clipboard and the input sink join it with the window framework, as
// further sections of the same class.
//
// Threads: the screen facts may be read from any thread (the video timer reads the
// compositor timing on its timer thread); a backend makes that safe. The current backend is
// chosen once, before the toolkit starts, on the user-interface thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Rect.h"

namespace quillon::platform {

struct TMonitorFacts {
    TRect Bounds;
    TRect WorkArea;        // the bounds less the task bars and docks
    int32_t PPI = 96;      // the pixels per inch the system scales this monitor by
    int32_t RawPPIX = 0;   // its physical pixels per inch, 0 when it does not report them
    int32_t RawPPIY = 0;
    bool Primary = false;
};

// What the system tells about touch and pen hardware, in the terms of the Windows metrics.
struct TDigitizerFacts {
    int32_t Capabilities = 0;         // bit 0: integrated touch; bits 2, 3: pen
    int32_t MaxTouches = 0;           // the most touch points the system tracks at once
    int32_t TabletPC = 0;             // non-zero on a Tablet PC
    int32_t ConvertibleSlateMode = 1; // 0 while a convertible is in slate mode
    int32_t SystemDocked = 0;         // non-zero while docked
    bool TouchInput = false;          // the functions for touch windows and touch input exist
};

// The compositor's frame timing, where it gives one.
struct TCompositorTiming {
    uint32_t RefreshNumerator = 0; // the refresh rate in Hz as a fraction
    uint32_t RefreshDenominator = 1;
    int64_t RefreshPeriodUs = 0;   // time between two vertical blanks
    int64_t LastVBlankUs = 0;      // when the last vertical blank was, on the clock's NowUs line
};

class TBackend {
public:
    virtual ~TBackend() = default;

    // Screen facts.
    virtual int32_t ScreenPPI() const = 0;               // the PPI of the primary screen
    virtual bool PPIAware() const = 0;                   // false: the system scales the process
    virtual std::vector<TMonitorFacts> Monitors() const = 0; // the primary monitor first
    virtual TRect Desktop() const = 0;                   // all monitors together
    virtual TDigitizerFacts Digitizer() const = 0;
    // Answers nothing when no compositor runs or it gives no timing.
    virtual std::optional<TCompositorTiming> CompositorTiming() const = 0;
    // The refresh frequency of the current display mode in Hz, 0 when unknown.
    virtual int32_t DisplayRefreshHz() const = 0;
};

// The backend in use; the headless one unless another was installed.
TBackend& Backend();
// nullptr goes back to the headless backend. The backend must outlive its use.
void SetBackend(TBackend* backend);

} // namespace quillon::platform
