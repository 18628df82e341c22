// TKnobLook: every style, size and colour of a vector knob, as TVectorWheel keeps them (its
// form-file properties with their initial values), and TKnobScene: what one paint shows
// (size, display metrics, position, effect level, ruler and pauses). The painter
// (KnobPainter.h) draws a look in a scene. Plain values; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "platform/window/Color.h"
#include "platform/window/Component.h"
#include "toolkit/controls/knob/KnobRuler.h"
#include "toolkit/controls/knob/VectorWheelStyles.h"

namespace quillon::toolkit::controls {

using platform::TColor;

// The fill colour of a paint, after the effect has been applied; the handler may change it.
using TOnAdjustParams_VectorWheel = std::function<void(platform::TComponent& sender, TColor& fillColour)>;
// An extra translucent arc on the gauge rails: the handler gives its colour, its angles and
// its width (a fraction of the ring's width, 0 or less for none).
using TOnGhostVectorCircle = std::function<void(platform::TComponent& sender, TColor& colour, float& startAngle,
                                                float& endAngle, float& width)>;

struct TKnobLook {
    TVectorWheelOptions VectorOptions = 0;
    TVectorWheelPauseStepStyle PauseStepStyle = VWPS_Dot;
    TVectorWheelRailStyle RailStyle = VWR_Gauge;
    TVectorWheelGearStyle GearStyle = VWG_None;
    TVectorWheelGearTexture GearTexture = VWGT_Glossy;
    TVectorWheelCapStyle CapStyle = VWC_SoftBump;
    TVectorWheelPointerStyle PointerStyle = VWP_Dot;
    TColor RailColor{5064767};
    TColor RailRingColor = platform::clNone;
    TColor FillColor{3188991};
    TColor FillPressedColor{3188991};
    TColor GearColor{static_cast<int32_t>(0xFF4D483Fu)};
    TColor CapColor{5064767};
    TColor CapPressedColor = platform::clNone;
    TColor GearOutColor{0};   // derived from the rail colour (or the parent's)
    TColor GearLightColor{0}; // derived from the outline
    float GearSize = 0.9f;
    float CapSize = 1.0f;
    float DentSize = 0.1f;
    float PointerDentSize = 0;
    float DentGap = 0;
    float GearShadowSize = 0.1f;
    float CapShadowSize = 0.2f;
    TVectorWheelDentCount DentCount = 7;
    float StartAngle = 4.2635898590087890625f; // (1.5 - 1/7) pi
    float EndAngle = 5.16118812561035156f;     // (1.5 + 1/7) pi
};

struct TKnobScene {
    int32_t Width = 0, Height = 0;
    double U = 1;        // pixel unit (LineWidthF)
    double HalfLine = 1; // half-line unit (HalfLineScale)
    double Position = 0; // display position 0..1
    float Effect = 0;    // hover and press effect level 0..1
    bool Pressed = false;
    bool ShowDisabled = false;
    bool Centered = false, Right = false, Endless = false;
    int32_t PauseMarkMode = 0; // 0 none, 1 pauses off, 2 pauses on
    bool PausesOff = false;
    std::span<const TRulerMark> Marks;
    std::span<const int32_t> Pauses;
    int32_t Min = 0, Max = 0, Value = 0;
    double EffectiveInverseRange = 0;
    platform::TComponent* Sender = nullptr;
    const TOnAdjustParams_VectorWheel* OnAdjustParams = nullptr;
    const TOnGhostVectorCircle* OnGhostVectorCircle = nullptr;
};

} // namespace quillon::toolkit::controls
