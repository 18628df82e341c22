/*
 * Both ways of changing the glyph end in GlyphChanged, which updates the default cell size first,
 * so an OnChange handler already sees the new values.
 */
#include "toolkit/gfx/bitmaps/DIBmpList.h"

namespace quillon::toolkit::gfx {

void TDIBmpList::SetGlyph(const TDIBmp& glyph) {
    FGlyph = glyph;
    GlyphChanged();
}

void TDIBmpList::ChangeGlyph(const std::function<void(TDIBmp& glyph)>& change) {
    change(FGlyph);
    GlyphChanged();
}

void TDIBmpList::GlyphChanged() {
    if (!FGlyph.Empty()) {
        FDefaultWidth = FGlyph.CellWidth();
        FDefaultHeight = FGlyph.Height();
    }
    if (OnChange) OnChange(*this);
}

} // namespace quillon::toolkit::gfx
