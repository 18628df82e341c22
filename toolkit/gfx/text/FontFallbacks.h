// The fallback faces: for each role of text a chain of faces to take characters from
// that the font's own face lacks.
//
// A font object (FontObject.h) draws each character from its own face when the face has
// it, otherwise from the first face of its role's chain that has it, at the same pixel
// size and with the same settings (weight, slant, filter); the line's metrics stay those of
// its own face. A character no face has keeps the own face's missing glyph.
//
//   role         candidates, in order (face as installed, else the file in a font folder)
//   sans         Segoe UI segoeui, Arial arial, Open Sans OpenSans-Regular,
//                DejaVu Sans DejaVuSans
//   bold         the same faces' bold files: segoeuib, arialbd, OpenSans-Bold,
//                DejaVuSans-Bold
//   monospaced   Consolas consola, Lucida Console lucon, Courier New cour,
//                DejaVu Sans Mono DejaVuSansMono, Liberation Mono LiberationMono-Regular
//   symbols      Segoe UI Symbol seguisym, DejaVu Sans DejaVuSans, Microsoft YaHei msyh.ttc,
//                MS Gothic msgothic.ttc, Droid Sans Fallback DroidSansFallbackFull
// The sans, bold and monospaced chains go on with the symbols chain. The Windows faces
// come first; the Debian faces after them are in the shared data folder's Artwork/Fonts
// (Open Sans and DejaVu, copied there by the build), so a system without any of the
// Windows faces (Linux, Wine, a test's empty system folder) gets the same chain from
// the same bytes.
//
// The font setup (FontPresets.h) resolves the chains once at toolkit start from the font
// folders and the installed fonts: a candidate is taken when the installed fonts hold its
// face in exactly its style, else when its file resolves (FontFolders.h) to a file that
// exists; a file already in the chain is not taken twice. A font's role is the chain its
// file is in (monospaced, bold, sans, symbols, asked in that order); a file in no chain is
// monospaced when its face's "i" and "W" advance alike, bold when its weight class is 600
// or more, else sans. Glyph fonts (qfoGlyphFont) take no fallbacks: their characters are
// pictures, not letters.
//
// Rules: UI thread; written by the font setup (and by tests), read by the font cache.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/gfx/text/FontFace.h"

namespace quillon::toolkit::gfx {

enum class TFontRole : uint8_t { Sans, Bold, Monospaced, Symbols };

struct TFallbackCandidate {
    const char* Face;  // as the installed fonts name it
    uint32_t Style;    // fsBold or 0
    const char* File;  // resolved in the font folders
};

// A role's own candidates, in order (the symbols chain not included).
const std::vector<TFallbackCandidate>& FallbackCandidates(TFontRole role);

// Resolves every role's chain from the font folders and installed fonts; Clear forgets them.
void ResolveFallbackChains();
void ClearFallbackChains();

// A role's resolved chain of files (full paths), the symbols chain appended for the roles
// that take it.
const std::vector<std::string>& FallbackChain(TFontRole role);

// The role of a font whose file is fileName and whose face is face (null when unread).
TFontRole FontRoleOf(const std::string& fileName, const TFontFace* face);

} // namespace quillon::toolkit::gfx
