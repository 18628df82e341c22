// TQuickScroller's painting: the track by Style. The knob and the arrows are children and
// paint themselves over it (QuickScrollerParts.cpp).
//
//   style                 draws
//   ssDefault             a black frame LineWidth wide, the track in a fine checker of two
//                         steps of Color
//   ssSimple              Color at opacity 224 over the client area (every style lighter
//                         while the bar has the focus)
//   ssSimpleOpaque        Color, opaque
//   ssSimpleTransparent   nothing
//     (these three with nbPages: one faint dot per page along the middle of the track)
//   ssSoberOpaque         Color in a frame of Color darkened (black with bsBlack), the track
//                         before and after the knob as shaded grooves
//   ssSober, ssArrowEnds, the track as an FS_Channel frame (frame painter): light, pointed
//   ssRoundedEnds         and fully rounded ends
#include <algorithm>

#include "platform/system/Rounding.h"
#include "toolkit/controls/frames/BtnFramePainter.h"
#include "toolkit/controls/scrollers/QuickScroller.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"

namespace quillon::toolkit::controls {

using platform::TRect;

platform::TColor TQuickScroller::TrackColour(int32_t step) const {
    const int32_t unit = int32_t(86 * gfx::Luminance(Color()) / 256);
    const int32_t focus = Focused() ? unit / 3 : 0;
    return gfx::ShiftColour(Color(), step * unit / 2 + focus);
}

void TQuickScroller::Paint() {
    gfx::TDIB& dib = *QuickCanvas().TargetDIB();
    const TRect whole{0, 0, Width(), Height()};
    if (HasOption(nbPaint_Background) && OnPaintKnob) {
        OnPaintKnob(*this, dib, whole);
        return;
    }
    const bool vertical = FOrientation == trVertical;
    const int32_t b = BorderWidth();
    // The track's rectangle, and the parts of it before and after the knob.
    auto alongRect = [&](int32_t from, int32_t to) {
        return vertical ? TRect{b, from, Width() - b, to} : TRect{from, b, to, Height() - b};
    };
    const TRect track = alongRect(FTrackStart, FTrackStart + FTrackLength);
    const bool knob = KnobShown();
    const TRect before = alongRect(FTrackStart, knob ? FKnobStart : FTrackStart + FTrackLength);
    const TRect after = alongRect(knob ? FKnobStart + FKnobLength : FTrackStart + FTrackLength, FTrackStart + FTrackLength);
    const gfx::TDispMetrics& m = Metrics();

    switch (FStyle) {
    case ssDefault: {
        const int32_t lw = std::max(1, m.LineWidth);
        dib.FillRect(whole, gfx::ToPixelColour(TrackColour(0)));
        const TRect inner{whole.Left + lw, whole.Top + lw, whole.Right - lw, whole.Bottom - lw};
        dib.FillPattern(inner, gfx::ToPixelColour(TrackColour(-1)), gfx::ToPixelColour(TrackColour(0)),
                        gfx::ToPixelColour(TrackColour(0)), gfx::fpChecker);
        dib.FrameRect(whole, 0xFF000000u, 256, lw);
        break;
    }
    case ssSimple:
    case ssSimpleOpaque:
    case ssSimpleTransparent: {
        if (FStyle != ssSimpleTransparent)
            dib.FillRect(whole, gfx::ToPixelColour(TrackColour(0)), FStyle == ssSimple ? 224 : 256);
        if (HasOption(nbPages) && FPageSize > 0) {
            // One faint dot in the middle of each page's place.
            const int32_t pages = platform::RoundHalfEven(FMax / FPageSize) + 1;
            const int32_t thick = BarThickness();
            const float r = std::max(1.0f, m.ScaleF(1.5f));
            for (int32_t i = 0; i < pages; ++i) {
                const float c = float(FTrackStart) + (float(i) + 0.5f) * float(thick);
                const float mid = float(thick) / 2;
                if (vertical)
                    dib.FillCircle(mid, c, 0, r, 0xFF000000u, 0.25f);
                else
                    dib.FillCircle(c, mid, 0, r, 0xFF000000u, 0.25f);
            }
        }
        break;
    }
    case ssSoberOpaque: {
        const platform::TColor frame =
            BorderStyle() == bsBlack ? platform::TColor{0} : gfx::ShiftColour(Color(), -int32_t(86 * gfx::Luminance(Color()) / 256));
        const int32_t lw = std::max(1, m.LineWidth);
        dib.FillRect(whole, gfx::ToPixelColour(TrackColour(0)));
        dib.FrameRect(whole, gfx::ToPixelColour(frame), 256, lw);
        // The grooves: a darker channel inset across the bar, shaded from its top.
        const int32_t inset = std::max(lw + 1, BarThickness() / 3);
        for (const TRect& part : {before, after}) {
            TRect g = vertical ? TRect{inset, part.Top + lw, Width() - inset, part.Bottom - lw}
                               : TRect{part.Left + lw, inset, part.Right - lw, Height() - inset};
            if (g.Right - g.Left < 2 || g.Bottom - g.Top < 1) continue;
            const int32_t radius = std::min(g.Right - g.Left, g.Bottom - g.Top) / 2;
            dib.FillRoundRect(g, radius, gfx::ToPixelColour(TrackColour(-2)));
            const TRect lip = vertical ? TRect{g.Left, g.Top + radius, g.Left + lw, g.Bottom - radius}
                                       : TRect{g.Left + radius, g.Top, g.Right - radius, g.Top + lw};
            dib.FillRect(lip, gfx::ToPixelColour(TrackColour(-4)), 180);
        }
        break;
    }
    case ssSober:
    case ssArrowEnds:
    case ssRoundedEnds: {
        if (track.Right - track.Left < 2 || track.Bottom - track.Top < 2) break;
        TBtnFrameDesc d;
        d.Style = FS_Channel;
        d.Color = TrackColour(-1);
        d.BackColor = Parent() ? Parent()->Color() : Color();
        d.Rect = {float(track.Left), float(track.Top), float(track.Right), float(track.Bottom)};
        const TBtnCornerStyle corner = FStyle == ssRoundedEnds ? BC_Rounded_Full
                                       : FStyle == ssArrowEnds ? (vertical ? BC_Arrow_Out_V : BC_Arrow_Out_H)
                                                               : BC_Rounded_Light;
        d.Corners = AllCorners(corner);
        d.BorderStyleEx = bsxSingle | bsxOpaque;
        d.Metrics = &m;
        DrawBtnFrame(d, dib);
        break;
    }
    }
}

} // namespace quillon::toolkit::controls
