// The per-channel setup of a song: one plugin instance for each MIDI channel the file uses,
// as a DAW project has one instance per part.
//
// PlanChannelParts looks at the song and answers, for each channel it uses (in channel
// order), the state the host gives that channel's instance and the automation that routes
// the channel's controllers to its knobs (TPlayPart of host/Player.h). Pure; any thread.
//
// The state of channel c's instance is a new instance's with
//   - MIDI channel c and the given port;
//   - the pan/volume/pitch option on, so the host's pitch, volume and pan reach the
//     channel (and the load sets up the plugin's bend range), and the colour option off:
//     every note of the instance goes out on its channel;
//   - one knob for each controller the channel uses other than 7 and 10 (those are the
//     host's volume and pan), in ascending order, then one for channel pressure when the
//     channel has any: continuous controllers (channel aftertouch) of range 0-127 on the
//     instance's channel, named after the controller. Nine to a page, 72 in all: a channel
//     with more controllers than that leaves the rest without a knob (the player counts
//     their events as not sent).
// The knobs are stored deactivated: the load sends no value the file does not have, and
// the file's first value of a controller, set by the host without the no-reactivation
// flag, activates its knob.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "host/Smf.h"
#include "model/StateChunk.h"

namespace quillon::host {

struct TChannelPart {
    int Channel = 0; // 0-15
    model::TStateRecord State;
    std::map<int, int32_t> Automation; // controller 0-127 (or MapChannelPressure) -> parameter
};

std::vector<TChannelPart> PlanChannelParts(const TSmfSong& song, uint8_t port);
std::vector<TChannelPart> PlanChannelParts(const TSmfFile& song, uint8_t port);

} // namespace quillon::host
