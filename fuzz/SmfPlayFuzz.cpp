// Any bytes that read as a Standard MIDI File, played as quillon-host plays a song: one
// instance per channel with the host's knobs, then the output file. The play must end
// cleanly, every word must be a channel message at a tick that never goes back, and the
// output file must write and read back with those words.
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
    const host::TSmfReadResult read =
        host::ReadSmf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.File) return 0;
    const std::vector<host::TChannelPart> plan = host::PlanChannelParts(*read.File, static_cast<uint8_t>(size % 256));
    std::vector<host::TPlayPart> parts;
    for (const host::TChannelPart& p : plan)
        parts.push_back({world.Instances[static_cast<size_t>(p.Channel)].get(), model::SaveStateChunk(p.State),
                         static_cast<uint16_t>(1u << p.Channel), p.Automation});
    const host::TPlayResult played = host::PlaySmf(*read.File, parts, world.Host, {});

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
