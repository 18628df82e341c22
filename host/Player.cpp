/*
 * Turns the events of a song into calls on plugin instances, and the words sent back during those
 * calls into a multi-track file. PlaySong sets up a route for each channel, loads the parts'
 * chunks, walks the events once and releases what still sounds. Words arrive inside the plugin
 * calls through host.OnEvent, so the current tick and the host clock have to be set before a call,
 * not after it. OutputFile builds the file from a finished list of words; TOutputFileWriter takes
 * them one by one and needs its calls in the order Add, Finish, WriteTo.
 */
#include "host/Player.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "platform/system/NumberFormat.h"

namespace quillon::host {
namespace {

// What a later release needs without looking up the route again. Answer is kept so that the
// release can add its velocity while the note's own velocity and channel stay as they were at the
// start.
struct TLiveVoice {
    int64_t Tag;
    void* Handle;
    TVoiceAnswer Answer;
    TPluginInstance* Instance;
};

// What the player follows of one channel of the file: its parameter selection (for the
// bend range it sets through registered parameter 0) and that range.
struct TChannelState {
    // Only the kind of the last selection matters. The numbers of a non-registered parameter are
    // not kept, but selecting one stops data entries from changing the bend range.
    enum class TSelected : uint8_t { None, Registered, NonRegistered };
    TSelected Selected = TSelected::None;
    int RpnMsb = -1;
    int RpnLsb = -1;
    int BendSemitones = 0;
    int BendCents = 0;
    double BendRangeCents = 200;

    // Both halves start at -1, so a file that sends only one of CC 101 and CC 100 has not selected
    // the bend range yet.
    bool BendRangeSelected() const { return Selected == TSelected::Registered && RpnMsb == 0 && RpnLsb == 0; }
};

// A part as the player uses it: the instance and a parameter (or -1) for every controller
// and for channel pressure.
struct TRoute {
    TPluginInstance* Instance = nullptr;
    // Indexed by controller number, with channel pressure in the last slot, 128. It has no initial
    // value here; PlaySong fills it with -1 before use, because 0 is a valid parameter.
    std::array<int32_t, MapChannelPressure + 1> Parameter;
};

// Multiplies before dividing to keep precision: 127 gives 65536, and 64 gives 4194304 / 127 =
// 33026, rounded down. The largest product, 127 x 65536, fits in 32 bits.
int32_t FixedScale(int value) { return value * 65536 / 127; }

} // namespace

// A count added to TUnsent has to be added here and in DescribeUnsent too, or events of that kind
// are left out without a word.
bool TUnsent::Empty() const {
    return std::all_of(Controllers.begin(), Controllers.end(), [](uint64_t n) { return n == 0; }) &&
           ChannelPressure == 0 && PolyPressure == 0 && SysEx == 0 && Meta == 0 && LoneNoteOffs == 0 &&
           BendRange == 0 && NoInstance == 0;
}

std::string DescribeUnsent(const TUnsent& unsent) {
    std::string text;
    // Skips zero counts and writes the separator only once there is text, so the list neither
    // starts nor ends with a comma.
    const auto add = [&text](uint64_t count, const std::string& one, const std::string& many) {
        if (count == 0) return;
        if (!text.empty()) text += ", ";
        text += platform::FormatInt(static_cast<int64_t>(count)) + " " + (count == 1 ? one : many);
    };
    add(unsent.PolyPressure, "poly pressure", "poly pressure");
    add(unsent.SysEx, "sysex", "sysex");
    add(unsent.Meta, "meta event", "meta events");
    add(unsent.LoneNoteOffs, "note off without a note", "note offs without a note");
    add(unsent.BendRange, "bend-range data entry (applied to the bends)",
        "bend-range data entries (applied to the bends)");
    for (int cc = 0; cc < 128; ++cc) {
        const std::string name = "CC " + platform::FormatInt(cc);
        add(unsent.Controllers[static_cast<size_t>(cc)], name, name);
    }
    add(unsent.ChannelPressure, "channel pressure", "channel pressure");
    add(unsent.NoInstance, "event of channels without an instance", "events of channels without an instance");
    return text;
}

// Changes automation only after every check has passed, so a refused text leaves the map as it
// was. The parameter is checked before the controller; a text wrong in both reports the parameter.
// Naming a controller again replaces its earlier parameter.
std::string ParseMap(const std::string& text, std::map<int, int32_t>& automation) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos) return "--map wants CC=PARAM, got '" + text + "'";
    const std::string from = text.substr(0, eq);
    const std::optional<int32_t> param = platform::ParseDecimalInt(std::string_view(text).substr(eq + 1));
    if (!param || *param < 0 || *param >= QPlugNumParams)
        return "--map: the parameter in '" + text + "' must be 0-72";
    int key = -1;
    if (from == "at") {
        key = MapChannelPressure;
    } else if (const std::optional<int32_t> cc = platform::ParseDecimalInt(from); cc && *cc >= 0 && *cc <= 127) {
        key = *cc;
    } else {
        return "--map: the controller in '" + text + "' must be 0-127 or 'at'";
    }
    // PlaySong handles these two before it looks at the automation, so a mapping for them would
    // never take effect.
    if (key == 7 || key == 10) return "--map: controllers 7 and 10 already go to the plugin as volume and pan";
    automation[key] = *param;
    return {};
}

TPlayResult PlaySong(const TSmfSong& song, std::span<TPlayPart> parts, THost& host, const TPlayOptions& options,
                     const TWordSink& sink) {
    TPlayResult result;
    TUnsent& unsent = result.Unsent;
    const TTempoMap tempo(song);
    const uint32_t endTick = song.EndTick();

    // The route of each channel: the first part that plays it.
    std::vector<TRoute> routes(parts.size());
    // Holds an index into routes, or -1 for a channel that no part plays.
    std::array<int, 16> routeOf;
    routeOf.fill(-1);
    for (size_t p = 0; p < parts.size(); ++p) {
        routes[p].Instance = parts[p].Instance;
        routes[p].Parameter.fill(-1);
        for (const auto& [key, param] : parts[p].Automation)
            if (key >= 0 && key <= MapChannelPressure) routes[p].Parameter[static_cast<size_t>(key)] = param;
        // A part without an instance claims no channel, which leaves the channel to a later part.
        // With Channels 0x0201, bits 0 and 9 are set, so the part claims channels 0 and 9 unless
        // an earlier part has them.
        for (int c = 0; c < 16; ++c)
            if (routeOf[c] < 0 && (parts[p].Channels >> c & 1) && parts[p].Instance) routeOf[c] = static_cast<int>(p);
    }
    std::array<TChannelState, 16> channels;
    for (TChannelState& c : channels) {
        c.BendRangeCents = options.BendRangeCents;
        // Splits the starting range so that a file that sends just one of the two data entries
        // keeps the other half: 250 cents becomes 2 semitones and 50 cents, and a later CC 6 of 12
        // then gives 1250.
        c.BendSemitones = static_cast<int>(options.BendRangeCents / 100);
        c.BendCents = static_cast<int>(options.BendRangeCents - c.BendSemitones * 100.0);
    }

    // Every word a plugin sends is stamped with the tick of the event being played.
    uint32_t currentTick = 0;
    const auto previous = host.OnEvent;
    // The handler found on the host still gets every event, after the sink. The lambda refers to
    // locals of this call, which is why the old handler is put back before returning.
    host.OnEvent = [&result, &previous, &currentTick, &sink](const THostEvent& e) {
        if (e.Kind == THostEventKind::Midi) {
            ++result.WordsSent;
            if (sink) sink({e.TimeMs, static_cast<uint32_t>(e.Value), currentTick});
        }
        if (previous) previous(e);
    };

    // The loads come after the handler is installed, so that words a plugin sends while loading
    // are caught too.
    host.SetTime(0);
    for (TPlayPart& part : parts) {
        if (!part.Instance || part.Chunk.empty()) continue;
        part.Instance->LoadState(part.Chunk);
        ++result.PluginCalls;
    }

    // Sounding voices per (channel, note), oldest first, so repeated notes pair in order.
    std::map<std::pair<int, int>, std::deque<TLiveVoice>> live;
    // Each voice gets a tag of its own, so two voices of the same note have separate answers in
    // the host.
    int64_t nextTag = 1;
    // The release velocity must be in the host's answer before ReleaseVoice, and the answer is
    // forgotten only after FreeVoice, so a query during either call still finds it. Removing the
    // voice from live is left to the caller.
    const auto release = [&](const TLiveVoice& voice, int velocity) {
        TVoiceAnswer answer = voice.Answer;
        answer.ReleaseVelocity = static_cast<float>(velocity) / 128.0f;
        host.SetVoiceAnswer(voice.Tag, answer);
        voice.Instance->ReleaseVoice(voice.Handle);
        voice.Instance->FreeVoice(voice.Handle);
        host.ForgetVoice(voice.Tag);
        result.PluginCalls += 2;
    };
    const auto automate = [&result](TPluginInstance& plug, int32_t param, int value) {
        plug.ProcessParameter(param, FixedScale(value), QPP_Set | QPP_FixedScale | QPP_Update);
        ++result.PluginCalls;
    };

    TSmfSong::TCursor events = song.Events();
    while (const TSmfEventView* next = events.Next()) {
        const TSmfEventView& e = *next;
        // Tempo and time signature are not counted as unsent: tempo already acts through the map
        // built above, and the output file copies both.
        if (e.Kind == TSmfEventKind::Meta) {
            if (e.MetaType != smTempo && e.MetaType != smTimeSignature) ++unsent.Meta;
            continue;
        }
        if (e.Kind == TSmfEventKind::SysEx) {
            ++unsent.SysEx;
            continue;
        }
        const int kind = e.Status & 0xF0;
        const int channel = e.Status & 0x0F;
        // Counted before the route is looked up, so poly pressure on a channel without an instance
        // goes under PolyPressure and not NoInstance.
        if (kind == 0xA0) {
            ++unsent.PolyPressure;
            continue;
        }
        const int r = routeOf[static_cast<size_t>(channel)];
        if (r < 0) {
            ++unsent.NoInstance;
            continue;
        }
        TRoute& route = routes[static_cast<size_t>(r)];
        TPluginInstance& plug = *route.Instance;
        TChannelState& state = channels[static_cast<size_t>(channel)];
        currentTick = e.Tick;
        host.SetTime(tempo.MsAt(e.Tick));
        switch (kind) {
        case 0x90:
            if (e.Data2 > 0) {
                const int64_t tag = nextTag++;
                const TVoiceAnswer answer{static_cast<float>(e.Data2) / 128.0f, 0, channel};
                // Set before StartVoice so that the plugin can ask for velocity and colour during
                // that very call.
                host.SetVoiceAnswer(tag, answer);
                // Note 60 is 0 cents, note 69 is 900 and note 48 is -1200.
                void* handle = plug.StartVoice(static_cast<float>((e.Data1 - 60) * 100), tag);
                ++result.PluginCalls;
                ++result.Notes;
                // A voice the plugin answers with null is not followed, so its note off later
                // counts as a lone one, although the note and the call are counted.
                if (handle) live[{channel, e.Data1}].push_back({tag, handle, answer, &plug});
                break;
            }
            [[fallthrough]];
        case 0x80: {
            // The oldest voice of the note ends first. A queue that has run empty stays in the
            // map, so finding the key does not prove that a note sounds.
            auto it = live.find({channel, e.Data1});
            if (it == live.end() || it->second.empty()) {
                ++unsent.LoneNoteOffs;
                break;
            }
            // Copied, because pop_front destroys the element that front refers to.
            const TLiveVoice voice = it->second.front();
            it->second.pop_front();
            release(voice, kind == 0x80 ? e.Data2 : 64);
            break;
        }
        case 0xB0: {
            const int number = e.Data1 & 0x7F; // the reader keeps data bytes to 0-127
            using TSelected = TChannelState::TSelected;
            // Follows the selection before the value is used. These controllers are not consumed
            // here: like any other, they go on to the part's automation or are counted below.
            switch (number) {
            case 101: state.RpnMsb = e.Data2, state.Selected = TSelected::Registered; break;
            case 100: state.RpnLsb = e.Data2, state.Selected = TSelected::Registered; break;
            case 99:
            case 98: state.Selected = TSelected::NonRegistered; break;
            default: break;
            }
            if (state.Selected == TSelected::Registered && state.RpnMsb == 127 && state.RpnLsb == 127)
                state.Selected = TSelected::None; // the null parameter deselects
            // CC 6 and 38 are held back only while the bend range is selected; otherwise they are
            // ordinary controllers. The sequence 101=0, 100=0, 6=12, 38=50 gives 1250 cents.
            if ((number == 6 || number == 38) && state.BendRangeSelected()) {
                (number == 6 ? state.BendSemitones : state.BendCents) = e.Data2;
                // The new range applies from the next bend on; a bend already sent is not sent
                // again.
                state.BendRangeCents = state.BendSemitones * 100.0 + state.BendCents;
                ++unsent.BendRange;
            } else if (number == 7 || number == 10) {
                plug.HandleEvent(number == 7 ? QEV_Volume : QEV_Pan, e.Data2);
                ++result.PluginCalls;
            } else if (const int32_t param = route.Parameter[static_cast<size_t>(number)]; param >= 0) {
                automate(plug, param, e.Data2);
            } else {
                ++unsent.Controllers[static_cast<size_t>(number)];
            }
            break;
        }
        case 0xC0:
            // Sent without QPP_FixedScale, unlike automation, because the number is the
            // parameter's plain value: programs 0-127 become 1-128.
            plug.ProcessParameter(0, e.Data1 + 1, QPP_Set | QPP_Update);
            ++result.PluginCalls;
            break;
        case 0xD0:
            if (const int32_t param = route.Parameter[MapChannelPressure]; param >= 0)
                automate(plug, param, e.Data1);
            else
                ++unsent.ChannelPressure;
            break;
        default: { // 0xE0, pitch bend
            // Data1 holds the low 7 bits and Data2 the high 7, with the centre at 8192. Over a
            // range of 200 cents, 0 gives -200, 12288 gives 100, and the top value 16383 gives
            // 199.98, rounded to 200.
            const int bend = e.Data1 | (e.Data2 << 7);
            const double cents = (bend - 8192) / 8192.0 * state.BendRangeCents;
            plug.HandleEvent(QEV_PitchCents, static_cast<int32_t>(std::lround(cents)));
            ++result.PluginCalls;
            break;
        }
        }
    }

    result.EndTick = endTick;
    result.EndMs = tempo.MsAt(endTick);
    // Tick and clock move to the end before the releases, and the old handler returns only after
    // them, so the words of these releases are still caught and stamped with the last tick.
    currentTick = endTick;
    host.SetTime(result.EndMs);
    for (auto& [key, voices] : live)
        for (const TLiveVoice& v : voices) release(v, 64);
    host.OnEvent = previous;
    return result;
}

// The words gather in a local vector, since the result does not exist until PlaySong returns.
TPlayResult PlaySmf(const TSmfFile& song, std::span<TPlayPart> parts, THost& host, const TPlayOptions& options) {
    std::vector<TTimedWord> words;
    TPlayResult result =
        PlaySong(TSmfSong(song), parts, host, options, [&words](const TTimedWord& w) { words.push_back(w); });
    result.Words = std::move(words);
    return result;
}

TSmfFile OutputFile(const TSmfFile& song, const std::vector<TTimedWord>& words, size_t& dropped) {
    const TTempoMap tempo(song);
    TSmfFile out;
    out.Format = 1;
    out.Division = song.Division;
    uint32_t endTick = 0;
    TSmfTrack tempoTrack;
    for (const TSmfTrack& t : song.Tracks) {
        // Takes in both the declared ends and the events themselves, so the length covers
        // whichever is later.
        endTick = std::max(endTick, t.EndTick);
        for (const TSmfEvent& e : t.Events) {
            endTick = std::max(endTick, e.Tick);
            if (e.Kind == TSmfEventKind::Meta && (e.MetaType == smTempo || e.MetaType == smTimeSignature))
                tempoTrack.Events.push_back(e);
        }
    }
    // Tempo events may come from several tracks. The stable sort merges them by tick and keeps
    // track order where ticks are equal.
    std::stable_sort(tempoTrack.Events.begin(), tempoTrack.Events.end(),
                     [](const TSmfEvent& a, const TSmfEvent& b) { return a.Tick < b.Tick; });
    out.Tracks.push_back(std::move(tempoTrack));

    std::map<int, TSmfTrack> ports;
    dropped = 0;
    for (const TTimedWord& w : words) {
        const uint32_t tick = w.Tick >= 0 ? static_cast<uint32_t>(std::min<int64_t>(w.Tick, UINT32_MAX))
                                          : tempo.TickAt(w.TimeMs);
        // A dropped word is left before its port is looked up, so a port with nothing but dropped
        // words gets no track.
        std::optional<TSmfEvent> e = EventFromWord(tick, w.Word);
        if (!e) {
            ++dropped;
            continue;
        }
        const int port = static_cast<int>(w.Word >> 24);
        TSmfTrack& track = ports[port];
        // Placed first at tick 0, the port event stays ahead of other events at tick 0 through the
        // stable sort below.
        if (track.Events.empty()) track.Events.push_back(MakePortEvent(0, static_cast<uint8_t>(port)));
        track.Events.push_back(*e);
        endTick = std::max(endTick, tick);
    }
    for (auto& [port, track] : ports) {
        // Words come in tick order; one placed by its time alone may not, and the file
        // needs its events in order.
        std::stable_sort(track.Events.begin(), track.Events.end(),
                         [](const TSmfEvent& a, const TSmfEvent& b) { return a.Tick < b.Tick; });
        // Set only now because any word, on any port, may have moved the common end.
        track.EndTick = endTick;
        out.Tracks.push_back(std::move(track));
    }
    out.Tracks.front().EndTick = endTick;
    return out;
}

// ---------------------------------------------------------------------------------------
// TOutputFileWriter

TOutputFileWriter::TOutputFileWriter(const TSmfSong& song)
    : FTempo(song), FDivision(song.Division()), FEndTick(song.EndTick()) {
    // Events are added as the cursor gives them, with no sorting afterwards as in OutputFile.
    TSmfSong::TCursor events = song.Events();
    while (const TSmfEventView* e = events.Next())
        if (e->Kind == TSmfEventKind::Meta && (e->MetaType == smTempo || e->MetaType == smTimeSignature))
            FTempoTrack.Add(*e);
}

void TOutputFileWriter::Add(const TTimedWord& w) {
    const uint32_t tick = w.Tick >= 0 ? static_cast<uint32_t>(std::min<int64_t>(w.Tick, UINT32_MAX))
                                      : FTempo.TickAt(w.TimeMs);
    const std::optional<TSmfEvent> e = EventFromWord(tick, w.Word);
    if (!e) {
        ++FDropped;
        return;
    }
    const int port = static_cast<int>(w.Word >> 24);
    // Only the word that creates a port's track puts the port event in front of it.
    auto [it, added] = FPorts.try_emplace(port);
    if (added) it->second.Add(TSmfEventView::Of(MakePortEvent(0, static_cast<uint8_t>(port))));
    it->second.Add(TSmfEventView::Of(*e));
    FEndTick = std::max(FEndTick, tick);
}

// Must run once all words are added and before WriteTo, as it gives every track the common end. It
// stops at the first error, leaving later tracks unended. Numbers in the messages count the tempo
// track as 1 and the ports from 2, in ascending order.
std::string TOutputFileWriter::Finish() {
    if (FDivision == 0 || (FDivision & 0x8000))
        return "division " + platform::FormatInt(FDivision) + " is not 1-32767 ticks per quarter";
    FTempoTrack.End(FEndTick);
    if (!FTempoTrack.Error().empty()) return "track 1" + FTempoTrack.Error();
    size_t number = 2;
    for (auto& [port, track] : FPorts) {
        track.End(FEndTick);
        if (!track.Error().empty()) return "track " + platform::FormatInt(number) + track.Error();
        ++number;
    }
    return {};
}

void TOutputFileWriter::WriteTo(const std::function<bool(const void* data, size_t size)>& write) const {
    // Writes the highest byte first, as the format wants: a division of 480 becomes 01 E0.
    const auto be = [](uint8_t* p, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
    };
    uint8_t header[14] = {'M', 'T', 'h', 'd'};
    be(header + 4, 6, 4);
    be(header + 8, 1, 2);
    be(header + 10, static_cast<uint32_t>(TrackCount()), 2);
    be(header + 12, FDivision, 2);
    if (!write(header, sizeof header)) return;
    bool going = true;
    // Once write has answered false, going keeps it from being called again, though the remaining
    // pieces are still walked. The chunk's length comes before its bytes, so the track's size has
    // to be final by now.
    const auto chunk = [&](const TSmfTrackWriter& track) {
        uint8_t head[8] = {'M', 'T', 'r', 'k'};
        be(head + 4, static_cast<uint32_t>(track.Size()), 4);
        going = going && write(head, sizeof head);
        track.ForEachPiece([&](const uint8_t* bytes, size_t size) { going = going && write(bytes, size); });
    };
    chunk(FTempoTrack);
    for (const auto& [port, track] : FPorts) chunk(track);
}

} // namespace quillon::host
