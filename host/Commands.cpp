#include "host/Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <map>
#include <optional>

#include "model/StateChunk.h"
#include "host/AudioRender.h"
#include "host/DeviceImport.h"
#include "host/MidiText.h"
#include "host/Player.h"
#include "host/Session.h"
#include "host/SetupFile.h"
#include "host/Smf.h"
#include "platform/File.h"
#include "platform/NumberFormat.h"

namespace quillon::host {
namespace {

// No input file of the host comes near this; larger ones are refused, not read.
constexpr uintmax_t MaxInputSize = 256u << 20;

using platform::FormatFixed;
using platform::FormatInt;

// One line to standard output or standard error. Every number in them is formatted by
// the platform, the same in every locale.
void Out(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
}
void Err(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

int Fail(const std::string& message) {
    Err("quillon-host: " + message);
    return 1;
}

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    std::optional<std::string> bytes = platform::ReadFileBytes(platform::PathFromUtf8(path), MaxInputSize, &error);
    if (!bytes) error = "cannot read '" + path + "': " + error;
    return bytes;
}

std::string WriteFile(const std::string& path, const void* data, size_t size) {
    const std::filesystem::path p = platform::PathFromUtf8(path);
    std::error_code ec;
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (!platform::WriteFileBytes(p, std::string_view(static_cast<const char*>(data), size)))
        return "cannot write '" + path + "'";
    return {};
}

// The command line's options after the command's own positional arguments.
struct TArgs {
    std::vector<std::string> Positional;
    std::map<std::string, std::vector<std::string>> Options; // "--map" -> values
    std::vector<std::string> Flags;                           // "--print"
    std::string Error;

    bool Has(const std::string& flag) const {
        return std::find(Flags.begin(), Flags.end(), flag) != Flags.end();
    }
    std::string Value(const std::string& option, const std::string& fallback = {}) const {
        const auto it = Options.find(option);
        return it != Options.end() && !it->second.empty() ? it->second.back() : fallback;
    }
};

TArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& withValue,
                const std::vector<std::string>& flags) {
    TArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() > 2 && a.starts_with("--")) {
            if (std::find(withValue.begin(), withValue.end(), a) != withValue.end()) {
                if (i + 1 >= args.size()) {
                    parsed.Error = a + " needs a value";
                    return parsed;
                }
                parsed.Options[a].push_back(args[++i]);
            } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
                parsed.Flags.push_back(a);
            } else {
                parsed.Error = "unknown option " + a;
                return parsed;
            }
        } else {
            parsed.Positional.push_back(a);
        }
    }
    return parsed;
}

std::variant<TSession, std::string> Open(const TArgs& args) {
    return OpenSession(args.Value("--plugin", DefaultPluginPath()), args.Value("--data"));
}

// Loads a chunk into the plugin and saves it back: the plugin must keep it as it is.
std::string CheckThroughPlugin(const TArgs& args, const std::vector<uint8_t>& chunk) {
    auto opened = Open(args);
    if (auto* error = std::get_if<std::string>(&opened)) return *error;
    TSession& s = std::get<TSession>(opened);
    s.Instance->LoadState(chunk);
    if (s.Instance->SaveState() != chunk) return "the plugin did not keep the state as it was made";
    return {};
}

int WriteChunk(const TArgs& args, const model::TStateRecord& state, const std::string& path) {
    const std::vector<uint8_t> chunk = model::SaveStateChunk(state);
    if (const std::string error = CheckThroughPlugin(args, chunk); !error.empty()) return Fail(error);
    if (const std::string error = WriteFile(path, chunk.data(), chunk.size()); !error.empty()) return Fail(error);
    Err("wrote " + path + " (" + FormatInt(static_cast<int64_t>(chunk.size())) + " bytes)");
    return 0;
}

int StateShow(const TArgs& args) {
    if (args.Positional.size() != 1) return Fail("usage: quillon-host state show FILE");
    std::string error;
    const std::optional<std::string> bytes = ReadFile(args.Positional[0], error);
    if (!bytes) return Fail(error);
    model::TStateRecord state = NewStateRecord();
    const model::TStateLoadResult loaded = model::LoadStateChunk(
        state, std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    if (loaded.Version < 0) return Fail("'" + args.Positional[0] + "' is not a state chunk: it is empty or too short");
    if (loaded.Status == model::TStateLoadStatus::VersionTooNew)
        return Fail("'" + args.Positional[0] + "' is a state of version " + FormatInt(loaded.Version) +
                    ", newer than this plugin reads (5)");
    Out("# state chunk " + args.Positional[0] + ": version " + FormatInt(loaded.Version) + ", " +
        FormatInt(static_cast<int64_t>(bytes->size())) + " bytes" +
        (loaded.Status == model::TStateLoadStatus::Truncated ? ", cut short (shown as far as it goes)" : ""));
    std::fputs(FormatState(state).c_str(), stdout);
    return 0;
}

int StateMake(const TArgs& args) {
    if (args.Positional.size() != 2) return Fail("usage: quillon-host state make SETUP FILE");
    std::string error;
    const std::optional<std::string> text = ReadFile(args.Positional[0], error);
    if (!text) return Fail(error);
    const TSetupResult setup = ParseSetup(*text);
    if (!setup.State) {
        for (const std::string& e : setup.Errors)
            Err("quillon-host: " + args.Positional[0] + ": " + e);
        return 1;
    }
    return WriteChunk(args, *setup.State, args.Positional[1]);
}

int StateSave(const TArgs& args) {
    if (args.Positional.size() != 1) return Fail("usage: quillon-host state save FILE");
    auto opened = Open(args);
    if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
    const std::vector<uint8_t> chunk = std::get<TSession>(opened).Instance->SaveState();
    if (const std::string e = WriteFile(args.Positional[0], chunk.data(), chunk.size()); !e.empty()) return Fail(e);
    Err("wrote " + args.Positional[0] + " (" + FormatInt(static_cast<int64_t>(chunk.size())) + " bytes)");
    return 0;
}

int StateImport(const TArgs& args) {
    if (args.Positional.size() != 2) return Fail("usage: quillon-host state import DEVICE.csv FILE");
    std::string error;
    const std::optional<std::string> csv = ReadFile(args.Positional[0], error);
    if (!csv) return Fail(error);
    const TDeviceImportResult imported = ImportDevice(*csv);
    if (!imported.Error.empty()) return Fail(args.Positional[0] + ": " + imported.Error);
    for (const TLineNote& w : imported.Warnings)
        Err(args.Positional[0] + ": " + FormatLineNote(w));
    for (const TLineNote& n : imported.NotFitted)
        Err(args.Positional[0] + ": line " + FormatInt(static_cast<int64_t>(n.Line)) + ": did not fit in 72 knobs: " +
            n.Text);
    Err("imported " + FormatInt(imported.Imported) + " controls of " + imported.Manufacturer + " " + imported.Device);
    if (imported.Imported == 0) return Fail(args.Positional[0] + ": no control could be imported");
    return WriteChunk(args, imported.State, args.Positional[1]);
}

} // namespace

int RunInfo(const std::vector<std::string>& argv) {
    TArgs args = ParseArgs(argv, {"--plugin", "--data"}, {});
    if (!args.Error.empty()) return Fail(args.Error);
    if (args.Positional.size() > 1) return Fail("usage: quillon-host info [PLUGIN]");
    if (!args.Positional.empty()) args.Options["--plugin"].push_back(args.Positional[0]);
    auto opened = Open(args);
    if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
    TSession& s = std::get<TSession>(opened);
    const QPlugInfo* info = s.Instance->Info();
    if (!info) return Fail("the plugin gave no info record");
    Out("plugin      " + s.Plugin->Path());
    Out("SDKVersion  " + FormatInt(info->SDKVersion));
    Out(std::string("LongName    ") + (info->LongName ? info->LongName : ""));
    Out(std::string("ShortName   ") + (info->ShortName ? info->ShortName : ""));
    Out("Flags       0x" + platform::FormatHex(static_cast<uint32_t>(info->Flags), 8));
    Out("NumParams   " + FormatInt(info->NumParams));
    for (int32_t i = 0; i < info->NumParams && i < 4096; ++i)
        Out("param " + PadLeft(FormatInt(i), 2) + "    " + s.Instance->ParamName(i));
    return 0;
}

int RunState(const std::vector<std::string>& argv) {
    if (argv.empty()) return Fail("usage: quillon-host state show|make|save|import ...");
    const std::vector<std::string> rest(argv.begin() + 1, argv.end());
    const TArgs args = ParseArgs(rest, {"--plugin", "--data"}, {});
    if (!args.Error.empty()) return Fail(args.Error);
    if (argv[0] == "show") return StateShow(args);
    if (argv[0] == "make") return StateMake(args);
    if (argv[0] == "save") return StateSave(args);
    if (argv[0] == "import") return StateImport(args);
    return Fail("unknown state command '" + argv[0] + "' (show, make, save or import)");
}

int RunPlay(const std::vector<std::string>& argv) {
    const TArgs args = ParseArgs(argv, {"--plugin", "--data", "--state", "--map", "--bend-range", "--out",
                                        "--render", "--soundfont"},
                                 {"--print"});
    if (!args.Error.empty()) return Fail(args.Error);
    if (args.Positional.size() != 1) return Fail("usage: quillon-host play IN.mid [options]");

    TPlayOptions options;
    const auto maps = args.Options.find("--map");
    if (maps != args.Options.end())
        for (const std::string& m : maps->second)
            if (const std::string e = ParseMap(m, options); !e.empty()) return Fail(e);
    if (const std::string range = args.Value("--bend-range"); !range.empty()) {
        const std::optional<int32_t> semitones = platform::ParseDecimalInt(std::string_view(range));
        if (!semitones || *semitones < 1 || *semitones > 96) return Fail("--bend-range wants 1-96 semitones");
        options.BendRangeCents = *semitones * 100.0;
    }

    if (!args.Value("--render").empty() && !CanRender())
        return Fail("--render is not available: this quillon-host is built without FluidSynth");

    const TSmfReadResult song = ReadSmfFile(args.Positional[0]);
    if (!song.File) return Fail(args.Positional[0] + ": " + song.Error);

    auto opened = Open(args);
    if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
    TSession& s = std::get<TSession>(opened);
    s.Host->SetRecording(false);
    // What the state's load sends (bank, program, controller values) opens the stream at 0.
    std::vector<TTimedWord> words;
    s.Host->OnEvent = [&words](const THostEvent& e) {
        if (e.Kind == THostEventKind::Midi) words.push_back({e.TimeMs, static_cast<uint32_t>(e.Value)});
    };
    if (const std::string statePath = args.Value("--state"); !statePath.empty()) {
        std::string error;
        const std::optional<std::string> chunk = ReadFile(statePath, error);
        if (!chunk) return Fail(error);
        s.Instance->LoadState(std::vector<uint8_t>(chunk->begin(), chunk->end()));
    }
    s.Host->OnEvent = nullptr;

    const auto started = std::chrono::steady_clock::now();
    TPlayResult played = PlaySmf(*song.File, *s.Instance, *s.Host, options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    played.Words.insert(played.Words.begin(), words.begin(), words.end());

    if (args.Has("--print")) {
        TMidiDescriber describer;
        for (const TTimedWord& w : played.Words)
            Out(FormatMidiLine(w.TimeMs, w.Word, describer.Describe(w.Word)));
    }
    if (const std::string out = args.Value("--out"); !out.empty()) {
        size_t dropped = 0;
        const TSmfFile file = OutputFile(*song.File, played.Words, dropped);
        if (const std::string e = WriteSmfFile(file, out); !e.empty()) return Fail(out + ": " + e);
        Err("wrote " + out + " (" + FormatInt(static_cast<int64_t>(file.Tracks.size())) + " tracks)" +
            (dropped ? ", " + FormatInt(static_cast<int64_t>(dropped)) + " words a file cannot hold left out" : ""));
    }
    if (const std::string wav = args.Value("--render"); !wav.empty()) {
        TRenderOptions render;
        render.SoundFont = args.Value("--soundfont");
        const TRenderResult r = RenderToWav(played.Words, wav, render);
        if (!r.Error.empty()) return Fail(wav + ": " + r.Error);
        Err("wrote " + wav + " (" + FormatFixed(static_cast<double>(r.Frames) / render.SampleRate, 1) +
            " s, soundfont " + r.SoundFont + ")");
    }
    Err("played " + FormatInt(static_cast<int64_t>(played.Notes)) + " notes in " + FormatFixed(played.EndMs / 1000.0, 1) +
        " s of music: " + FormatInt(static_cast<int64_t>(played.Words.size())) + " MIDI words, " +
        FormatInt(static_cast<int64_t>(played.PluginCalls)) + " plugin calls (" +
        FormatFixed(seconds > 0 ? static_cast<double>(played.PluginCalls) / seconds : 0.0, 0) + " per second)");
    return 0;
}

} // namespace quillon::host
