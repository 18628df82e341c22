/*
 * Draws the mark of a check box from colours mixed by one effect level. The setters store a value
 * and invalidate; GlyphExtent gives the square and DrawGlyph fills it. LedColour and DrawGlyph
 * derive the level in the same way, so LED, ring and gloss change in step.
 */
#include "toolkit/controls/buttons/VectorCheckBox.h"

#include <algorithm>

#include "platform/system/Rounding.h"
#include "toolkit/controls/buttons/CheckMarks.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"

namespace quillon::toolkit::controls {

using platform::TColor;

TVectorCheckBox::TVectorCheckBox(platform::TComponent* owner) : TQuickCheckBox(owner) {
    SetStyle(FS_VectorTransparent);
    SetExtraColor(platform::clNone);
    SetOptions(Options() | tbTransparent);
}

void TVectorCheckBox::SetCheckSize(int32_t value) {
    if (value == FCheckSize) return;
    // Negative sizes become 0, which EffectiveCheckSize takes as automatic.
    FCheckSize = std::max(0, value);
    Invalidate();
}

void TVectorCheckBox::SetCheckStyle(TVectorCheckBoxCheckStyle value) {
    if (value == FCheckStyle) return;
    FCheckStyle = value;
    Invalidate();
}

void TVectorCheckBox::SetCheckOffColor(TColor value) {
    FCheckOffColor = value;
    Invalidate();
}

void TVectorCheckBox::SetCheckOnColor(TColor value) {
    FCheckOnColor = value;
    Invalidate();
}

void TVectorCheckBox::SetCheckGlossColor(TColor value) {
    FCheckGlossColor = value;
    Invalidate();
}

int32_t TVectorCheckBox::EffectiveCheckSize() {
    // A set size of 40 in a control 24 high gives 24.
    if (FCheckSize > 0) return std::min(FCheckSize, Height());
    const int32_t line = QuickFont().MeasureText(u"Ag", gfx::tfSingleLine).Height;
    // With a line height of 15 and a control height of 80 the side is max(15, 20) = 20.
    return std::min(std::max(line, Height() / 4), Height());
}

platform::TPoint TVectorCheckBox::GlyphExtent() {
    const int32_t s = EffectiveCheckSize();
    return {s, s};
}

// The effect level blends off to on; without an effect the state shows at once.
TColor TVectorCheckBox::LedColour() const {
    const int32_t level = FXType() == FX_None ? (Down() ? FXFull : 0) : EffectLevel();
    // t runs from 0, the off colour, to 256, the on colour; half of FXFull gives 128.
    const int32_t t = platform::RoundHalfEven(256.0 * level / FXFull);
    return TColor(platform::ColorBits(gfx::BlendColour(FCheckOnColor, FCheckOffColor, t)) & 0x00FFFFFFu);
}

void TVectorCheckBox::DrawGlyph(const gfx::TRectF& rect) {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    const int32_t level = FXType() == FX_None ? (Down() ? FXFull : 0) : EffectLevel();
    const double l = double(level) / FXFull;
    TCheckMarkColours colours;
    colours.Led = LedColour();
    colours.Off = FCheckOffColor;
    const TColor extra = ExtraColor();
    // Without an ExtraColor the ring is a shifted shade of the LED, so it changes with the state
    // too.
    colours.Ring = platform::IsNoColor(extra) ? gfx::ShiftColour(colours.Led, -176) : extra;
    const TColor offRaised = gfx::ShiftColour(FCheckOffColor, int32_t(gfx::Luminance(FCheckOffColor)));
    // At level 0 the gloss is the raised off colour, at FXFull the full gloss colour.
    colours.Gloss = gfx::BlendColour(FCheckGlossColor, offRaised, platform::RoundHalfEven(256 * l));
    DrawCheckMark(*target, FCheckStyle, rect, colours, l, Metrics().LineWidthF, !Enabled() || ShowDisabled());
}

void TVectorCheckBox::Loaded() {
    TQuickCheckBox::Loaded();
    Invalidate();
}

void TVectorCheckBox::ChangeScale(int32_t m, int32_t d) {
    TQuickCheckBox::ChangeScale(m, d);
    // A size of 0 is left alone, so automatic sizing survives scaling; 16 scaled by 144/96 becomes
    // 24.
    if (d != 0 && m != d && FCheckSize > 0) FCheckSize = platform::MulDiv(FCheckSize, m, d);
}

} // namespace quillon::toolkit::controls
