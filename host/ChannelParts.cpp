/*
 * Turns a song into one plan entry for each MIDI channel it uses, in two steps. One pass over the
 * events marks the channels seen and the controllers or pressure each carries; a loop over the
 * channels then builds a state and its controller routing from those marks. The marks are local to
 * the call, so plans share nothing.
 */
#include "host/ChannelParts.h"

#include <array>
#include <bitset>

#include "host/MidiText.h"
#include "host/Player.h"
#include "host/SetupFile.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextCodec.h"

namespace quillon::host {
namespace {

std::u16string Text16(const std::string& text) { return platform::Utf8ToUtf16(text); }

// The key is a controller number or MapChannelPressure. A controller without a known name gets its
// number for both names, such as "CC 20".
model::TMIDICtrl Knob(int key) {
    model::TMIDICtrl knob;
    knob.Min = 0;
    knob.Max = 127;
    knob.Channel = -1;
    if (key == MapChannelPressure) {
        knob.CtrlType = model::ctChanAftertouch;
        knob.Number = 0 | model::CtrlDeactivatedBit;
        knob.Name = u"Channel pressure";
        knob.ShortName = u"Pressure";
        return knob;
    }
    knob.CtrlType = model::ctContinuous;
    knob.Number = key | model::CtrlDeactivatedBit;
    const std::string number = "CC " + platform::FormatInt(key);
    const char* name = ControllerName(key);
    knob.Name = Text16(name ? std::string(name) + " (" + number + ")" : number);
    knob.ShortName = Text16(name ? name : number);
    return knob;
}

} // namespace

std::vector<TChannelPart> PlanChannelParts(const TSmfFile& song, uint8_t port) {
    return PlanChannelParts(TSmfSong(song), port);
}

std::vector<TChannelPart> PlanChannelParts(const TSmfSong& song, uint8_t port) {
    std::bitset<16> used;
    // Pressure has the highest index, so the ascending scan below gives it the last knob.
    std::array<std::bitset<MapChannelPressure + 1>, 16> keys; // controllers, then pressure
    TSmfSong::TCursor events = song.Events();
    while (const TSmfEventView* e = events.Next()) {
        if (e->Kind != TSmfEventKind::Channel) continue;
        const int channel = e->Status & 0x0F;
        // Any channel message counts, so a channel with notes alone still gets a part, without
        // knobs.
        used.set(static_cast<size_t>(channel));
        switch (e->Status & 0xF0) {
        case 0xB0:
            // Without the upper bound a bad data byte could mark pressure or make the bitset
            // throw.
            if (e->Data1 != 7 && e->Data1 != 10 && e->Data1 < 128) keys[channel].set(e->Data1);
            break;
        case 0xD0: keys[channel].set(MapChannelPressure); break;
        default: break;
        }
    }

    std::vector<TChannelPart> parts;
    for (int channel = 0; channel < 16; ++channel) {
        if (!used.test(static_cast<size_t>(channel))) continue;
        TChannelPart part;
        part.Channel = channel;
        part.State = NewStateRecord();
        part.State.Settings.MidiChannel = channel;
        part.State.Settings.PortNumber = port;
        part.State.Settings.SendPanVolPitch = true;
        part.State.Settings.MapColorToChannel = false;
        int knob = 0;
        for (int key = 0; key <= MapChannelPressure && knob < model::NumCtrls; ++key) {
            if (!keys[channel].test(static_cast<size_t>(key))) continue;
            part.State.Ctrls[knob] = Knob(key);
            // Knob indexes start at 0 but their parameters at 1: controllers 1 and 11 plus
            // pressure take knobs 0, 1, 2 and parameters 1, 2, 3.
            part.Automation[key] = knob + 1;
            ++knob;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace quillon::host
