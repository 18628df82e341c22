/*
 * Builds and draws the knob and the two arrows of a scroll bar as push buttons that leave mouse
 * handling to the bar. A shared base constructor sets up the button, and FollowBar later copies
 * the bar's button style and a colour derived from its track. Both Paint methods read the bar's
 * options, orientation and colours afresh on each call, so the parts keep no copy of the
 * orientation or caption. Each lets the button paint its frame first and then draws a caption,
 * grip or arrow glyph over it; only the knob can hand its whole painting to OnPaintKnob.
 */
#include "toolkit/controls/scrollers/QuickScrollerParts.h"

#include <algorithm>
#include <string>

#include "platform/system/Rounding.h"
#include "toolkit/controls/frames/BtnFramePainter.h"
#include "toolkit/controls/scrollers/QuickScroller.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/gfx/vector/VectorShapes.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::toolkit::controls {

using platform::RoundHalfEven;

namespace {
constexpr double Pi = 3.14159265358979323846;

// The glyph colour over a colour: dark on light colours, light on dark ones.
uint32_t InkOver(platform::TColor c, uint32_t alpha) {
    // The test is strict, so a luminance of exactly 140 still gets the light ink.
    return gfx::Luminance(c) > 140 ? gfx::ToPixelColour(platform::TColor{0x303030}, alpha)
                                   : gfx::ToPixelColour(platform::TColor{0xE8E8E8}, alpha);
}
} // namespace

// The bar is owner, parent and the stored reference at once, so a part must not outlive it.
TQuickScrollerPart::TQuickScrollerPart(TQuickScroller& bar) : TQuickBtn(&bar), FBar(bar) {
    // Presses fall through to the bar, which hit-tests its parts itself.
    SetSolid(false);
    SetQuickFlag(gfx::qfTouchTarget, false);
    SetQuickFlag(gfx::qfNoScroll, true);
    // Momentary, no size of its own; rounded frames and the transparent styles show the track.
    SetOptions2(0);
    SetOptions(tbBorder | tbTransparent | tbNoAutoMargins);
    SetFXType(FX_Color);
    SetFXWhen(FX_OnPress);
    SetAllCorners(BC_Rounded_Light);
    SetBorderStyleEx(bsxSingle | bsxOpaque);
    SetParent(&bar);
}

// TrackColour depends on the bar's Color and focus, and nothing here watches them, so this has to
// run again after either changes or the part keeps its old shade. With ssDefault the part is one
// step lighter than the bar: at luminance 192 the unit is 64, giving a shift of 32, plus 21 while
// focused.
void TQuickScrollerPart::FollowBar() {
    SetStyle(FBar.BtnStyle());
    SetColor(FBar.TrackColour(FBar.Style() == ssDefault ? 1 : 0));
}

// The knob.

TQuickScrollerHandle::TQuickScrollerHandle(TQuickScroller& bar) : TQuickScrollerPart(bar) {}

void TQuickScrollerHandle::Paint() {
    gfx::TDIB& dib = *QuickCanvas().TargetDIB();
    TQuickScroller& bar = Bar();
    const platform::TRect whole{0, 0, Width(), Height()};
    // The handler replaces frame, caption and grip together. It gets the knob as sender, so the
    // rectangle starts at the knob's own corner.
    if (bar.HasOption(nbPaint_Handle) && bar.OnPaintKnob) {
        bar.OnPaintKnob(*this, dib, whole);
        return;
    }
    const gfx::TDispMetrics& m = Metrics();
    const bool vertical = bar.Orientation() == trVertical;
    TQuickBtn::Paint();
    gfx::TRectF content = ContentRect();
    if (bar.HasOption(nbPaint_Handle)) {
        // A knob body of the bar's own: a rounded bar along the track, inset across it.
        const float inset = m.ScaleF(4);
        gfx::TRectF r{0, 0, float(Width()), float(Height())};
        if (vertical)
            r = {r.Left + inset, r.Top + 1, r.Right - inset, r.Bottom - 1};
        else
            r = {r.Left + 1, r.Top + inset, r.Right - 1, r.Bottom - inset};
        // Half the shorter side makes the ends round: a body 9 high gets radius 4.
        const int32_t radius = int32_t(std::min(r.Right - r.Left, r.Bottom - r.Top) / 2);
        const int32_t step = Level() > 0 ? 3 : 2;
        dib.FillRoundRect({int32_t(r.Left), int32_t(r.Top), int32_t(r.Right), int32_t(r.Bottom)}, radius,
                          gfx::ToPixelColour(bar.TrackColour(-step)), 200);
        // The caption is then centred in the body just drawn.
        content = r;
    }
    std::u16string caption = bar.Text();
    if (bar.HasOption(nbShowNumber)) {
        // The number replaces Text and follows the displayed position, so it runs along during a
        // glide. Halves go to the even neighbour: 2.5 shows 2.
        const std::string n = std::to_string(platform::RoundHalfEven64(bar.DisplayedPosition()));
        caption.assign(n.begin(), n.end());
    }
    if (!caption.empty()) {
        platform::TRect r{RoundHalfEven(content.Left), RoundHalfEven(content.Top), RoundHalfEven(content.Right),
                          RoundHalfEven(content.Bottom)};
        dib.DrawText(QuickFont(), caption, r, gfx::tfCenter | gfx::tfVCenter | gfx::tfSingleLine,
                     InkOver(bar.TrackColour(1), 255));
        return;
    }
    if (bar.HasOption(nbNoGrip)) return;
    // The grip: three short ridges across the middle, where the knob is long enough.
    const int32_t length = vertical ? Height() : Width();
    const int32_t thick = vertical ? Width() : Height();
    const int32_t gap = std::max(2, m.ScaleInt(3));
    // With a gap of 3 and no scaling, the knob must be at least 18 long and 9 thick.
    if (length < 4 * gap + m.ScaleInt(6) || thick < m.ScaleInt(9)) return;
    const int32_t ridge = std::max(3, thick * 2 / 5);
    const int32_t w = std::max(1, m.LineWidth);
    // In the knob's own colour, darker and lighter, so it reads on any face.
    const platform::TColor base = Color();
    const uint32_t dark = gfx::ToPixelColour(gfx::ShiftColour(base, -80)), light = gfx::ToPixelColour(gfx::ShiftColour(base, 48));
    for (int32_t i = -1; i <= 1; ++i) {
        // For length 40, gap 3 and line width 1 the dark lines fall at 17, 20 and 23, each
        // followed by its light line.
        const int32_t at = length / 2 + i * gap - w / 2;
        const int32_t from = (thick - ridge) / 2;
        if (vertical) {
            dib.FillRect({from, at, from + ridge, at + w}, dark);
            dib.FillRect({from, at + w, from + ridge, at + 2 * w}, light, 160);
        } else {
            dib.FillRect({at, from, at + w, from + ridge}, dark);
            dib.FillRect({at + w, from, at + 2 * w, from + ridge}, light, 160);
        }
    }
}

// The arrows.

TQuickScrollerBtn::TQuickScrollerBtn(TQuickScroller& bar) : TQuickScrollerPart(bar) {}

void TQuickScrollerBtn::Paint() {
    gfx::TDIB& dib = *QuickCanvas().TargetDIB();
    TQuickScroller& bar = Bar();
    TQuickBtn::Paint();
    const gfx::TDispMetrics& m = Metrics();
    const bool vertical = bar.Orientation() == trVertical;
    const bool forwards = Forwards();
    // Angles turn anticlockwise as seen on screen, so 3 * Pi / 2 points down, which is forwards on
    // a vertical bar.
    const double angle = vertical ? (forwards ? 3 * Pi / 2 : Pi / 2) : (forwards ? 0 : Pi);
    const double size = std::min<double>(m.ScaleF(9), std::min(Width(), Height()) - 2);
    if (size < 3) return;
    // The ink must contrast with what lies behind the glyph: the track when no frame is drawn,
    // otherwise the face colour FollowBar sets.
    const bool frameless = bar.BtnStyle() == FS_VectorTransparent || bar.BtnStyle() == FS_Transparent;
    const platform::TColor under = frameless || bar.HasOption(nbPaint_Arrows)
                                       ? bar.TrackColour(0)
                                       : bar.TrackColour(bar.Style() == ssDefault ? 1 : 0);
    // Full opacity lasts until a fading flash reaches 0, while the nudge below already ends at
    // half level.
    const uint32_t ink = InkOver(under, Level() > 0 ? 255 : 200);
    // Centred on a pixel, nudged a pixel the way it points while held down.
    const int32_t push = Level() > 0.5f ? 1 : 0;
    double cx = Width() / 2, cy = Height() / 2;
    if (vertical)
        cy += forwards ? push : -push;
    else
        cx += forwards ? push : -push;
    gfx::DrawArrow(dib.Renderer(), cx, cy, size, 1, 0, angle, ink, 0);
}

} // namespace quillon::toolkit::controls
