/*
 * Keeps timers in an unsorted list, with due times in milliseconds on FClock. Nothing runs by
 * itself: NextDue tells the owner where to stop the clock, and FireDue runs what is due there.
 * Order grows with every set, change and periodic run, and both breaks ties and bounds a FireDue
 * pass. There is no lock, so all calls belong on one thread.
 */
#include "platform/system/VirtualTimerQueue.h"

#include <algorithm>
#include <limits>

#include "platform/system/Clock.h"

namespace quillon::platform {
namespace {

constexpr int64_t Never = std::numeric_limits<int64_t>::max();

// Negative delays count as 0, and a sum that would overflow becomes Never, which FireDue skips.
int64_t DueAfter(int64_t now, int64_t ms) {
    const int64_t d = std::max<int64_t>(0, ms);
    return now > Never - d ? Never : now + d;
}

} // namespace

uint32_t TVirtualTimerQueue::CreateTimer(int64_t dueMs, int64_t periodMs, TRoutine routine, void* context) {
    if (!routine) return 0;
    uint32_t id = 0;
    do {
        id = FNextId++;
    } while (id == 0 || std::any_of(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; }));
    FEntries.push_back({id, DueAfter(FClock.NowMs(), dueMs), std::max<int64_t>(0, periodMs), FNextOrder++, routine,
                        context});
    return id;
}

bool TVirtualTimerQueue::ChangeTimer(uint32_t id, int64_t dueMs, int64_t periodMs) {
    auto it = std::find_if(FEntries.begin(), FEntries.end(), [id](const TEntry& e) { return e.Id == id; });
    if (it == FEntries.end()) return false;
    it->Due = DueAfter(FClock.NowMs(), dueMs);
    it->Period = std::max<int64_t>(0, periodMs);
    // Puts the timer behind others due at the same time.
    it->Order = FNextOrder++;
    return true;
}

void TVirtualTimerQueue::DeleteTimer(uint32_t id) {
    std::erase_if(FEntries, [id](const TEntry& e) { return e.Id == id; });
}

int64_t TVirtualTimerQueue::NextDue() const {
    int64_t next = Never;
    for (const TEntry& e : FEntries) next = std::min(next, e.Due);
    return next;
}

size_t TVirtualTimerQueue::FireDue() {
    const int64_t now = FClock.NowMs();
    // Timers rescheduled or set during this pass carry a later order and wait for the next.
    const uint64_t passStart = FNextOrder;
    size_t fired = 0;
    // Searches from the start after each routine, which may have added or erased entries and so
    // invalidated iterators.
    for (;;) {
        auto due = FEntries.end();
        for (auto it = FEntries.begin(); it != FEntries.end(); ++it) {
            if (it->Due > now || it->Due == Never || it->Order >= passStart) continue;
            if (due == FEntries.end() || it->Due < due->Due || (it->Due == due->Due && it->Order < due->Order))
                due = it;
        }
        if (due == FEntries.end()) return fired;
        // Copied first, as the entry may be erased below or moved by the routine.
        const TRoutine routine = due->Routine;
        void* const context = due->Context;
        if (due->Period == 0) {
            FEntries.erase(due);
        } else {
            // With due 100, period 10 and now 125, 110 has already passed, so the next is 135 and
            // the missed runs are dropped.
            due->Due = DueAfter(due->Due, due->Period);
            if (due->Due <= now) due->Due = DueAfter(now, due->Period);
            due->Order = FNextOrder++;
        }
        routine(context);
        ++fired;
    }
}

} // namespace quillon::platform
