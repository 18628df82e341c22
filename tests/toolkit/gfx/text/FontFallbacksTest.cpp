// The fallback faces: the chain of each role as the font setup resolves it, the monospaced
// preset, and characters a font's face lacks drawn and measured from the chain's faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FontTestFonts.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/FontCache.h"
#include "toolkit/gfx/text/FontFallbacks.h"
#include "toolkit/gfx/text/FontFolders.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

constexpr uint32_t Black = 0xFF000000;

// The inked part of a bitmap as rows of pixels (nothing when nothing is inked).
std::vector<std::vector<uint32_t>> InkedPart(const TDIB& dib) {
    int32_t left = dib.Width(), top = dib.Height(), right = 0, bottom = 0;
    for (int32_t y = 0; y < dib.Height(); ++y)
        for (int32_t x = 0; x < dib.Width(); ++x)
            if (dib.PixelAt(x, y) != 0) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
            }
    std::vector<std::vector<uint32_t>> rows;
    for (int32_t y = top; y < bottom; ++y) {
        rows.emplace_back();
        for (int32_t x = left; x < right; ++x)
            rows.back().push_back(dib.PixelAt(x, y));
    }
    return rows;
}

std::vector<std::vector<uint32_t>> Drawn(TQuickFont& font, const std::u16string& text) {
    TDIB dib = TDIB::CreateSized(60, 30);
    TRect rect{3, 2, 60, 30};
    dib.DrawText(font, text, rect, tfSingleLine, Black);
    return InkedPart(dib);
}

TEST(FontFallbacks, EachRoleHasItsChainInOrder) {
    // A Windows system folder (files made up, the lookup only asks whether they exist), a
    // face installed elsewhere by its full path, and one with only Lucida Console.
    TTempFolder windows("windows"), lucon("lucon"), elsewhere("elsewhere"), empty("empty");
    for (const char* file : {"segoeui.ttf", "segoeuib.ttf", "arial.ttf", "consola.ttf", "cour.ttf", "seguisym.ttf",
                             "msgothic.ttc"})
        windows.Touch(file);
    lucon.Touch("lucon.ttf");
    elsewhere.Touch("LiberationMono-Regular.ttf");
    const std::vector<platform::TSystemFontEntry> windowsEntries = {
        {"Segoe UI (TrueType)", "segoeui.ttf"},
        {"Segoe UI Bold (TrueType)", "segoeuib.ttf"},
        {"MS Gothic & MS UI Gothic (TrueType)", "msgothic.ttc"},
        {"Liberation Mono (TrueType)", elsewhere.Path() + "LiberationMono-Regular.ttf"},
    };
    const std::string shared = std::string(QUILLON_SHARED_DATA_BUILD_DIR) + platform::PathDelimiter() + "Artwork" +
                               platform::PathDelimiter() + "Fonts" + platform::PathDelimiter();
    const std::string w = windows.Path(), liberation = elsewhere.Path() + "LiberationMono-Regular.ttf";
    const std::string openSans = shared + "OpenSans-Regular.ttf", dejaVu = shared + "DejaVuSans.ttf";
    const std::string dejaVuBold = shared + "DejaVuSans-Bold.ttf", dejaVuMono = shared + "DejaVuSansMono.ttf";
    struct {
        const char* system;
        const TTempFolder* folder;
        std::vector<platform::TSystemFontEntry> entries;
        std::vector<std::string> sans, bold, monospaced, symbols;
        std::string monospacedPreset;
    } cases[] = {
        {"none of the Windows faces (Linux, Wine)", &empty, {},
         {openSans, dejaVu}, {dejaVuBold, dejaVu}, {dejaVuMono, dejaVu}, {dejaVu}, dejaVuMono},
        {"Windows",
         &windows,
         windowsEntries,
         {w + "segoeui.ttf", w + "arial.ttf", openSans, dejaVu, w + "seguisym.ttf", w + "msgothic.ttc"},
         {w + "segoeuib.ttf", dejaVuBold, w + "seguisym.ttf", dejaVu, w + "msgothic.ttc"},
         {w + "consola.ttf", w + "cour.ttf", dejaVuMono, liberation, w + "seguisym.ttf", dejaVu, w + "msgothic.ttc"},
         {w + "seguisym.ttf", dejaVu, w + "msgothic.ttc"},
         w + "consola.ttf"},
        {"Lucida Console only", &lucon, {},
         {openSans, dejaVu}, {dejaVuBold, dejaVu}, {lucon.Path() + "lucon.ttf", dejaVuMono, dejaVu}, {dejaVu},
         lucon.Path() + "lucon.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        TFontSetup setup(c.folder->Path(), c.entries);
        EXPECT_EQ(FallbackChain(TFontRole::Sans), c.sans);
        EXPECT_EQ(FallbackChain(TFontRole::Bold), c.bold);
        EXPECT_EQ(FallbackChain(TFontRole::Monospaced), c.monospaced);
        EXPECT_EQ(FallbackChain(TFontRole::Symbols), c.symbols);
        EXPECT_EQ(FontPresets().Find("P_Monospaced")->FileName(), c.monospacedPreset);
        // A file names the role whose own candidates hold it.
        EXPECT_EQ(FontRoleOf(c.monospaced.front(), nullptr), TFontRole::Monospaced);
        EXPECT_EQ(FontRoleOf(c.bold.front(), nullptr), TFontRole::Bold);
        EXPECT_EQ(FontRoleOf(c.sans.front(), nullptr), TFontRole::Sans);
    }
}

TEST(FontFallbacks, TheMonospacedPresetAdvancesEveryCharacterAlike) {
    TTempFolder system("mono");
    TFontSetup setup(system.Path());
    TQuickFont font;
    font.SetName("P_Monospaced");
    const double i = font.MeasureTextF(u"iiii").Width, w = font.MeasureTextF(u"WWWW").Width;
    EXPECT_GT(i, 20.0);
    EXPECT_EQ(i, w);
    EXPECT_EQ(font.MeasureTextF(u"B0 26 68").Width, font.MeasureTextF(u"ch 1 = 1").Width);
}

TEST(FontFallbacks, ACharacterTheFaceLacksIsDrawnAndMeasuredFromTheChain) {
    TTempFolder system("lacks");
    TFontSetup setup(system.Path());
    const std::string shared = FontFolders()[1];
    const auto openSans = TFontCache::Instance().AcquireFace(shared + "OpenSans-Regular.ttf");
    const auto dejaVu = TFontCache::Instance().AcquireFace(shared + "DejaVuSans.ttf");
    ASSERT_TRUE(openSans && dejaVu);
    // Page names as users write them: a note, a check mark, an arrow, a star.
    for (const char16_t* text : {u"\u266A", u"\u2713", u"\u2192", u"\u2605"}) {
        SCOPED_TRACE(static_cast<int>(text[0]));
        ASSERT_EQ(openSans->GlyphIndex(text[0]), 0u) << "Open Sans lacks it";
        ASSERT_NE(dejaVu->GlyphIndex(text[0]), 0u) << "DejaVu Sans has it";
        TQuickFont normal;
        normal.SetName("P_Normal");
        // The same settings with DejaVu Sans as the face.
        TQuickFont alone;
        alone.Assign(normal);
        alone.SetFileName(shared + "DejaVuSans.ttf");
        const auto drawn = Drawn(normal, text);
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(drawn, Drawn(alone, text)) << "the glyph of the fallback face at the same size";
        EXPECT_EQ(normal.MeasureTextF(text).Width, alone.MeasureTextF(text).Width);
        // In a line of the font's own letters, it takes its own advance.
        const std::u16string line = std::u16string(u"ab") + text + u"cd";
        EXPECT_DOUBLE_EQ(normal.MeasureTextF(line).Width, normal.MeasureTextF(u"ab").Width +
                                                              alone.MeasureTextF(text).Width +
                                                              normal.MeasureTextF(u"cd").Width);
    }
    // A character no face has keeps the face's own missing glyph.
    TQuickFont normal;
    normal.SetName("P_Normal");
    const TFontObject& object = normal.FontObject();
    EXPECT_EQ(object.GlyphFor(U'\u65E5'), 0u);
    EXPECT_EQ(normal.MeasureTextF(u"\u65E5").Width, object.GlyphAdvance(0));
}

// The ink box of a text drawn alone, and the alpha of its middle column's rows.
struct TInk {
    int32_t Top = 0, Bottom = 0;
    std::vector<uint32_t> Middle;
};

TInk InkOf(TQuickFont& font, const std::u16string& text) {
    const auto rows = Drawn(font, text);
    TInk ink;
    ink.Bottom = static_cast<int32_t>(rows.size());
    for (const auto& row : rows)
        ink.Middle.push_back(row.empty() ? 0 : row[row.size() / 2] >> 24);
    return ink;
}

// A fallback glyph is hinted, and by its own face's zones, not by the font's: its bars are
// whole rows of full ink, and a capital of the fallback face is as tall as that face's "H"
// at every small height (Open Sans's cap height rounds a row lower at 16 px).
TEST(FontFallbacks, AFallbackGlyphIsHintedByItsOwnFace) {
    TTempFolder system("hinted");
    TFontSetup setup(system.Path());
    const std::string shared = FontFolders()[1];
    const auto openSans = TFontCache::Instance().AcquireFace(shared + "OpenSans-Regular.ttf");
    ASSERT_TRUE(openSans);
    for (const char16_t ch : {u'\u25AC', u'\u2261', u'\u0532', u'\u211D'})
        ASSERT_EQ(openSans->GlyphIndex(ch), 0u) << "Open Sans lacks U+" << std::hex << static_cast<int>(ch);
    for (const float height : {9.0f, 12.0f, 14.0f, 16.0f, 17.0f, 19.0f}) {
        SCOPED_TRACE(testing::Message() << height << " px");
        TQuickFont normal;
        normal.SetName("P_Normal");
        normal.SetHeight(height);
        TQuickFont dejaVu;
        dejaVu.Assign(normal);
        dejaVu.SetFileName(shared + "DejaVuSans.ttf");
        for (const char16_t* bars : {u"\u25AC", u"\u2261"}) {
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(bars[0]));
            const TInk ink = InkOf(normal, bars);
            ASSERT_FALSE(ink.Middle.empty());
            for (const uint32_t alpha : ink.Middle)
                EXPECT_TRUE(alpha == 0 || alpha == 255) << "a faint row: " << alpha;
        }
        const int32_t capital = InkOf(dejaVu, u"H").Bottom;
        for (const char16_t* letter : {u"\u0532", u"\u211D"})
            EXPECT_EQ(InkOf(normal, letter).Bottom, capital) << "U+" << std::hex << static_cast<int>(letter[0]);
    }
}

// A face that counts the characters asked of it.
class TCountingFace final : public TFontFace {
public:
    explicit TCountingFace(TKvFontData data) : FFace(std::move(data)) {}
    const TFaceMetrics& Metrics() const override { return FFace.Metrics(); }
    uint32_t GlyphIndex(char32_t ch) const override {
        ++Asked;
        return FFace.GlyphIndex(ch);
    }
    int Advance(uint32_t glyph) const override { return FFace.Advance(glyph); }
    int Kerning(uint32_t left, uint32_t right) const override { return FFace.Kerning(left, right); }
    bool Outline(uint32_t glyph, TGlyphOutline& out) const override { return FFace.Outline(glyph, out); }
    mutable int Asked = 0;

private:
    TKvFontFace FFace;
};

TEST(FontFallbacks, TheFaceThatServesACharacterIsKept) {
    // The box font lacks Omega, the note and the display code; the fallback has each 800
    // units wide (8 px at Height 10), drawn as a box from 100 to 700.
    TKvFontData extra = BoxFontData();
    extra.Glyphs.clear();
    for (char32_t ch : {U'\u03A9', U'\u266A', U'\uE5A0'}) {
        TKvGlyph g;
        g.CodePoint = ch;
        g.Advance = 800;
        g.Outline.MoveTo(100, 0);
        g.Outline.LineTo(700, 0);
        g.Outline.LineTo(700, 700);
        g.Outline.LineTo(100, 700);
        g.Outline.Close();
        extra.Glyphs.push_back(g);
    }
    auto own = std::make_shared<TCountingFace>(BoxFontData());
    auto fallback = std::make_shared<TCountingFace>(extra);
    TFontParams params;
    params.Height = 10;
    params.Hinting = TQFHinting::QFH_None;
    TFontObject font(own, params, {{"", fallback}});
    auto measure = [&](const char16_t* text) {
        TTextParams record;
        record.Right = record.Bottom = 1000;
        record.Text = text;
        record.Flags = tfMeasure | tfLayoutBounds | tfSingleLine;
        font.Text(record);
        return record.Right - record.Left;
    };
    EXPECT_EQ(measure(u"A\u03A9A\u266A"), 5 + 8 + 5 + 8);
    for (char32_t ch : {U'\u03A9', U'\u266A'}) {
        const TLayoutGlyph g = font.LayoutGlyph(ch);
        EXPECT_EQ(font.FaceOf(g.Glyph), fallback.get());
        EXPECT_EQ(g.Advance, 8.0);
    }
    const int ownAsked = own->Asked, fallbackAsked = fallback->Asked;
    EXPECT_EQ(measure(u"\u03A9\u266A\u03A9\u266A"), 32.0);
    EXPECT_EQ(own->Asked, ownAsked) << "neither face is asked again";
    EXPECT_EQ(fallback->Asked, fallbackAsked);
    // Drawn: the fallback's box, from x 1 to 7 past the first A's 5 px.
    std::vector<uint8_t> pixels(30 * 12 * 4, 0);
    TTextParams record;
    record.Pixels = pixels.data();
    record.Stride = 30 * 4;
    record.Width = 30;
    record.Height = 12;
    record.Right = 30;
    record.Bottom = 12;
    record.Text = u"A\u03A9";
    record.Color = 0xFF000000;
    record.Alpha = 256;
    font.Text(record);
    auto alpha = [&](int x, int y) { return pixels[static_cast<size_t>((y * 30 + x) * 4 + 3)]; };
    EXPECT_EQ(alpha(5 + 4, 5), 255);
    EXPECT_EQ(alpha(5 + 7 + 1, 5), 0);
    // Private-use characters (display codes, glyph fonts' pictures) never fall back.
    EXPECT_EQ(font.GlyphFor(U'\uE5A0'), 0u);
}

} // namespace
} // namespace quillon::test
