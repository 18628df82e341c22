// TQuickFont as controls use it: settings and their change notifications, presets, the
// conversion from platform fonts, and the lookup of font files through the folders and
// the installed-font list.
#include <gtest/gtest.h>

#include <cstring>

#include "FontTestFonts.h"
#include "platform/system/SystemFonts.h"
#include "toolkit/gfx/text/FontFolders.h"
#include "toolkit/gfx/text/InstalledFonts.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

// Names each after the system's path delimiter: {"Artwork", "Fonts", ""} is
// \Artwork\Fonts\ on Windows and /Artwork/Fonts/ elsewhere.
std::string InFolders(std::initializer_list<const char*> names) {
    std::string path;
    // The delimiter goes in front of each name, so a list that doesn't end in an empty name gives
    // no closing delimiter. InFolders({"OpenSans-Bold.ttf"}) is therefore a path tail that matches
    // only a whole file name.
    for (const char* name : names) path += platform::PathDelimiter() + std::string(name);
    return path;
}

// Sizes turn into heights at 4/3 pixels each, so 12 gives 16. The sign is dropped, so size -9
// gives 12 and height -9 gives 9, and the result is held between 1 and 1000.
TEST(QuickFont, SizeAndHeightClampAsPixels) {
    struct {
        const char* what;
        bool size;
        float value;
        float height;
    } cases[] = {
        {"Size 12", true, 12, 16}, {"Size 0", true, 0, 1},       {"Size -9", true, -9, 12},
        {"Height 5000", false, 5000, 1000}, {"Height -9", false, -9, 9}, {"Height 0.5", false, 0.5f, 1},
    };
    for (const auto& c : cases) {
        TQuickFont font;
        if (c.size)
            font.SetSize(c.value);
        else
            font.SetHeight(c.value);
        EXPECT_EQ(font.Height(), c.height) << c.what;
    }
    TQuickFont font;
    // The size is read back from the default height: 16 * 3/4 = 12.
    EXPECT_EQ(font.Size(), 12.0f);
    EXPECT_EQ(font.Name(), "arial");
    EXPECT_EQ(TQuickFont(TQuickFontStart::ForControl).Name(), "");
}

TEST(QuickFont, SettersNotifyAndOnlyShapeChangesNeedANewFontObject) {
    TQuickFont font;
    int changes = 0;
    font.OnChange = [&](TQuickFont&) { ++changes; };
    // Building the font object clears the dirty state. The checks below need that start, since a
    // font still dirty from its creation would hide which setter made it so.
    font.FontObject();
    EXPECT_FALSE(font.Dirty());

    font.SetColor(0x123456);
    font.SetXSpacing(0.5);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(font.Dirty()) << "colour and spacing travel with each text operation";

    font.SetAspect(0.9f);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(font.Dirty());
    font.SetAspect(0.9f);
    EXPECT_EQ(changes, 3) << "an unchanged value is not a change";

    // A negative aspect is held at 0 instead of being stored.
    font.SetWeightAspect(-2);
    EXPECT_EQ(font.WeightAspect(), 0.0f);
    // NaN fails every comparison, so a plain range clamp could let it through. The height must
    // still be the 16 it was before the call.
    font.SetHeight(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(font.Height(), 16.0f);
}

TEST(QuickFont, ColorARGBSwapsIntoTheBitmapOrder) {
    TQuickFont font;
    // The colour holds red in its lowest byte: 0x3B3731 is red 31, green 37, blue 3B. The bitmap
    // order wants red above green and blue, with full alpha on top, hence 0xFF31373B.
    font.SetColor(0x3B3731);
    EXPECT_EQ(font.ColorARGB(), 0xFF31373Bu);
    font.SetColor(-1);
    EXPECT_EQ(font.ColorARGB(), 0xFFFFFFFFu);
}

TEST(QuickFont, PresetsWithoutSegoeTakeTheirOtherBranches) {
    // The system folder gets no files and the setup no installed faces, so the presets find no
    // Segoe UI. Expected paths inside this folder are names only, since nothing is put there.
    TTempFolder system("sys");
    TFontSetup setup(system.Path());
    // Read after the setup, which fills the folder list: index 0 is the system folder, index 1 the
    // shared fonts folder.
    const std::string shared = FontFolders()[1];
    EXPECT_EQ(FontFolders()[0], system.Path());
    EXPECT_EQ(shared, std::string(QUILLON_SHARED_DATA_BUILD_DIR) + InFolders({"Artwork", "Fonts", ""}));

    struct {
        const char* name;
        float height, weight, aspect, sharpness;
        double xSpacing;
        std::string file;
    } table[] = {
        {"P_SmallBold", 9, 0.65f, 1, 1, 0.65, shared + "OpenSans-Regular.ttf"},
        {"P_Small", 9, 0.1f, 1, 1, 0.3, shared + "OpenSans-Regular.ttf"},
        {"P_Tiny", 7, 0.7f, 0.8f, 1.5f, 1.7, system.Path() + "tahoma.ttf"},
        {"P_Tiny2", 7, 0.7f, 0.9f, 1.5f, 1.7, system.Path() + "tahoma.ttf"},
        {"P_Normal", 11, -0.075f, 0.96f, 1, 0, shared + "OpenSans-Regular.ttf"},
        {"P_NormalLight", 11, -0.2f, 0.96f, 1, -0.2, shared + "OpenSans-Regular.ttf"},
        {"P_NormalBold", 11, 0.5f, 0.96f, 1, 0.5, shared + "OpenSans-Regular.ttf"},
        {"P_Large", 13, -0.075f, 0.96f, 1, 0, shared + "OpenSans-Regular.ttf"},
        {"P_LargeBold", 13, 0.5f, 0.96f, 1, 0.5, shared + "OpenSans-Regular.ttf"},
        {"P_TitleBar", 11, 0.5f, 0.96f, 1, 0.5, shared + "OpenSans-Regular.ttf"},
        {"P_LargeTitleBar", 13, 0.5f, 0.96f, 1, 0.5, shared + "OpenSans-Regular.ttf"},
        {"P_DigitWheel", 18, 0.2f, 1, 1, 0.2, shared + "OpenSans-CondLight.ttf"},
        {"P_Monospaced", 11, 0, 1, 1, 0, shared + "DejaVuSansMono.ttf"},
        {"P_KVGlyphs", 16, 0, 1, 1, 0, shared + "KVGlyphsEx.kvfont"},
        {"P_WebSymbols", 16, 0, 1, 1, 0, system.Path() + "WebSymbols-Regular.otf"},
    };
    const auto& presets = FontPresets().Fonts();
    // This has to stop the test on a mismatch, because the loop runs to presets.size() and would
    // read past the table's end if there were more presets than rows.
    ASSERT_EQ(presets.size(), std::size(table));
    for (size_t i = 0; i < presets.size(); ++i) {
        const TQuickFont& p = *presets[i];
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(p.Name(), table[i].name) << "built in this order";
        EXPECT_EQ(p.Height(), table[i].height);
        EXPECT_EQ(p.Weight(), table[i].weight);
        EXPECT_EQ(p.Aspect(), table[i].aspect);
        EXPECT_EQ(p.Sharpness(), table[i].sharpness);
        EXPECT_EQ(p.XSpacing(), table[i].xSpacing);
        EXPECT_EQ(p.FileName(), table[i].file);
    }
    const TQuickFont& glyphs = *FontPresets().Find("P_KVGlyphs");
    EXPECT_EQ(glyphs.OptionFlags(), 0x20);
    EXPECT_EQ(glyphs.Filter(), TQFFilter::QFF_Sharper);
    EXPECT_EQ(glyphs.Hinting(), TQFHinting::QFH_Internal);
    // The lower-case spelling finds P_WebSymbols, so the lookup by name ignores case.
    EXPECT_EQ(FontPresets().Find("p_websymbols")->OptionFlags(), 0x120);
    // Without Segoe UI the ellipsis falls back to a plain hyphen; the next test expects U+22EF
    // once the face is there.
    EXPECT_EQ(UIFaceFallbacks().DigitWheelEllipsis, u'-');
    EXPECT_EQ(UIFaceFallbacks().Faces[0], "Arial");
}

TEST(QuickFont, PresetsWithSegoe) {
    TTempFolder system("segoe");
    system.Touch("segoeui.ttf");
    system.Touch("segoeuisl.ttf");
    // Only the regular face is listed as installed. The semilight file has no entry and is present
    // just as a file in the system folder, yet P_NormalLight must pick it up.
    TFontSetup setup(system.Path(), {{"Segoe UI (TrueType)", "segoeui.ttf"}});
    const TQuickFont& small = *FontPresets().Find("P_Small");
    EXPECT_EQ(small.FileName(), system.Path() + "segoeui.ttf");
    EXPECT_EQ(small.XSpacing(), 0.1);
    const TQuickFont& tiny = *FontPresets().Find("P_Tiny");
    EXPECT_EQ(tiny.Weight(), 1.0f);
    EXPECT_EQ(tiny.XSpacing(), 2.0);
    const TQuickFont& normal = *FontPresets().Find("P_Normal");
    EXPECT_EQ(normal.Aspect(), 1.0f);
    EXPECT_EQ(normal.Weight(), 0.0f);
    const TQuickFont& light = *FontPresets().Find("P_NormalLight");
    EXPECT_EQ(light.FileName(), system.Path() + "segoeuisl.ttf");
    // The light preset now has a light file of its own, so its weight is 0, where the Open Sans
    // branch thins the regular face by -0.2.
    EXPECT_EQ(light.Weight(), 0.0f);
    // The file is never created here, so the preset keeps the path even when nothing is found
    // under it.
    EXPECT_EQ(FontPresets().Find("P_Monospaced")->FileName(), system.Path() + "consola.ttf");
    EXPECT_EQ(UIFaceFallbacks().Faces[1], "Segoe UI");
    EXPECT_EQ(UIFaceFallbacks().FileBase, "segoeui");
    EXPECT_EQ(UIFaceFallbacks().DigitWheelEllipsis, char16_t(0x22EF));
}

TEST(QuickFont, PresetNameInAnyCaseCopiesThePresetAndKeepsTheColour) {
    TTempFolder system("case");
    TFontSetup setup(system.Path());
    TQuickFont font;
    font.SetColor(0x00FF00);
    // Setting a preset's name copies the preset's settings over the font's own, except the colour.
    // The name also takes the preset's spelling, P_Normal, not the one passed in.
    font.SetName("p_normal");
    const TQuickFont& preset = *FontPresets().Find("P_Normal");
    EXPECT_EQ(font.Name(), "P_Normal");
    EXPECT_EQ(font.FileName(), preset.FileName());
    EXPECT_EQ(font.Height(), 11.0f);
    EXPECT_EQ(font.Aspect(), 0.96f);
    EXPECT_EQ(font.Color(), 0x00FF00);
    // While the font bears a preset's name its height comes from the preset and is not stored. An
    // ordinary face name makes the height the font's own again.
    EXPECT_FALSE(font.StoresHeight());
    font.SetName("Verdana");
    EXPECT_TRUE(font.StoresHeight());

    TQuickFont withColour;
    withColour.SetColor(7);
    TQuickFont copy;
    copy.AssignWithColor(withColour);
    EXPECT_EQ(copy.Color(), 7);
    // A colour different from the source's is needed here: with 7 still in place, the check after
    // Assign could not tell keeping the colour from copying it.
    copy.SetColor(9);
    copy.Assign(withColour);
    EXPECT_EQ(copy.Color(), 9);
}

TEST(QuickFont, RegisterPresetReplacesOneOfTheSameName) {
    TTempFolder system("register");
    TFontSetup setup(system.Path());
    const size_t count = FontPresets().Fonts().size();
    auto mine = std::make_unique<TQuickFont>();
    mine->SetPresetName("p_small");
    mine->SetHeight(20);
    // The preset list takes ownership, so mine is null after the move and must not be used. The
    // name differs from the built-in one in case alone, and the count must stay the same, so
    // replacing ignores case.
    TQuickFont::RegisterPreset(std::move(mine));
    EXPECT_EQ(FontPresets().Fonts().size(), count);
    EXPECT_EQ(FontPresets().Find("P_Small")->Height(), 20.0f);
}

TEST(QuickFont, PlatformFontConversions) {
    TTempFolder system("convert");
    TFontSetup setup(system.Path());
    // Each row gives face, point size, pixel height and bold flag. Some faces turn into presets,
    // which bring their own height: MS Sans Serif at -24 still becomes P_Normal at 11. Others keep
    // a face name and get an adjusted height, as -12 gives 13, -10 gives 9 and -15 stays 15.
    struct {
        TPlatformFont font;
        const char* name;
        float height;
    } cases[] = {
        {{"Tahoma", 7, -9, true}, "P_SmallBold", 9},
        {{"Tahoma", 7, -9, false}, "P_Small", 9},
        {{"Tahoma", 8, -11, true}, "P_Normal", 11},
        {{"MS Sans Serif", 18, -24, false}, "P_Normal", 11},
        {{"Arial", 9, -12, true}, "P_NormalBold", 11},
        {{"Arial", 9, -12, false}, "Arial", 13},
        {{"Segoe UI", 9, -12, false}, "segoeui", 13},
        {{"Segoe UI", 8, -10, false}, "segoeui", 9},
        {{"Segoe UI", 11, -15, true}, "segoeui", 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.Name + " " + std::to_string(c.font.Height));
        // This start has an empty name, so the name checked below can only come from the
        // conversion.
        TQuickFont font(TQuickFontStart::ForControl);
        TPlatformFont pf = c.font;
        // The colour must arrive in every row, also in those that end as a preset, although taking
        // a preset by name leaves the colour alone.
        pf.Color = 0x102030;
        font.AssignFromFont(pf);
        EXPECT_EQ(font.Name(), c.name);
        EXPECT_EQ(font.Height(), c.height);
        EXPECT_EQ(font.Color(), 0x102030);
    }
    TQuickFont segoe;
    segoe.AssignFromFont({"Segoe UI", 9, -12, false});
    EXPECT_EQ(segoe.FileName(), system.Path() + "segoeui.ttf");
    EXPECT_EQ(segoe.Aspect(), 0.96f);
    TQuickFont bold;
    bold.AssignFromFont({"Verdana", 9, -12, true, true});
    // The bold flag becomes a weight of one third, compared as the nearest float. The italic flag
    // becomes a slant of 0.5.
    EXPECT_EQ(bold.Weight(), 0.33333334f);
    EXPECT_EQ(bold.Aspect(), 1.0f);
    EXPECT_EQ(bold.Italic(), 0.5f);
}

TEST(QuickFont, NameLookupGoesThroughInstalledFacesThenTheFoldersLastToFirst) {
    TTempFolder system("lookup");
    TTempFolder shared("shared");
    system.Touch("both.ttf");
    shared.Touch("Artwork/Fonts/both.ttf");
    shared.Touch("Artwork/Fonts/onlyshared.ttf");
    shared.Touch("Artwork/Fonts/glyphs.kvfont");
    // Called directly because this test brings its own shared folder. The setup is undone by hand
    // at the end, so an early return in between would leave these folders to later tests.
    SetUpFonts({system.Path(), shared.Path(), {{"Nice Face (TrueType)", "nice.ttf"}}});
    // The shared path already ends in a delimiter and InFolders begins with one, so the first
    // character is cut off to avoid doubling it.
    const std::string folder1 = shared.Path() + InFolders({"Artwork", "Fonts", ""}).substr(1);
    struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"both", system.Path() + "both.ttf"},                 // found in the system folder first
        {"onlyshared", folder1 + "onlyshared.ttf"},           // then in the shared folder
        {"glyphs.kvfont", folder1 + "glyphs.kvfont"},         // an extension is kept
        {"missing", system.Path() + "missing.ttf"},           // the last try stays
        {"Nice Face", system.Path() + "nice.ttf"},            // an installed face gives its file
        {"/elsewhere/onlyshared.ttf", folder1 + "onlyshared.ttf"}, // a path that is not there
    };
    for (const auto& c : cases) {
        TQuickFont font;
        font.SetName(c.name);
        EXPECT_EQ(font.FileName(), c.file) << c.name;
        // A name that is no preset stays exactly as given, even when it holds a path or an
        // extension; the lookup affects the file name alone.
        EXPECT_EQ(font.Name(), c.name);
    }
    TearDownFonts();
}

TEST(QuickFont, FontsAreNeverLookedForInTheCurrentDirectory) {
    // Folders the system could not tell are empty; a bare name must not turn into a file of
    // whatever directory the host runs in.
    FontFolders() = {"", ""};
    // With empty folders the result is the bare name plus its extension, which the system would
    // resolve against the current directory. Loading must therefore refuse it, as the next check
    // shows.
    EXPECT_EQ(ResolveFontFile("arial"), "arial.ttf");
    std::string error;
    EXPECT_FALSE(LoadFontFace("arial.ttf", &error));
    EXPECT_EQ(error, "arial.ttf is not a full path");
    // The folder list is shared by the whole process, so it must not stay filled with empty
    // folders for later tests.
    FontFolders().clear();
}

TEST(InstalledFonts, RegistryEntriesBecomeFacesWithStyles) {
    // An entry needs both a type in brackets and an outline font file: Wingdings has the bracket
    // but a .fon file, Modern has a .ttf but no bracket, and Courier has neither, so all three are
    // dropped. Style words leave the face name and become flags, and an ampersand splits one entry
    // into two faces with the same file.
    const std::vector<platform::TSystemFontEntry> entries = {
        {"Cambria & Cambria Math (TrueType)", "cambria.ttc"},
        {"Arial Bold Italic (TrueType)", "ARIALBI.TTF"},
        {"Arial (TrueType)", "arial.ttf"},
        {"Gadget Underline Strikeout (OpenType)", "gadget.otf"},
        {"Courier 10,12,15", "coure.fon"},
        {"Wingdings (TrueType)", "wingding.fon"},
        {"Modern", "modern.ttf"},
    };
    const std::vector<TInstalledFont> expected = {
        {"Cambria", "cambria.ttc", 0},
        {"Cambria Math", "cambria.ttc", 0},
        {"Arial", "ARIALBI.TTF", fsBold | fsItalic},
        {"Arial", "arial.ttf", 0},
        {"Gadget", "gadget.otf", fsUnderline | fsStrikeOut},
    };
    EXPECT_EQ(InstalledFontsFrom(entries), expected);
}

TEST(InstalledFonts, TheSystemListNamesOpenSansAsTheRegistryWould) {
    const std::vector<TInstalledFont> fonts = InstalledFontsFrom(platform::SystemFontEntries());
    // Compares the end of the path, as the folder differs between systems. The length check must
    // come first: with a shorter path the subtraction would wrap round and compare would throw.
    auto has = [&](const char* face, uint32_t style, const std::string& file) {
        for (const TInstalledFont& f : fonts)
            if (f.Face == face && f.Style == style && f.File.size() >= file.size() &&
                f.File.compare(f.File.size() - file.size(), file.size(), file) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Open Sans", 0, InFolders({"OpenSans-Regular.ttf"})));
    EXPECT_TRUE(has("Open Sans", fsBold, InFolders({"OpenSans-Bold.ttf"})));
    EXPECT_TRUE(has("Open Sans", fsBold | fsItalic, InFolders({"OpenSans-BoldItalic.ttf"})));
    // The condensed light cut counts as a face of its own with no style flags, not as a style of
    // Open Sans.
    EXPECT_TRUE(has("Open Sans Condensed Light", 0, InFolders({"OpenSans-CondLight.ttf"})));
    const std::string folder = platform::SystemFontsFolder();
    EXPECT_FALSE(folder.empty());
    // The closing delimiter is a rule callers rely on, since file names are appended to the folder
    // directly.
    EXPECT_EQ(folder.back(), platform::PathDelimiter());
}

TEST(InstalledFonts, TheSharedDataFolderCanBePointedElsewhere) {
    // The path set here has no closing delimiter; the folder returned must have one added.
    platform::SetSharedDataFolderOverride("/some/where");
    EXPECT_EQ(platform::SharedDataFolder(), std::string("/some/where") + platform::PathDelimiter());
    platform::SetSharedDataFolderOverride("");
    const TFontEnvironment environment = SystemFontEnvironment();
    EXPECT_EQ(environment.SharedDataFolder, platform::SharedDataFolder());
}

TEST(InstalledFonts, FindFontFilePrefersExactThenSameCountThenPlain) {
    // The bold italic record stands first on purpose for the checks: a search that took the first
    // record of the face would fail most rows.
    InstalledFonts() = {
        {"Face", "face-bi.ttf", fsBold | fsItalic},
        {"Face", "face-i.ttf", fsItalic},
        {"Face", "face.ttf", 0},
        {"Bold Only", "bo-b.ttf", fsBold},
        {"Bold Only", "bo-bi.ttf", fsBold | fsItalic},
    };
    struct {
        const char* face;
        uint32_t style;
        const char* file;
    } cases[] = {
        {"Face", 0, "face.ttf"},
        {"face", fsItalic, "face-i.ttf"},             // faces compare without case
        {"Face", fsBold, "face-i.ttf"},               // one flag asked, one flag found
        {"Face", fsBold | fsItalic, "face-bi.ttf"},
        {"Bold Only", 0, "bo-b.ttf"},                 // no plain record: the nearest count
        {"Bold Only", fsItalic, "bo-b.ttf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFontFile(c.face, c.style).value_or("none"), c.file) << c.face << " " << c.style;
    // Asked for one flag, the search finds records with two and with none, both one away. The
    // plain record wins although it comes second.
    InstalledFonts() = {{"Face", "face-bi.ttf", fsBold | fsItalic}, {"Face", "face.ttf", 0}};
    EXPECT_EQ(FindFontFile("Face", fsBold).value_or("none"), "face.ttf") << "no same count: the plain one";
    EXPECT_FALSE(FindFontFile("Other"));
    // The installed list is shared too, so it is emptied before other tests look up faces.
    InstalledFonts().clear();
}

TEST(QuickFont, MeasuringOpenSansIsExactAndStable) {
    TTempFolder system("measure");
    TFontSetup setup(system.Path());
    TQuickFont font;
    font.SetName("P_Normal");
    const std::u16string text = u"Controller 14-bit NRPN";
    const TTextSizeF first = font.MeasureTextF(text);
    // A new font each time, named in another case, must give bit-identical sizes, so the
    // comparison is exact and allows no tolerance.
    for (int i = 0; i < 3; ++i) {
        TQuickFont again;
        again.SetName("p_normal");
        const TTextSizeF size = again.MeasureTextF(text);
        EXPECT_EQ(size.Width, first.Width);
        EXPECT_EQ(size.Height, first.Height);
    }
    // The same numbers from every compiler and platform: the layout uses basic arithmetic
    // on the font's integers only.
    EXPECT_EQ(first.Width, 111.94218499789713);
    EXPECT_EQ(first.Height, 15.0);
    EXPECT_EQ(font.LineHeight(), 15);
    // The whole-pixel size is the exact one rounded: 111.94 becomes 112, and 15.0 stays 15.
    const TTextSize rounded = font.MeasureText(text);
    EXPECT_EQ(rounded.Width, 112);
    EXPECT_EQ(rounded.Height, 15);
    EXPECT_EQ(font.MeasureText(u"").Width, 0);
    // Kerning: "AV" is narrower than "A" and "V" apart.
    EXPECT_LT(font.MeasureTextF(u"AV").Width, font.MeasureTextF(u"A").Width + font.MeasureTextF(u"V").Width);
    // Without kerning the width is exactly the sum of the single advances, so equality holds with
    // no tolerance.
    EXPECT_EQ(font.MeasureTextF(u"AV", tfNoKerning).Width,
              font.MeasureTextF(u"A").Width + font.MeasureTextF(u"V").Width);
    EXPECT_EQ(font.ItalicOffset(), 0.0);
    font.SetItalic(0.5f);
    // The factor 0.5463024898 is the tangent of the slant, 0.5, so the offset is about -0.6956.
    // The tolerance covers the digits cut from the constants.
    EXPECT_NEAR(font.ItalicOffset(), -8.0 * 0.5463024898 / (2 * 3.14159265358979), 1e-9);
}

} // namespace
} // namespace quillon::test
