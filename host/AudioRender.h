// Rendering MIDI message words to audio: a 16-bit stereo WAV file made with FluidSynth and
// a General MIDI soundfont, so what the plugin sent can be listened to.
//
// Called by the host's `render` command and by tests, from one thread at a time (each call
// makes its own synth).
//
// Rules:
//   - The soundfont is the explicit path when one is given, else the file named by the
//     environment variable QUILLON_SOUNDFONT, else Debian's /usr/share/sounds/sf2/FluidR3_GM.sf2
//     (package fluid-soundfont-gm). A missing file, a directory, and a file that does not
//     start like a SoundFont (RIFF form sfbk, or DLS) are one-line errors naming the path,
//     before FluidSynth sees it.
//   - FluidSynth's own warnings and errors never reach standard error: a failure to load
//     the soundfont carries them in its one-line error, and the warnings of a render that
//     worked come back in TRenderResult::Notes.
//   - Words are played in time order (words with equal times in the order given), each at
//     the sample nearest to its time; negative times count as 0. Channel messages are
//     played; system messages are ignored; a data byte above 127 counts as 127.
//   - All ports go to the one synth: the port byte is ignored, so port 3 channel 1 and
//     port 0 channel 1 sound on the same channel. Channel 10 is the drum channel.
//   - After the last word the render goes on for the tail (1.5 s by default) so notes
//     can ring out. The length is capped at one hour (an error beyond).
//   - The WAV file is written as it is rendered (44-byte RIFF header, PCM, 2 channels,
//     16 bits); memory does not grow with the length. It goes to a temporary file beside
//     the target that replaces the target only when it was written whole
//     (platform/system/FileReplace.h), so a failed render leaves an older file as it was.
//   - TWavRenderer renders while a play goes, each word as it is sent: words come in time
//     order, as a play sends them (one earlier than the word before it plays at once), and
//     the render is the one RenderToWav makes of them.
// Without FluidSynth at build time (the Windows build has none), CanRender is false and
// RenderToWav answers "built without FluidSynth".
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillon::platform {
class TReplacementFile;
}

namespace quillon::host {

struct TTimedWord {
    double TimeMs = 0;
    uint32_t Word = 0; // a MIDI message word: status bits 0-7, data 8-15 and 16-23, port 24-31
    int64_t Tick = -1; // the song's tick the word belongs to; -1 when only its time is known
};

struct TRenderOptions {
    std::string SoundFont;  // empty: QUILLON_SOUNDFONT, then the Debian path
    int SampleRate = 44100; // 8000-192000
    double TailMs = 1500;
    double Gain = 0.4;      // FluidSynth's master gain: a busy General MIDI song stays below clipping
};

struct TRenderResult {
    std::string Error;     // one line; empty on success
    std::string SoundFont; // the soundfont that was used
    uint64_t Frames = 0;   // stereo frames written
    std::string Notes;     // FluidSynth's warnings during a render that worked, in one line
};

struct TSoundFontLookup {
    std::string Path;  // set when found
    std::string Error; // set when not
};

TSoundFontLookup FindSoundFont(const std::string& explicitPath);

// Whether this build renders audio at all.
bool CanRender();

TRenderResult RenderToWav(const std::vector<TTimedWord>& words, const std::string& wavPath,
                          const TRenderOptions& options = {});

// One render made while a play goes: owned by the caller from Start to Finish, on one
// thread, one render at a time (FluidSynth's log is process-wide, as for RenderToWav). It
// borrows the file it writes into.
class TWavRenderer {
public:
    // Loads the soundfont into a synth that renders into file (the caller's, made before
    // any work so the folder is known to be writable, and committed by the caller after
    // Finish). Null, with the one-line error, when it cannot start.
    static std::unique_ptr<TWavRenderer> Start(platform::TReplacementFile& file, const TRenderOptions& options,
                                               std::string& error);
    ~TWavRenderer();
    TWavRenderer(const TWavRenderer&) = delete;
    TWavRenderer& operator=(const TWavRenderer&) = delete;

    // Renders up to the word's time and plays it.
    void Add(const TTimedWord& word);
    // Renders the tail and completes the header. An error is the render's; whether the
    // bytes reached the file, the file's commit tells.
    TRenderResult Finish();

private:
    struct TImpl;
    explicit TWavRenderer(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};

// The 44-byte header of a 16-bit stereo PCM WAV file with the given number of frames.
std::array<uint8_t, 44> WavHeader(uint32_t frames, uint32_t sampleRate);

} // namespace quillon::host
