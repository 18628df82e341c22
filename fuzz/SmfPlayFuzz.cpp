// Any bytes that read as a Standard MIDI File, played as quillon-host plays a song: one
// instance per channel with the host's knobs, from the file's bytes, the output file written
// as the words come. The play must end cleanly, every word must be a channel message at a
// tick that never goes back, the file written while it played must be the one written of
// its words after it (OutputFile, WriteSmf), and that file must read back with those words.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "host/ChannelParts.h"
#include "host/HostObject.h"
#include "host/Player.h"
#include "host/PluginInstance.h"
#include "host/Smf.h"
#include "model/StateChunk.h"
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"

namespace {

using namespace quillon;

QPlugInstance* Factory(QHost* host, int64_t tag) {
    plugin::TTavrinPlug* plug = plugin::NewPlugInstance(host, tag);
    return plug ? plug->Head() : nullptr;
}

// One instance per channel for the whole run: each play loads its part's state anew.
struct TWorld {
    host::THost Host{QUILLON_FUZZ_DATA_ROOT};
    std::vector<std::unique_ptr<host::TPluginInstance>> Instances;
    TWorld() {
        plugin::ModuleLoad();
        Host.SetRecording(false);
        for (int c = 0; c < 16; ++c) {
            Instances.push_back(host::TPluginInstance::Create(Factory, Host, c + 1));
            if (!Instances.back()) std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TWorld world;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const host::TSmfReadResult read = host::ReadSmf(bytes);
    if (!read.File) return 0;
    // Played as quillon-host plays it: from the bytes, the output file written as the words
    // come. It must be the file written after a play of the parsed file.
    const host::TSmfSong::TOpened opened = host::TSmfSong::Open(bytes);
    if (!opened.Song) std::abort();
    const std::vector<host::TChannelPart> plan = host::PlanChannelParts(*opened.Song, static_cast<uint8_t>(size % 256));
    std::vector<host::TPlayPart> parts;
    for (const host::TChannelPart& p : plan)
        parts.push_back({world.Instances[static_cast<size_t>(p.Channel)].get(), model::SaveStateChunk(p.State),
                         static_cast<uint16_t>(1u << p.Channel), p.Automation});
    host::TOutputFileWriter writer(*opened.Song);
    std::vector<host::TTimedWord> words;
    host::TPlayResult played = host::PlaySong(*opened.Song, parts, world.Host, {}, [&](const host::TTimedWord& w) {
        words.push_back(w);
        writer.Add(w);
    });
    if (played.WordsSent != words.size()) std::abort();
    played.Words = std::move(words);

    int64_t tick = 0;
    size_t channelWords = 0;
    for (const host::TTimedWord& w : played.Words) {
        if (w.Tick < tick || w.Tick > played.EndTick) std::abort();
        tick = w.Tick;
        channelWords += host::EventFromWord(0, w.Word).has_value();
    }
    size_t dropped = 0;
    const host::TSmfFile out = host::OutputFile(*read.File, played.Words, dropped);
    if (dropped + channelWords != played.Words.size()) std::abort();
    const host::TSmfWriteResult written = host::WriteSmf(out);
    std::vector<uint8_t> whileItPlayed;
    const std::string refused = writer.Finish();
    writer.WriteTo([&whileItPlayed](const void* p, size_t n) {
        whileItPlayed.insert(whileItPlayed.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        return true;
    });
    if (refused.empty() ? whileItPlayed != written.Bytes : refused != written.Error) std::abort();
    if (!written.Error.empty()) {
        if (written.Error.find("2^28") != std::string::npos) return 0; // a gap no delta time holds
        std::abort();
    }
    const host::TSmfReadResult again = host::ReadSmf(
        std::string_view(reinterpret_cast<const char*>(written.Bytes.data()), written.Bytes.size()));
    if (!again.File) std::abort();
    size_t events = 0;
    for (size_t t = 1; t < again.File->Tracks.size(); ++t) events += again.File->Tracks[t].Events.size() - 1;
    if (events != channelWords) std::abort();
    return 0;
}
