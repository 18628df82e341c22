/*
 * Paints one vector frame into a bitmap and tells the caller where its content goes. DrawBtnFrame
 * takes colours and sizes from FrameShading and FrameBorder, derives the shape and content
 * rectangles, and lays down one path. DrawBorder then draws the border on that path, and DrawBody
 * or DrawFlatBody the inside, depending on whether the body band has a width. The steps share the
 * renderer's state, such as band width, paints and line join, so their order matters.
 */
#include "toolkit/controls/frames/BtnFramePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/controls/frames/FrameArtwork.h"
#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/controls/frames/FrameShading.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::toolkit::controls {

using gfx::TDIB;
using gfx::TRectF;
using gfx::TVectorRenderer;
using platform::TColor;

namespace {

// Half a pixel diagonal: the antialiasing allowance every band adds.
constexpr double Aa = 0.70710678118;

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t Round(double v) { return platform::RoundHalfEven(v); }

// A negative d grows the rectangle, which DrawBtnFrame uses for the content.
TRectF Inset(const TRectF& r, float d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

bool Finite(const TRectF& r) {
    return std::isfinite(r.Left) && std::isfinite(r.Top) && std::isfinite(r.Right) && std::isfinite(r.Bottom);
}

// Keeps the colour's own alpha, unlike Brightness, which passes 255 whatever alpha c has.
uint32_t Px(TColor c) { return gfx::ToPixelColour(c, gfx::AlphaOf(c)); }

void Brightness(TVectorRenderer& r, TColor c, double p, double q, double curvature, int32_t flags,
                gfx::TPaintTarget which) {
    gfx::SetBrightnessRamp(r, gfx::ToPixelColour(c, 255), p, q, curvature, flags, which);
}

// Both paints on the vertical gradient of the sober styles, from S.top - w/2 to S.bottom + w/2.
void SoberGradients(TVectorRenderer& r, const TRectF& s, float w) {
    // Band and fill get the same end points, half a band beyond the shape, so rim and inside shade
    // along one common axis.
    r.SetLinearGradient(0, s.Top - w / 2, 0, s.Bottom + w / 2, gfx::ptBand);
    r.SetLinearGradient(0, s.Top - w / 2, 0, s.Bottom + w / 2, gfx::ptFill);
}

// The body step for the styles whose body band is w > 0 wide. The outline is the path.
void DrawBody(TDIB& dib, const TFrameShading& sh, const TFrameArtwork& art) {
    TVectorRenderer& r = dib.Renderer();
    const TBtnFrameDesc& d = *art.Desc;
    const TColor c = sh.C;
    const float F = sh.F, L = sh.Level, w = sh.W;
    const TRectF& s = art.Shape;
    const TRectF& ct = art.Content;
    // Holds for the cases below unless they set their own, as the outline styles do.
    r.SetBandWidth(w, w + Aa);
    switch (d.Style) {
    case FS_Sober:
    case FS_SoberDarkBottom:
    case FS_Channel: {
        const bool channel = d.Style == FS_Channel;
        SoberGradients(r, s, w);
        // The level only picks the branch here and does not scale the fill. With F = 1 and I = 0
        // the fill runs from +9 to -9 at rest, and from -4 to -16 at any level above 0 (FS_Channel
        // has its own numbers).
        if (L > 0) {
            Brightness(r, c, sh.J, sh.M, -0.1, 0, gfx::ptBand);
            if (channel) Brightness(r, c, -6.4 * F, -13.6 * F, 0.2, 0, gfx::ptFill);
            else Brightness(r, c, -4 * F, -16 * F, 0.2, 0, gfx::ptFill);
        } else {
            if (channel) {
                Brightness(r, c, sh.J, sh.M, 0, 0, gfx::ptBand);
                Brightness(r, c, (sh.I + 5.4) * F, (sh.I - 5.4) * F, 0, 0, gfx::ptFill);
            } else {
                Brightness(r, c, sh.J, sh.M, -0.2, 0, gfx::ptBand);
                Brightness(r, c, (sh.I + 9) * F, (sh.I - 9) * F, 0.1, 0, gfx::ptFill);
            }
            // DrawBtnFrame sets the join back to 2 at its end, so this 0 does not reach later
            // drawing.
            r.SetLineJoin(0);
        }
        r.Draw(gfx::rdFillAndBand);
        break;
    }
    case FS_SoberCombo:
    case FS_DistinctArrow:
        SoberGradients(r, s, w);
        Brightness(r, c, sh.J, sh.M, 0, 0, gfx::ptBand);
        Brightness(r, c, (sh.I + 9) * F, (sh.I - 9) * F, 0, 0, gfx::ptFill);
        r.SetLineJoin(0);
        r.Draw(gfx::rdFill);
        // The arrow box lies over the body and under the rim.
        if (d.Style == FS_DistinctArrow) DrawArrowBox(dib, art);
        r.Draw(gfx::rdBand);
        break;
    case FS_SoberFlat:
    case FS_SoberLight:
    case FS_ColorBtn:
        r.SetFillColour(gfx::ToPixelColour(c));
        r.SetBandColour(gfx::ToPixelColour(gfx::ShiftColour(c, Round(sh.M))));
        r.SetLineJoin(0);
        r.Draw(gfx::rdFillAndBand);
        break;
    case FS_SoberGlass:
        // The fill is let through at alpha 192 of 255, about three quarters. The rim's shift grows
        // with the level, from a third of M at 0 to five sixths of M at 1.
        r.SetFillColour(gfx::ToPixelColour(c, 192));
        r.SetBandColour(gfx::ToPixelColour(gfx::ShiftColour(c, Round(sh.M * (0.5 * L + 1.0 / 3)))));
        r.SetLineJoin(0);
        r.Draw(gfx::rdFillAndBand);
        break;
    case FS_DigiWheel: {
        const double a = (ct.Right - ct.Left) / 2, b = (ct.Bottom - ct.Top) / 2;
        // The lower bounds keep the ratios below finite when the content is no larger than the
        // band.
        const double bw = std::max(b - w / 2, 1e-3), aw = std::max(a - w / 2, 1e-3);
        const double cy = (ct.Top + ct.Bottom) / 2, g = std::clamp(d.Glow, 0.0f, 1.0f);
        // The centre lies on the left edge, so the ratio is doubled to span the full width; the
        // glow further down is centred and uses aw / bw.
        r.SetRadialGradient(ct.Left, cy, bw * std::sqrt(2.0), 0, 2 * aw / bw, gfx::ptFill);
        // The brightening starts at 18 without glow and reaches 30 at full glow.
        Brightness(r, c, 12 * g + 18, 0, 0, 0, gfx::ptFill);
        if (g == 0) {
            r.SetBandColour(gfx::ToPixelColour(gfx::ShiftColour(c, Round(sh.M))));
        } else {
            // A glow that holds over the middle and falls to M at the rim.
            r.SetRadialGradient((ct.Left + ct.Right) / 2, cy, bw * std::sqrt(2.0), 0, aw / bw, gfx::ptBand);
            const gfx::TRampColour base = gfx::TRampColour::FromColour(gfx::ToPixelColour(c, 255));
            auto shifted = [&](double k) {
                auto ch = [&](double v) { return std::clamp(v + k, 0.0, 255.0); };
                return gfx::TRampColour{ch(base.B), ch(base.G), ch(base.R), 255};
            };
            // Moves from the plain rim shift M towards 16 * L + 16 with the square of the glow, so
            // it starts slowly. For M = -40 and L = 0, g = 0.5 gives -26 and g = 1 gives +16.
            const gfx::TRampColour glow = shifted(sh.M + (16 * L - sh.M + 16) * g * g);
            gfx::TGradientTable& table = r.GradientTable(gfx::ptBand);
            // The two calls share the 256 entries: 0 to 178 hold the glow, and 179 to 255 fall to
            // the rim shade. The lengths must keep adding up to 256.
            gfx::FillRamp(table, 0, 179, glow, glow, 0, 0);
            gfx::FillRamp(table, 179, 77, glow, shifted(sh.M), -1.5 * g, gfx::rfExponential);
        }
        r.SetLineJoin(0);
        // Band first, then fill, so the fill lies over the band where they meet.
        r.Draw(gfx::rdBand);
        r.Draw(gfx::rdFill);
        break;
    }
    case FS_SoberSunken: {
        const double a = (ct.Right - ct.Left) / 2, b = (ct.Bottom - ct.Top) / 2;
        const double bw = std::max(b - w / 2, 1e-3), aw = std::max(a - w / 2, 1e-3);
        r.SetRadialGradient((ct.Left + ct.Right) / 2, (ct.Top + ct.Bottom) / 2, bw * std::sqrt(2.0), 0, aw / bw,
                            gfx::ptFill);
        // The level lowers both ends and the rim by the same 4 * F. With F = 1 the fill's ends are
        // 6 and 0 at level 0, and 2 and -4 at level 1.
        Brightness(r, c, 6 * F - 4 * F * L, -4 * F * L, 0, gfx::rfSmoothed, gfx::ptFill);
        r.SetBandColour(gfx::ToPixelColour(gfx::ShiftColour(c, Round(-4 * F * L + sh.M))));
        r.SetLineJoin(0);
        r.Draw(gfx::rdFillAndBand);
        break;
    }
    case FS_Pad: DrawPadBody(dib, art); break;
    case FS_Pad2Color: DrawPad2ColorBody(dib, art); break;
    default:
        // A style with neither a case above nor an outline draws nothing here.
        if (IsOutlineFrameStyle(d.Style)) {
            r.SetLineJoin(0);
            if (d.Style == FS_SoberOutlineFill) {
                // The inside in BackColor, fading in with the outline; its edge lies under the
                // outline band.
                r.SetFillColour(gfx::ToPixelColour(d.BackColor, gfx::AlphaOf(c)));
                r.Draw(gfx::rdFill);
            }
            // The first width falls from w to w - U as the level goes from 0 to 1.
            r.SetBandWidth(w - L * sh.U, w + Aa);
            r.SetBandColour(Px(c));
            r.Draw(gfx::rdBand);
        }
        break;
    }
}

// The body of the styles with w = 0: a plain fill, or FS_TitleBar's lit gradient.
void DrawFlatBody(TDIB& dib, const TFrameShading& sh, const TFrameArtwork& art) {
    TVectorRenderer& r = dib.Renderer();
    if (art.Desc->Style == FS_TitleBar) {
        const TRectF& ct = art.Content;
        const double a = (ct.Right - ct.Left) / 2, b = std::max((ct.Bottom - ct.Top) / 2.0, 1e-3);
        r.SetRadialGradient((ct.Left + ct.Right) / 2, (ct.Top + ct.Bottom) / 2, b * std::sqrt(2.0), 0, a / b,
                            gfx::ptFill);
        // At level 0 both ends are -24 * F, so the bar is evenly dimmed. At level 1 they are +40 *
        // F and 0, which gives the lit look.
        Brightness(r, sh.C, (64 * sh.Level - 24) * sh.F, (sh.Level - 1) * 24 * sh.F, 0.4, 0, gfx::ptFill);
    } else {
        r.SetFillColour(Px(sh.C));
    }
    r.Draw(gfx::rdFill);
}

// Step 6: the outer ring of the double borders and the border band.
void DrawBorder(TDIB& dib, const TFrameShading& sh, const TFrameBorder& bd, const TFrameArtwork& art) {
    TVectorRenderer& r = dib.Renderer();
    const TBtnFrameDesc& d = *art.Desc;
    const TQuickBorderStyleEx bsx = d.BorderStyleEx;
    const bool miter = (bsx & bsxMiter) != 0;
    const float u = sh.U, w = sh.W;
    const TRectF& R = sh.Frame;
    TColor b = bd.B, bt = bd.Bt;
    if ((bsx & bsxDoubleOutline) != 0) {
        const TColor r1 = bd.R1;
        // The weights add up to 65536, so this is the brightness times 120 / 256, and light
        // colours are lifted more than dark ones. Brightness 200 gives 93, black gives 0.
        const uint32_t lift = (19595 * gfx::RedOf(r1) + 38470 * gfx::GreenOf(r1) + 7471 * gfx::BlueOf(r1)) * 120u >> 24;
        r.SetBandColour(gfx::ToPixelColour(gfx::ShiftColour(r1, int32_t(lift))));
        r.SetBandWidth(bd.N + w, bd.N + bd.G + 4.70710678118);
        r.Draw(gfx::rdBand);
    } else if (bd.G > 0) {
        // The faint ring below the border, moved down by G.
        auto ring = [](TColor x) { return gfx::MakeColour(gfx::RedOf(x), gfx::GreenOf(x), gfx::BlueOf(x), gfx::AlphaOf(x) * 3 / 8); };
        // A translucent border gives up a quarter of its alpha when it has a ring: 128 leaves 96
        // for the border and 48 for the ring. An opaque one stays opaque.
        auto lighter = [](TColor x) {
            return gfx::AlphaOf(x) == 255 ? x : gfx::MakeColour(gfx::RedOf(x), gfx::GreenOf(x), gfx::BlueOf(x), gfx::AlphaOf(x) * 3 / 4);
        };
        if (bd.Gradient) {
            r.SetLinearGradient(0, R.Top, 0, R.Bottom, gfx::ptBand);
            gfx::SetGradientRamp(r, Px(ring(bt)), Px(ring(b)), 0, 0, gfx::ptBand);
        } else {
            r.SetBandColour(Px(ring(b)));
        }
        // Done after the ring has taken its share; the other way round the ring would get 36
        // instead of 48 from an alpha of 128.
        b = lighter(b);
        bt = lighter(bt);
        const gfx::TAffine saved = r.Transform();
        r.Translate(0, bd.G);
        r.SetBandWidth(bd.N + w, bd.N + bd.G + Aa);
        r.Draw(gfx::rdBand);
        // Without this the border and the body would be drawn G lower as well.
        r.SetTransform(saved);
    }
    if (miter) r.SetLineJoin(0);
    const bool combo = d.Style == FS_SoberCombo || d.Style == FS_DistinctArrow;
    // A combo style above level 0 fades from the border colour to a darker frame colour, and this
    // goes before the border's own gradient.
    if (combo && sh.Level > 0) {
        r.SetLinearGradient(0, R.Top, 0, R.Bottom, gfx::ptBand);
        gfx::SetGradientRamp(r, Px(b), gfx::ToPixelColour(gfx::ShiftColour(sh.C, Round(-48 * sh.F))), 1,
                             gfx::rfExponential, gfx::ptBand);
    } else if (bd.Gradient) {
        r.SetLinearGradient(0, R.Top, 0, R.Bottom, gfx::ptBand);
        gfx::SetGradientRamp(r, Px(bt), Px(b), 0, 0, gfx::ptBand);
    } else {
        r.SetBandColour(Px(b));
    }
    // The body's w is counted in because border and body use the same path. DrawBody comes later
    // and paints over that share.
    r.SetBandWidth(u + w, u + Aa);
    r.Draw(gfx::rdBand);
}

} // namespace

// Rect is input and output, so the caller must fill it again for each paint. For a style not drawn
// here, a rectangle that is not finite or a skipped shading it stays unchanged.
void DrawBtnFrame(TBtnFrameDesc& desc, TDIB& dib) {
    if (!IsVectorFrameStyle(desc.Style) || !Finite(desc.Rect)) return;
    const TFrameShading sh = FrameShading(desc);
    if (sh.Skip) return; // an outline style without border flags: nothing, the rectangle kept
    const TFrameBorder bd = FrameBorder(desc, sh);

    // Step 5: the outline and the content rectangle.
    const float u = sh.U;
    TFrameArtwork art;
    art.C = sh.C;
    art.F = sh.F;
    art.Level = sh.Level;
    // The finite test is needed because std::clamp hands a NaN back as it is.
    art.Flash = std::isfinite(desc.Flash) ? std::clamp(desc.Flash, 0.0f, 1.0f) : 0.0f;
    art.W = sh.W;
    art.I = sh.I;
    art.J = sh.J;
    art.M = sh.M;
    art.Desc = &desc;
    // With U = 1, W = 2 and D = 1, a 40 by 20 frame gives a shape from 3,3 to 37,17. The content
    // is inset by 2, cut by the corners and grown by 1, so it runs from 1,1 to 39,19 where the
    // corners take nothing.
    art.Shape = Inset(sh.Frame, sh.W + float(bd.D));
    art.Content = Inset(FrameContentRect(desc.Corners, Inset(sh.Frame, u + float(bd.D))), -u);
    art.Geometry = BuildFrameCorners(desc.Corners, art.Shape, MetricsOf(desc));
    // Written before the test for an empty or invisible shape, so the caller can lay out its
    // content even when nothing is painted. From here on desc.Rect is no longer the frame; the
    // drawing steps use sh.Frame and art.
    desc.Rect = art.Content;
    if (sh.Invisible || art.Shape.Right <= art.Shape.Left || art.Shape.Bottom <= art.Shape.Top) return;

    TVectorRenderer& r = dib.Renderer();
    // The black goes under everything else, on whole pixels, and only when the border takes up
    // room.
    if ((desc.BorderStyleEx & bsxBlackFill) != 0 && bd.D > 0) {
        const TRectF& R = sh.Frame;
        dib.FillRect({Round(R.Left), Round(R.Top), Round(R.Right), Round(R.Bottom)}, 0xFF000000u);
    }
    // Laid down once, ahead of both drawing steps, which rely on it as the current path.
    AddFramePath(dib, art.Geometry);
    if (bd.HasColour) DrawBorder(dib, sh, bd, art);
    if (sh.W > 0) DrawBody(dib, sh, art);
    else DrawFlatBody(dib, sh, art);
    // Step 8.
    r.SetLineJoin(2);
}

} // namespace quillon::toolkit::controls
