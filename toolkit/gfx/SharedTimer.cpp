/*
 * Lends one timer, made at the first start, to one handler at a time. A new start takes it over,
 * and a stop works only for the handler or object that holds it, so a former user cannot stop its
 * successor.
 */
#include "toolkit/gfx/SharedTimer.h"

#include <memory>

namespace quillon::toolkit::gfx {
namespace {
std::unique_ptr<TQuickTimer>& Timer() {
    static std::unique_ptr<TQuickTimer> timer;
    return timer;
}
} // namespace

void StartSharedTimer(int32_t intervalMs, TTimerEvent handler) {
    std::unique_ptr<TQuickTimer>& timer = Timer();
    if (!timer) {
        timer = std::make_unique<TQuickTimer>();
        timer->SetNoOverflow(true);
    }
    timer->SetInterval(intervalMs);
    timer->OnTimer = handler;
    timer->SetEnabled(true);
}

bool StopSharedTimer(TTimerEvent handler) {
    TQuickTimer* timer = Timer().get();
    if (!timer || !(timer->OnTimer == handler)) return false;
    // OnTimer stays set, so stopping twice returns true both times.
    timer->SetEnabled(false);
    return true;
}

bool StopSharedTimerOf(const void* object) {
    TQuickTimer* timer = Timer().get();
    if (!timer || timer->OnTimer.Object != object) return false;
    timer->SetEnabled(false);
    return true;
}

TQuickTimer* SharedTimer() { return Timer().get(); }

void FreeSharedTimer() { Timer().reset(); }

} // namespace quillon::toolkit::gfx
