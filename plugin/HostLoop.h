// Linux: the host's loop drives the library's user-interface loop (QPM_LoopDescriptor and
// QPM_RunLoop of HostInterface.h). The descriptor is made on first use, for the main loop of
// that time, and kept until the library unloads. User-interface thread only; on Windows the
// descriptor is -1 and the messages are not answered.
#pragma once

#include <cstdint>

namespace quillon::plugin {

// The descriptor a host polls for reading; -1 where there is none.
int32_t HostLoopDescriptor();
// Runs what is due without waiting: the backend's input, then one pass of the loop (queued
// work, timers, idle time and painting). Answers how long the host may wait at most before
// the next run, -1 for no limit.
int64_t RunHostLoop();

} // namespace quillon::plugin
