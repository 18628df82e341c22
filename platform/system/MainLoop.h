// The event loop of the user-interface thread, as the toolkit finds it.
//
// By default a loop on the real clock, made on first use and kept for the life of the
// module. A test (or a host that pumps its own loop) installs its loop before the toolkit
// starts and removes it again after the toolkit has stopped; nothing may hold timers on a
// loop that is being replaced. User-interface thread only.
#pragma once

namespace quillon::platform {

class TEventLoop;

TEventLoop& MainLoop();
// nullptr goes back to the default loop.
void SetMainLoop(TEventLoop* loop);

} // namespace quillon::platform
