// Forward declarations of the toolkit's gfx layer.
#pragma once

namespace quillon::toolkit::gfx {
class TFontCache;
class TFontFace;
class TFontObject;
class TFontPresets;
class TGlyphCache;
class TGlyphOutline;
class TKvFontFace;
class TQuickFont;
class TTrueTypeFace;
struct TFontParams;
struct TTextParams;
struct TFontMetricsRecord;
struct TTextLayout;
} // namespace quillon::toolkit::gfx
