// The vector knob's style enumerations and its option set, numbered as form files store them
// (first member 0, option bit 0 first). Plain values; any thread.
#pragma once

#include <cstdint>

namespace quillon::toolkit::controls {

// Value 0 here is VWPS_InRuler and VWPS_None is 1, unlike the enumerations below that start with a
// None member, so a zeroed field of this type selects a style.
enum TVectorWheelPauseStepStyle : uint8_t { VWPS_InRuler, VWPS_None, VWPS_Dot, VWPS_Arc, VWPS_Arrow, VWPS_Ruler };

enum TVectorWheelRailStyle : uint8_t {
    VWR_None,
    VWR_RulerIn,
    VWR_RulerOut,
    VWR_InterFillIn,
    VWR_InterFill,
    VWR_SolidRulerIn,
    VWR_SolidRulerOut,
    VWR_Gauge,
    VWR_FlatGauge,
    VWR_Line,
    VWR_RulerInArtua
};

// Values come from position, so inserting, removing or reordering a member renumbers those after
// it and changes what stored forms mean. VWC_None is 0 and VWC_Nothing a separate 1; the last,
// VWC_Flat, is 22.
enum TVectorWheelCapStyle : uint8_t {
    VWC_None,
    VWC_Nothing,
    VWC_SoftBump,
    VWC_SoftBump2,
    VWC_GearBumpIn,
    VWC_GearBumpOut,
    VWC_GearHole,
    VWC_GearChrome,
    VWC_SofterBump,
    VWC_Bevelled,
    VWC_GearGlow,
    VWC_GearGlass,
    VWC_GearOutline,
    VWC_Chrome,
    VWC_Chrome2,
    VWC_Chrome3,
    VWC_Chrome4,
    VWC_Chrome5,
    VWC_Chrome6,
    VWC_ColorRing,
    VWC_LEDRing,
    VWC_BevelledArtua,
    VWC_Flat
};

enum TVectorWheelGearStyle : uint8_t { VWG_None, VWG_Smooth, VWG_Cog, VWG_Dented };

enum TVectorWheelGearTexture : uint8_t {
    VWGT_Glossy,
    VWGT_AltGlossy,
    VWGT_BrightGlossy,
    VWGT_HardGlossy,
    VWGT_SmoothGlossy,
    VWGT_MidGlossy,
    VWGT_LinearGlossy,
    VWGT_UnderColor,
    VWGT_Glass,
    VWGT_Glow,
    VWGT_Plain,
    VWGT_BevelledGlossy
};

enum TVectorWheelPointerStyle : uint8_t {
    VWP_None,
    VWP_Dot,
    VWP_GlowDot,
    VWP_ShortLine,
    VWP_LongLine,
    VWP_LongestLine,
    VWP_BevelledLine,
    VWP_Hole,
    VWP_LongLineArtua
};

// TVectorWheelOptions, a 16-bit set.
enum TVectorWheelOption : uint16_t {
    // Options are single bits joined with | into TVectorWheelOptions: vwPointerOnCap | vwSnapRuler
    // is 1 + 8 = 9. The highest in use is bit 10, 1024, which leaves bits 11 to 15 free.
    vwPointerOnCap = 1u << 0,
    vwFillRuler = 1u << 1,
    vwReflection = 1u << 2,
    vwSnapRuler = 1u << 3,
    vwSnapHandle = 1u << 4,
    vwFillRail = 1u << 5,
    vwAutoRailColor = 1u << 6,
    vwAutoGearOutColor = 1u << 7,
    vwRaiseCap = 1u << 8,
    vwAltRulerPan = 1u << 9,
    vwPointerWithGearColor = 1u << 10
};
using TVectorWheelOptions = uint16_t;

// TVectorWheelDentCount: 1..28.
using TVectorWheelDentCount = uint8_t;
// The alias is a plain uint8_t and enforces nothing: 0 and 29..255 fit in it, so code that takes a
// count has to apply these bounds itself.
constexpr TVectorWheelDentCount MinDentCount = 1, MaxDentCount = 28;

} // namespace quillon::toolkit::controls
