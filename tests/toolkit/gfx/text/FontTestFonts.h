// Small fonts for the text engine's tests: a kvfont face whose every glyph is a box of
// known advance, so layouts come out in round numbers, and the font setup pointed at a
// temporary system folder and the build's shared data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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
