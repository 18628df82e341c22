/*
 * Keeps a rotary knob's look, answers its geometry questions and hands the drawing to PaintKnob.
 * Look and Scene each build a fresh snapshot, one of styles and colours, the other of size,
 * position and state, and painting and measuring both work from that pair. The look's setters end
 * in LookChanged, which measures the outside rectangle anew and repaints; GetRect_Outside hands
 * out the cached result. The gear's derived colours hang on the rail colour, so code that writes
 * FRailColor calls UpdateGearColours afterwards.
 */
#include "toolkit/controls/knob/VectorWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/Messages.h"
#include "platform/window/WinControl.h"
#include "toolkit/controls/knob/KnobColours.h"
#include "toolkit/controls/knob/KnobGeometry.h"
#include "toolkit/controls/knob/KnobPainter.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using platform::TRect;

TVectorWheel::TVectorWheel(platform::TComponent* owner) : TBaseVectorWheel(owner) {
    // A knob is round: it covers nothing of its rectangle outside the shapes it draws.
    SetQuickFlags(QuickFlags() | gfx::qfTransparent);
    FLook.GearColor = Opaque(TColor{5064767});
    UpdateGearColours();
    Measure();
}

// The options and the two rail colours live in the base class, so whatever FLook holds in those
// three fields is overwritten in the copy.
TKnobLook TVectorWheel::Look() const {
    TKnobLook look = FLook;
    look.VectorOptions = FVectorOptions;
    look.RailColor = FRailColor;
    look.RailRingColor = FRailRingColor;
    return look;
}

TKnobScene TVectorWheel::Scene() const {
    TKnobScene scene;
    scene.Width = Width();
    scene.Height = Height();
    scene.U = Metrics().LineWidthF;
    scene.HalfLine = Metrics().HalfLineScale;
    scene.Position = DisplayPos();
    scene.Effect = EffectLevel();
    scene.Pressed = Pressed();
    scene.ShowDisabled = HasOption(wwShowDisabled);
    scene.Centered = HasOption(wwCentered);
    scene.Right = HasOption(wwRight);
    scene.Endless = HasOption(wwEndless);
    scene.PauseMarkMode = const_cast<TVectorWheel*>(this)->PauseMarkMode();
    scene.PausesOff = PausesOff();
    scene.Marks = FMarks;
    scene.Pauses = Pauses();
    scene.Min = Min();
    scene.Max = Max();
    scene.Value = Value();
    scene.EffectiveInverseRange = EffectiveInvRange();
    // The scene points back at this control and its event fields, so it must not outlive the
    // control.
    scene.Sender = const_cast<TVectorWheel*>(this);
    scene.OnAdjustParams = &OnAdjustParams;
    scene.OnGhostVectorCircle = &OnGhostVectorCircle;
    return scene;
}

void TVectorWheel::Paint() {
    gfx::TDIB* dib = QuickCanvas().TargetDIB();
    if (!dib) return;
    PaintKnob(*dib, Look(), Scene());
}

void TVectorWheel::GetRect_Outside(TRect& r) { r = FOutside; }

void TVectorWheel::Measure() {
    FMeasuring = true;
    TKnobScene scene = Scene();
    // The largest extent: the gear fully grown, not pressed, every pause mark shown.
    scene.Effect = 1;
    scene.Pressed = false;
    // PausesOff plays no part here, so switching the pauses off does not shrink the measured
    // rectangle.
    const bool marks = !Pauses().empty() && FLook.PauseStepStyle != VWPS_InRuler && FLook.PauseStepStyle != VWPS_None;
    scene.PauseMarkMode = marks ? 2 : 0;
    // With both handler pointers cleared, a measure cannot run the event handlers, which are left
    // to painting.
    scene.OnAdjustParams = nullptr;
    scene.OnGhostVectorCircle = nullptr;
    const TRect old = FOutside;
    FOutside = MeasureKnob(Look(), scene);
    FMeasuring = false;
    if (!(FOutside == old)) OutsideRectChanged(old);
}

void TVectorWheel::LookChanged() {
    Measure();
    Invalidate();
}

void TVectorWheel::PausesChanged() { Measure(); }

// Answers 0 when there is nothing to mark outside the ruler, 1 when pauses exist but are switched
// off, and 2 when they are in force.
int32_t TVectorWheel::PauseMarkMode() {
    if (Pauses().empty() || FLook.PauseStepStyle == VWPS_InRuler || FLook.PauseStepStyle == VWPS_None) return 0;
    return PausesOff() ? 1 : 2;
}

void TVectorWheel::SetPressed(bool pressed) {
    // Compared before the base call, which may change what Pressed() answers.
    const bool changed = pressed != Pressed();
    TBaseVectorWheel::SetPressed(pressed);
    if (changed) Invalidate();
}

int32_t TVectorWheel::HotZoneAt(int32_t y) {
    // The base clears the start value on every call, and answers 0 without wwIncMode.
    const int32_t base = TBaseVectorWheel::HotZoneAt(y);
    if (!HasOption(wwIncMode) || Orientation() != 1) return base;
    // Distances are positive near the top and negative near the bottom. With a side of 48, no hot
    // side and a scale of 1, zone is 16 and edge is 6: y = 0 gives 6, y = 47 gives -6, and rows 16
    // to 31 give 0.
    const int32_t side = std::min(Width(), Height());
    const int32_t top = -HotSideY(), bottom = side + HotSideY();
    const int32_t h = bottom - top;
    const int32_t zone = std::max(h / 3, 4), edge = std::max(h / 8, 4);
    // During an interaction the whole outer third answers at least 1 in size; when idle, its part
    // beyond the edge strip answers 0. In the example above y = 10 gives 1 or 0.
    const int32_t p = InteractionState() != 0 ? 1 : 0;
    const double unscale = Metrics().InvScale;
    if (y < top + zone) return std::max(platform::RoundHalfEven((top + edge - y) * unscale), p);
    if (y > bottom - zone - 1) return std::min(platform::RoundHalfEven((bottom - edge - y - 1) * unscale), -p);
    return 0;
}

int32_t TVectorWheel::ValueAtPoint(int32_t x, int32_t y, int32_t& value) {
    if (HasOption(wwNoRightClick)) return 0;
    const double c = (Width() - 1) / 2.0;
    // Screen y grows downwards, so c - y flips it: angles run anticlockwise from the right, and a
    // point straight above the centre gives a quarter turn. The next line moves atan2's negative
    // half into 0 to 2 pi.
    double t = std::atan2(c - y, x - c);
    if (t < 0) t += 2 * gfx::PiF64;
    const TKnobAngles angles{FLook.StartAngle, FLook.EndAngle};
    const double f = angles.PositionOf(t);
    // The subtraction is done in double, because Max - Min can overflow int32_t. When the call is
    // refused, value stays untouched.
    value = Min() + platform::RoundHalfEven(f * (double(Max()) - Min()));
    return 1;
}

bool TVectorWheel::HitsKnob(int32_t x, int32_t y) const {
    if (!FPreciseHitTest) return x >= -HotSideX() && x < Width() + HotSideX() && y >= -HotSideY() && y < Height() + HotSideY();
    const double radius = std::min(Width(), Height()) / 2.0;
    // Taking the hot sides off each distance, not below zero, stretches the circle along both
    // axes. The half pixel tests pixel centres, and radius + 1 leaves a pixel of slack. On a 40 by
    // 40 knob without hot sides, (0, 20) gives 380.5 against 441 and hits; (0, 0) gives 760.5 and
    // misses.
    const double dx = std::max(std::fabs(x + 0.5 - Width() / 2.0) - HotSideX(), 0.0);
    const double dy = std::max(std::fabs(y + 0.5 - radius) - HotSideY(), 0.0);
    return dx * dx + dy * dy <= (radius + 1) * (radius + 1);
}

void TVectorWheel::SetGearColor(TColor v) {
    // Made opaque before the comparison, so the same colour with another top byte counts as no
    // change.
    v = Opaque(v);
    if (v == FLook.GearColor) return;
    FLook.GearColor = v;
    UpdateGearColours();
    LookChanged();
}

void TVectorWheel::SetKnobColor(TColor v) {
    SetRailColor(v);
    SetGearColor(v);
    SetCapColor(v);
}

void TVectorWheel::SetDentCount(int32_t v) {
    Change(FLook.DentCount, TVectorWheelDentCount(std::clamp<int32_t>(v, MinDentCount, MaxDentCount)));
}

// The light colour follows the outline in either case, so the outline must be settled first.
void TVectorWheel::UpdateGearColours() {
    if (!HasVectorOption(vwAutoGearOutColor)) FLook.GearOutColor = GearOutlineFromRail(FRailColor);
    FLook.GearLightColor = GearLightFromOutline(FLook.GearOutColor);
}

void TVectorWheel::SetRailColor(TColor value) {
    FRailColor = value;
    UpdateGearColours();
    LookChanged();
}

void TVectorWheel::ParentColorChanged() {
    if (!Parent()) return;
    const TColor parent = Parent()->Color();
    // The rail comes first because the gauge branch below mixes the new FRailColor into the
    // outline.
    if (HasVectorOption(vwAutoRailColor)) {
        FRailColor = ShiftByLuminance(parent, -8);
        UpdateGearColours();
    }
    if (HasVectorOption(vwAutoGearOutColor)) {
        const bool gauge = FLook.RailStyle == VWR_Gauge || FLook.RailStyle == VWR_FlatGauge;
        if (FLook.GearStyle != VWG_None)
            FLook.GearOutColor = MixColours(parent, 100, FLook.GearColor, 60);
        else if (gauge)
            FLook.GearOutColor = MixColours(FLook.CapColor, 60, FRailColor, 90);
        else
            FLook.GearOutColor = MixColours(parent, 60, FLook.CapColor, 60);
        FLook.GearLightColor = GearLightFromOutline(FLook.GearOutColor);
    }
    Invalidate();
}

void TVectorWheel::Resized() {
    if (!HasVectorOption(vwRaiseCap)) return;
    // At least 1, as c is the divisor below. A width of 40 and a cap size of 0.8 give c = 32 and a
    // dent size of -8 / 32 = -0.25.
    const int32_t c = std::max(platform::RoundHalfEven(Width() * double(FLook.CapSize)), 1);
    FLook.DentSize = float(c - Width()) / float(c);
}

void TVectorWheel::Loaded() {
    TBaseVectorWheel::Loaded();
    PausesChanged();
}

void TVectorWheel::ChangeScale(int32_t m, int32_t d) {
    const int32_t oldWidth = Width();
    TBaseVectorWheel::ChangeScale(m, d);
    // An odd width of 41 that scales to 62 becomes 63, and an even 40 that scales to 61 becomes
    // 60; the height takes the same lowest bit.
    if ((Width() & 1) != (oldWidth & 1))
        SetBounds(Left(), Top(), (Width() & ~1) | (oldWidth & 1), (Height() & ~1) | (oldWidth & 1));
    Measure();
}

void TVectorWheel::WndProc(platform::TMessage& message) {
    switch (message.Msg) {
    case platform::CM_HITTEST:
        if (FPreciseHitTest) {
            const platform::TPoint p = platform::LParamToPoint(message.LParam);
            // The precise test answers by itself and never reaches the base; a knob without
            // qfSolid is not hit at all.
            message.Result = HasQuickFlag(gfx::qfSolid) && HitsKnob(p.X, p.Y) ? 1 : 0;
            return;
        }
        break;
    case platform::CM_PARENTCOLORCHANGED:
        TBaseVectorWheel::WndProc(message);
        ParentColorChanged();
        return;
    default: break;
    }
    TBaseVectorWheel::WndProc(message);
}

void TVectorWheel::RandomizeLook() {
    // Both ends are included. The draws below share one generator, so adding or reordering them
    // changes the look that a given seed produces.
    auto pick = [this](int32_t lo, int32_t hi) { return lo + int32_t(FRandom() % uint32_t(hi - lo + 1)); };
    auto real = [this](double lo, double hi) { return float(lo + (hi - lo) * (FRandom() % 10001) / 10000.0); };
    FLook.PauseStepStyle = TVectorWheelPauseStepStyle(pick(0, 5));
    FLook.RailStyle = TVectorWheelRailStyle(pick(1, 10));
    FLook.GearStyle = TVectorWheelGearStyle(pick(0, 3));
    FLook.GearTexture = TVectorWheelGearTexture(pick(0, 11));
    FLook.CapStyle = TVectorWheelCapStyle(pick(2, 22));
    FLook.PointerStyle = TVectorWheelPointerStyle(pick(0, 8));
    // The Artua ruler and the Artua cap go together.
    if (FLook.RailStyle == VWR_RulerInArtua) FLook.CapStyle = VWC_BevelledArtua;
    else if (FLook.CapStyle == VWC_BevelledArtua) FLook.RailStyle = VWR_RulerInArtua;
    FLook.GearSize = real(0.6, 0.95);
    FLook.CapSize = real(0.7, 1.0);
    FLook.DentSize = real(0.05, 0.2);
    FLook.DentGap = real(0, 0.5);
    FLook.GearShadowSize = real(0, 0.3);
    FLook.CapShadowSize = pick(0, 1) ? real(0, 0.4) : -1.0f;
    FLook.DentCount = TVectorWheelDentCount(pick(3, 12));
    const double hue = real(0, 1);
    FLook.FillColor = gfx::HSLToColour({hue, 0.85, 0.55});
    FLook.FillPressedColor = gfx::HSLToColour({hue + 0.03, 0.9, 0.6});
    const double tint = real(0, 1), lightness = real(0.2, 0.38);
    FLook.GearColor = gfx::HSLToColour({tint, 0.08, lightness}, 255);
    FLook.CapColor = gfx::HSLToColour({tint, 0.06, lightness + 0.05});
    FRailColor = gfx::HSLToColour({tint, 0.05, lightness - 0.04});
    UpdateGearColours();
    FRulerBigSteps = pick(0, 12);
    FRulerSmallSteps = pick(0, 5);
    FRulerShaping = pick(0, 3);
    // The fields above are written directly, without Change, so one LookChanged at the end serves
    // them all. The ruler is rebuilt before it, so that the measure sees the new marks.
    RebuildRuler();
    LookChanged();
}

} // namespace quillon::toolkit::controls
