// One configurable controller and the constants of the controller model.
//
// Plain values: whoever holds a TMIDICtrl owns it (the engine's controller table, a state
// record, the settings dialog's clipboard). No state of its own beyond the module-wide
// constant tables; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace quillon::model {

constexpr int NumCtrls = 72;      // controllers 0-71 are host parameters 1-72
constexpr int NumParams = 73;     // parameter 0 is the General MIDI patch
constexpr int NumPages = 8;
constexpr int KnobsPerPage = 9;

// Controller types, the values of TMIDICtrl::CtrlType.
enum : int32_t {
    ctContinuous = 0,   // continuous controller, 7- or 14-bit
    ctRegistered = 1,   // registered parameter (101/100 + data entry)
    ctNonRegistered = 2,// non-registered parameter (99/98 + data entry)
    ctChanAftertouch = 3,
    ctNote = 4,         // the knob plays a note; Number is the velocity
};
constexpr int NumCtrlTypes = 5;

constexpr int32_t CtrlDeactivatedBit = INT32_MIN; // the top bit of Number

// The states of a controller: unassigned (Number -1), active (Number >= 0) and deactivated
// (top bit set, Number != -1). Only active controllers send MIDI.
struct TMIDICtrl {
    int32_t Number = -1;
    int32_t CtrlType = ctContinuous;
    int32_t Min = 0;
    int32_t Max = 127;
    int32_t Channel = -1; // -1: the plugin's channel; 0-15: this channel instead
    std::u16string Name;
    std::u16string ShortName;
    bool NeedsRefresh = false;

    bool IsUnassigned() const { return Number == -1; }
    bool IsActive() const { return Number >= 0; }
    bool IsDeactivated() const { return Number < -1; }
    // The number without the deactivation bit (meaningless while unassigned).
    int32_t PlainNumber() const { return Number & 0x7FFFFFFF; }

    bool operator==(const TMIDICtrl&) const = default;
};

// The module-wide type name tables, indexed by CtrlType.
extern const std::array<const char16_t*, NumCtrlTypes> CtrlTypeNames;
extern const std::array<const char16_t*, NumCtrlTypes> CtrlTypeDefaultNames;
extern const std::array<const char16_t*, NumCtrlTypes> CtrlTypeDefaultShortNames;

// A type name that tolerates any stored type (chunks from outside can hold anything).
const char16_t* CtrlTypeName(int32_t ctrlType);

} // namespace quillon::model
