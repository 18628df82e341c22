// TDIBmpList: a component that holds one glyph strip and the default cell size it implies.
//
// The list owns its glyph; SetGlyph copies (sharing pixels until one side writes). Whenever
// the glyph changes and is not empty, DefaultWidth becomes its cell width and DefaultHeight
// its height. OnChange, when set, hears every glyph change. UI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "toolkit/gfx/bitmaps/DIBmp.h"

namespace quillon::toolkit::gfx {

class TDIBmpList {
public:
    using TOnChange = std::function<void(TDIBmpList& sender)>;

    const TDIBmp& Glyph() const { return FGlyph; }
    void SetGlyph(const TDIBmp& glyph);
    // Changes the glyph in place (load, rescale, cell count) and then applies the rules above.
    void ChangeGlyph(const std::function<void(TDIBmp& glyph)>& change);

    int32_t DefaultWidth() const { return FDefaultWidth; }
    void SetDefaultWidth(int32_t width) { FDefaultWidth = width; }
    int32_t DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int32_t height) { FDefaultHeight = height; }

    TOnChange OnChange;

private:
    void GlyphChanged();

    TDIBmp FGlyph;
    int32_t FDefaultWidth = 0;
    int32_t FDefaultHeight = 0;
};

} // namespace quillon::toolkit::gfx
