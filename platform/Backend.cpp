/*
 * Keeps the installed backend in one atomic pointer.
 */
#include "platform/Backend.h"

#include <atomic>

#include "platform/HeadlessBackend.h"

namespace quillon::platform {
namespace {
std::atomic<TBackend*> Installed{nullptr};
} // namespace

TBackend& Backend() {
    // Acquire pairs with SetBackend's release, so a reading thread sees the object's earlier
    // initialisation.
    TBackend* backend = Installed.load(std::memory_order_acquire);
    return backend ? *backend : Headless();
}

void SetBackend(TBackend* backend) { Installed.store(backend, std::memory_order_release); }

} // namespace quillon::platform
