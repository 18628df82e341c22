// Laying out the editor's strings with the presets they use: the 129 General MIDI patch
// entries (with their number columns), labels and numbers. Counts glyphs per second of
// measuring, the part of text work that needs no rasterising; the drawing benchmark
// against Cairo follows when the renderer draws glyphs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace {

using namespace quillon::toolkit::gfx;

std::vector<std::u16string> EditorStrings() {
    std::vector<std::u16string> strings;
    for (int i = 0; i <= 128; ++i) {
        std::u16string number;
        for (char c : std::to_string(i))
            number += static_cast<char16_t>(c);
        strings.push_back(u"\uE5A0" + number + u"\u0002\u2001 \u2001\uE5FFAcoustic Grand Piano");
    }
    for (const char16_t* label : {u"Controller 14-bit NRPN", u"Channel", u"Port", u"Reset all controllers",
                                  u"Pitch bend", u"&Settings...", u"-127", u"16383", u"64"})
        strings.push_back(label);
    return strings;
}

void BM_MeasureEditorStrings(benchmark::State& state) {
    SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
    TQuickFont font;
    font.SetName("P_Normal");
    const std::vector<std::u16string> strings = EditorStrings();
    int64_t glyphs = 0;
    for (const auto& s : strings)
        glyphs += static_cast<int64_t>(s.size());
    double sum = 0;
    for (auto _ : state) {
        for (const auto& s : strings)
            sum += font.MeasureTextF(s, tfSingleLine).Width;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["glyphs_per_s"] =
        benchmark::Counter(static_cast<double>(glyphs) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    TearDownFonts();
}
BENCHMARK(BM_MeasureEditorStrings);

} // namespace
