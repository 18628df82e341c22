#include "host/Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <cstdlib>
#include <optional>

#include "host/AudioRender.h"
#include "host/ChannelParts.h"
#include "host/DeviceImport.h"
#include "host/HintText.h"
#include "host/MidiText.h"
#include "host/PathManager.h"
#include "host/PngWrite.h"
#include "host/Player.h"
#include "host/Session.h"
#include "host/SetupFile.h"
#include "host/Smf.h"
#include "model/StateChunk.h"
#include "platform/system/File.h"
#include "platform/system/FileReplace.h"
#include "platform/system/NumberFormat.h"

namespace quillon::host {
namespace {

namespace fs = std::filesystem;

// No input file of the host comes near this; larger ones are refused, not read.
constexpr uintmax_t MaxInputSize = 256u << 20;

using platform::FormatFixed;
using platform::FormatInt;

std::string Count(uint64_t n) { return FormatInt(static_cast<int64_t>(n)); }
// "1 note", "2 notes".
std::string Count(uint64_t n, const std::string& one, const std::string& many) {
    return Count(n) + " " + (n == 1 ? one : many);
}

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

// Prints the message and answers 1, so a command can end with "return Fail(...)" in one step. The
// message carries no line break of its own, since Err adds it.
int Fail(const std::string& message) {
    Err("quillon-host: " + message);
    return 1;
}

// A mistake on the command line.
int Misuse(const std::string& message) {
    Err("quillon-host: " + message);
    return 2;
}

// ---------------------------------------------------------------------------------------
// Files

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    // The platform's reason lands in error first and is then wrapped with the path, so on failure
    // the caller gets one message ready for Fail.
    std::optional<std::string> bytes = platform::ReadFileBytes(platform::PathFromUtf8(path), MaxInputSize, &error);
    if (!bytes) error = "cannot read '" + path + "': " + error;
    return bytes;
}

// Whether a file can be written at path: its directory must exist (none is made) and the
// path must not be a directory itself. Answers the error, or empty.
std::string CheckWritable(const std::string& path) {
    // Looks at the path without opening or creating anything, so a command can call it before slow
    // work and leave no empty file behind when a later step fails. A write can still fail
    // afterwards, for instance on a full disk.
    const fs::path file = platform::PathFromUtf8(path);
    if (platform::PathKind(file) == platform::TPathKind::Directory)
        return "cannot write '" + path + "': it is a directory";
    const fs::path parent = file.parent_path();
    // A bare name such as "out.mid" has an empty parent, which means the current directory, so
    // there is no folder to look up.
    if (!parent.empty() && platform::PathKind(parent) != platform::TPathKind::Directory)
        return "cannot write '" + path + "': no such directory '" + platform::PathToUtf8(parent) + "'";
    return {};
}

// A file a command writes: the temporary file beside it is made before any work, so a
// folder that cannot be written is found at once, and the old file stays as it was until
// the new one is whole.
struct TOutput {
    std::string Path;
    std::unique_ptr<platform::TReplacementFile> File;
    std::string Error;
};

TOutput StartOutput(const std::string& path) {
    TOutput output;
    output.Path = path;
    if (output.Error = CheckWritable(path); !output.Error.empty()) return output;
    std::string why;
    output.File = platform::TReplacementFile::Create(platform::PathFromUtf8(path), &why);
    if (!output.File) {
        const fs::path parent = platform::PathFromUtf8(path).parent_path();
        output.Error = "cannot write '" + path + "': the folder '" +
                       (parent.empty() ? std::string(".") : platform::PathToUtf8(parent)) +
                       "' cannot be written (" + why + ")";
    }
    return output;
}

// Writes the bytes into the output and puts the file in place; answers the error, or empty.
std::string FinishOutput(TOutput& output, const void* data, size_t size) {
    if (output.File->Write(data, size) && output.File->Commit()) return {};
    return "cannot write '" + output.Path + "': " + output.File->Error() + " (the file is as it was)";
}

// An output must not be a file the command reads, through whatever spelling or link; the
// inputs are named by what they are ("the song", "the state", ...). Answers the error, or
// empty.
std::string CheckNotInput(const std::string& output, const std::string& input, const std::string& what) {
    if (!platform::SameFile(platform::PathFromUtf8(output), platform::PathFromUtf8(input))) return {};
    return "cannot write '" + output + "': it is " + what + " '" + input + "'";
}

// ---------------------------------------------------------------------------------------
// The command line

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
        // When an option is repeated the last value wins. Options that may be given several times,
        // such as --map, are read from Options directly, where every value is kept in order.
        return it != Options.end() && !it->second.empty() ? it->second.back() : fallback;
    }
    // Tells an option that was given with an empty value from one that was not given, which Value
    // alone cannot do.
    bool Given(const std::string& option) const { return Options.count(option) != 0; }
};

// Stops at the first mistake and leaves it in Error, so callers must test Error before using the
// rest. Options and positional arguments may come in any order: "a.mid --port 3 --print" gives one
// positional, the option --port with value 3, and the flag --print.
TArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& withValue,
                const std::vector<std::string>& flags) {
    TArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" is taken as a positional argument, while anything longer that starts with a
        // dash must be a known option or flag.
        if (a.size() > 1 && a[0] == '-') {
            if (std::find(withValue.begin(), withValue.end(), a) != withValue.end()) {
                if (i + 1 >= args.size()) {
                    parsed.Error = a + " needs a value";
                    return parsed;
                }
                // The next argument is taken as the value whatever it looks like, so "--port -1"
                // reaches the range check of --port instead of failing here as an unknown option.
                // The increment keeps the value from being parsed a second time.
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
    const std::string data = args.Value("--data");
    if (!data.empty()) {
        const platform::TPathKind kind = platform::PathKind(platform::PathFromUtf8(data));
        if (kind == platform::TPathKind::Missing)
            return "cannot use the data folder '" + data +
                   "': " + platform::LookFault(platform::PathFromUtf8(data), "directory");
        if (kind != platform::TPathKind::Directory)
            return "cannot use the data folder '" + data + "': it is not a directory";
    }
    return OpenSession(args.Value("--plugin", DefaultPluginPath()), data);
}

// ---------------------------------------------------------------------------------------
// State chunks

// A chunk's bytes, read through the codec while counting what it took.
class TCountingSource : public model::TByteSource {
public:
    // Holds a view, not a copy: the bytes must outlive the source.
    explicit TCountingSource(std::string_view bytes) : FBytes(bytes) {}
    size_t Read(void* buffer, size_t count) override {
        // Near the end of the bytes the count is cut to what is left, and after the end it is 0.
        // With 10 bytes of which 8 are used, a request for 4 copies 2 and answers 2, and FUsed
        // stops at 10, so the subtraction cannot go below zero.
        const size_t n = std::min(count, FBytes.size() - FUsed);
        std::memcpy(buffer, FBytes.data() + FUsed, n);
        FUsed += n;
        return n;
    }
    size_t Used() const { return FUsed; }

private:
    std::string_view FBytes;
    size_t FUsed = 0;
};

// The record a chunk is read into: a new instance's, prepared as the plugin's load
// prepares it (pan, volume and pitch on, colour channel off), so the fields an old version
// leaves out read as an instance would take them.
model::TStateRecord LoadBase() {
    model::TStateRecord state = NewStateRecord();
    state.Settings.SendPanVolPitch = true;
    state.Settings.MapColorToChannel = false;
    return state;
}

struct TCheckedChunk {
    // Starts from LoadBase and not from an empty record, because the load fills in just the fields
    // the chunk has.
    model::TStateRecord State = LoadBase();
    model::TStateLoadResult Load;
    size_t Size = 0;
    size_t Unread = 0;  // bytes after the end of the chunk's data
    std::string Error;  // set when the bytes are no state chunk at all
};

// Reads a file's bytes as a state chunk. A chunk cut short or followed by other bytes is
// read; saying so is the caller's choice.
TCheckedChunk CheckChunk(const std::string& path, const std::string& bytes) {
    // Sets Error when the bytes cannot be used as a chunk at all. A cut or trailing bytes show up
    // in Load.Status and Unread instead, and callers that need a whole chunk must test both:
    // StateShow mentions them in its heading, RunPlay refuses the file.
    TCheckedChunk checked;
    checked.Size = bytes.size();
    const std::string name = "'" + path + "'";
    if (bytes.empty()) {
        checked.Error = name + " is not a state chunk: it is empty";
        return checked;
    }
    // The version is a 32-bit number, so fewer than 4 bytes cannot even hold that.
    if (bytes.size() < 4) {
        checked.Error = name + " is not a state chunk: it ends after " + Count(bytes.size()) + " bytes";
        return checked;
    }
    TCountingSource source(bytes);
    checked.Load = model::LoadStateChunk(checked.State, source);
    // What the codec did not ask for: if it takes 300 bytes of a 310-byte file, Unread is 10.
    checked.Unread = bytes.size() - source.Used();
    const int32_t version = checked.Load.Version;
    // Versions are small numbers; a first word beyond any plausible one is other data.
    if (version < 0 || version > 0xFFFF) {
        checked.Error = name + " is not a state chunk: it does not start with a version number";
    } else if (checked.Load.Status == model::TStateLoadStatus::VersionTooNew) {
        checked.Error = name + " is a state chunk of version " + FormatInt(version) +
                        ", newer than this plugin reads (0-" + FormatInt(model::StateVersion) + ")";
    }
    return checked;
}

// Loads a chunk into the plugin and saves it back: the plugin must keep it as it is.
std::string CheckThroughPlugin(const TArgs& args, const std::vector<uint8_t>& chunk) {
    auto opened = Open(args);
    if (auto* error = std::get_if<std::string>(&opened)) return *error;
    TSession& s = std::get<TSession>(opened);
    s.Instance->LoadState(chunk);
    // Compares byte for byte, so a value the plugin changes on loading, or writes back
    // differently, counts as a failure. The session ends with this function; nothing of it reaches
    // the caller.
    if (s.Instance->SaveState() != chunk) return "the plugin did not keep the state as it was made";
    return {};
}

int WriteChunk(const TArgs& args, const model::TStateRecord& state, TOutput& output) {
    const std::vector<uint8_t> chunk = model::SaveStateChunk(state);
    if (const std::string error = CheckThroughPlugin(args, chunk); !error.empty()) return Fail(error);
    if (const std::string error = FinishOutput(output, chunk.data(), chunk.size()); !error.empty()) return Fail(error);
    Err("wrote " + output.Path + " (" + Count(chunk.size()) + " bytes)");
    return 0;
}

// Needs no plugin: the file is read by the codec and printed as text. A chunk that is cut short is
// still shown, with the fields after the cut holding the values of LoadBase.
int StateShow(const TArgs& args) {
    if (args.Positional.size() != 1) return Misuse("usage: quillon-host state show FILE");
    const std::string& path = args.Positional[0];
    std::string error;
    const std::optional<std::string> bytes = ReadFile(path, error);
    if (!bytes) return Fail(error);
    const TCheckedChunk chunk = CheckChunk(path, *bytes);
    if (!chunk.Error.empty()) return Fail(chunk.Error);
    std::string head = "# state chunk " + path + ": version " + FormatInt(chunk.Load.Version) + ", " +
                       Count(chunk.Size) + " bytes";
    if (chunk.Load.Status == model::TStateLoadStatus::Truncated) head += ", cut short (shown as far as it goes)";
    if (chunk.Unread > 0) head += ", " + Count(chunk.Unread) + " bytes after its end (not read)";
    Out(head);
    // Written with fputs and not Out, which would add another line break after the text.
    std::fputs(FormatState(chunk.State).c_str(), stdout);
    return 0;
}

int StateMake(const TArgs& args) {
    if (args.Positional.size() != 2) return Misuse("usage: quillon-host state make SETUP FILE");
    if (const std::string error = CheckWritable(args.Positional[1]); !error.empty()) return Fail(error);
    if (const std::string e = CheckNotInput(args.Positional[1], args.Positional[0], "the setup"); !e.empty())
        return Fail(e);
    TOutput output = StartOutput(args.Positional[1]);
    if (!output.Error.empty()) return Fail(output.Error);
    std::string error;
    const std::optional<std::string> text = ReadFile(args.Positional[0], error);
    if (!text) return Fail(error);
    const TSetupResult setup = ParseSetup(*text);
    if (!setup.State) {
        for (const std::string& e : setup.Errors) Err("quillon-host: " + args.Positional[0] + ": " + e);
        return 1;
    }
    return WriteChunk(args, *setup.State, output);
}

int StateSave(const TArgs& args) {
    if (args.Positional.size() != 1) return Misuse("usage: quillon-host state save FILE");
    TOutput output = StartOutput(args.Positional[0]);
    if (!output.Error.empty()) return Fail(output.Error);
    auto opened = Open(args);
    if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
    const std::vector<uint8_t> chunk = std::get<TSession>(opened).Instance->SaveState();
    if (const std::string e = FinishOutput(output, chunk.data(), chunk.size()); !e.empty()) return Fail(e);
    Err("wrote " + output.Path + " (" + Count(chunk.size()) + " bytes)");
    return 0;
}

int StateImport(const TArgs& args) {
    if (args.Positional.size() != 2) return Misuse("usage: quillon-host state import DEVICE.csv FILE");
    if (const std::string error = CheckWritable(args.Positional[1]); !error.empty()) return Fail(error);
    if (const std::string e = CheckNotInput(args.Positional[1], args.Positional[0], "the device file"); !e.empty())
        return Fail(e);
    TOutput output = StartOutput(args.Positional[1]);
    if (!output.Error.empty()) return Fail(output.Error);
    std::string error;
    const std::optional<std::string> csv = ReadFile(args.Positional[0], error);
    if (!csv) return Fail(error);
    const TDeviceImportResult imported = ImportDevice(*csv);
    if (!imported.Error.empty()) return Fail(args.Positional[0] + ": " + imported.Error);
    for (const TLineNote& w : imported.Warnings) Err(args.Positional[0] + ": " + FormatLineNote(w));
    for (const TLineNote& n : imported.NotFitted)
        Err(args.Positional[0] + ": line " + Count(n.Line) + ": did not fit in 72 knobs: " + n.Text);
    Err("imported " + Count(static_cast<uint64_t>(std::max(imported.Imported, 0)), "control", "controls") + " of " +
        imported.Manufacturer + " " + imported.Device);
    if (imported.Imported == 0) return Fail(args.Positional[0] + ": no control could be imported");
    return WriteChunk(args, imported.State, output);
}

// ---------------------------------------------------------------------------------------
// play

// ---------------------------------------------------------------------------------------
// info

// One of the plugin's General MIDI name lists as a host sees it: the file it asked the path
// manager for (the last request naming the list's file) and how many names it gives.
std::string NameListLine(const std::string& key, const TPathManager& paths, const std::string& fileName,
                         int32_t names) {
    std::string line = key + std::string(key.size() < 12 ? 12 - key.size() : 1, ' ');
    const TPathManager::TRequest* asked = nullptr;
    for (const TPathManager::TRequest& r : paths.Requests()) {
        const std::string& p = r.RelativePath;
        if (p == fileName || (p.size() > fileName.size() && p.ends_with(fileName) &&
                              (p[p.size() - fileName.size() - 1] == '\\' || p[p.size() - fileName.size() - 1] == '/')))
            asked = &r;
    }
    if (!asked) return line + "not asked for (" + fileName + ")";
    if (!asked->Resolved) return line + "not found: " + asked->RelativePath;
    return line + Count(static_cast<uint64_t>(names), "name", "names") + " from " + asked->RelativePath;
}

// The instrument names: the value texts of the patch, 0 (no patch) to 128 (program 127).
int32_t InstrumentNames(TPluginInstance& instance) {
    int32_t n = 0;
    while (n <= 128 && instance.GetItemName(QIN_ValueText, 0, n)) ++n;
    return n;
}

// The drum names: the note names 27 to 87, which the plugin gives on MIDI channel 10.
int32_t DrumNames(TPluginInstance& instance) {
    instance.HandleMessage(QPM_SetChannelPort, 0, 9);
    int32_t n = 0;
    while (n < 61 && instance.GetItemName(QIN_NoteName, 27 + n)) ++n;
    return n;
}

// "channels 1, 2, 3 and 10" of a per-channel play.
std::string ChannelList(const std::vector<TChannelPart>& parts) {
    std::string text = parts.size() == 1 ? "channel " : "channels ";
    for (size_t i = 0; i < parts.size(); ++i) {
        // The separator goes in front of each item but the first. For channels 0, 1 and 9 this
        // gives ", " before the second and " and " before the last: "channels 1, 2 and 10". An
        // empty list would give "channels " with nothing after it, so RunPlay words that case
        // itself.
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += FormatInt(parts[i].Channel + 1);
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// snapshot

// The editor's size at most: 558 x 389 design pixels at 384 PPI.
constexpr int32_t MaxSnapshotWidth = 558 * 4, MaxSnapshotHeight = 389 * 4;
// The window the editor is shown in. The reference host has none of its own: until the
// plugin draws on a real display, its screen records any handle as the editor's parent.
constexpr intptr_t SnapshotWindow = 1;

// The PPI reaches the plugin as the PPI of its screen: the plugin reads QUILLON_SCREEN_PPI
// when its library loads (plugin/PlugHelper.cpp), so it is set before the library is opened.
void SetPluginScreenPPI(int32_t ppi) {
    const std::string text = FormatInt(ppi);
#if defined(_WIN32)
    _putenv_s("QUILLON_SCREEN_PPI", text.c_str());
#else
    setenv("QUILLON_SCREEN_PPI", text.c_str(), 1);
#endif
}

int RunSnapshotCommand(const TArgs& args) {
    if (args.Positional.size() != 2) return Misuse("usage: quillon-host snapshot STATE OUT.png [--ppi N]");
    const std::string& statePath = args.Positional[0];
    const std::string& outPath = args.Positional[1];
    int32_t ppi = 96;
    if (args.Given("--ppi")) {
        const std::optional<int32_t> n = platform::ParseDecimalInt(args.Value("--ppi"));
        if (!n || *n < 96 || *n > 384) return Misuse("--ppi wants 96-384");
        ppi = *n;
    }
    if (const std::string e = CheckWritable(outPath); !e.empty()) return Fail(e);
    if (const std::string e = CheckNotInput(outPath, statePath, "the state"); !e.empty()) return Fail(e);
    TOutput output = StartOutput(outPath);
    if (!output.Error.empty()) return Fail(output.Error);
    std::string error;
    const std::optional<std::string> bytes = ReadFile(statePath, error);
    if (!bytes) return Fail(error);
    if (const TCheckedChunk checked = CheckChunk(statePath, *bytes); !checked.Error.empty()) return Fail(checked.Error);

    SetPluginScreenPPI(ppi);
    auto opened = Open(args);
    if (auto* e = std::get_if<std::string>(&opened)) return Fail(*e);
    TPluginInstance& instance = *std::get<TSession>(opened).Instance;
    instance.LoadState(std::vector<uint8_t>(bytes->begin(), bytes->end()));

    // Shown, the editor paints itself into the record (plugin message 35): 24-bit pixels,
    // blue first, the bottom row first.
    std::vector<uint8_t> pixels(size_t(MaxSnapshotWidth) * MaxSnapshotHeight * 3);
    QSnapshotRecord record{};
    record.Pixels = pixels.data();
    record.WidthAvailable = MaxSnapshotWidth;
    record.HeightAvailable = MaxSnapshotHeight;
    instance.HandleMessage(QPM_ShowEditor, 0, SnapshotWindow);
    instance.HandleMessage(QPM_Snapshot, 0, reinterpret_cast<intptr_t>(&record));
    instance.HandleMessage(QPM_ShowEditor, 0, 0);
    const int32_t w = record.WidthWritten, h = record.HeightWritten;
    if (w <= 0 || h <= 0 || w > MaxSnapshotWidth || h > MaxSnapshotHeight) return Fail("the plugin gave no snapshot");

    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* from = pixels.data() + size_t(h - 1 - y) * size_t(w) * 3;
        uint8_t* to = rgb.data() + size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; ++x) {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
    }
    const std::vector<uint8_t> png = EncodeRgbPng(rgb, w, h, ppi);
    if (const std::string e = FinishOutput(output, png.data(), png.size()); !e.empty()) return Fail(e);
    Err("wrote " + output.Path + " (" + Count(uint64_t(w)) + " x " + Count(uint64_t(h)) + " pixels at " + FormatInt(ppi) +
        " PPI)");
    return 0;
}

} // namespace


const char* UsageText() {
    return "usage: quillon-host COMMAND ...\n"
           "  info [PLUGIN] [--raw]            the plugin's info record, the General MIDI names it found,\n"
           "                                   and its 73 parameter names as a host's hint bar shows them\n"
           "                                   (--raw: with their display codes)\n"
           "  play IN.mid [options]            play a MIDI file through the plugin: one instance per\n"
           "                                   channel of the file, or one instance with --state\n"
           "      --state FILE                 play through one instance with this state chunk\n"
           "      --map CC=PARAM               with --state: automate parameter PARAM from controller CC\n"
           "                                   (or at=PARAM for channel pressure); repeatable\n"
           "      --port N                     put the song on output port N (0-255, default 0)\n"
           "      --bend-range N               the file's pitch-bend range in semitones until the file\n"
           "                                   sets its own (default 2)\n"
           "      --print                      print every MIDI word the plugin sends\n"
           "      --out OUT.mid                write what the plugin sends, one track per port\n"
           "      --render OUT.wav             render what the plugin sends through FluidSynth\n"
           "      --soundfont FILE             the General MIDI soundfont for --render\n"
           "  state show FILE                  print a state chunk as text\n"
           "  state make SETUP FILE            make a state chunk from a setup file\n"
           "  state save FILE                  write the state of a new instance\n"
           "  state import DEVICE.csv FILE     make a state chunk from a midi.guide device file\n"
           "  snapshot STATE OUT.png           the editor of an instance with that state, as a picture\n"
           "      --ppi N                      at N pixels per inch (96-384, default 96)\n"
           "  every command takes --plugin PATH (default: the built plugin) and --data DIR (the\n"
           "  folder holding Quillon/Data; default: the plugin's folder); --help shows this text\n";
}

int RunInfo(const std::vector<std::string>& argv) {
    TArgs args = ParseArgs(argv, {"--plugin", "--data"}, {"--raw"});
    if (!args.Error.empty()) return Misuse(args.Error);
    if (args.Positional.size() > 1) return Misuse("usage: quillon-host info [PLUGIN] [--raw]");
    if (!args.Positional.empty()) args.Options["--plugin"].push_back(args.Positional[0]);
    auto opened = Open(args);
    if (auto* error = std::get_if<std::string>(&opened)) return Fail(*error);
    TSession& s = std::get<TSession>(opened);
    const QPlugInfo* info = s.Instance->Info();
    if (!info) return Fail("the plugin gave no info record");
    const bool raw = args.Has("--raw");
    Out("plugin      " + s.Plugin->Path());
    Out("SDKVersion  " + FormatInt(info->SDKVersion));
    Out(std::string("LongName    ") + (info->LongName ? info->LongName : ""));
    Out(std::string("ShortName   ") + (info->ShortName ? info->ShortName : ""));
    Out("Flags       0x" + platform::FormatHex(static_cast<uint32_t>(info->Flags), 8));
    Out("NumParams   " + FormatInt(info->NumParams));
    // The names come first, while the instance is as it was made (the drum names need
    // channel 10).
    std::vector<std::string> params;
    for (int32_t i = 0; i < info->NumParams && i < 4096; ++i) {
        const std::string name = s.Instance->ParamName(i);
        params.push_back("param " + PadLeft(FormatInt(i), 2) + "    " + (raw ? name : HintBarText(name)));
    }
    const int32_t instruments = InstrumentNames(*s.Instance);
    const int32_t drums = DrumNames(*s.Instance);
    Out(NameListLine("Instruments", s.Host->PathManager(), "GM Instruments.txt", instruments));
    Out(NameListLine("Drums", s.Host->PathManager(), "GM Drums.txt", drums));
    for (const std::string& line : params) Out(line);
    return 0;
}

// The first argument must be the subcommand: "state --data DIR show" is answered as an unknown
// state command if its options parse. Options are parsed before the name is looked at, so a bad
// option is the mistake reported when both are wrong.
int RunState(const std::vector<std::string>& argv) {
    if (argv.empty()) return Misuse("usage: quillon-host state show|make|save|import ...");
    const std::vector<std::string> rest(argv.begin() + 1, argv.end());
    const TArgs args = ParseArgs(rest, {"--plugin", "--data"}, {});
    if (!args.Error.empty()) return Misuse(args.Error);
    if (argv[0] == "show") return StateShow(args);
    if (argv[0] == "make") return StateMake(args);
    if (argv[0] == "save") return StateSave(args);
    if (argv[0] == "import") return StateImport(args);
    return Misuse("unknown state command '" + argv[0] + "' (show, make, save or import)");
}

int RunPlay(const std::vector<std::string>& argv) {
    const TArgs args = ParseArgs(argv, {"--plugin", "--data", "--state", "--map", "--bend-range", "--port", "--out",
                                        "--render", "--soundfont"},
                                 {"--print"});
    if (!args.Error.empty()) return Misuse(args.Error);
    if (args.Positional.size() != 1) return Misuse("usage: quillon-host play IN.mid [options]");
    const std::string& songPath = args.Positional[0];
    const std::string statePath = args.Value("--state");
    const bool ownSetup = args.Given("--state");

    std::map<int, int32_t> automation;
    if (const auto maps = args.Options.find("--map"); maps != args.Options.end()) {
        for (const std::string& m : maps->second)
            if (const std::string e = ParseMap(m, automation); !e.empty()) return Misuse(e);
        if (!ownSetup)
            return Misuse("--map needs --state: without a setup of your own, every controller goes to a knob of "
                          "its channel's instance");
    }
    TPlayOptions options;
    if (args.Given("--bend-range")) {
        const std::optional<int32_t> semitones = platform::ParseDecimalInt(args.Value("--bend-range"));
        if (!semitones || *semitones < 1 || *semitones > 96) return Misuse("--bend-range wants 1-96 semitones");
        options.BendRangeCents = *semitones * 100.0;
    }
    std::optional<uint8_t> port;
    if (args.Given("--port")) {
        const std::optional<int32_t> n = platform::ParseDecimalInt(args.Value("--port"));
        if (!n || *n < 0 || *n > 255) return Misuse("--port wants 0-255");
        port = static_cast<uint8_t>(*n);
    }
    // What is written, and the soundfont of a render, are checked before anything is played:
    // no output may be an input or the other output, and the outputs' temporary files are
    // made before the song is read.
    for (const char* output : {"--out", "--render"})
        if (args.Given(output))
            if (const std::string e = CheckWritable(args.Value(output)); !e.empty()) return Fail(e);
    for (const char* output : {"--out", "--render"}) {
        if (!args.Given(output)) continue;
        const std::string path = args.Value(output);
        std::string e = CheckNotInput(path, songPath, "the song");
        if (e.empty() && ownSetup) e = CheckNotInput(path, statePath, "the state");
        if (e.empty() && args.Given("--soundfont")) e = CheckNotInput(path, args.Value("--soundfont"), "the soundfont");
        if (!e.empty()) return Fail(e);
    }
    if (args.Given("--out") && args.Given("--render") &&
        platform::SameFile(platform::PathFromUtf8(args.Value("--out")), platform::PathFromUtf8(args.Value("--render"))))
        return Fail("cannot write '" + args.Value("--render") + "': --out and --render name the same file");
    if (args.Given("--render") && !CanRender())
        return Fail("--render is not available: this quillon-host is built without FluidSynth");
    if (args.Given("--render"))
        if (const TSoundFontLookup font = FindSoundFont(args.Value("--soundfont")); !font.Error.empty())
            return Fail(args.Value("--render") + ": " + font.Error);
    std::optional<TOutput> midiOut, wavOut;
    if (args.Given("--out"))
        if (midiOut = StartOutput(args.Value("--out")); !midiOut->Error.empty()) return Fail(midiOut->Error);
    if (args.Given("--render"))
        if (wavOut = StartOutput(args.Value("--render")); !wavOut->Error.empty()) return Fail(wavOut->Error);

    // The song is played from its bytes: checked whole first, then read again as it plays.
    std::string error;
    const std::optional<std::string> songBytes = ReadFile(songPath, error);
    if (!songBytes) return Fail(error);
    TSmfSong::TOpened opened = TSmfSong::Open(*songBytes);
    if (!opened.Song) return Fail(songPath + ": " + opened.Error);
    const TSmfSong& song = *opened.Song;

    // The user's own setup: the chunk must be one, whole, and nothing else. The port, when
    // asked for, goes into it before the plugin loads it.
    std::vector<uint8_t> ownChunk;
    std::string ownDescription;
    if (ownSetup) {
        const std::optional<std::string> bytes = ReadFile(statePath, error);
        if (!bytes) return Fail(error);
        TCheckedChunk chunk = CheckChunk(statePath, *bytes);
        if (!chunk.Error.empty()) return Fail(chunk.Error);
        if (chunk.Load.Status == model::TStateLoadStatus::Truncated)
            return Fail("'" + statePath + "' is a state chunk cut short: it ends after " + Count(chunk.Size) +
                        " bytes");
        if (chunk.Unread > 0)
            return Fail("'" + statePath + "' is not a state chunk: " + Count(chunk.Unread) +
                        " bytes follow the end of its data");
        if (port) {
            chunk.State.Settings.PortNumber = *port;
            ownChunk = model::SaveStateChunk(chunk.State);
        } else {
            ownChunk.assign(bytes->begin(), bytes->end());
        }
        ownDescription = "1 instance (the state's setup: channel " +
                         FormatInt(static_cast<int64_t>(chunk.State.Settings.MidiChannel) + 1) + " on port " +
                         FormatInt(chunk.State.Settings.PortNumber) + ")";
    }

    auto session = Open(args);
    if (auto* e = std::get_if<std::string>(&session)) return Fail(*e);
    TSession& s = std::get<TSession>(session);
    s.Host->SetRecording(false);

    // The parts: the session's instance with the user's setup, or one new instance per
    // channel of the song (declared after the session, so they go before it).
    std::vector<std::unique_ptr<TPluginInstance>> instances;
    std::vector<TPlayPart> parts;
    std::string description;
    if (ownSetup) {
        parts.push_back({s.Instance.get(), ownChunk, 0xFFFF, automation});
        description = ownDescription;
    } else {
        const uint8_t songPort = port.value_or(0);
        const std::vector<TChannelPart> plan = PlanChannelParts(song, songPort);
        s.Instance.reset();
        for (const TChannelPart& p : plan) {
            instances.push_back(TPluginInstance::Create(*s.Plugin, *s.Host, p.Channel + 1));
            if (!instances.back())
                return Fail("the plugin refused to make an instance for channel " + FormatInt(p.Channel + 1));
            parts.push_back({instances.back().get(), model::SaveStateChunk(p.State),
                             static_cast<uint16_t>(1u << p.Channel), p.Automation});
        }
        description = plan.empty() ? "no instance (the file has no channel events)"
                                   : FormatInt(static_cast<int64_t>(plan.size())) +
                                         (plan.size() == 1 ? " instance (" : " instances (") + ChannelList(plan) +
                                         " on port " + FormatInt(songPort) + ")";
    }

    // Every word goes where it is asked for as it is sent: printed, into the output file's
    // tracks, into the render. Nothing keeps the words themselves.
    std::unique_ptr<TWavRenderer> renderer;
    TRenderOptions render;
    render.SoundFont = args.Value("--soundfont");
    if (wavOut) {
        renderer = TWavRenderer::Start(*wavOut->File, render, error);
        if (!renderer) return Fail(wavOut->Path + ": " + error);
    }
    std::optional<TOutputFileWriter> outFile;
    if (midiOut) outFile.emplace(song);
    // The calls per second of the closing line are the plugin's and the player's: the time
    // the words take on their way out is left out of them.
    const bool print = args.Has("--print");
    TMidiDescriber describer;
    std::chrono::steady_clock::duration outputTime{};
    TWordSink sink;
    if (print || outFile || renderer)
        sink = [&](const TTimedWord& w) {
            const auto from = std::chrono::steady_clock::now();
            if (print) Out(FormatMidiLine(w.TimeMs, w.Word, describer.Describe(w.Word)));
            if (outFile) outFile->Add(w);
            if (renderer) renderer->Add(w);
            outputTime += std::chrono::steady_clock::now() - from;
        };

    const auto started = std::chrono::steady_clock::now();
    const TPlayResult played = PlaySong(song, parts, *s.Host, options, sink);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started - outputTime).count();

    if (outFile) {
        if (const std::string e = outFile->Finish(); !e.empty()) return Fail(midiOut->Path + ": " + e);
        platform::TReplacementFile& file = *midiOut->File;
        outFile->WriteTo([&file](const void* data, size_t size) { return file.Write(data, size); });
        if (const std::string e = FinishOutput(*midiOut, nullptr, 0); !e.empty()) return Fail(e);
        const size_t dropped = outFile->Dropped();
        Err("wrote " + midiOut->Path + " (" + Count(outFile->TrackCount()) + " tracks)" +
            (dropped ? ", " + Count(dropped) + " words a file cannot hold left out" : ""));
    }
    if (renderer) {
        const TRenderResult r = renderer->Finish();
        if (!r.Error.empty()) return Fail(wavOut->Path + ": " + r.Error);
        if (const std::string e = FinishOutput(*wavOut, nullptr, 0); !e.empty()) return Fail(e);
        Err("wrote " + wavOut->Path + " (" + FormatFixed(static_cast<double>(r.Frames) / render.SampleRate, 1) +
            " s, soundfont " + r.SoundFont + ")" + (r.Notes.empty() ? "" : "; FluidSynth said: " + r.Notes));
    }
    const std::string unsent = DescribeUnsent(played.Unsent);
    Err("played " + Count(played.Notes, "note", "notes") + " in " + FormatFixed(played.EndMs / 1000.0, 1) +
        " s of music through " + description + ": " + Count(played.WordsSent, "MIDI word", "MIDI words") + ", " +
        Count(played.PluginCalls, "plugin call", "plugin calls") + " (" +
        FormatFixed(seconds > 0 ? static_cast<double>(played.PluginCalls) / seconds : 0.0, 0) + " per second)" +
        (unsent.empty() ? "" : "; not sent: " + unsent));
    return 0;
}

int RunSnapshot(const std::vector<std::string>& argv) {
    const TArgs args = ParseArgs(argv, {"--plugin", "--data", "--ppi"}, {});
    if (!args.Error.empty()) return Misuse(args.Error);
    return RunSnapshotCommand(args);
}

} // namespace quillon::host
