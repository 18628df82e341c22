/*
 * Checks the WAV header byte by byte, then renders a short chord and measures the samples, and
 * finally checks the messages for a soundfont that does not exist and for a render that is too
 * long. The little-endian readers and Peak decode the bytes independently of the renderer. Tests
 * that need the synth or a soundfont skip themselves when the machine or build has none.
 */
#include "host/AudioRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/HostRun.h"
#include "tests/support/TestSupport.h"

using namespace quillon::host;
using quillon::test::MidiWord;
using quillon::test::ReadAll;
using quillon::test::TTempDir;

namespace {


// Each char goes through uint8_t first, because a signed char of 0x80 or more would otherwise
// spread its sign over the higher bytes. The bytes 80 BB 00 00 give 0xBB80, which is 48000.
uint32_t LE32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t LE16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

#if defined(_WIN32)
constexpr const char* SkipWhere = " (no FluidSynth is built for Windows)";
#else
constexpr const char* SkipWhere = "";
#endif

// Peak of both channels over frames [from, to).
int Peak(const std::string& wav, size_t from, size_t to) {
    int peak = 0;
    // Samples start after the 44-byte header, with 4 bytes per frame and 2 per channel: frame 10,
    // right channel, is at 44 + 40 + 2 = 86. Nothing checks the range, so the caller must keep it
    // inside the file. Widening to int before abs lets -32768 become 32768.
    for (size_t f = from; f < to; ++f)
        for (int ch = 0; ch < 2; ++ch)
            peak = std::max(peak, std::abs(int(int16_t(LE16(wav, 44 + 4 * f + 2 * ch)))));
    return peak;
}

} // namespace

TEST(AudioRenderTest, WavHeaderDescribes16BitStereoPcm) {
    const auto h = WavHeader(1000, 48000);
    const std::string b(h.begin(), h.end());
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own 8 leading bytes: the 44-byte header counts as 36, plus 1000
    // frames of 4 bytes.
    EXPECT_EQ(LE32(b, 4), 36u + 4000u);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(LE32(b, 16), 16u);
    EXPECT_EQ(LE16(b, 20), 1);  // PCM
    EXPECT_EQ(LE16(b, 22), 2);  // stereo
    EXPECT_EQ(LE32(b, 24), 48000u);
    EXPECT_EQ(LE32(b, 28), 48000u * 4);
    EXPECT_EQ(LE16(b, 32), 4);
    EXPECT_EQ(LE16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(LE32(b, 40), 4000u);
}

TEST(AudioRenderTest, RendersAFewNotesToAValidWav) {
    const TSoundFontLookup font = FindSoundFont("");
    if (!font.Error.empty()) GTEST_SKIP() << "no soundfont: " << font.Error;
    const TTempDir dir("render");
    const std::string path = dir / "notes.wav";
    // Silence for 250 ms, then a C major chord on a piano for half a second; words out of
    // order and on two ports, which share the one synth.
    const std::vector<TTimedWord> words = {
        {250, MidiWord(0x90, 60, 100)},  {250, MidiWord(0x90, 64, 100, 1)}, {250, MidiWord(0x90, 67, 100)},
        {750, MidiWord(0x80, 60, 64)},   {750, MidiWord(0x80, 64, 64, 1)},  {750, MidiWord(0x80, 67, 64)},
        {0, MidiWord(0xC0, 0)},          {0, MidiWord(0xB0, 7, 127)},       {500, MidiWord(0xF8, 0)},
    };
    TRenderOptions options;
    options.TailMs = 1000;
    const TRenderResult result = RenderToWav(words, path, options);
    // Compares the exact message, so rewording it in the renderer would turn this skip into a
    // failure.
    if (result.Error == "built without FluidSynth") GTEST_SKIP() << result.Error << SkipWhere;
    ASSERT_EQ(result.Error, "");
    EXPECT_EQ(result.SoundFont, font.Path);
    // 44100 * 1750 / 1000 is 77175 frames, so the file must be 44 + 4 * 77175 = 308744 bytes.
    const uint64_t expectedFrames = 44100 * 1750 / 1000; // last word at 750 ms + 1 s tail
    EXPECT_EQ(result.Frames, expectedFrames);

    const std::string wav = ReadAll(path);
    ASSERT_EQ(wav.size(), 44 + 4 * expectedFrames);
    const auto header = WavHeader(static_cast<uint32_t>(expectedFrames), 44100);
    EXPECT_EQ(wav.substr(0, 44), std::string(header.begin(), header.end()));
    const size_t noteStart = 44100 * 250 / 1000;
    // The first note falls on frame 11025. The window stops 50 frames earlier, so a small shift in
    // the onset does not count as noise.
    EXPECT_LT(Peak(wav, 0, noteStart - 50), 50) << "silence before the first note";
    // A quarter of a second is measured, well inside the half second for which the chord is held.
    EXPECT_GT(Peak(wav, noteStart, noteStart + 44100 / 4), 2000) << "the chord sounds";
}

TEST(AudioRenderTest, MissingSoundFontIsAOneLineError) {
    const TTempDir dir("render");
    TRenderOptions options;
    options.SoundFont = "/nonexistent/quillon-test.sf2";
    const TRenderResult result = RenderToWav({{0, MidiWord(0x90, 60, 100)}}, dir / "missing.wav", options);
    if (result.Error == "built without FluidSynth") GTEST_SKIP() << result.Error << SkipWhere;
    EXPECT_EQ(result.Error, "cannot read the soundfont '/nonexistent/quillon-test.sf2': no such file");
    EXPECT_EQ(FindSoundFont("/nonexistent/quillon-test.sf2").Error, result.Error);

    // 5e6 ms is 5000 seconds, beyond the 3600 of the limit.
    const TRenderResult tooLong = RenderToWav({{5e6, MidiWord(0x90, 60, 100)}}, dir / "long.wav", {});
    // Without a default soundfont the render may stop on that error first, so the length message
    // is expected only when one is found.
    if (FindSoundFont("").Error.empty()) {
        EXPECT_EQ(tooLong.Error, "the render would last longer than one hour");
    }
}
