/*
 * Turns timed MIDI words into a 16-bit stereo WAV file through FluidSynth, when the build has it;
 * without it, the same functions report that rendering isn't available. A streaming renderer is
 * started on an open file, takes words one by one and is finished once. Each word first makes the
 * synth produce the audio up to its time and only then takes effect, so words should arrive in
 * time order. A whole-list function sorts its words, drives that renderer and commits the file.
 * FluidSynth's log handlers are process-wide state, taken over while a renderer exists.
 */
#include "host/AudioRender.h"
#include "platform/system/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/system/File.h"
#include "platform/system/FileReplace.h"

#if QUILLON_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif
#if QUILLON_HAVE_GLIB
#include <glib.h>
#endif

namespace quillon::host {

namespace {

constexpr const char* DebianSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Writes byte by byte, so the result is little-endian on any machine: 176436 (0x0002B134) becomes
// 34 B1 02 00.
void PutLE32(uint8_t* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutLE16(uint8_t* p, uint16_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

// A SoundFont is a RIFF file of form "sfbk"; FluidSynth also reads DLS files ("DLS ").
bool LooksLikeSoundFont(const std::string& path) {
    const platform::TFilePtr in = platform::OpenFile(platform::PathFromUtf8(path), "rb");
    char head[12] = {};
    // A file shorter than 12 bytes is refused here, so the comparisons below see only bytes that
    // were read.
    if (!in || std::fread(head, 1, sizeof head, in.get()) != sizeof head) return false;
    // Bytes 4 to 7 hold the RIFF size, which is not looked at.
    const std::string_view id(head, 4), form(head + 8, 4);
    return id == "RIFF" && (form == "sfbk" || form == "DLS ");
}

} // namespace

// Builds the 44 bytes that precede the samples. One second at 44100 Hz is 44100 frames of 4 bytes,
// so the data size is 176400 and the RIFF size 176436. The data size is a 32-bit product, so
// frames must stay below 2^30.
std::array<uint8_t, 44> WavHeader(uint32_t frames, uint32_t sampleRate) {
    constexpr uint16_t channels = 2;
    constexpr uint16_t bits = 16;
    constexpr uint16_t blockAlign = channels * bits / 8;
    const uint32_t dataBytes = frames * blockAlign;
    std::array<uint8_t, 44> h{};
    std::copy_n("RIFF", 4, h.begin());
    // The RIFF size leaves out its own 8-byte chunk head: 44 - 8 = 36 header bytes, plus the
    // samples.
    PutLE32(&h[4], 36 + dataBytes);
    std::copy_n("WAVE", 4, h.begin() + 8);
    std::copy_n("fmt ", 4, h.begin() + 12);
    PutLE32(&h[16], 16);
    PutLE16(&h[20], 1); // PCM
    PutLE16(&h[22], channels);
    PutLE32(&h[24], sampleRate);
    PutLE32(&h[28], sampleRate * blockAlign);
    PutLE16(&h[32], blockAlign);
    PutLE16(&h[34], bits);
    std::copy_n("data", 4, h.begin() + 36);
    PutLE32(&h[40], dataBytes);
    return h;
}

// Takes the first source that names a path: the argument, then a non-empty QUILLON_SOUNDFONT, then
// the Debian path. There is no falling back after that: if the chosen file can't be read or has
// the wrong header, Error is set and Path is not filled in.
TSoundFontLookup FindSoundFont(const std::string& explicitPath) {
    TSoundFontLookup lookup;
    std::string path = explicitPath;
    std::string from = "the soundfont";
    if (path.empty()) {
        const char* env = std::getenv("QUILLON_SOUNDFONT");
        if (env && *env) {
            path = env;
            from = "the soundfont named by QUILLON_SOUNDFONT";
        } else {
            path = DebianSoundFont;
            from = "the General MIDI soundfont (Debian package fluid-soundfont-gm)";
        }
    }
    if (const std::string why = platform::ReadFault(platform::PathFromUtf8(path)); !why.empty()) {
        lookup.Error = "cannot read " + from + " '" + path + "': " + why;
        return lookup;
    }
    if (!LooksLikeSoundFont(path)) {
        lookup.Error = "'" + path + "' is not a SoundFont: it does not start with a RIFF sfbk header";
        return lookup;
    }
    lookup.Path = path;
    return lookup;
}

#if QUILLON_HAVE_FLUIDSYNTH

bool CanRender() { return true; }

namespace {

// This limit also keeps the WAV sizes within 32 bits: an hour at 192000 Hz is 691200000 frames, or
// 2764800000 bytes.
constexpr double MaxRenderMs = 3600.0 * 1000.0;
constexpr int BlockFrames = 1024;

struct TSettingsDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct TSynthDeleter {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

// FluidSynth's log for the length of one render: informational and debug messages are
// dropped, warnings and errors collected (each text once, in order); the default log comes
// back at the end. FluidSynth's log functions are process-wide, hence one render at a time.
// FluidSynth reads DLS files through libinstpatch, which reports its own assertions
// through GLib's log: those are an internal matter of the library and are dropped too.
class TFluidMessages {
public:
    TFluidMessages() {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) fluid_set_log_function(level, Collect, &FTexts);
        for (int level : {FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
#if QUILLON_HAVE_GLIB
        // GLib returns the handler it replaces, which the destructor puts back.
        FGlibHandler = g_log_set_default_handler(DropGlib, nullptr);
#endif
    }
    ~TFluidMessages() {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, fluid_default_log_function, nullptr);
#if QUILLON_HAVE_GLIB
        g_log_set_default_handler(FGlibHandler, nullptr);
#endif
    }
    // Not copyable, because FluidSynth holds the address of FTexts, and a copy's destructor would
    // reset the log while the first object still needed it.
    TFluidMessages(const TFluidMessages&) = delete;
    TFluidMessages& operator=(const TFluidMessages&) = delete;

    // The messages joined by "; " after prefix, or nothing when there were none.
    std::string Said(const std::string& prefix) const {
        // The prefix appears once, and only if there is a message: with ": " the texts a and b
        // give ": a; b".
        std::string text;
        for (const std::string& t : FTexts) text += (text.empty() ? prefix : "; ") + t;
        return text;
    }

private:
    static void Collect(int, const char* message, void* data) {
        auto& texts = *static_cast<std::vector<std::string>*>(data);
        // Trailing breaks and spaces go and inner line breaks become spaces, so each message stays
        // on one line and repeats compare equal. At most 8 different texts are kept, which bounds
        // the result when a soundfont causes many warnings.
        std::string text = message ? message : "";
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end() && texts.size() < 8)
            texts.push_back(std::move(text));
    }

#if QUILLON_HAVE_GLIB
    static void DropGlib(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}
    GLogFunc FGlibHandler = nullptr;
#endif
    std::vector<std::string> FTexts;
};

// Unpacks a word with the status in its lowest byte, then the two data bytes: 0x643C90 is a
// note-on for channel 0, key 60, velocity 100. Words whose status is not a channel message are
// ignored, and data bytes above 127 are held to 127.
void Play(fluid_synth_t* synth, uint32_t word) {
    const int status = static_cast<int>(word & 0xFF);
    if (status < 0x80 || status >= 0xF0) return;
    const int channel = status & 0x0F;
    const int data1 = std::min(static_cast<int>((word >> 8) & 0xFF), 127);
    const int data2 = std::min(static_cast<int>((word >> 16) & 0xFF), 127);
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, data1); break;
    case 0x90:
        // In MIDI, a note-on with velocity 0 means note-off.
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, data1); break;
    // Only 0xE0 is left here. The two 7-bit halves make a 14-bit value, low half first: 0 and 64
    // give 8192, the centre.
    default: fluid_synth_pitch_bend(synth, channel, data1 + data2 * 128); break;
    }
}

} // namespace

struct TWavRenderer::TImpl {
    // Declared first, so it outlives the synth: FluidSynth may log until it is deleted.
    TFluidMessages Messages;
    std::unique_ptr<fluid_settings_t, TSettingsDeleter> Settings;
    // Declared after Settings so that it is destroyed first; a synth must be deleted before the
    // settings it was made from.
    std::unique_ptr<fluid_synth_t, TSynthDeleter> Synth;
    // Not owned: the caller must keep the file alive until Finish has returned.
    platform::TReplacementFile* File = nullptr;
    std::string SoundFont;
    double Rate = 44100;
    double TailMs = 0;
    double LastMs = 0; // the latest time of a word played
    uint64_t Written = 0;
    // Turns false at the first failed write; from then on nothing more is rendered or written.
    bool Whole = true;
    std::string Error;
    std::vector<int16_t> Samples = std::vector<int16_t>(2 * BlockFrames);
    std::vector<char> Bytes = std::vector<char>(4 * BlockFrames);

    // Counts from the start of the render, not from the previous word, so rounding errors don't
    // add up. At 44100 Hz, 500 ms is frame 22050.
    uint64_t FrameAt(double ms) const { return static_cast<uint64_t>(std::llround(ms * Rate / 1000.0)); }

    // Brings the file up to the given frame in blocks: from 0 to 22050 takes 21 blocks of 1024 and
    // one of 546. A frame already passed renders nothing, so a late word plays at the current
    // position.
    void RenderTo(uint64_t frame) {
        while (Written < frame && Whole) {
            const int count = static_cast<int>(std::min<uint64_t>(BlockFrames, frame - Written));
            // Both channels go into one buffer, left at offset 0 and right at offset 1 with a step
            // of 2, which is the interleaving WAV expects.
            fluid_synth_write_s16(Synth.get(), count, Samples.data(), 0, 2, Samples.data(), 1, 2);
            for (int i = 0; i < 2 * count; ++i) {
                const auto s = static_cast<uint16_t>(Samples[i]);
                Bytes[2 * i] = static_cast<char>(s & 0xFF);
                Bytes[2 * i + 1] = static_cast<char>(s >> 8);
            }
            Whole = File->Write(Bytes.data(), 4 * static_cast<size_t>(count));
            Written += count;
        }
    }
};

TWavRenderer::TWavRenderer(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}
// Defined here because unique_ptr needs the complete TImpl to delete it.
TWavRenderer::~TWavRenderer() = default;

// On failure, returns null with error set; dropping the half-built TImpl also restores the log
// handlers. TImpl exists before the first FluidSynth call, so messages from setup and loading are
// collected too.
std::unique_ptr<TWavRenderer> TWavRenderer::Start(platform::TReplacementFile& file, const TRenderOptions& options,
                                                  std::string& error) {
    if (options.SampleRate < 8000 || options.SampleRate > 192000) {
        error = "sample rate " + platform::FormatInt(options.SampleRate) + " is not 8000-192000";
        return nullptr;
    }
    const TSoundFontLookup soundFont = FindSoundFont(options.SoundFont);
    if (!soundFont.Error.empty()) {
        error = soundFont.Error;
        return nullptr;
    }
    // FluidSynth's own messages would mix into the host's printout: its chatter is dropped,
    // its warnings and errors are collected and become part of the result.
    auto r = std::make_unique<TImpl>();
    r->File = &file;
    r->SoundFont = soundFont.Path;
    r->Rate = options.SampleRate;
    r->TailMs = options.TailMs > 0 ? options.TailMs : 0;
    r->Settings.reset(new_fluid_settings());
    if (!r->Settings) {
        error = "FluidSynth cannot make its settings";
        return nullptr;
    }
    fluid_settings_setnum(r->Settings.get(), "synth.sample-rate", r->Rate);
    fluid_settings_setnum(r->Settings.get(), "synth.gain", options.Gain);
    // Turns off the synth's own locking, so a renderer must not be used from two threads at once.
    fluid_settings_setint(r->Settings.get(), "synth.threadsafe-api", 0);
    r->Synth.reset(new_fluid_synth(r->Settings.get()));
    if (!r->Synth) {
        error = "FluidSynth cannot make a synth";
        return nullptr;
    }
    if (fluid_synth_sfload(r->Synth.get(), soundFont.Path.c_str(), 1) == FLUID_FAILED) {
        error = "FluidSynth cannot load the soundfont '" + soundFont.Path + "'" + r->Messages.Said(": ");
        return nullptr;
    }
    // The header's counts are known at the end; it is written again then.
    const auto header = WavHeader(0, static_cast<uint32_t>(options.SampleRate));
    r->Whole = r->File->Write(header.data(), header.size());
    return std::unique_ptr<TWavRenderer>(new TWavRenderer(std::move(r)));
}

void TWavRenderer::Add(const TTimedWord& word) {
    TImpl& r = *FImpl;
    if (!r.Error.empty()) return;
    const double ms = word.TimeMs > 0 ? word.TimeMs : 0; // negative and NaN times play at the start
    // Written as a negated <= so that a NaN sum would be refused too. The first error sticks, and
    // later words are ignored.
    if (!(ms + r.TailMs <= MaxRenderMs)) {
        r.Error = "the render would last longer than one hour";
        return;
    }
    r.LastMs = std::max(r.LastMs, ms);
    r.RenderTo(r.FrameAt(ms));
    Play(r.Synth.get(), word.Word);
}

TRenderResult TWavRenderer::Finish() {
    TImpl& r = *FImpl;
    TRenderResult result;
    result.SoundFont = r.SoundFont;
    const double endMs = r.LastMs + r.TailMs;
    // Add checks each word together with the tail, but when no word came, the tail alone is
    // checked only here.
    if (r.Error.empty() && !(endMs <= MaxRenderMs)) r.Error = "the render would last longer than one hour";
    if (!r.Error.empty()) {
        result.Error = r.Error;
        return result;
    }
    const uint64_t totalFrames = r.FrameAt(endMs);
    r.RenderTo(totalFrames);
    const auto header = WavHeader(static_cast<uint32_t>(totalFrames), static_cast<uint32_t>(r.Rate));
    // Overwrites the placeholder header with one of the same 44 bytes, now with the real counts.
    // Committing the file is left to the caller.
    if (r.Whole) r.File->WriteAt(0, header.data(), header.size());
    result.Frames = r.Written;
    result.Notes = r.Messages.Said("");
    return result;
}

// Options, soundfont and length are checked before the replacement file is created, so a refused
// render doesn't get as far as touching the output path.
TRenderResult RenderToWav(const std::vector<TTimedWord>& words, const std::string& wavPath,
                          const TRenderOptions& options) {
    TRenderResult result;
    if (options.SampleRate < 8000 || options.SampleRate > 192000) {
        result.Error = "sample rate " + platform::FormatInt(options.SampleRate) + " is not 8000-192000";
        return result;
    }
    const TSoundFontLookup soundFont = FindSoundFont(options.SoundFont);
    if (!soundFont.Error.empty()) {
        result.Error = soundFont.Error;
        return result;
    }
    std::vector<TTimedWord> ordered(words);
    // Must come before the sort: a NaN would break the ordering that the comparison has to
    // provide.
    for (TTimedWord& w : ordered)
        if (!(w.TimeMs > 0)) w.TimeMs = 0; // negative and NaN times play at the start
    // Stable, so words with equal times keep their given order, such as a program change ahead of
    // the note that needs it.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TTimedWord& a, const TTimedWord& b) { return a.TimeMs < b.TimeMs; });
    const double tailMs = options.TailMs > 0 ? options.TailMs : 0;
    if (!((ordered.empty() ? 0 : ordered.back().TimeMs) + tailMs <= MaxRenderMs)) {
        result.Error = "the render would last longer than one hour";
        return result;
    }
    std::string error;
    std::unique_ptr<platform::TReplacementFile> file =
        platform::TReplacementFile::Create(platform::PathFromUtf8(wavPath), &error);
    if (!file) {
        result.Error = "cannot create '" + wavPath + "': " + error;
        return result;
    }
    std::unique_ptr<TWavRenderer> renderer = TWavRenderer::Start(*file, options, error);
    if (!renderer) {
        result.Error = error;
        return result;
    }
    for (const TTimedWord& w : ordered) renderer->Add(w);
    result = renderer->Finish();
    // Commits only a render that finished without an error; if the commit fails, the frame count
    // goes back to 0.
    if (result.Error.empty() && !file->Commit()) {
        result.Error = "cannot write '" + wavPath + "': " + file->Error();
        result.Frames = 0;
    }
    return result;
}

#else

bool CanRender() { return false; }

TRenderResult RenderToWav(const std::vector<TTimedWord>&, const std::string&, const TRenderOptions&) {
    TRenderResult result;
    result.Error = "built without FluidSynth";
    return result;
}

// Empty, but still needed as a complete type for the unique_ptr member.
struct TWavRenderer::TImpl {};
TWavRenderer::TWavRenderer(std::unique_ptr<TImpl> impl) : FImpl(std::move(impl)) {}
TWavRenderer::~TWavRenderer() = default;

// Always returns null in this build, so callers get the reason from error and have no renderer to
// add words to.
std::unique_ptr<TWavRenderer> TWavRenderer::Start(platform::TReplacementFile&, const TRenderOptions&,
                                                  std::string& error) {
    error = "built without FluidSynth";
    return nullptr;
}

void TWavRenderer::Add(const TTimedWord&) {}

TRenderResult TWavRenderer::Finish() {
    TRenderResult result;
    result.Error = "built without FluidSynth";
    return result;
}

#endif

} // namespace quillon::host
