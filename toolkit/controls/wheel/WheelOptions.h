// The option words of the value wheels: TWheelOptions (a 32-bit set, bit 0 first in the order
// below), the effect's triggers (TFXWhen, TFXBlink), the fine-drag divisor and the
// interaction states. Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

using TWheelOptions = uint32_t;

// Members of TWheelOptions, bit 0 first. Those marked "stored" only travel with the control.
constexpr TWheelOptions wwAutoSize = 1u << 0;           // stored
constexpr TWheelOptions wwCentered = 1u << 1;           // the knob's fill arc starts at the middle
constexpr TWheelOptions wwRight = 1u << 2;              // the knob's fill arc runs from the pointer to the end
constexpr TWheelOptions wwEndless = 1u << 3;            // the value wraps from Max to Min and back
constexpr TWheelOptions wwPause = 1u << 4;              // the default value is the only pause value
constexpr TWheelOptions wwRulerPauses = 1u << 5;        // big ruler marks are pause values (knob)
constexpr TWheelOptions wwRulerPauses_Small = 1u << 6;  // all ruler marks are pause values (knob)
constexpr TWheelOptions wwShowDisabled = 1u << 7;       // drawn disabled; no hover effect rises
constexpr TWheelOptions wwNoMouseRelocation = 1u << 8;  // stored
constexpr TWheelOptions wwSmoothing = 1u << 9;          // the display position glides to the value
constexpr TWheelOptions wwTweakSmoothing = 1u << 10;    // mouse drags and stepping glide too
constexpr TWheelOptions wwBorder = 1u << 11;            // stored
constexpr TWheelOptions wwNoPress = 1u << 12;           // the digit wheel shows no pressed look
constexpr TWheelOptions wwIncMode = 1u << 13;           // hot zones at the top and bottom edge step
constexpr TWheelOptions wwSliderIncMode = 1u << 14;     // stored
constexpr TWheelOptions wwNeedRelease = 1u << 15;       // OnRelease at the end of every interaction
constexpr TWheelOptions wwDelayedChange = 1u << 16;     // OnRelease also 60 ms after the last drag move
constexpr TWheelOptions wwNoVisSmoothing = 1u << 17;    // stored
constexpr TWheelOptions wwInvalidateHandle = 1u << 18;  // stored
constexpr TWheelOptions wwKnobBeforeMask = 1u << 19;    // stored
constexpr TWheelOptions wwFixedMoveSpeed = 1u << 20;    // touch and pen drag at the mouse's speed
constexpr TWheelOptions wwFlipOrientation = 1u << 21;   // the other drag axis drives the value
constexpr TWheelOptions wwNoRightClick = 1u << 22;      // no jump to the clicked value (knob)
constexpr TWheelOptions wwBigLine = 1u << 23;           // stored
constexpr TWheelOptions wwShadow = 1u << 24;            // stored

// When the hover and press effect rises.
enum TFXWhen : uint8_t { FX_OnPress, FX_OnOver, FX_OnDemand };
// Whether the effect falls back by itself once it has risen.
enum TFXBlink : uint8_t { FX_NoBlink, FX_BlinkOnPress, FX_BlinkOnOver };

// The ratio between normal and fine dragging, 1..256.
using TSlowMotionDiv = uint16_t;

// What a wheel is doing (TCustomWheel::InteractionState).
constexpr int32_t wsTouchDragging = -1;
constexpr int32_t wsIdle = 0;
constexpr int32_t wsDragging = 1;
constexpr int32_t wsStepping = 2;        // from a hot zone
constexpr int32_t wsButtonStepping = 3;  // from an extra mouse button

// The toolkit's stepping cursors (glyph cursors, GlyphCursors.h).
constexpr int32_t crWheelHorzDecrease = 200;
constexpr int32_t crWheelHorzIncrease = 201;
constexpr int32_t crWheelVertIncrease = 202;
constexpr int32_t crWheelVertDecrease = 203;

} // namespace quillon::toolkit::controls
