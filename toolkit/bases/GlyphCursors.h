// The toolkit's mouse cursors, made from the cursor glyph font "KVCursors.kvfont", and the
// registry that holds them for the window framework's cursor table.
//
// MakeGlyphCursors (the toolkit's start, and the shared settings' RebuildCursors hook when
// the input device changes) makes the whole table, id: character (docs/kvfont-format.md
// says what each glyph shows):
//   200 C, 201 D, 202 E, 203 F, 205 V, 206 m, 207 W, 208 Q, 209 R, 210 P, 211 t, 212 u, 213 v,
//   -22 M, -21 U, -20 R, -18 l, -16 s, -15 J, -14 I, -13 q, -12 n, -10 P, -9 G, -8 O, -7 H,
//   -6 N, -3 A, -2 Z, and 0: u in touch mode (SharedSettings().InputDeviceType 1), else Z;
// all in white. MakeGlyphCursor makes one: the square bitmap (a multiple of 16 pixels) with
// the glyph white on its heavy black outline, over a soft drop shadow when the system shows
// cursor shadows, unpremultiplied as a platform cursor's colour image is, and its hot spot:
// the point the glyph is drawn to point at (the tip of an arrow or of the hand, the centre of
// a cross, ring or double arrow), in the image's pixels.
//
// Each cursor made is installed in the window framework's cursor table: the backend makes a
// platform cursor of the image and hot spot (platform::TBackend::CreateCursor), and
// platform::Screen().SetCursors puts it under the id; a rebuild replaces it and
// FreeGlyphCursors (the toolkit's stop) takes every id back to the framework's own cursor and
// destroys the platform cursors. The registry keeps the images (GlyphCursor(id)) and tells
// every change through OnGlyphCursorsChanged. The system's cursor size and shadow setting
// come through SetCursorSystemFacts before the toolkit starts; until a backend tells them,
// 32 x 32 with a shadow.
//
// Rules: UI thread. The registry owns the bitmaps; a pointer from GlyphCursor stays valid
// until the next MakeGlyphCursor of that id, MakeGlyphCursors or FreeGlyphCursors.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window/Backend.h"
#include "toolkit/gfx/bitmaps/DIB.h"

namespace quillon::toolkit::gfx {

class TQuickFont;

struct TGlyphCursor {
    int32_t Id = 0;
    char16_t Character = 0;
    TDIB Image;     // 32-bit, square, straight (unpremultiplied) blue, green, red, alpha
    TPoint HotSpot; // in the image's pixels
    platform::TCursorHandle Handle = 0; // the platform cursor made of it, in the screen's table
};

// What the system says about its cursors: their size, and whether it draws their shadow.
struct TCursorSystemFacts {
    int32_t Width = 32;
    int32_t Height = 32;
    bool Shadow = true;
};
void SetCursorSystemFacts(const TCursorSystemFacts& facts);
const TCursorSystemFacts& CursorSystemFacts();

// The cursor font, made on first use: KVCursors.kvfont from the font folders, a glyph font
// (OptionFlags $20), WeightAspect 1, Height 16, QFH_Internal. Freed by FreeGlyphCursors.
TQuickFont& CursorFont();

// Makes the cursor of one character in a colour (red low; -1 white) with the font, and
// keeps it under the id (replacing one there).
void MakeGlyphCursor(char16_t character, int32_t id, int32_t colour, TQuickFont& font);
void MakeGlyphCursors();
// Every id back to no cursor; the cursor font goes.
void FreeGlyphCursors();

// The cursor kept under an id, null when there is none.
const TGlyphCursor* GlyphCursor(int32_t id);
// Every kept cursor, in the order they were made.
const std::vector<TGlyphCursor>& GlyphCursors();
// Called after every change of the registry; the framework's cursor table hangs here.
std::function<void()>& OnGlyphCursorsChanged();

} // namespace quillon::toolkit::gfx
