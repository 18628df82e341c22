// The interactive gestures a wheel takes: a two-finger zoom or rotation turns it, a
// two-finger tap resets it. The platform's gesture message is decoded into this record
// (TCustomWheel::DoGesture); the window framework delivers no gestures of its own yet, so
// the record is also how a host or a test hands one over. Plain values; any thread.
#pragma once

#include <cstdint>

#include "platform/window/Rect.h"

namespace quillon::toolkit::controls {

enum TInteractiveGesture : uint8_t { igZoom, igRotate, igTwoFingerTap, igOther };

// Flags of one gesture message.
constexpr uint32_t gfBegin = 0x01;
constexpr uint32_t gfInertia = 0x02;
constexpr uint32_t gfEnd = 0x04;

struct TGestureEventInfo {
    TInteractiveGesture GestureID = igOther;
    uint32_t Flags = 0;
    platform::TPoint Location;  // screen coordinates
    int32_t Distance = 0;       // zoom: the distance between the two fingers, in pixels
    double Angle = 0;           // rotate: the angle turned since the start, in radians
};

} // namespace quillon::toolkit::controls
