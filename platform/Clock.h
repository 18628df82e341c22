// The clock through which all time is read.
//
// The real clock reads the monotonic system time (QueryPerformanceCounter on Windows). The
// virtual clock only moves when a test or the reference host advances it; advancing it lets
// the event loop fire everything that became due, in order, on the calling thread
// (TEventLoop::AdvanceTo). One thread only.
#pragma once

#include <cstdint>

namespace quillon::platform {

class TClock {
public:
    virtual ~TClock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual int64_t NowMs() const = 0;
};

class TRealClock final : public TClock {
public:
    int64_t NowMs() const override;
};

class TVirtualClock final : public TClock {
public:
    int64_t NowMs() const override { return FNow; }
    void SetNow(int64_t ms) { FNow = ms > FNow ? ms : FNow; }

private:
    int64_t FNow = 0;
};

} // namespace quillon::platform
