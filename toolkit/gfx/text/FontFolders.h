// The font folders and the file-name lookup that every font name goes through.
//
// FontFolders()[0] is the system fonts folder, [1] the "Fonts" folder inside "Artwork" of
// the shared data folder (each with a trailing delimiter); the font setup (FontPresets.h)
// fills the list at toolkit start. ResolveFontFile turns a file name as fonts and presets
// give it ("OpenSans-Regular", "KVGlyphsEx.kvfont", a full path) into the path used:
//   1. without an extension ".ttf" is appended; without a path the first folder is put
//      before it;
//   2. if that file does not exist, the bare file name is tried in each folder from the
//      last to the first, and the first that exists is taken; when none does, the last try
//      (in the first folder) stays. Empty folders (unknown to the system) are skipped.
//
// Rules: UI thread; the list is written only by the font setup and by tests.
#pragma once

#include <string>
#include <vector>

namespace quillon::toolkit::gfx {

std::vector<std::string>& FontFolders();

std::string ResolveFontFile(const std::string& fileName);

// Whether a name carries a folder ("/", "\" or a drive colon) or an extension.
bool FontNameHasPath(const std::string& name);
bool FontNameHasExtension(const std::string& name);
// Font files are only ever opened by full path, never from the current directory.
bool IsFullPath(const std::string& path);

} // namespace quillon::toolkit::gfx
