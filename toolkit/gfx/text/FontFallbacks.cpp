/*
 * Turns fixed candidate lists into chains of existing font files, one chain per role, and tells
 * which role a font file belongs to. Resolving looks each candidate up among the installed fonts,
 * then in the font folders, and keeps what it finds in static storage. Each role's own files are
 * also kept apart from the shared tail, and the role lookup searches those first. Until the chains
 * are resolved they are empty, and a role is then judged from the face alone.
 */
#include "toolkit/gfx/text/FontFallbacks.h"

#include <algorithm>

#include "toolkit/gfx/text/FontFolders.h"
#include "toolkit/gfx/text/InstalledFonts.h"

namespace quillon::toolkit::gfx {

namespace {

// Has to match the number of TFontRole values, because a role's numeric value indexes the arrays
// directly.
constexpr size_t RoleCount = 4;

// Each role's chain, and the files of its own candidates (the chain without the symbols
// tail). A static object, freed with the library: the graphics start-up makes it
// (PrepareGfx), before the object whose end tears the fonts down, so it is still there then.
struct TChains {
    std::vector<std::string> Chain[RoleCount];
    std::vector<std::string> Own[RoleCount];
};
TChains& AllChains() {
    static TChains chains;
    return chains;
}
std::vector<std::string>& Chains(TFontRole role) {
    return AllChains().Chain[static_cast<size_t>(role)];
}
std::vector<std::string>& Own(TFontRole role) {
    return AllChains().Own[static_cast<size_t>(role)];
}

// Folds ASCII letters only, so the result does not depend on the locale and the bytes of other
// UTF-8 letters pass unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The file of a candidate on this system, or empty.
std::string Resolve(const TFallbackCandidate& candidate) {
    const std::string face = Lower(candidate.Face);
    for (const TInstalledFont& font : InstalledFonts())
        if (font.Style == candidate.Style && Lower(font.Face) == face) {
            // An installed entry whose file does not exist does not end the search: later entries
            // are still tried, then the candidate's own file name.
            const std::string path = ResolveFontFile(font.File);
            if (IsFullPath(path) && platform::FileExists(path))
                return path;
        }
    const std::string path = ResolveFontFile(candidate.File);
    // ResolveFontFile answers a path even when it found nothing, so existence has to be tested
    // again here.
    return IsFullPath(path) && platform::FileExists(path) ? path : std::string();
}

void Append(std::vector<std::string>& chain, const std::vector<TFallbackCandidate>& candidates) {
    for (const TFallbackCandidate& candidate : candidates) {
        std::string path = Resolve(candidate);
        // Paths are compared as exact strings. DejaVu Sans is a candidate of both sans and
        // symbols, so when both resolve to the same path the sans chain keeps only its first
        // place.
        if (!path.empty() && std::find(chain.begin(), chain.end(), path) == chain.end())
            chain.push_back(std::move(path));
    }
}

} // namespace

const std::vector<TFallbackCandidate>& FallbackCandidates(TFontRole role) {
    static const std::vector<TFallbackCandidate> sans = {
        {"Segoe UI", 0, "segoeui"},
        {"Arial", 0, "arial"},
        {"Open Sans", 0, "OpenSans-Regular"},
        {"DejaVu Sans", 0, "DejaVuSans"},
    };
    static const std::vector<TFallbackCandidate> bold = {
        {"Segoe UI", fsBold, "segoeuib"},
        {"Arial", fsBold, "arialbd"},
        {"Open Sans", fsBold, "OpenSans-Bold"},
        {"DejaVu Sans", fsBold, "DejaVuSans-Bold"},
    };
    static const std::vector<TFallbackCandidate> monospaced = {
        {"Consolas", 0, "consola"},
        {"Lucida Console", 0, "lucon"},
        {"Courier New", 0, "cour"},
        {"DejaVu Sans Mono", 0, "DejaVuSansMono"},
        {"Liberation Mono", 0, "LiberationMono-Regular"},
    };
    static const std::vector<TFallbackCandidate> symbols = {
        {"Segoe UI Symbol", 0, "seguisym"},
        {"DejaVu Sans", 0, "DejaVuSans"},
        {"Microsoft YaHei", 0, "msyh.ttc"},
        {"MS Gothic", 0, "msgothic.ttc"},
        {"Droid Sans Fallback", 0, "DroidSansFallbackFull"},
    };
    switch (role) {
    case TFontRole::Sans: return sans;
    case TFontRole::Bold: return bold;
    case TFontRole::Monospaced: return monospaced;
    case TFontRole::Symbols: break;
    }
    return symbols;
}

void ResolveFallbackChains() {
    for (TFontRole role : {TFontRole::Sans, TFontRole::Bold, TFontRole::Monospaced, TFontRole::Symbols}) {
        std::vector<std::string>& chain = Chains(role);
        chain.clear();
        Append(chain, FallbackCandidates(role));
        // Copied before the symbols tail goes on. If the tail were included, a symbols file would
        // be found under Monospaced, the first role FontRoleOf asks.
        Own(role) = chain;
        if (role != TFontRole::Symbols)
            Append(chain, FallbackCandidates(TFontRole::Symbols));
    }
}

void ClearFallbackChains() {
    for (TFontRole role : {TFontRole::Sans, TFontRole::Bold, TFontRole::Monospaced, TFontRole::Symbols})
        Chains(role).clear(), Own(role).clear();
}

// The reference is to the stored chain itself, so resolving or clearing the chains changes or
// empties what a caller is still reading.
const std::vector<std::string>& FallbackChain(TFontRole role) {
    return Chains(role);
}

TFontRole FontRoleOf(const std::string& fileName, const TFontFace* face) {
    // A role's own part of its chain is what names the role; the symbols tail is shared.
    for (TFontRole role : {TFontRole::Monospaced, TFontRole::Bold, TFontRole::Sans, TFontRole::Symbols}) {
        // The order of roles settles files that two of them own: DejaVuSans, when resolved for
        // both sans and symbols, comes out as Sans.
        const std::vector<std::string>& own = Own(role);
        if (std::find(own.begin(), own.end(), fileName) != own.end())
            return role;
    }
    if (face) {
        // Glyph 0 means the character is missing. Without the test for it, a face lacking both
        // letters would compare glyph 0's advance with itself and could pass for monospaced.
        const uint32_t i = face->GlyphIndex(U'i'), w = face->GlyphIndex(U'W');
        if (i != 0 && w != 0 && face->Advance(i) == face->Advance(w) && face->Advance(i) > 0)
            return TFontRole::Monospaced;
        if (face->Metrics().WeightClass >= 600)
            return TFontRole::Bold;
    }
    return TFontRole::Sans;
}

} // namespace quillon::toolkit::gfx
