/*
 * Lends one lazily made TQuickTimer to one handler at a time, and lets only the handler or object
 * that currently holds it stop it.
 */
#include "toolkit/runtime/SharedTimer.h"

namespace quillon::toolkit::gfx {
namespace {
// A plain pointer, freed by FreeSharedTimer: nothing of it runs among the module's static
// destructors.
TQuickTimer* Shared = nullptr;
} // namespace

void StartSharedTimer(int32_t intervalMs, TTimerEvent handler) {
    if (!Shared) {
        Shared = new TQuickTimer();
        Shared->SetNoOverflow(true);
    }
    TQuickTimer* timer = Shared;
    timer->SetInterval(intervalMs);
    timer->OnTimer = handler;
    // Does nothing when already enabled, so a takeover with the same interval keeps the running
    // schedule.
    timer->SetEnabled(true);
}

bool StopSharedTimer(TTimerEvent handler) {
    TQuickTimer* timer = Shared;
    // Stopping leaves OnTimer set, so a repeated stop by the same handler still answers true.
    if (!timer || !(timer->OnTimer == handler)) return false;
    timer->SetEnabled(false);
    return true;
}

bool StopSharedTimerOf(const void* object) {
    TQuickTimer* timer = Shared;
    if (!timer || timer->OnTimer.Object != object) return false;
    timer->SetEnabled(false);
    return true;
}

TQuickTimer* SharedTimer() { return Shared; }

void FreeSharedTimer() {
    delete Shared;
    Shared = nullptr;
}

} // namespace quillon::toolkit::gfx
