// The handle types the window framework and its backends share, and the window system's
// touch input record. Kept apart from Messages.h so that a native backend's source can include
// it together with the system's own headers, whose message macros would clash with our
// constants. Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::platform {

// A window of the in-process window manager; 0 is none. Handles come from the event loop's
// message windows and are never reused.
using THandle = intptr_t;
// A window of the native system that is not ours (a host's window we are placed into).
using TNativeHandle = intptr_t;

// One touch input in the window system's layout (48 bytes on 64-bit builds): positions in
// hundredths of a physical screen pixel, contact size in hundredths too.
struct TTouchInput {
    int32_t X = 0;
    int32_t Y = 0;
    intptr_t Source = 0;
    uint32_t ID = 0;
    uint32_t Flags = 0;
    uint32_t Mask = 0;
    uint32_t Time = 0;
    uintptr_t ExtraInfo = 0;
    uint32_t ContactX = 0;
    uint32_t ContactY = 0;
};
static_assert(sizeof(void*) != 8 || sizeof(TTouchInput) == 48, "touch input layout");

} // namespace quillon::platform
