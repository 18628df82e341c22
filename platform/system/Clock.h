// The clock through which all time is read.
//
// The real clock reads the monotonic system time (the performance counter on Windows) and
// may be read from any thread. The virtual clock only moves when its event loop advances it
// (TEventLoop::AdvanceTo and SpendTime, on the loop's thread); it may be read from any
// thread. Every event loop is built on one clock for its whole life, and whatever times
// that loop's timers, frames and ticks reads the same clock.
#pragma once

#include <atomic>
#include <cstdint>

namespace quillon::platform {

class TVirtualClock;

class TClock {
public:
    virtual ~TClock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual int64_t NowMs() const = 0;
    // The same timeline in microseconds, for the finer measures (frame timing).
    virtual int64_t NowUs() const = 0;
    // The virtual clock answers itself; the real clock nothing.
    virtual TVirtualClock* AsVirtual() { return nullptr; }
};

class TRealClock final : public TClock {
public:
    int64_t NowMs() const override;
    int64_t NowUs() const override;
};

class TVirtualClock final : public TClock {
public:
    int64_t NowMs() const override { return FNow.load(std::memory_order_acquire); }
    int64_t NowUs() const override;
    TVirtualClock* AsVirtual() override { return this; }
    // Moves the time to ms; a time before the current one is ignored.
    void SetNow(int64_t ms);

private:
    std::atomic<int64_t> FNow{0};
};

// The processor time the whole process has used so far (all threads), in microseconds; for
// measuring costs in benchmarks. Any thread.
int64_t ProcessCpuTimeUs();

} // namespace quillon::platform
