/*
 * Runs registered tasks from a single QT_Video timer and measures the time between frames for
 * them. AddTask starts the timer for the first task, each tick enters Frame, and RemoveIf stops
 * the timer when no live task is left. Tasks may change the list while Frame walks it, so removal
 * only blanks an entry and additions go to the end. The object is counted by Refs and deletes
 * itself at the last Release.
 */
#include "toolkit/runtime/SharedAnimTimer.h"

#include <algorithm>
#include <vector>

#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"
#include "platform/system/Rounding.h"
#include "toolkit/runtime/QuickTimer.h"

namespace quillon::toolkit::gfx {
namespace {

class TAnimTimer final : public TSharedAnimTimer {
public:
    explicit TAnimTimer(int32_t intervalMs) {
        // At least 1, which also keeps the division in Frame away from zero.
        FInterval = std::max(1, intervalMs);
        FTimer.SetMode(QT_Video);
        FTimer.SetNoOverflow(true);
        FTimer.SetInterval(FInterval);
        FTimer.OnTimer = TTimerEvent::Of<&TAnimTimer::Frame>(this);
        FFrameTime = FInterval;
    }

    int32_t FrameCount() override { return FFrameCount; }
    int32_t FrameTime() override { return FFrameTime; }

    void SetFrameInterval(int32_t ms) override {
        FInterval = std::max(1, ms);
        FTimer.SetInterval(FInterval);
    }

    void Release() override;

    int32_t AddTask(const TAnimTask* task) override {
        if (!task || !task->Code) return 0;
        if (HasTask(task)) return 2;
        // The task is stored by value, so the caller's record need not outlive the call.
        FTasks.push_back(*task);
        ++FLive;
        if (!FTimer.Enabled()) {
            // A fine system timer period only while frames run (Windows rounds timers to it).
            FTimer.SetResolution(1);
            // The first frame is measured from here, not from the last frame before an idle spell.
            FLastFrameUs = platform::MainLoop().Clock().NowUs();
            FTimer.SetEnabled(true);
        }
        return 1;
    }

    bool RemoveTask(const TAnimTask* task) override {
        if (!task) return false;
        return RemoveIf([&](const TAnimTask& t) { return t == *task; });
    }

    bool RemoveTasksOf(const void* object) override {
        return RemoveIf([&](const TAnimTask& t) { return t.Object == object; });
    }

    bool HasTask(const TAnimTask* task) override {
        // Holes have no code, so a task with code cannot match one.
        return task && task->Code && std::find(FTasks.begin(), FTasks.end(), *task) != FTasks.end();
    }
    size_t TaskCount() override { return FLive; }
    bool Running() override { return FTimer.Ticking(); }
    int32_t FrameInterval() override { return FInterval; }

    int Refs = 0;

private:
    // Removed tasks leave a hole (no code) while frames run, so the index of the running
    // loop stays right; the holes close when it ends.
    template <class TMatch>
    bool RemoveIf(TMatch match) {
        bool removed = false;
        for (TAnimTask& t : FTasks) {
            if (t.Code && match(t)) {
                t.Code = nullptr;
                --FLive;
                removed = true;
            }
        }
        // Inside a frame the holes stay, and Frame closes them when it ends.
        if (removed && FRunning == 0) CloseHoles();
        if (FLive == 0) {
            FTimer.SetEnabled(false);
            FTimer.SetResolution(-1);
        }
        return removed;
    }

    void CloseHoles() {
        std::erase_if(FTasks, [](const TAnimTask& t) { return !t.Code; });
    }

    void Frame(TQuickBaseTimer&) {
        const int64_t now = platform::MainLoop().Clock().NowUs();
        const int64_t elapsed = std::max<int64_t>(0, now - FLastFrameUs);
        FLastFrameUs = now;
        // With a 16 ms interval, 48000 us elapsed gives a FrameTime of 48 and a FrameCount of 3;
        // 20000 us gives 20 and 1.
        FFrameTime = std::max(1, platform::RoundHalfEven(static_cast<double>(elapsed) / 1000.0));
        FFrameCount = std::max(1, platform::RoundHalfEven(static_cast<double>(elapsed) / (FInterval * 1000.0)));
        // Tasks added during the frame wait for the next one.
        const size_t count = FTasks.size();
        ++FRunning;
        for (size_t i = 0; i < count && i < FTasks.size(); ++i) {
            // A copy, because a task that adds another may make the vector reallocate. An entry
            // blanked earlier in this frame has no code and is skipped.
            const TAnimTask task = FTasks[i];
            if (task.Code) task.Code(task.Object);
        }
        // A depth count, so holes close only when the outermost run ends.
        if (--FRunning == 0) CloseHoles();
    }

    TQuickTimer FTimer;
    std::vector<TAnimTask> FTasks;
    // Entries that still have code; FTasks.size() may be larger during a frame because of the
    // holes.
    size_t FLive = 0;
    int FRunning = 0;
    int32_t FInterval = 16;
    int32_t FFrameCount = 1;
    int32_t FFrameTime = 16;
    int64_t FLastFrameUs = 0;
};

TAnimTimer* Instance = nullptr;

void TAnimTimer::Release() {
    if (--Refs > 0) return;
    // Cleared before the deletion, so the next acquire makes a fresh timer.
    Instance = nullptr;
    delete this;
}

} // namespace

TSharedAnimTimer* AcquireSharedAnimTimer(int32_t frameIntervalMs) {
    // The interval counts only when the timer is made; later callers share the existing one and
    // its interval.
    if (!Instance) Instance = new TAnimTimer(frameIntervalMs);
    ++Instance->Refs;
    return Instance;
}

} // namespace quillon::toolkit::gfx
