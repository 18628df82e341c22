// The installed fonts: face, file and style records, and the lookup of a face's file.
//
// The list is made at toolkit start from the system's font entries (SystemFonts.h): for
// every entry whose file ends in ".ttf", ".ttc" or ".otf" (in any case) and whose name
// holds "(TrueType)" or "(OpenType)", the marker is removed, the name is split at each "&"
// into faces (each trimmed), and from each face the words " Bold", " Italic",
// " Underline" and " Strikeout" are removed and become the style flags 1, 2, 4 and 8.
//
// FindFontFile (face, style), faces compared without regard to ASCII case: a record with
// exactly that face and style wins; otherwise, among the face's records, one with as many
// of the bold and italic flags as asked for; when there is none, the plain record (neither
// bold nor italic) if there is one, else the record nearest in that count; the first such
// record in list order. A face without records finds nothing.
//
// Rules: UI thread; written only by the font setup and by tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/SystemFonts.h"

namespace quillon::toolkit::gfx {

enum : uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TInstalledFont {
    std::string Face;
    std::string File;
    uint32_t Style = 0;
    bool operator==(const TInstalledFont&) const = default;
};

std::vector<TInstalledFont>& InstalledFonts();

std::vector<TInstalledFont> InstalledFontsFrom(const std::vector<platform::TSystemFontEntry>& entries);

std::optional<std::string> FindFontFile(const std::string& face, uint32_t style = 0);

} // namespace quillon::toolkit::gfx
