// What the system says about its fonts, and where the shared data folder is.
//
// The toolkit's font setup asks three things: the system fonts folder, the list of
// installed fonts, and the shared data folder whose "Artwork/Fonts" holds our own fonts.
// The installed fonts come as entries of the Windows fonts registry key on every
// platform: a value name such as "Arial Bold (TrueType)" and its data, the file (a bare
// name inside the system fonts folder, or a full path). On Windows they are that key's
// values; on Linux they are made from fontconfig's list (the longest family name, " Bold"
// for bold weights, " Italic" for slanted styles, "(OpenType)" for CFF fonts, else
// "(TrueType)", and the full path), so the toolkit reads one shape everywhere.
//
//   folder             Windows                               Linux
//   system fonts       the Windows folder + "Fonts\"         fontconfig's first font folder
//   shared data        "Shared DLLs" of the key              $QUILLON_SHARED_DATA, else the
//                      Software\Korvamo\Shared\Paths         install's share folder
//                      (current user, then local machine)    (QUILLON_SHARED_DATA_DEFAULT)
//
// Every folder ends with the path delimiter; an unknown folder is empty. Paths are UTF-8.
// Rules: called on the UI thread at toolkit start; each call asks the system afresh.
#pragma once

#include <string>
#include <vector>

namespace quillon::platform {

struct TSystemFontEntry {
    std::string Name; // e.g. "Segoe UI Bold (TrueType)"
    std::string Data; // e.g. "segoeuib.ttf" or a full path
};

std::string SystemFontsFolder();
std::vector<TSystemFontEntry> SystemFontEntries();

std::string SharedDataFolder();
// Tests point the shared data folder elsewhere; an empty path ends the override.
void SetSharedDataFolderOverride(const std::string& folder);

// '\' on Windows, '/' elsewhere.
char PathDelimiter();
bool FileExists(const std::string& path);

} // namespace quillon::platform
