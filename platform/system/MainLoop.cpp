/*
 * An installed loop, held by a pointer that does not own it, takes precedence over a default built
 * when first needed.
 */
#include "platform/system/MainLoop.h"

#include "platform/system/Clock.h"
#include "platform/system/EventLoop.h"

namespace quillon::platform {
namespace {

TEventLoop* Installed = nullptr;

TEventLoop& DefaultLoop() {
    // Declared before the loop that uses it, so it is destroyed after it.
    static TRealClock clock;
    static TEventLoop loop(clock);
    return loop;
}

} // namespace

TEventLoop& MainLoop() { return Installed ? *Installed : DefaultLoop(); }

void SetMainLoop(TEventLoop* loop) { Installed = loop; }

} // namespace quillon::platform
