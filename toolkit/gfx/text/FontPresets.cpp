/*
 * Keeps the list of named font presets, and builds and drops the process-wide font state around
 * it. SetUpFonts first empties that state through TearDownFonts, then fills the font folders and
 * installed fonts, resolves the fallback chains and registers the presets, some of them copied
 * from presets registered a few steps earlier. The state sits behind accessor functions that
 * return references to shared objects, so the order of the steps matters: later ones read what
 * earlier ones left there.
 */
#include "toolkit/gfx/text/FontPresets.h"

#include "toolkit/gfx/text/FontCache.h"
#include "toolkit/gfx/text/FontFallbacks.h"
#include "toolkit/gfx/text/FontFolders.h"
#include "toolkit/gfx/text/InstalledFonts.h"

namespace quillon::toolkit::gfx {

namespace {

// Folds the ASCII letters alone, so the result does not depend on the locale, and bytes above 127
// pass through unchanged.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

TUIFaceFallbacks& Fallbacks() {
    static TUIFaceFallbacks fallbacks;
    return fallbacks;
}

// An empty folder stays empty, since a lone delimiter would make it name the root folder. Either
// slash counts as a delimiter already present.
std::string WithDelimiter(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += platform::PathDelimiter();
    return folder;
}

} // namespace

const TQuickFont* TFontPresets::Find(const std::string& name) const {
    const std::string wanted = Upper(name);
    for (const auto& font : FFonts)
        if (Upper(font->Name()) == wanted)
            return font.get();
    return nullptr;
}

// A preset with the same name, case ignored, is replaced in its slot, which keeps names unique and
// the list order stable. The old font is freed here, so a pointer that Find returned for it
// dangles afterwards.
void TFontPresets::Register(std::unique_ptr<TQuickFont> font) {
    if (!font)
        return;
    const std::string wanted = Upper(font->Name());
    for (auto& existing : FFonts)
        if (Upper(existing->Name()) == wanted) {
            existing = std::move(font);
            return;
        }
    FFonts.push_back(std::move(font));
}

TFontPresets& FontPresets() {
    static TFontPresets presets;
    return presets;
}

const TUIFaceFallbacks& UIFaceFallbacks() {
    return Fallbacks();
}

TFontEnvironment SystemFontEnvironment() {
    return {platform::SystemFontsFolder(), platform::SharedDataFolder(), platform::SystemFontEntries()};
}

void SetUpFonts(const TFontEnvironment& env) {
    // Starting from empty lists lets a repeated call rebuild everything, and puts the two folders
    // pushed below at indices 0 and 1, which the later steps rely on.
    TearDownFonts();
    const char d = platform::PathDelimiter();
    std::vector<std::string>& folders = FontFolders();
    folders.push_back(WithDelimiter(env.SystemFontsFolder));
    const std::string shared = WithDelimiter(env.SharedDataFolder);
    // Pushed even when the shared folder is not known, as an empty string, so that folders[1]
    // exists.
    folders.push_back(shared.empty() ? std::string() : shared + "Artwork" + d + "Fonts" + d);
    InstalledFonts() = InstalledFontsFrom(env.Entries);
    TFontCache::Instance().SetFallbackFile(folders[1] + "OpenSans-Regular.ttf");
    // Has to come before P_Monospaced below, which reads the monospaced chain.
    ResolveFallbackChains();

    const bool segoe = platform::FileExists(folders[0] + "segoeui.ttf");
    const bool segoeLight = platform::FileExists(folders[0] + "segoeuisl.ttf");
    auto make = [](const char* name, float height, const std::string& file) {
        auto font = std::make_unique<TQuickFont>();
        font->SetPresetName(name);
        font->SetHeight(height);
        font->SetFileName(file);
        return font;
    };
    // The source must be registered before its copy; if Find returns null, the font keeps its
    // defaults. The name is set after Assign, so the copy carries its own name whatever Assign
    // brought over.
    auto copy = [](const char* name, const char* from) {
        auto font = std::make_unique<TQuickFont>();
        if (const TQuickFont* source = FontPresets().Find(from))
            font->Assign(*source);
        font->SetPresetName(name);
        return font;
    };
    const std::string ui = segoe ? "segoeui" : "OpenSans-Regular";

    auto f = make("P_SmallBold", 9, ui);
    f->SetWeight(0.65f);
    f->SetXSpacing(0.65);
    TQuickFont::RegisterPreset(std::move(f));

    f = make("P_Small", 9, ui);
    f->SetWeight(0.1f);
    f->SetXSpacing(segoe ? 0.1 : 0.3);
    TQuickFont::RegisterPreset(std::move(f));

    f = make("P_Tiny", 7, segoe ? "segoeui" : "tahoma");
    f->SetSharpness(1.5f);
    f->SetAspect(0.8f);
    f->SetWeight(segoe ? 1.0f : 0.7f);
    f->SetXSpacing(segoe ? 2.0 : 1.7);
    TQuickFont::RegisterPreset(std::move(f));

    f = copy("P_Tiny2", "P_Tiny");
    f->SetAspect(0.9f);
    TQuickFont::RegisterPreset(std::move(f));

    f = make("P_Normal", 11, ui);
    if (!segoe) {
        f->SetWeight(-0.075f);
        f->SetAspect(0.96f);
    }
    TQuickFont::RegisterPreset(std::move(f));

    f = copy("P_NormalLight", "P_Normal");
    // The light file is probed apart from segoeui.ttf, so the two can differ. With neither
    // present, the copy's Weight goes from P_Normal's -0.075 to -0.2 while its Aspect stays 0.96.
    if (segoeLight) {
        f->SetFileName("segoeuisl");
    } else {
        f->SetWeight(-0.2f);
        f->SetXSpacing(-0.2);
    }
    TQuickFont::RegisterPreset(std::move(f));

    // Makes a new font per call because registering hands over ownership: P_NormalBold and
    // P_TitleBar get equal settings but are separate objects.
    auto bold = [&](const char* name) {
        auto font = make(name, 11, ui);
        font->SetWeight(0.5f);
        font->SetXSpacing(0.5);
        if (!segoe)
            font->SetAspect(0.96f);
        return font;
    };
    TQuickFont::RegisterPreset(bold("P_NormalBold"));

    f = copy("P_Large", "P_Normal");
    f->SetHeight(13);
    TQuickFont::RegisterPreset(std::move(f));

    f = copy("P_LargeBold", "P_NormalBold");
    f->SetHeight(13);
    TQuickFont::RegisterPreset(std::move(f));

    TQuickFont::RegisterPreset(bold("P_TitleBar"));

    f = copy("P_LargeTitleBar", "P_TitleBar");
    f->SetHeight(13);
    TQuickFont::RegisterPreset(std::move(f));

    f = make("P_DigitWheel", 18, "OpenSans-CondLight");
    f->SetWeight(0.2f);
    f->SetXSpacing(0.2);
    TQuickFont::RegisterPreset(std::move(f));

    // Without Segoe UI, Lucida Console where it is there, else the first monospaced face.
    std::string monospaced = segoe ? "consola" : "lucon";
    const std::vector<std::string>& monoChain = FallbackChain(TFontRole::Monospaced);
    // The chain's first face is taken only if its own role is monospaced; otherwise the preset
    // keeps "lucon" even though that file was not found.
    if (!segoe && !platform::FileExists(ResolveFontFile(monospaced)) && !monoChain.empty() &&
        FontRoleOf(monoChain.front(), nullptr) == TFontRole::Monospaced)
        monospaced = monoChain.front();
    TQuickFont::RegisterPreset(make("P_Monospaced", 11, monospaced));

    f = make("P_KVGlyphs", 16, "KVGlyphsEx.kvfont");
    f->SetOptionFlags(f->OptionFlags() | qfoGlyphFont);
    f->SetFilter(TQFFilter::QFF_Sharper);
    f->SetHinting(TQFHinting::QFH_Internal);
    TQuickFont::RegisterPreset(std::move(f));

    f = make("P_WebSymbols", 16, "WebSymbols-Regular.otf");
    f->SetOptionFlags(f->OptionFlags() | qfoGlyphFont | qfoSymbolMap);
    f->SetFilter(TQFFilter::QFF_Sharper);
    f->SetHinting(TQFHinting::QFH_Internal);
    TQuickFont::RegisterPreset(std::move(f));

    // Text the platform draws: Segoe UI where it is installed.
    TUIFaceFallbacks& fallbacks = Fallbacks();
    fallbacks = TUIFaceFallbacks{};
    // Asks by face name, not by the segoeui.ttf probe above. When found, only the first two faces
    // change, and Trebuchet MS and Calibri stay in slots 2 and 3.
    if (FindFontFile("Segoe UI")) {
        fallbacks.Faces[0] = fallbacks.Faces[1] = "Segoe UI";
        fallbacks.FileBase = "segoeui";
    } else {
        fallbacks.DigitWheelEllipsis = u'-';
    }
}

// Also runs at the start of SetUpFonts, so it must work when nothing has been set up yet. Pointers
// obtained from Find are invalid after it.
void TearDownFonts() {
    FontPresets().Clear();
    FontFolders().clear();
    InstalledFonts().clear();
    Fallbacks() = TUIFaceFallbacks{};
    TFontCache::Instance().SetFallbackFile({});
    ClearFallbackChains();
    TFontCache::Instance().Clear();
}

} // namespace quillon::toolkit::gfx
