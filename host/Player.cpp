#include "host/Player.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "platform/NumberFormat.h"

namespace quillon::host {
namespace {

// One event of the merged song, in time order (ties keep track order, then file order).
struct TScheduled {
    uint32_t Tick;
    size_t Track;
    size_t Index;
    const TSmfEvent* Event;
};

struct TLiveVoice {
    int64_t Tag;
    void* Handle;
    TVoiceAnswer Answer;
};

} // namespace

std::string ParseMap(const std::string& text, TPlayOptions& options) {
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
    if (key == 7 || key == 10) return "--map: controllers 7 and 10 already go to the plugin as volume and pan";
    options.Maps[key] = *param;
    return {};
}

TPlayResult PlaySmf(const TSmfFile& song, TPluginInstance& plug, THost& host, const TPlayOptions& options) {
    TPlayResult result;
    const TTempoMap tempo(song);

    std::vector<TScheduled> events;
    uint32_t endTick = 0;
    for (size_t t = 0; t < song.Tracks.size(); ++t) {
        endTick = std::max(endTick, song.Tracks[t].EndTick);
        for (size_t i = 0; i < song.Tracks[t].Events.size(); ++i) {
            const TSmfEvent& e = song.Tracks[t].Events[i];
            events.push_back({e.Tick, t, i, &e});
            endTick = std::max(endTick, e.Tick);
        }
    }
    std::stable_sort(events.begin(), events.end(), [](const TScheduled& a, const TScheduled& b) {
        return std::tie(a.Tick, a.Track, a.Index) < std::tie(b.Tick, b.Track, b.Index);
    });

    const auto previous = host.OnEvent;
    host.OnEvent = [&result, &previous](const THostEvent& e) {
        if (e.Kind == THostEventKind::Midi)
            result.Words.push_back({e.TimeMs, static_cast<uint32_t>(e.Value)});
        if (previous) previous(e);
    };

    // Sounding voices per (channel, note), oldest first, so repeated notes pair in order.
    std::map<std::pair<int, int>, std::deque<TLiveVoice>> live;
    int64_t nextTag = 1;
    const auto release = [&](TLiveVoice voice, int velocity) {
        voice.Answer.ReleaseVelocity = static_cast<float>(velocity) / 128.0f;
        host.SetVoiceAnswer(voice.Tag, voice.Answer);
        plug.ReleaseVoice(voice.Handle);
        plug.FreeVoice(voice.Handle);
        host.ForgetVoice(voice.Tag);
        result.PluginCalls += 2;
    };

    for (const TScheduled& s : events) {
        const TSmfEvent& e = *s.Event;
        if (e.Kind != TSmfEventKind::Channel) {
            ++result.Skipped;
            continue;
        }
        host.SetTime(tempo.MsAt(e.Tick));
        const int kind = e.Status & 0xF0;
        const int channel = e.Status & 0x0F;
        switch (kind) {
        case 0x90:
            if (e.Data2 > 0) {
                const int64_t tag = nextTag++;
                const TVoiceAnswer answer{static_cast<float>(e.Data2) / 128.0f, 0, channel};
                host.SetVoiceAnswer(tag, answer);
                void* handle = plug.StartVoice(static_cast<float>((e.Data1 - 60) * 100), tag);
                ++result.PluginCalls;
                ++result.Notes;
                if (handle) live[{channel, e.Data1}].push_back({tag, handle, answer});
                break;
            }
            [[fallthrough]];
        case 0x80: {
            auto it = live.find({channel, e.Data1});
            if (it == live.end() || it->second.empty()) {
                ++result.Skipped; // a note off without its note
                break;
            }
            const TLiveVoice voice = it->second.front();
            it->second.pop_front();
            release(voice, kind == 0x80 ? e.Data2 : 64);
            break;
        }
        case 0xB0:
            if (e.Data1 == 7 || e.Data1 == 10) {
                plug.HandleEvent(e.Data1 == 7 ? QEV_Volume : QEV_Pan, e.Data2);
                ++result.PluginCalls;
            } else if (const auto m = options.Maps.find(e.Data1); m != options.Maps.end()) {
                plug.ProcessParameter(m->second, e.Data2 * 65536 / 127, QPP_Set | QPP_FixedScale | QPP_Update);
                ++result.PluginCalls;
            } else {
                ++result.Skipped;
            }
            break;
        case 0xC0:
            plug.ProcessParameter(0, e.Data1 + 1, QPP_Set | QPP_Update);
            ++result.PluginCalls;
            break;
        case 0xD0:
            if (const auto m = options.Maps.find(MapChannelPressure); m != options.Maps.end()) {
                plug.ProcessParameter(m->second, e.Data1 * 65536 / 127, QPP_Set | QPP_FixedScale | QPP_Update);
                ++result.PluginCalls;
            } else {
                ++result.Skipped;
            }
            break;
        case 0xE0: {
            const int bend = e.Data1 | (e.Data2 << 7);
            const double cents = (bend - 8192) / 8192.0 * options.BendRangeCents;
            plug.HandleEvent(QEV_PitchCents, static_cast<int32_t>(std::lround(cents)));
            ++result.PluginCalls;
            break;
        }
        default:
            ++result.Skipped;
            break;
        }
    }

    result.EndMs = tempo.MsAt(endTick);
    host.SetTime(result.EndMs);
    for (auto& [key, voices] : live)
        for (const TLiveVoice& v : voices) release(v, 64);
    host.OnEvent = previous;
    return result;
}

TSmfFile OutputFile(const TSmfFile& song, const std::vector<TTimedWord>& words, size_t& dropped) {
    const TTempoMap tempo(song);
    TSmfFile out;
    out.Format = 1;
    out.Division = song.Division;
    TSmfTrack tempoTrack;
    for (const TSmfTrack& t : song.Tracks)
        for (const TSmfEvent& e : t.Events)
            if (e.Kind == TSmfEventKind::Meta && (e.MetaType == smTempo || e.MetaType == smTimeSignature))
                tempoTrack.Events.push_back(e);
    std::stable_sort(tempoTrack.Events.begin(), tempoTrack.Events.end(),
                     [](const TSmfEvent& a, const TSmfEvent& b) { return a.Tick < b.Tick; });
    out.Tracks.push_back(std::move(tempoTrack));

    std::map<int, TSmfTrack> ports;
    dropped = 0;
    uint32_t lastTick = 0;
    for (const TTimedWord& w : words) {
        const uint32_t tick = tempo.TickAt(w.TimeMs);
        std::optional<TSmfEvent> e = EventFromWord(tick, w.Word);
        if (!e) {
            ++dropped;
            continue;
        }
        const int port = static_cast<int>(w.Word >> 24);
        TSmfTrack& track = ports[port];
        if (track.Events.empty()) track.Events.push_back(MakePortEvent(0, static_cast<uint8_t>(port)));
        track.Events.push_back(*e);
        lastTick = std::max(lastTick, tick);
    }
    for (auto& [port, track] : ports) {
        track.EndTick = lastTick;
        out.Tracks.push_back(std::move(track));
    }
    out.Tracks.front().EndTick = lastTick;
    return out;
}

} // namespace quillon::host
