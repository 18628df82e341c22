/*
 * Turns MIDI words into printed lines, splitting each word into status, two data bytes and port.
 * Describe words most messages from that one word alone, but passes control changes to
 * DescribeControl, which combines them with what the same port and channel sent earlier. The
 * result therefore depends on feeding words in sending order. WordBytes and Describe share
 * DataLength, so the bytes shown and the data checked follow one rule. FormatMidiLine only lays
 * out a meaning it is given and touches no state.
 */
#include "host/MidiText.h"
#include "platform/system/NumberFormat.h"

#include <algorithm>

namespace quillon::host {

namespace {


// A status without an entry, such as 0xF0, gives nullptr, and Describe then prints the hex byte
// without a name.
const char* SystemName(int status) {
    switch (status) {
    case 0xF1: return "MTC Quarter Frame";
    case 0xF2: return "Song Position";
    case 0xF3: return "Song Select";
    case 0xF6: return "Tune Request";
    case 0xF8: return "Timing Clock";
    case 0xFA: return "Start";
    case 0xFB: return "Continue";
    case 0xFC: return "Stop";
    case 0xFE: return "Active Sensing";
    case 0xFF: return "System Reset";
    default: return nullptr;
    }
}

// Data bytes a status byte is followed by in a word: channel messages by kind, system
// messages by type, and none for bytes that are not a status.
int DataLength(int status) {
    if (status < 0x80) return 0;
    if (status < 0xF0) {
        const int kind = status & 0xF0;
        // Masking drops the channel first, so 0xC5 counts as kind 0xC0 and has one data byte.
        return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
    }
    if (status == 0xF1 || status == 0xF3) return 1;
    if (status == 0xF2) return 2;
    return 0;
}

std::string Num(int value) { return platform::FormatInt(value); }

// Both halves must already be known: a -1 would yield a wrong number. MSB 1 and LSB 8 give 136.
std::string ParamName(bool registered, int msb, int lsb) {
    return std::string(registered ? "RPN " : "NRPN ") + Num(msb * 128 + lsb);
}

} // namespace

// Callers must test for nullptr before building a string from the result; DescribeControl turns it
// into an empty detail.
const char* ControllerName(int number) {
    switch (number) {
    case 0: return "Bank Select MSB";
    case 1: return "Modulation";
    case 2: return "Breath";
    case 4: return "Foot";
    case 5: return "Portamento Time";
    case 7: return "Volume";
    case 8: return "Balance";
    case 10: return "Pan";
    case 11: return "Expression";
    case 32: return "Bank Select LSB";
    case 64: return "Sustain";
    case 65: return "Portamento";
    case 66: return "Sostenuto";
    case 67: return "Soft Pedal";
    case 96: return "Data Increment";
    case 97: return "Data Decrement";
    case 120: return "All Sound Off";
    case 121: return "Reset All Controllers";
    case 122: return "Local Control";
    case 123: return "All Notes Off";
    case 124: return "Omni Off";
    case 125: return "Omni On";
    case 126: return "Mono On";
    case 127: return "Poly On";
    default: return nullptr;
    }
}

// -1 means no MSB has arrived yet. Zero could not serve, because it is a valid MSB and would make
// a lone LSB look like a complete 14-bit value.
TMidiDescriber::TChannelState::TChannelState() { std::fill(std::begin(CtrlMsb), std::end(CtrlMsb), -1); }

std::string TMidiDescriber::Describe(uint32_t word) {
    const int status = static_cast<int>(word & 0xFF);
    const int data1 = static_cast<int>((word >> 8) & 0xFF);
    const int data2 = static_cast<int>((word >> 16) & 0xFF);
    const int port = static_cast<int>(word >> 24);

    if (status < 0x80) return "not a status byte: " + WordBytes(word).substr(0, 2);
    if (status >= 0xF0) {
        const char* name = SystemName(status);
        std::string text = "System " + WordBytes(word).substr(0, 2);
        if (name) text += std::string(" (") + name + ")";
        return text;
    }

    const int channel = status & 0x0F;
    const int kind = status & 0xF0;
    const std::string ch = " ch " + Num(channel + 1);
    // The second data byte counts only for messages that have one, so stray bits there do not mark
    // a Program or Chan Pressure word as out of range.
    const bool wide = data1 > 127 || (DataLength(status) == 2 && data2 > 127);
    const std::string wideNote = wide ? " (data above 127)" : "";

    switch (kind) {
    case 0x80:
        return "Note Off" + ch + " " + NoteName(data1) + " vel " + Num(data2) + wideNote;
    case 0x90:
        return "Note On" + ch + " " + NoteName(data1) + " vel " + Num(data2) +
               (data2 == 0 ? " (= Note Off)" : "") + wideNote;
    case 0xA0:
        return "Poly Pressure" + ch + " " + NoteName(data1) + " = " + Num(data2) + wideNote;
    case 0xB0: {
        std::string text = "CC " + Num(data1) + ch + " = " + Num(data2);
        // Returning here also keeps the controller number within 0-127 and stored values within 7
        // bits for DescribeControl.
        if (wide) return text + wideNote; // no state change from a message no device accepts
        // The first control change on a port and channel creates its state. Channels stay below
        // 16, so keys cannot collide: port 2 with channel index 3 gives 35.
        std::string detail = DescribeControl(FStates[static_cast<uint32_t>(port * 16 + channel)], data1, data2);
        if (!detail.empty()) text += " (" + detail + ")";
        return text;
    }
    case 0xC0: return "Program" + ch + " = " + Num(data1) + wideNote;
    case 0xD0: return "Chan Pressure" + ch + " = " + Num(data1) + wideNote;
    default: // 0xE0
        // The first data byte is the low half: 1 and 64 give 1 + 64 x 128 = 8193.
        return "Pitch Bend" + ch + " = " + Num(data1 + data2 * 128) + wideNote;
    }
}

// The parenthesised detail of a control change, updating the channel's state.
std::string TMidiDescriber::DescribeControl(TChannelState& state, int number, int value) {
    using TParam = TChannelState::TParam;
    // Gives an empty string until both halves of the selected kind have been received, which the
    // callers take as "no parameter to name".
    auto selected = [&state]() -> std::string {
        if (state.Selected == TParam::Registered && state.RpnMsb >= 0 && state.RpnLsb >= 0)
            return ParamName(true, state.RpnMsb, state.RpnLsb);
        if (state.Selected == TParam::NonRegistered && state.NrpnMsb >= 0 && state.NrpnLsb >= 0)
            return ParamName(false, state.NrpnMsb, state.NrpnLsb);
        return {};
    };
    // half refers to a field of state, so it must be stored before selected() reads the pair.
    // Clearing DataMsb keeps a later CC 38 from joining the previous parameter's MSB. Null
    // deselects but leaves both halves at 127, so a following CC 100 with 0 selects RPN 127 x 128
    // = 16256.
    auto select = [&state, &selected](TParam param, int16_t& half, int value, const char* halfName) {
        half = static_cast<int16_t>(value);
        state.Selected = param;
        state.DataMsb = -1;
        if (state.Selected == TParam::Registered && state.RpnMsb == 127 && state.RpnLsb == 127) {
            state.Selected = TParam::None;
            return std::string("RPN null");
        }
        const std::string name = selected();
        return name.empty() ? std::string(halfName) : name + " selected";
    };

    switch (number) {
    case 99: return select(TParam::NonRegistered, state.NrpnMsb, value, "NRPN MSB");
    case 98: return select(TParam::NonRegistered, state.NrpnLsb, value, "NRPN LSB");
    case 101: return select(TParam::Registered, state.RpnMsb, value, "RPN MSB");
    case 100: return select(TParam::Registered, state.RpnLsb, value, "RPN LSB");
    case 6: {
        state.DataMsb = static_cast<int16_t>(value);
        const std::string name = selected();
        return name.empty() ? "Data Entry MSB" : name + " = " + Num(value);
    }
    case 38: {
        const std::string name = selected();
        // The MSB is kept after use, so several LSBs can follow one CC 6: after 7, the values 104
        // and 105 read as 1000 and 1001.
        if (name.empty() || state.DataMsb < 0) return "Data Entry LSB";
        return name + " = " + Num(state.DataMsb * 128 + value);
    }
    default: break;
    }

    // CC 6 and CC 38 have returned above and never reach this table. An MSB is stored and then
    // falls through to its plain name; an LSB whose MSB is unknown does the same. After CC 0 = 1,
    // CC 32 = 5 reads as "CC 0 = 133".
    if (number < 32) {
        state.CtrlMsb[number] = static_cast<int16_t>(value);
    } else if (number < 64 && state.CtrlMsb[number - 32] >= 0) {
        return "CC " + Num(number - 32) + " = " + Num(state.CtrlMsb[number - 32] * 128 + value);
    }
    const char* name = ControllerName(number);
    return name ? name : "";
}

std::string NoteName(int note) {
    static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    // Checked first because a negative note would give a negative remainder and index outside the
    // table.
    if (note < 0 || note > 127) return "?";
    return names[note % 12] + platform::FormatInt(note / 12 - 1);
}

std::string WordBytes(uint32_t word) {
    const int status = static_cast<int>(word & 0xFF);
    // A word that does not begin with a status byte shows all three lower bytes, since its length
    // cannot be derived. Describe relies on the first two characters always being the status in
    // hex.
    const int count = status < 0x80 ? 2 : DataLength(status);
    std::string text = platform::FormatHex(static_cast<uint32_t>(status), 2);
    for (int i = 0; i < count; ++i) text += " " + platform::FormatHex((word >> (8 * (i + 1))) & 0xFF, 2);
    return text;
}

std::string FormatMidiLine(double timeMs, uint32_t word, const std::string& meaning) {
    // Eight characters hold the longest byte text, three hex pairs with two spaces. A longer time
    // is not cut; it pushes the later columns right.
    return PadLeft(platform::FormatFixed(timeMs, 3), 11) + "  port " + PadLeft(platform::FormatInt(word >> 24), 3) +
           "  " + PadRight(WordBytes(word), 8) + "  " + meaning;
}

std::string PadLeft(std::string text, size_t width) {
    // The comparison guards the unsigned subtraction, which would wrap to a huge count for text
    // longer than width.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string PadRight(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

} // namespace quillon::host
