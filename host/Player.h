// Plays a Standard MIDI File through a plugin instance as a host plays an instrument.
//
// Owned by the caller for one run; borrows the instance and the host object. The host
// clock follows the file's tempo map: before each call into the plugin it is set to the
// time of the event that causes the call, so every word the plugin sends is stamped with
// that time. One thread.
//
// What becomes what:
//   - a note becomes a voice: StartVoice with the pitch in cents from note 60, QueryVoice
//     answering velocity / 128 and the release velocity / 128 (so the plugin's rounding
//     gives the file's values back) and the file's channel as the note's colour; the note
//     off releases and frees it. Notes still sounding at the end are released there;
//   - pitch bend becomes host event 4 in cents over +/- BendRangeCents; controller 7 host
//     event 3 (volume) and controller 10 host event 2 (pan); a program change sets
//     parameter 0 to program + 1;
//   - a mapped controller (or channel pressure, mapped as "at") becomes automation of a
//     host parameter on the host's fixed scale: value x 65536 / 127;
//   - everything else (other controllers, poly pressure, meta and sysex events) is
//     passed over and counted.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/AudioRender.h"
#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/Smf.h"

namespace quillon::host {

// The key of channel pressure in TPlayOptions::Maps.
constexpr int MapChannelPressure = 128;

struct TPlayOptions {
    double BendRangeCents = 200;  // the file's pitch-bend range: +/- 2 semitones
    std::map<int, int32_t> Maps;  // controller 0-127 (or MapChannelPressure) -> parameter
};

struct TPlayResult {
    std::vector<TTimedWord> Words; // everything the plugin sent, stamped with host time
    uint64_t PluginCalls = 0;      // calls into the plugin's operation table
    uint64_t Notes = 0;
    uint64_t Skipped = 0;          // events of the file that have no meaning for the plugin
    double EndMs = 0;              // the time of the file's last event or end of track
};

// Parses "CC=PARAM" (or "at=PARAM") of --map; answers an error text or empty.
std::string ParseMap(const std::string& text, TPlayOptions& options);

TPlayResult PlaySmf(const TSmfFile& song, TPluginInstance& plug, THost& host, const TPlayOptions& options);

// The plugin's words as a format 1 file at the song's resolution: a tempo track copied
// from the song, then one track per output port used (opened by its port meta event).
// Words that are no channel message a file can hold are counted in dropped.
TSmfFile OutputFile(const TSmfFile& song, const std::vector<TTimedWord>& words, size_t& dropped);

} // namespace quillon::host
