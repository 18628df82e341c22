// The numbers the engine speaks in: ProcessParameter's flag bits, the host messages it
// sends, the host's voice queries and events, and GetItemName's sections.
//
// They are the values of the binary interface (plugin/HostInterface.h). The engine keeps
// its own names for them so that it never includes the plugin layer; the plugin frame
// checks at compile time that every value here equals the interface's.
#pragma once

#include <cstdint>

namespace quillon::engine {

// ProcessParameter flag bits.
enum : int32_t {
    ppSet = 0x1,         // store Value and send its MIDI
    ppGet = 0x2,         // answer the stored value (only when ppSet is absent)
    ppShow = 0x4,        // send a "set to" hint to the host's hint bar
    ppUpdate = 0x10,     // update the editor's control for this parameter
    ppFixedScale = 0x20, // Value is on the host's fixed scale 0-65536
    ppSelector = 0x400,  // carried by the patch selector's changes; not tested
    ppNoReactivate = 0x1000,
};

// Host messages the engine sends (HostRequest), and the values of message 3.
enum : int32_t {
    hmParamsChanged = 3,
    hmRangeChanged = 8,
};
enum : int32_t {
    hmParamsChangedAll = 0,   // after a state load and after the settings dialog
    hmParamsChangedNames = 2, // the channel moved onto or off the drum channel
};

// What QueryVoice asks for.
enum : int32_t { vqColor = 2, vqVelocity = 3, vqReleaseVelocity = 4 };

// HandleEvent's event ids.
enum : int32_t { evPan = 2, evVolume = 3, evPitchCents = 4 };

// GetItemName's sections, and the bytes its buffer holds with the terminating zero.
enum : int32_t { inParamName = 0, inValueText = 1, inNoteName = 2 };
constexpr int32_t ItemNameCapacity = 256;

} // namespace quillon::engine
