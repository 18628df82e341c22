// Readable text for MIDI message words, for `quillon-host` printouts and test failures.
//
// A message word is the plugin's 32-bit MIDI message: status and channel in bits 0-7,
// data 1 in bits 8-15, data 2 in bits 16-23, output port in bits 24-31.
//
// TMidiDescriber is owned by whoever prints one stream of words (the host's printer, a
// test). It is stateful because some values span several messages: it remembers, per port
// and channel, the selected registered and non-registered parameter (CC 101/100 and 99/98),
// the last data entry MSB (CC 6) and the last MSB of each controller 0-31. Feed it the words
// in the order they were sent. One thread.
//
// Meanings. Channels are printed 1-16, notes by name with C4 = note 60 (sharps, C-1 = 0):
//   80 3C 40   Note Off ch 1 C4 vel 64
//   90 3C 64   Note On ch 1 C4 vel 100            (velocity 0 adds "(= Note Off)")
//   A0 3C 1E   Poly Pressure ch 1 C4 = 30
//   B0 4A 40   CC 74 ch 1 = 64
//   C0 05      Program ch 1 = 5                   (the program number as sent, 0-127)
//   D2 32      Chan Pressure ch 3 = 50
//   E0 00 40   Pitch Bend ch 1 = 8192             (0-16383, 8192 is the centre)
//
// Compound values are added in parentheses to the line of the message that completes
// them, so a 14-bit value appears exactly once, on the line of its last byte:
//   B0 63 02   CC 99 ch 1 = 2 (NRPN MSB)
//   B0 62 2C   CC 98 ch 1 = 44 (NRPN 300 selected)
//   B0 06 07   CC 6 ch 1 = 7 (NRPN 300 = 7)       the value as far as it is known: for a
//                                                 7-bit parameter this line is the last
//   B0 26 68   CC 38 ch 1 = 104 (NRPN 300 = 1000) data entry LSB: the full 14-bit value
//   B0 01 40   CC 1 ch 1 = 64 (Modulation)
//   B0 21 00   CC 33 ch 1 = 0 (CC 1 = 8192)       LSB 32-63 after its MSB 0-31
// RPN works the same way (101/100, "RPN 0 = 12"); RPN 127/127 is shown as "(RPN null)" and
// deselects. Selecting a parameter forgets the data entry MSB; a CC 38 without a CC 6
// before it shows the LSB alone. Other well-known controllers get their name in
// parentheses. A data byte above 127 (the plugin may place an aftertouch value above 127
// as it is) is shown as it is, followed by "(data above 127)".
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace quillon::host {

class TMidiDescriber {
public:
    // The meaning of one word; updates the remembered state.
    std::string Describe(uint32_t word);
    void Reset() { FStates.clear(); }

private:
    struct TChannelState {
        enum class TParam : uint8_t { None, Registered, NonRegistered };
        TParam Selected = TParam::None;
        int16_t RpnMsb = -1, RpnLsb = -1;
        int16_t NrpnMsb = -1, NrpnLsb = -1;
        int16_t DataMsb = -1;
        int16_t CtrlMsb[32];
        TChannelState();
    };
    std::string DescribeControl(TChannelState& state, int number, int value);

    std::unordered_map<uint32_t, TChannelState> FStates; // key: port * 16 + channel
};

// The name of a well-known controller ("Sustain" for 64), or nullptr.
const char* ControllerName(int number);

// "C4" for 60, "C#4" for 61, "C-1" for 0, "G9" for 127; "?" outside 0-127.
std::string NoteName(int note);

// The bytes the word stands for, in hex: "B0 63 02", or "C0 05" for two-byte messages.
std::string WordBytes(uint32_t word);

// One printed line: time in ms with 3 decimals, port, bytes, meaning, in fixed columns:
//   "   1234.500  port   0  B0 63 02  CC 99 ch 1 = 2 (NRPN MSB)"
// Numbers are written the same in every locale ("." before the fraction).
std::string FormatMidiLine(double timeMs, uint32_t word, const std::string& meaning);

// The text with spaces before (PadLeft) or after it, to at least width characters.
std::string PadLeft(std::string text, size_t width);
std::string PadRight(std::string text, size_t width);

} // namespace quillon::host
