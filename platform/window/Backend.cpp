#include "platform/window/Backend.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace quillon::platform {
namespace {
std::atomic<TBackend*> Installed{nullptr};
} // namespace

TBackend& Backend() {
    TBackend* backend = Installed.load(std::memory_order_acquire);
    if (!backend) {
        // Only a program that forgot to install its backend gets here: there is nothing to
        // draw on or take input from, so carrying on would fail later in a way hard to trace.
        std::fputs("quillon: no window backend installed (SetBackend) before the window framework was used\n",
                   stderr);
        std::abort();
    }
    return *backend;
}

bool HasBackend() { return Installed.load(std::memory_order_acquire) != nullptr; }

void SetBackend(TBackend* backend) { Installed.store(backend, std::memory_order_release); }

} // namespace quillon::platform
