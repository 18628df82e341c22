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

#if QUILLON_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif
#if QUILLON_HAVE_GLIB
#include <glib.h>
#endif

namespace quillon::host {

namespace {

constexpr const char* DebianSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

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
    if (!in || std::fread(head, 1, sizeof head, in.get()) != sizeof head) return false;
    const std::string_view id(head, 4), form(head + 8, 4);
    return id == "RIFF" && (form == "sfbk" || form == "DLS ");
}

} // namespace

std::array<uint8_t, 44> WavHeader(uint32_t frames, uint32_t sampleRate) {
    constexpr uint16_t channels = 2;
    constexpr uint16_t bits = 16;
    constexpr uint16_t blockAlign = channels * bits / 8;
    const uint32_t dataBytes = frames * blockAlign;
    std::array<uint8_t, 44> h{};
    std::copy_n("RIFF", 4, h.begin());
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
    TFluidMessages(const TFluidMessages&) = delete;
    TFluidMessages& operator=(const TFluidMessages&) = delete;

    // The messages joined by "; " after prefix, or nothing when there were none.
    std::string Said(const std::string& prefix) const {
        std::string text;
        for (const std::string& t : FTexts) text += (text.empty() ? prefix : "; ") + t;
        return text;
    }

private:
    static void Collect(int, const char* message, void* data) {
        auto& texts = *static_cast<std::vector<std::string>*>(data);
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

void Play(fluid_synth_t* synth, uint32_t word) {
    const int status = static_cast<int>(word & 0xFF);
    if (status < 0x80 || status >= 0xF0) return;
    const int channel = status & 0x0F;
    const int data1 = std::min(static_cast<int>((word >> 8) & 0xFF), 127);
    const int data2 = std::min(static_cast<int>((word >> 16) & 0xFF), 127);
    switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth, channel, data1); break;
    case 0x90:
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0xA0: fluid_synth_key_pressure(synth, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth, channel, data1); break;
    default: fluid_synth_pitch_bend(synth, channel, data1 + data2 * 128); break;
    }
}

} // namespace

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
    result.SoundFont = soundFont.Path;

    std::vector<TTimedWord> ordered(words);
    for (TTimedWord& w : ordered)
        if (!(w.TimeMs > 0)) w.TimeMs = 0; // negative and NaN times play at the start
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TTimedWord& a, const TTimedWord& b) { return a.TimeMs < b.TimeMs; });
    const double tailMs = options.TailMs > 0 ? options.TailMs : 0;
    const double endMs = (ordered.empty() ? 0 : ordered.back().TimeMs) + tailMs;
    if (!(endMs <= MaxRenderMs)) {
        result.Error = "the render would last longer than one hour";
        return result;
    }
    const double rate = options.SampleRate;
    auto frameAt = [rate](double ms) { return static_cast<uint64_t>(std::llround(ms * rate / 1000.0)); };
    const uint64_t totalFrames = frameAt(endMs);

    // FluidSynth's own messages would mix into the host's printout: its chatter is dropped,
    // its warnings and errors are collected and become part of the result.
    const TFluidMessages messages;
    std::unique_ptr<fluid_settings_t, TSettingsDeleter> settings(new_fluid_settings());
    if (!settings) {
        result.Error = "FluidSynth cannot make its settings";
        return result;
    }
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    fluid_settings_setnum(settings.get(), "synth.gain", options.Gain);
    fluid_settings_setint(settings.get(), "synth.threadsafe-api", 0);
    std::unique_ptr<fluid_synth_t, TSynthDeleter> synth(new_fluid_synth(settings.get()));
    if (!synth) {
        result.Error = "FluidSynth cannot make a synth";
        return result;
    }
    if (fluid_synth_sfload(synth.get(), soundFont.Path.c_str(), 1) == FLUID_FAILED) {
        result.Error = "FluidSynth cannot load the soundfont '" + soundFont.Path + "'" + messages.Said(": ");
        return result;
    }

    platform::TFilePtr out = platform::OpenFile(platform::PathFromUtf8(wavPath), "wb");
    if (!out) {
        result.Error = "cannot create '" + wavPath + "'";
        return result;
    }
    const auto header = WavHeader(static_cast<uint32_t>(totalFrames), static_cast<uint32_t>(options.SampleRate));
    bool whole = std::fwrite(header.data(), 1, header.size(), out.get()) == header.size();

    std::vector<int16_t> samples(2 * BlockFrames);
    std::vector<char> bytes(4 * BlockFrames);
    uint64_t written = 0;
    auto renderTo = [&](uint64_t frame) {
        while (written < frame && whole) {
            const int count = static_cast<int>(std::min<uint64_t>(BlockFrames, frame - written));
            fluid_synth_write_s16(synth.get(), count, samples.data(), 0, 2, samples.data(), 1, 2);
            for (int i = 0; i < 2 * count; ++i) {
                const auto s = static_cast<uint16_t>(samples[i]);
                bytes[2 * i] = static_cast<char>(s & 0xFF);
                bytes[2 * i + 1] = static_cast<char>(s >> 8);
            }
            const size_t size = 4 * static_cast<size_t>(count);
            whole = std::fwrite(bytes.data(), 1, size, out.get()) == size;
            written += count;
        }
    };
    for (const TTimedWord& w : ordered) {
        renderTo(frameAt(w.TimeMs));
        Play(synth.get(), w.Word);
    }
    renderTo(totalFrames);
    if (std::fclose(out.release()) != 0 || !whole) {
        result.Error = "cannot write '" + wavPath + "'";
        return result;
    }
    result.Frames = written;
    result.Notes = messages.Said("");
    return result;
}

#else

bool CanRender() { return false; }

TRenderResult RenderToWav(const std::vector<TTimedWord>&, const std::string&, const TRenderOptions&) {
    TRenderResult result;
    result.Error = "built without FluidSynth";
    return result;
}

#endif

} // namespace quillon::host
