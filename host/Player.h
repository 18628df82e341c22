// Plays a Standard MIDI File through plugin instances, as a DAW project plays its parts.
//
// Owned by the caller for one run; borrows the instances and the host object they share.
// One thread. A play has parts: each part is one instance and the file's channels it
// plays. A per-channel play (host/ChannelParts.h) has one part for each channel the file
// uses; a play of the user's own setup has one part that plays every channel. Before the
// song starts, each part's chunk (when it has one) is loaded, at time 0.
//
// What becomes what, for an event on channel c, in the part that plays c:
//   - a note becomes a voice: StartVoice with the pitch in cents from note 60, QueryVoice
//     answering velocity / 128, the release velocity / 128 (so the plugin's rounding gives
//     the file's values back) and c as the note's colour; its note off releases and frees
//     it (a note on with velocity 0 releases with velocity 64). Notes still sounding at
//     the end are released at the song's last tick;
//   - pitch bend becomes host event 4 in cents over c's bend range: the range the file
//     sets itself (registered parameter 0: data entry CC 6 in semitones, CC 38 in cents)
//     or, until it does, TPlayOptions::BendRangeCents. Those data entries are not sent:
//     the plugin sends its bends over its own range of 12 semitones, which its load sets
//     up, and a range of the file's arriving after it would detune every bend;
//   - controller 7 becomes host event 3 (volume), controller 10 host event 2 (pan);
//   - a program change sets parameter 0 to program + 1;
//   - every other controller, and channel pressure, becomes automation of the parameter
//     the part names for it (TPlayPart::Automation), on the host's fixed scale:
//     value x 65536 / 127, which a knob of range 0-127 turns back into the value;
//   - a controller or channel pressure the part has no parameter for, poly pressure, sysex,
//     meta events other than tempo and time signature, and note offs with no sounding note
//     cannot go through any instance: they are counted by kind (TUnsent).
//
// Time: before each call into a plugin the host clock is set to the time of the event
// that causes it, and every word sent during that call is stamped with the event's tick
// too, so a file written from the words has the input's ticks without a detour through
// milliseconds. Words of the loads are stamped tick 0; the releases at the end, the
// song's last tick.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "host/AudioRender.h"
#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/Smf.h"

namespace quillon::host {

// The key of channel pressure among controllers 0-127 (TPlayPart::Automation, --map).
constexpr int MapChannelPressure = 128;

struct TPlayOptions {
    double BendRangeCents = 200; // the file's pitch-bend range until it sets one: +/- 2 semitones
};

struct TPlayPart {
    TPluginInstance* Instance = nullptr;
    std::vector<uint8_t> Chunk;        // loaded before the song starts, when not empty
    uint16_t Channels = 0xFFFF;        // bit c set: the file's channel c plays through this part
    std::map<int, int32_t> Automation; // controller 0-127 (or MapChannelPressure) -> parameter
};

// What of the file no instance could send, by kind.
struct TUnsent {
    std::array<uint64_t, 128> Controllers{}; // controllers no parameter takes, by number
    uint64_t ChannelPressure = 0;            // channel pressure no parameter takes
    uint64_t PolyPressure = 0;
    uint64_t SysEx = 0;
    uint64_t Meta = 0;          // meta events other than tempo and time signature
    uint64_t LoneNoteOffs = 0;  // note offs with no sounding note to end
    uint64_t BendRange = 0;     // data entries of the file's bend range, applied to its bends
    uint64_t NoInstance = 0;    // channel events of channels that no part plays

    bool Empty() const;
};

// The counts as a list for the closing line: "2 poly pressure, 1 sysex, 40 CC 64", in a
// fixed order, empty when nothing was left out.
std::string DescribeUnsent(const TUnsent& unsent);

struct TPlayResult {
    std::vector<TTimedWord> Words; // PlaySmf: everything the plugins sent, stamped with time and tick
    uint64_t WordsSent = 0;        // the number of words the plugins sent
    uint64_t PluginCalls = 0;      // calls into the instances' operation tables
    uint64_t Notes = 0;
    TUnsent Unsent;
    double EndMs = 0;              // the time of the file's last event or end of track
    uint32_t EndTick = 0;
};

// Parses "CC=PARAM" (or "at=PARAM") of --map into automation; answers an error text or
// empty.
std::string ParseMap(const std::string& text, std::map<int, int32_t>& automation);

// Where the words of a play go, each as it is sent (in the order sent, so in tick order).
using TWordSink = std::function<void(const TTimedWord&)>;

// Plays the song through the parts, handing every word to sink as it is sent; the result
// holds no words (WordsSent counts them). The play holds nothing that grows with the song
// but the notes sounding at a time. The events of a channel that no part plays are counted
// as not sent.
TPlayResult PlaySong(const TSmfSong& song, std::span<TPlayPart> parts, THost& host, const TPlayOptions& options,
                     const TWordSink& sink);
// The same, with every word kept in the result's Words.
TPlayResult PlaySmf(const TSmfFile& song, std::span<TPlayPart> parts, THost& host, const TPlayOptions& options);

// The plugins' words as a format 1 file at the song's resolution: a tempo track with the
// song's tempo and time-signature events, then one track per output port used (opened by
// its port meta event), all as long as the song. A word goes at its tick, or, when it has
// none, at the tick nearest its time. Words that are no channel message a file can hold
// are counted in dropped.
TSmfFile OutputFile(const TSmfFile& song, const std::vector<TTimedWord>& words, size_t& dropped);

// OutputFile made while the play goes, in the bytes WriteSmf writes of it: the tempo track
// comes from the song at the start, each word is added as it is sent, and the file comes
// out at the end. Words must come in tick order, as a play sends them. Memory grows by the
// bytes each word takes in the file, three or four. One thread.
class TOutputFileWriter {
public:
    explicit TOutputFileWriter(const TSmfSong& song);
    void Add(const TTimedWord& word);
    size_t Dropped() const { return FDropped; }
    size_t TrackCount() const { return 1 + FPorts.size(); }
    // Ends every track. Answers what WriteSmf would refuse of the file, or empty; then
    // hands its bytes in order to write, which answers false to stop.
    std::string Finish();
    void WriteTo(const std::function<bool(const void* data, size_t size)>& write) const;

private:
    TTempoMap FTempo;
    uint16_t FDivision;
    uint32_t FEndTick;
    TSmfTrackWriter FTempoTrack;
    std::map<int, TSmfTrackWriter> FPorts;
    size_t FDropped = 0;
};

} // namespace quillon::host
