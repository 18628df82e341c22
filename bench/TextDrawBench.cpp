// Drawing the editor's strings into a bitmap: the 129 General MIDI patch entries (number
// column and name), the field labels, the knob names and the value numbers, each in the
// preset the editor uses. Glyphs per second warm (every glyph already in the font objects'
// caches: what a repaint costs) and cold (font objects made anew each time, so every glyph
// is rasterised), against Cairo with FreeType drawing the same strings with
// cairo_show_text in the same files and sizes (Cairo keeps its own glyph cache warm;
// cold, each pass makes its FreeType faces and Cairo font faces anew). The patch entries
// are two calls for Cairo (number, name), which has no display codes. Glyph counts are
// the drawn characters, the same for both.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontCache.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"

#if QUILLON_HAVE_CAIRO_FT
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace {

using namespace quillon::toolkit::gfx;

constexpr int32_t Width = 640, Height = 480;

struct TString {
    int Preset;       // index into Presets
    std::string Dim;  // the dimmed number of a patch entry (empty otherwise)
    std::string Text; // the text (the name of a patch entry)
    int Glyphs = 0;   // characters drawn
};

struct TPresetFace {
    const char* Preset;
    const char* File; // in the shared data folder's Artwork/Fonts
    double Height, Aspect;
};
const TPresetFace Presets[] = {
    {"P_Normal", "OpenSans-Regular.ttf", 11, 0.96},
    {"P_NormalBold", "OpenSans-Regular.ttf", 11, 0.96},
    {"P_DigitWheel", "OpenSans-CondLight.ttf", 18, 1.0},
};

std::u16string U16(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

int Visible(const std::string& s) {
    int n = 0;
    for (char c : s)
        n += c != ' ';
    return n;
}

std::vector<TString> EditorStrings() {
    std::vector<TString> strings;
    std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/data/Quillon/Data/GM Instruments.txt", std::ios::binary);
    std::string line;
    int i = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        strings.push_back({0, i == 0 ? std::string() : std::to_string(i), line});
        ++i;
    }
    for (const char* label : {"Channel", "Bank", "Patch", "Page", "Port", "Full name", "Short name", "Type"})
        strings.push_back({1, {}, label});
    for (const char* knob : {"Cutoff", "Resonance", "Env amount", "Attack", "Decay", "Sustain", "Release",
                             "Controller 14-bit NRPN", "Pitch bend"})
        strings.push_back({0, {}, knob});
    for (const char* number : {"0", "64", "127", "-127", "16383", "8192", "1", "16", "255"})
        strings.push_back({2, {}, number});
    for (TString& s : strings)
        s.Glyphs = Visible(s.Dim) + Visible(s.Text);
    return strings;
}

int64_t GlyphsOf(const std::vector<TString>& strings) {
    int64_t n = 0;
    for (const TString& s : strings)
        n += s.Glyphs;
    return n;
}

// ---- ours --------------------------------------------------------------------------------
struct TOurs {
    std::vector<std::unique_ptr<TQuickFont>> Fonts;
    std::vector<std::u16string> Texts;
    TOurs(const std::vector<TString>& strings) {
        for (const TPresetFace& p : Presets) {
            Fonts.push_back(std::make_unique<TQuickFont>());
            Fonts.back()->SetName(p.Preset);
        }
        for (const TString& s : strings)
            Texts.push_back(s.Dim.empty() && s.Preset != 0
                                ? U16(s.Text)
                                : u"\uE5A0" + U16(s.Dim) + u"\u0002\u2001 \u2001\uE5FF" + U16(s.Text));
    }
    void Draw(TDIB& dib, const std::vector<TString>& strings) {
        for (size_t i = 0; i < strings.size(); ++i) {
            const int32_t x = static_cast<int32_t>(i / 24) * 160, y = static_cast<int32_t>(i % 24) * 20;
            TRect r{x, y, x + 160, y + 20};
            dib.DrawText(*Fonts[static_cast<size_t>(strings[i].Preset)], Texts[i], r, tfSingleLine | tfVCenter | tfNoPrefix,
                         0xFF202020);
        }
    }
};

void BM_TextDrawOursWarm(benchmark::State& state) {
    SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
    const std::vector<TString> strings = EditorStrings();
    {
        TOurs ours(strings);
        TDIB dib = TDIB::CreateSized(Width, Height);
        ours.Draw(dib, strings);
        for (auto _ : state) {
            ours.Draw(dib, strings);
            benchmark::DoNotOptimize(dib.Bits());
        }
    }
    state.counters["glyphs_per_s"] = benchmark::Counter(static_cast<double>(GlyphsOf(strings) * state.iterations()),
                                                        benchmark::Counter::kIsRate);
    TearDownFonts();
}
BENCHMARK(BM_TextDrawOursWarm);

void BM_TextDrawOursCold(benchmark::State& state) {
    SetUpFonts({"", QUILLON_SHARED_DATA_BUILD_DIR, {}});
    const std::vector<TString> strings = EditorStrings();
    TDIB dib = TDIB::CreateSized(Width, Height);
    for (auto _ : state) {
        TFontCache::Instance().Clear(); // faces and font objects made anew: every glyph rasterised
        TOurs ours(strings);
        ours.Draw(dib, strings);
        benchmark::DoNotOptimize(dib.Bits());
    }
    state.counters["glyphs_per_s"] = benchmark::Counter(static_cast<double>(GlyphsOf(strings) * state.iterations()),
                                                        benchmark::Counter::kIsRate);
    TearDownFonts();
}
BENCHMARK(BM_TextDrawOursCold);

// ---- Cairo with FreeType -----------------------------------------------------------------
#if QUILLON_HAVE_CAIRO_FT
struct TCairo {
    FT_Library Library = nullptr;
    std::vector<FT_Face> Faces;
    std::vector<cairo_font_face_t*> FontFaces;
    cairo_surface_t* Surface;
    cairo_t* Cr;

    TCairo() {
        Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
        Cr = cairo_create(Surface);
        FT_Init_FreeType(&Library);
        MakeFaces();
    }
    // The FreeType library stays: Cairo may free its faces later, from its own caches.
    ~TCairo() {
        FreeFaces();
        cairo_destroy(Cr);
        cairo_surface_destroy(Surface);
    }
    void MakeFaces() {
        for (const TPresetFace& p : Presets) {
            FT_Face face = nullptr;
            const std::string path = std::string(QUILLON_SHARED_DATA_BUILD_DIR) + "/Artwork/Fonts/" + p.File;
            FT_New_Face(Library, path.c_str(), 0, &face);
            Faces.push_back(face);
            cairo_font_face_t* fontFace = cairo_ft_font_face_create_for_ft_face(face, 0);
            // The FreeType face goes when Cairo lets go of the font face, as Cairo asks.
            static const cairo_user_data_key_t key{};
            cairo_font_face_set_user_data(fontFace, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
            FontFaces.push_back(fontFace);
        }
    }
    void FreeFaces() {
        cairo_set_font_face(Cr, nullptr);
        for (cairo_font_face_t* f : FontFaces)
            cairo_font_face_destroy(f);
        FontFaces.clear();
        Faces.clear();
    }
    void Draw(const std::vector<TString>& strings) {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_set_font_options(Cr, options);
        cairo_font_options_destroy(options);
        int current = -1;
        for (size_t i = 0; i < strings.size(); ++i) {
            const TString& s = strings[i];
            if (s.Preset != current) {
                current = s.Preset;
                const TPresetFace& p = Presets[current];
                cairo_set_font_face(Cr, FontFaces[static_cast<size_t>(current)]);
                cairo_matrix_t m;
                cairo_matrix_init_scale(&m, p.Height * p.Aspect, p.Height);
                cairo_set_font_matrix(Cr, &m);
            }
            const double x = static_cast<double>(i / 24) * 160, y = static_cast<double>(i % 24) * 20 + 14;
            if (!s.Dim.empty()) {
                cairo_set_source_rgba(Cr, 0.125, 0.125, 0.125, 0.5625);
                cairo_move_to(Cr, x + 18 - 6.0 * static_cast<double>(s.Dim.size()), y);
                cairo_show_text(Cr, s.Dim.c_str());
                cairo_move_to(Cr, x + 26, y);
            } else {
                cairo_move_to(Cr, x, y);
            }
            cairo_set_source_rgb(Cr, 0.125, 0.125, 0.125);
            cairo_show_text(Cr, s.Text.c_str());
        }
        cairo_surface_flush(Surface);
    }
};

void BM_TextDrawCairoWarm(benchmark::State& state) {
    const std::vector<TString> strings = EditorStrings();
    TCairo cairo;
    cairo.Draw(strings);
    for (auto _ : state) {
        cairo.Draw(strings);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(cairo.Surface));
    }
    state.counters["glyphs_per_s"] = benchmark::Counter(static_cast<double>(GlyphsOf(strings) * state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextDrawCairoWarm);

void BM_TextDrawCairoCold(benchmark::State& state) {
    const std::vector<TString> strings = EditorStrings();
    TCairo cairo;
    for (auto _ : state) {
        cairo.FreeFaces();
        cairo.MakeFaces();
        cairo.Draw(strings);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(cairo.Surface));
    }
    state.counters["glyphs_per_s"] = benchmark::Counter(static_cast<double>(GlyphsOf(strings) * state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextDrawCairoCold);
#endif

} // namespace
