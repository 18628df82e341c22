/*
 * Turns the system's font entries into faces with a file and style bits, and picks the file for a
 * wanted face and style. InstalledFontsFrom only returns its list, while FindFontFile searches the
 * shared one behind InstalledFonts, so that one must be filled first. Face names are compared
 * without regard to ASCII case.
 */
#include "toolkit/gfx/text/InstalledFonts.h"

namespace quillon::toolkit::gfx {

namespace {

// Folds A to Z alone, so the locale has no say and other bytes stay as they are.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool EndsWith(const std::string& s, const char* end) {
    const std::string e(end);
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// Cuts the first match wherever it stands, case-sensitively, and tells whether there was one.
bool RemoveWord(std::string& face, const char* word) {
    const size_t at = face.find(word);
    if (at == std::string::npos)
        return false;
    face.erase(at, std::string(word).size());
    return true;
}

int BoldItalicCount(uint32_t style) {
    return ((style & fsBold) ? 1 : 0) + ((style & fsItalic) ? 1 : 0);
}

} // namespace

std::vector<TInstalledFont>& InstalledFonts() {
    static std::vector<TInstalledFont> fonts;
    return fonts;
}

std::vector<TInstalledFont> InstalledFontsFrom(const std::vector<platform::TSystemFontEntry>& entries) {
    std::vector<TInstalledFont> fonts;
    for (const platform::TSystemFontEntry& entry : entries) {
        const std::string file = Lower(entry.Data);
        if (!EndsWith(file, ".ttf") && !EndsWith(file, ".ttc") && !EndsWith(file, ".otf"))
            continue;
        std::string name = entry.Name;
        // The first tag found is cut out and the second is then not tried; an entry with neither
        // is skipped.
        if (!RemoveWord(name, "(TrueType)") && !RemoveWord(name, "(OpenType)"))
            continue;
        size_t start = 0;
        // One entry may name several faces joined by '&': "A & B Bold" gives A plain and B bold,
        // both with the entry's file. The last piece sets start past the end, which stops the
        // loop.
        while (start <= name.size()) {
            size_t amp = name.find('&', start);
            if (amp == std::string::npos)
                amp = name.size();
            std::string face = Trim(name.substr(start, amp - start));
            start = amp + 1;
            uint32_t style = 0;
            // The leading space keeps a face whose name begins with a style word whole.
            if (RemoveWord(face, " Bold")) style |= fsBold;
            if (RemoveWord(face, " Italic")) style |= fsItalic;
            if (RemoveWord(face, " Underline")) style |= fsUnderline;
            if (RemoveWord(face, " Strikeout")) style |= fsStrikeOut;
            face = Trim(face);
            if (!face.empty())
                fonts.push_back({face, entry.Data, style});
        }
    }
    return fonts;
}

// An exact style wins at once. Otherwise the order is the same number of bold and italic bits,
// then a plain face, then the nearest number, the earlier entry winning ties. With bold italic
// wanted and only plain and bold listed, plain is chosen although bold is nearer.
std::optional<std::string> FindFontFile(const std::string& face, uint32_t style) {
    const std::string wanted = Lower(face);
    const int count = BoldItalicCount(style);
    const TInstalledFont* sameCount = nullptr;
    const TInstalledFont* plain = nullptr;
    const TInstalledFont* nearest = nullptr;
    // The counts run from 0 to 2, so 3 lets the first matching face become nearest, and nullopt
    // means the face is not listed.
    int nearestDistance = 3;
    for (const TInstalledFont& font : InstalledFonts()) {
        if (Lower(font.Face) != wanted)
            continue;
        if (font.Style == style)
            return font.File;
        const int c = BoldItalicCount(font.Style);
        const int distance = c > count ? c - count : count - c;
        if (distance == 0 && !sameCount)
            sameCount = &font;
        if (c == 0 && !plain)
            plain = &font;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &font;
        }
    }
    if (sameCount)
        return sameCount->File;
    if (plain)
        return plain->File;
    if (nearest)
        return nearest->File;
    return std::nullopt;
}

} // namespace quillon::toolkit::gfx
