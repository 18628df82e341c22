// TTextAlign: where a control places its caption (and a button its glyph beside it). The
// first three place the text left, right or centred; the top and bottom values and the
// ttaBitmap... values (the glyph on that side of the caption) belong to the buttons. Plain
// values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

enum TTextAlign : uint8_t {
    ttaLeft,
    ttaRight,
    ttaCenter,
    ttaTop,
    ttaBottom,
    ttaBitmapLeft,
    ttaBitmapRight,
    ttaBitmapTop,
    ttaBitmapBottom,
};

} // namespace quillon::toolkit::controls
