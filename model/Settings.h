// The instance's settings: the settings block of the state chunk, in its order.
//
// One record, embedded in the engine (private, behind its accessors) and in TStateRecord,
// so a field is added in one place. The values MidiBase and PageOffset derive from it are
// the engine's, recomputed by its setters. Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::model {

struct TSettings {
    int32_t MidiChannel = 0;   // the plugin's MIDI channel index 0-15
    int32_t SpareSetting = -1; // stored and saved, no effect
    int32_t BankMSB = -1;      // bank select MSB (controller 0), -1 = none
    int32_t BankLSB = -1;      // bank select LSB (controller 32), -1 = none
    int32_t PageIndex = 0;     // the page shown in the editor, 0-7
    int32_t PortNumber = 0;    // output port 0-255
    bool SendPanVolPitch = false;
    bool MapColorToChannel = false;

    bool operator==(const TSettings&) const = default;
};

} // namespace quillon::model
