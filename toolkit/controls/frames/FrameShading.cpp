/*
 * Turns a frame description into drawing numbers in two stages. FrameShading picks a base colour,
 * derives the factor F from it, and lets style and level adjust band width, shade offsets and
 * contrasts. FrameBorder needs that result with the same description: it shifts the base colour by
 * M or J and has FrameBorderColour darken the reference until both contrasts hold. Outline styles
 * return early and get no border.
 */
#include "toolkit/controls/frames/FrameShading.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/controls/frames/FrameArtwork.h"
#include "toolkit/controls/frames/FrameCorners.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::toolkit::controls {

using platform::TColor;

namespace {

int32_t Round(double v) { return platform::RoundHalfEven(v); }

TColor Opaque(TColor c) { return gfx::MakeColour(gfx::RedOf(c), gfx::GreenOf(c), gfx::BlueOf(c), 255); }
TColor WithAlpha(TColor c, int32_t a) { return gfx::MakeColour(gfx::RedOf(c), gfx::GreenOf(c), gfx::BlueOf(c), uint32_t(std::clamp(a, 0, 255))); }

// Black counts as unset, like the no-colour value, so a pad with a black ExtraColor keeps its
// plain Color.
bool HasExtra(TColor c) { return !platform::IsNoColor(c) && (platform::ColorBits(c) & 0xFFFFFF) != 0; }

} // namespace

// Takes the darker of two limits: r2's luminance cut by k/256 and r1's by kBack/256. The luminance
// weights sum to 2^14 and the contrasts add 2^8, so a shift by 22 turns t into colour steps. With
// both references white and both contrasts 60, t is 4177920 * 60, giving a shift of -59, or alpha
// 60 in the black form.
TColor FrameBorderColour(TColor r1, TColor r2, int32_t k, int32_t kBack, bool opaque) {
    const int64_t y1 = gfx::BorderLuminance(r1), y2 = gfx::BorderLuminance(r2);
    const int64_t r = std::min(y2 * (256 - k), y1 * (256 - kBack));
    const int64_t t = std::max<int64_t>(0, y1 * 256 - r);
    if (opaque) return Opaque(gfx::ShiftColour(r1, -int32_t(t >> 22)));
    // A reference of luminance 0 is divided by 1; the alpha is capped at 255.
    return gfx::MakeColour(0, 0, 0, uint32_t(std::min<int64_t>(255, t / std::max<int64_t>(y1, 1))));
}

TFrameShading FrameShading(const TBtnFrameDesc& d) {
    const gfx::TDispMetrics& met = MetricsOf(d);
    TFrameShading s;
    s.Frame = d.Rect;
    s.U = met.LineWidthF;
    s.UInt = met.LineWidth;
    // std::clamp would pass a NaN through, so non-finite levels become 0 first; even positive
    // infinity means 0 here, not 1.
    const float L = s.Level = std::isfinite(d.Level) ? std::clamp(d.Level, 0.0f, 1.0f) : 0.0f;
    const float u = s.U;

    // Step 1: the base colour.
    TColor c = Opaque(d.Color);
    if (d.Style == FS_Pad && HasExtra(d.ExtraColor)) {
        const float flash = std::isfinite(d.Flash) ? std::clamp(d.Flash, 0.0f, 1.0f) : 0.0f;
        if (flash > 0) {
            c = Opaque(gfx::ShiftColour(d.ExtraColor, Round(96 * flash)));
        } else {
            // Level 1 gives Color and level 0 ExtraColor: channels 200 and 40 at level 0.25 mix to
            // 80.
            auto mix = [&](uint32_t a, uint32_t b) { return uint32_t(Round(a * L + b * (1 - L))); };
            c = gfx::MakeColour(mix(gfx::RedOf(d.Color), gfx::RedOf(d.ExtraColor)),
                                mix(gfx::GreenOf(d.Color), gfx::GreenOf(d.ExtraColor)),
                                mix(gfx::BlueOf(d.Color), gfx::BlueOf(d.ExtraColor)), 255);
        }
    } else if (d.Style == FS_Pad2Color) {
        // A slate rim; the body is shaded by the factors of Color and ExtraColor themselves.
        c = gfx::MakeColour(58, 66, 71, 255);
    }
    // Taken before step 3 shifts c, so the offsets below scale with the base colour's own
    // brightness, from 0 for black to about 3.84 for white.
    float F = gfx::ShadingFactor(c);

    // Step 2: the outline styles draw one band and have no border.
    if (IsOutlineFrameStyle(d.Style)) {
        if (d.BorderStyleEx == 0) {
            s.Skip = true;
        } else if (d.Style == FS_SoberOutline) {
            // Fades out with the level, from alpha 255 through 175 at 0.5 to 95 at 1.
            c = WithAlpha(c, 255 - Round(160 * L));
        } else if (d.Style != FS_SoberOutlineColor) {
            if (L == 0) s.Invisible = true;
            c = WithAlpha(c, Round(255 * L));
        }
        s.W = (d.BorderStyleEx & bsxDouble) != 0 ? met.ScaleF(1.6f) - 0.70710678118f : u - 0.40710678118f;
        s.NoBorder = true;
        s.C = c;
        s.F = F;
        return s;
    }

    // Step 3: the style's shading.
    float w = u, I = 0, J = 0, M = 0;
    int32_t K = 60, KB = 60;
    const bool down = L > 0;
    switch (d.Style) {
    case FS_Sober:
        // The commas keep each chain a single statement; semicolons would detach the else.
        // Pressing also lowers K from 60 to 35.
        if (down) J = -18 * F, M = -22 * F, K = 35, w = 1.1f * u;
        else I = -5, J = 18.4f * F, M = -6 * F;
        break;
    case FS_SoberCombo:
    case FS_DistinctArrow:
        I = 16 * L, J = (I + 43.44f) * F, M = (I + 19.7f) * F, K = KB = 50;
        break;
    case FS_SoberDarkBottom:
        if (down) J = -18 * F, M = -26 * F, w = 1.2f * u;
        else I = -5, J = 18.4f * F, M = -22 * F, w = std::max(u, 1.1f);
        break;
    case FS_SoberFlat:
        if (down) c = gfx::ShiftColour(c, -Round(5 * F)), M = -14 * F, K = 35;
        else M = 14.4f * F;
        break;
    case FS_SoberLight:
        // The colour shift uses F before it is raised, M after: with F = 2 and level 1, c shifts
        // by 20, F becomes 3 and M 43.2.
        if (down) c = gfx::ShiftColour(c, Round(10 * F * L)), F *= 1 + 0.5f * L;
        M = 14.4f * F;
        break;
    case FS_SoberLightFill: c = Opaque(gfx::ScaleColour(c, 256 + Round(128 * L))), w = 0; break;
    case FS_SoberGlass: w = u - 0.60710678118f, c = gfx::ShiftColour(c, Round(20 * L)), M = 14.4f * F; break;
    case FS_SoberPlain: c = gfx::ShiftColour(c, Round(-5 * F * L)), w = 0; break;
    case FS_TitleBar: w = 0, s.NoBorder = true; break;
    case FS_DigiWheel:
    case FS_SoberSunken: M = -20 * F; break;
    case FS_SoberPlainFadeIn:
        w = 0;
        if (down) c = WithAlpha(c, Round(255 * L));
        else s.Invisible = true, s.NoBorder = true;
        break;
    case FS_Channel:
        KB = 70;
        if (down) J = -20.4f * F, M = -23.6f * F, w = 1.2f * u;
        else I = -5, J = 11.2f * F, M = -19.4f * F;
        break;
    case FS_PanelTab:
        w = 0;
        if (!down) K = 43;
        break;
    case FS_ColorBtn: M = 14.4f * F; break;
    case FS_Pad2Color: I = -5, J = 18.4f * F, M = -22 * F, w = std::max(u, 1.1f); break;
    case FS_Pad:
        w = PadBandWidth(d.Rect, L, u);
        M = PadShade(L, F);
        J = 8 * F;
        break;
    default: break;
    }
    // Placed after the switch so that it overrides K at either level.
    if (d.Style == FS_SoberDarkBottom || d.Style == FS_Pad2Color) K = (d.BorderStyleEx & bsxGradient) != 0 ? 85 : 35;
    s.C = c;
    s.F = F;
    s.W = w;
    s.I = I;
    s.J = J;
    s.M = M;
    s.K = K;
    s.KBack = KB;
    return s;
}

TFrameBorder FrameBorder(const TBtnFrameDesc& d, const TFrameShading& s) {
    TFrameBorder b;
    const TQuickBorderStyleEx bsx = d.BorderStyleEx;
    if (s.NoBorder || bsx == 0) return b;
    if ((bsx & (bsxRoom | bsxBlackFill)) != 0) {
        b.D = s.UInt;
        return b;
    }
    const bool swap = (bsx & bsxColor) != 0;
    const bool opaque = (bsx & (bsxOpaque | bsxColor)) != 0;
    auto border = [&](float shade, TColor& r1Out) {
        TColor r1 = Opaque(d.BackColor), r2 = gfx::ShiftColour(s.C, Round(shade));
        r2 = Opaque(r2);
        // The contrasts are not exchanged with the colours: under bsxColor, K applies against
        // BackColor and KBack against the shaded frame colour.
        if (swap) std::swap(r1, r2);
        r1Out = r1;
        return FrameBorderColour(r1, r2, s.K, s.KBack, opaque);
    };
    b.HasColour = true;
    b.B = border(s.M, b.R1);
    if ((bsx & bsxGradient) != 0) {
        TColor unused{0};
        // R1 stays the reference of the M border; under bsxColor the J border has a different one,
        // which is dropped.
        b.Bt = border(s.J, unused);
        b.Gradient = true;
    }
    const float u = s.U;
    if ((bsx & bsxAnyDouble) == 0) {
        b.D = s.UInt;
        return b;
    }
    b.D = 2 * s.UInt;
    const bool openCombo = s.Level != 0 && (d.Style == FS_SoberCombo || d.Style == FS_DistinctArrow || d.Style == FS_Pad2Color);
    // N + G equals 2u, the room of a double border, in each case but the open combo, whose ring
    // sits at u. With u = 1 the last case gives 1.75 + 0.25. The order matters: bsxDoubleOutline
    // wins even over an open combo.
    if ((bsx & bsxDoubleOutline) != 0) b.N = 2 * u, b.G = 0;
    else if (openCombo) b.N = u, b.G = 0;
    else if ((bsx & bsxDoubleAlt) != 0) b.N = 1.2f * u, b.G = 0.8f * u;
    else b.N = 1.75f * u, b.G = 0.25f * u;
    return b;
}

} // namespace quillon::toolkit::controls
