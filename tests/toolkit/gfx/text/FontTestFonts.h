// Small fonts for the text engine's tests: a kvfont face whose every glyph is a box of
// known advance, so layouts come out in round numbers; a TrueType file built in memory from
// glyphs written out as points and components; and the font setup pointed at a temporary
// system folder and the build's shared data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/gfx/text/FontPresets.h"
#include "toolkit/gfx/text/KvFont.h"

namespace quillon::test {

// upem 1000, ascent 800, descent -200, cap height 700, x-height 500; every printable ASCII
// character and U+2026 is 500 wide ("i" 250, "W" 1000), drawn as a box from the baseline
// to the cap height. At Height 10 a character is 5 px wide and a line 10 px high.
inline toolkit::gfx::TKvFontData BoxFontData() {
    using namespace toolkit::gfx;
    TKvFontData font;
    font.Metrics = {1000, 800, -200, 0, 700, 500};
    auto add = [&](char32_t ch, uint16_t advance) {
        TKvGlyph g;
        g.CodePoint = ch;
        g.Advance = advance;
        if (ch != ' ') {
            g.Outline.MoveTo(50, 0);
            g.Outline.LineTo(advance - 50.0f, 0);
            g.Outline.LineTo(advance - 50.0f, 700);
            g.Outline.LineTo(50, 700);
            g.Outline.Close();
        }
        font.Glyphs.push_back(g);
    };
    for (char32_t ch = 0x20; ch < 0x7F; ++ch)
        add(ch, ch == 'i' ? 250 : ch == 'W' ? 1000 : 500);
    add(0x2026, 500);
    return font;
}

inline std::shared_ptr<toolkit::gfx::TFontObject> BoxFont(float height = 10,
                                                          toolkit::gfx::TQFHinting hinting = toolkit::gfx::TQFHinting::QFH_None) {
    toolkit::gfx::TFontParams params;
    params.Height = height;
    params.Hinting = hinting;
    return std::make_shared<toolkit::gfx::TFontObject>(
        std::make_shared<toolkit::gfx::TKvFontFace>(BoxFontData()), params);
}

// A TrueType font built in memory: units per em 1000, ascent 800, descent -200, every
// glyph 500 wide, "A", "B", ... mapped to glyphs 1, 2, ... Glyphs are written as given, so
// a test can build any composite, sound or not. Glyph 0 is the first of Glyphs.
struct TTestTrueType {
    struct TPoint {
        int16_t X = 0, Y = 0;
        bool OnCurve = true;
    };
    // A component record: its flags as written (the builder adds MORE_COMPONENTS to all but
    // the last), the glyph, the two arguments (bytes or words as the flags say; signed with
    // ARGS_ARE_XY_VALUES, point numbers without) and the F2Dot14 values its flags call for.
    struct TComponent {
        uint16_t Flags = 0x0003; // ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES
        uint16_t Glyph = 0;
        int32_t Arg1 = 0, Arg2 = 0;
        std::vector<int16_t> Matrix;
    };
    struct TGlyph {
        std::vector<std::vector<TPoint>> Contours;
        std::vector<TComponent> Components; // a composite when not empty
    };
    std::vector<TGlyph> Glyphs;

    std::string Build() const {
        auto u16 = [](std::string& b, uint32_t v) {
            b += static_cast<char>((v >> 8) & 0xFF);
            b += static_cast<char>(v & 0xFF);
        };
        auto u32 = [&](std::string& b, uint32_t v) {
            u16(b, v >> 16);
            u16(b, v & 0xFFFF);
        };
        std::string glyf, loca;
        for (const TGlyph& g : Glyphs) {
            u32(loca, static_cast<uint32_t>(glyf.size()));
            if (!g.Components.empty()) {
                u16(glyf, 0xFFFF);
                for (int i = 0; i < 4; ++i)
                    u16(glyf, 0);
                for (size_t i = 0; i < g.Components.size(); ++i) {
                    const TComponent& c = g.Components[i];
                    u16(glyf, c.Flags | (i + 1 < g.Components.size() ? 0x20 : 0));
                    u16(glyf, c.Glyph);
                    if (c.Flags & 1) {
                        u16(glyf, static_cast<uint32_t>(c.Arg1) & 0xFFFF);
                        u16(glyf, static_cast<uint32_t>(c.Arg2) & 0xFFFF);
                    } else {
                        glyf += static_cast<char>(c.Arg1 & 0xFF);
                        glyf += static_cast<char>(c.Arg2 & 0xFF);
                    }
                    for (int16_t m : c.Matrix)
                        u16(glyf, static_cast<uint16_t>(m));
                }
            } else if (!g.Contours.empty()) {
                int16_t x0 = 32767, y0 = 32767, x1 = -32767, y1 = -32767;
                std::vector<TPoint> points;
                for (const auto& contour : g.Contours)
                    for (const TPoint& p : contour) {
                        points.push_back(p);
                        x0 = p.X < x0 ? p.X : x0, y0 = p.Y < y0 ? p.Y : y0;
                        x1 = p.X > x1 ? p.X : x1, y1 = p.Y > y1 ? p.Y : y1;
                    }
                u16(glyf, static_cast<uint32_t>(g.Contours.size()));
                for (int16_t v : {x0, y0, x1, y1})
                    u16(glyf, static_cast<uint16_t>(v));
                uint32_t end = 0;
                for (const auto& contour : g.Contours)
                    u16(glyf, (end += static_cast<uint32_t>(contour.size())) - 1);
                u16(glyf, 0); // no instructions
                for (const TPoint& p : points)
                    glyf += static_cast<char>(p.OnCurve ? 1 : 0);
                int16_t at = 0;
                for (const TPoint& p : points)
                    u16(glyf, static_cast<uint16_t>(p.X - at)), at = p.X;
                at = 0;
                for (const TPoint& p : points)
                    u16(glyf, static_cast<uint16_t>(p.Y - at)), at = p.Y;
            }
            if (glyf.size() % 2)
                glyf += '\0';
        }
        u32(loca, static_cast<uint32_t>(glyf.size()));
        const uint32_t count = static_cast<uint32_t>(Glyphs.size());
        std::string head;
        u32(head, 0x00010000), u32(head, 0x00010000), u32(head, 0), u32(head, 0x5F0F3CF5);
        u16(head, 0), u16(head, 1000);
        head += std::string(16, '\0'); // created, modified
        u16(head, 0), u16(head, 0xFF38), u16(head, 1000), u16(head, 800);
        u16(head, 0), u16(head, 8), u16(head, 2), u16(head, 1), u16(head, 0); // long glyph locations
        std::string hhea;
        u32(hhea, 0x00010000), u16(hhea, 800), u16(hhea, 0xFF38), u16(hhea, 0), u16(hhea, 500);
        hhea += std::string(22, '\0'); // up to the count of horizontal metrics
        u16(hhea, count);
        std::string maxp;
        u32(maxp, 0x00005000), u16(maxp, count);
        std::string hmtx;
        for (uint32_t i = 0; i < count; ++i)
            u16(hmtx, 500), u16(hmtx, 0);
        // Format 4: "A" onwards to glyphs 1 onwards, and the closing segment.
        const uint32_t last = 0x41 + (count > 1 ? (count - 2 < 25 ? count - 2 : 25) : 0);
        std::string sub;
        u16(sub, 4), u16(sub, 0), u16(sub, 0), u16(sub, 4), u16(sub, 4), u16(sub, 1), u16(sub, 0);
        u16(sub, last), u16(sub, 0xFFFF), u16(sub, 0);
        u16(sub, 0x41), u16(sub, 0xFFFF);
        u16(sub, static_cast<uint16_t>(1 - 0x41)), u16(sub, 1);
        u16(sub, 0), u16(sub, 0);
        sub[2] = static_cast<char>(sub.size() >> 8), sub[3] = static_cast<char>(sub.size() & 0xFF);
        std::string cmap;
        u16(cmap, 0), u16(cmap, 1), u16(cmap, 3), u16(cmap, 1), u32(cmap, 12);
        cmap += sub;
        const std::pair<const char*, const std::string*> tables[] = {
            {"cmap", &cmap}, {"glyf", &glyf}, {"head", &head}, {"hhea", &hhea},
            {"hmtx", &hmtx}, {"loca", &loca}, {"maxp", &maxp}};
        const uint32_t n = sizeof(tables) / sizeof(tables[0]);
        std::string font, body;
        u32(font, 0x00010000), u16(font, n), u16(font, 64), u16(font, 2), u16(font, n * 16 - 64);
        uint32_t offset = 12 + 16 * n;
        for (const auto& [tag, data] : tables) {
            font += tag;
            u32(font, 0), u32(font, offset + static_cast<uint32_t>(body.size())), u32(font, static_cast<uint32_t>(data->size()));
            body += *data;
            body += std::string((4 - body.size() % 4) % 4, '\0');
        }
        return font + body;
    }
};

// A temporary folder tree that is removed again. Its name holds the running test's, so that
// tests running side by side in their own processes never share one (Windows refuses to
// remove a folder another process uses).
class TTempFolder {
public:
    explicit TTempFolder(const std::string& name) {
        std::string test;
        if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
            test = std::string(info->test_suite_name()) + "." + info->name() + "-";
        for (char& c : test)
            if (c == '/' || c == '\\') c = '_';
        FPath = std::filesystem::temp_directory_path() / ("quillon-" + name + "-" + test + std::to_string(Counter()++));
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    std::string Path() const { return FPath.string() + "/"; }
    void Touch(const std::string& relative) const {
        const std::filesystem::path p = FPath / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    std::filesystem::path FPath;
};

// The font setup with an empty system folder (no Segoe UI, as on Linux) and the build's
// shared data folder with our fonts; torn down at the end of the test.
class TFontSetup {
public:
    explicit TFontSetup(const std::string& systemFolder, std::vector<platform::TSystemFontEntry> entries = {}) {
        toolkit::gfx::SetUpFonts({systemFolder, QUILLON_SHARED_DATA_BUILD_DIR, std::move(entries)});
    }
    ~TFontSetup() { toolkit::gfx::TearDownFonts(); }
};

} // namespace quillon::test
