// The description of one vector frame: what a button, combo, digit wheel or scroll-bar button
// hands the frame painter (BtnFramePainter.h), with the frame styles and corner shapes it
// chooses from.
//
// The caller fills a TBtnFrameDesc on the stack for each paint; the painter reads it and
// writes the content rectangle back into Rect. Nothing refers to it afterwards. Colours are
// colour values (red in the low byte, an alpha byte on top, platform/window/Color.h); the
// painter makes the frame colour opaque itself. Plain values; user-interface thread, like the
// bitmap drawn into.
#pragma once

#include <array>
#include <cstdint>

#include "platform/window/Color.h"
#include "toolkit/controls/frames/BorderStyles.h"
#include "toolkit/gfx/core/Rect.h"

namespace quillon::toolkit::gfx {
class TDispMetrics;
}

namespace quillon::toolkit::controls {

// Frame styles. FS_Bitmap .. FS_GolFlatOld are the classic bitmap faces a button draws itself,
// FS_VectorTransparent draws no frame; every style from FS_Sober on is drawn by the painter.
enum TBtnFrameStyle : uint8_t {
    FS_Bitmap,
    FS_Transparent,
    FS_Gol3D,
    FS_Gol3D2,
    FS_GolFlat,
    FS_GolFlat2,
    FS_GolGradient,
    FS_Raised,
    FS_Engraved,
    FS_Plain,
    FS_FlatBorder,
    FS_Glass,
    FS_Glass2,
    FS_GolFlatOld,
    FS_VectorTransparent,
    FS_Sober,
    FS_SoberCombo,
    FS_SoberDarkBottom,
    FS_SoberFlat,
    FS_SoberLight,
    FS_SoberLightFill,
    FS_SoberGlass,
    FS_SoberPlain,
    FS_Pad,
    FS_TitleBar,
    FS_DigiWheel,
    FS_SoberSunken,
    FS_SoberOutline,
    FS_SoberOutlineColor,
    FS_SoberOutlineTransparent,
    FS_SoberOutlineSwitch,
    FS_SoberOutlineFill,
    FS_SoberPlainFadeIn,
    FS_Channel,
    FS_PanelTab,
    FS_DistinctArrow,
    FS_ColorBtn,
    FS_Pad2Color,
};
constexpr int32_t BtnFrameStyleCount = 38;

// Whether the painter draws the style (FS_Sober and after).
constexpr bool IsVectorFrameStyle(TBtnFrameStyle style) { return style > FS_VectorTransparent && style < BtnFrameStyleCount; }
// The outline styles FS_SoberOutline .. FS_SoberOutlineFill: their BackColor is the control's
// ExtraColor, and they draw only a band inside the frame edge.
constexpr bool IsOutlineFrameStyle(TBtnFrameStyle style) { return style >= FS_SoberOutline && style <= FS_SoberOutlineFill; }

// Corner shapes (FrameCorners.h gives each one's radii, curve and content intrusion). "_H"
// shapes are measured on the height, "_V" ones on the width.
enum TBtnCornerStyle : uint8_t {
    BC_Square,
    BC_Rounded_Light,
    BC_Rounded_Medium,
    BC_Rounded_Full,
    BC_Rounded_Full_MoreRoom,
    BC_Rounded_Full_H,
    BC_Rounded_Full_V,
    BC_Rounded_Rel_Light,
    BC_Balloon_Light,
    BC_Balloon_Medium,
    BC_Balloon_Full,
    BC_CRT,
    BC_Pad_Soft,
    BC_Pad_Light,
    BC_Pad_Medium,
    BC_Pad_Full,
    BC_Pad_Cut,
    BC_Bulge_H,
    BC_Bulge_V,
    BC_Drop_H,
    BC_Drop_V,
    BC_Bean,
    BC_Bean_H,
    BC_Bean_V,
    BC_Bean_Alt_H,
    BC_Cushion_Light_H,
    BC_Cushion_Medium_H,
    BC_Drop_In_H,
    BC_Arrow_In_H,
    BC_Arrow_In_V,
    BC_Arrow_Out_H,
    BC_Arrow_Out_V,
    BC_Skew_H,
    BC_Skew_V,
    BC_AltSkew_H,
    BC_AltSkew_V,
    BC_SharpSkew_H,
    BC_SharpSkew_V,
};
constexpr int32_t BtnCornerStyleCount = 38;

// The four corners in the order top-left, top-right, bottom-right, bottom-left.
using TBtnCorners = std::array<TBtnCornerStyle, 4>;
constexpr TBtnCorners AllCorners(TBtnCornerStyle c) { return {c, c, c, c}; }

struct TBtnFrameDesc {
    platform::TColor Color{0};      // the frame colour
    platform::TColor BackColor{0};  // what lies behind the frame (ExtraColor for the outline styles)
    platform::TColor ExtraColor{0}; // the second colour of FS_Pad and FS_Pad2Color
    float Level = 0.0f;             // press or hover level, 0..1
    float Glow = 0.0f;              // glow level of FS_DigiWheel, 0..1
    float Flash = 0.0f;             // flash level of FS_Pad, 0..1
    gfx::TRectF Rect;               // the frame rectangle; the content rectangle once drawn
    TBtnCorners Corners = AllCorners(BC_Square);
    TBtnFrameStyle Style = FS_Sober;
    TQuickBorderStyleEx BorderStyleEx = 0;
    // The display metrics of the control; null stands for the unscaled (96 PPI) metrics.
    const gfx::TDispMetrics* Metrics = nullptr;
};

// The metrics a description stands for (never null).
const gfx::TDispMetrics& MetricsOf(const TBtnFrameDesc& desc);

} // namespace quillon::toolkit::controls
