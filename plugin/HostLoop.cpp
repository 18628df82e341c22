#include "plugin/HostLoop.h"

#include "platform/system/EventLoop.h"
#include "platform/system/LoopDescriptor.h"
#include "platform/system/MainLoop.h"
#include "platform/window/Backend.h"

namespace quillon::plugin {
namespace {

platform::TLoopDescriptor& Descriptor() {
    // A static object: the library's unload closes it, before the default loop goes.
    static platform::TLoopDescriptor descriptor(platform::MainLoop());
    return descriptor;
}

} // namespace

int32_t HostLoopDescriptor() { return Descriptor().Fd(); }

int64_t RunHostLoop() {
    platform::TLoopDescriptor& descriptor = Descriptor();
    platform::TEventLoop& loop = platform::MainLoop();
    // Drained first: whatever is posted from here on makes it readable again.
    descriptor.Drain();
    if (platform::HasBackend()) platform::Backend().WaitForEvents(loop, 0);
    loop.ProcessMessages();
    // Input the pass's own requests brought in (a present's round trip reads the events that
    // came before its answer) is queued now, so the answer says to run again at once.
    if (platform::HasBackend()) platform::Backend().WaitForEvents(loop, 0);
    return loop.WaitLimitMs(-1);
}

} // namespace quillon::plugin
