// TVectorWheel: the toolkit's rotary knob, a wheel drawn entirely from vectors in layers:
// pause marks, a rail, a gear, a cap and a pointer, each with a style, a size and a colour
// (TKnobLook, KnobLook.h). The pointer shows the display position; the effect level opens a
// dented gear's dents, grows the gear by a pixel unit and turns the fill colour towards
// FillPressedColor. Painting is KnobPainter.h's; this class keeps the look, answers the
// knob's geometry questions and keeps the outside rectangle.
//
// Rules:
//   - Every change of a style, size or colour repaints, and measures the outside rectangle
//     again (so do loading and PausesChanged); when it changed, its old and new areas are
//     marked. The measure is taken at the full effect level, the knob's largest extent.
//   - GearColor is stored with its top byte 255 (5064767 reads back as -11712449). Setting
//     RailColor sets the gear outline colour (unless vwAutoGearOutColor) and the gear light
//     colour. A change of the parent's colour derives RailColor (vwAutoRailColor) and the
//     gear outline colour (vwAutoGearOutColor) from it.
//   - KnobColor is the form files' Color: it reads CapColor; setting it sets RailColor,
//     GearColor and CapColor.
//   - ValueAtPoint answers the value under a point by its angle (a point in the gap below
//     the knob gives the nearer end), refused with wwNoRightClick; HotZoneAt works on the
//     knob's square grown by HotSideY (wwIncMode only); PreciseHitTest makes the hit area the
//     knob's circle (grown by the hot sides) instead of its rectangle.
//   - A rescale keeps the width's parity (width and height get the old width's lowest bit).
//   - The knob is transparent (qfTransparent): its parent paints under it.
//   - A repaint allocates nothing once the control's bitmap renderer has drawn it once.
//
// Owned by its owner component; user-interface thread only.
#pragma once

#include <cstdint>
#include <random>

#include "toolkit/controls/knob/BaseVectorWheel.h"
#include "toolkit/controls/knob/KnobLook.h"

namespace quillon::toolkit::controls {

class TVectorWheel : public TBaseVectorWheel {
public:
    explicit TVectorWheel(platform::TComponent* owner = nullptr);

    TOnAdjustParams_VectorWheel OnAdjustParams;
    TOnGhostVectorCircle OnGhostVectorCircle;

    // The look (with the base's rail colours and options folded in).
    TKnobLook Look() const;

    TVectorWheelPauseStepStyle PauseStepStyle() const { return FLook.PauseStepStyle; }
    TVectorWheelRailStyle RailStyle() const { return FLook.RailStyle; }
    TVectorWheelGearStyle GearStyle() const { return FLook.GearStyle; }
    TVectorWheelGearTexture GearTexture() const { return FLook.GearTexture; }
    TVectorWheelCapStyle CapStyle() const { return FLook.CapStyle; }
    TVectorWheelPointerStyle PointerStyle() const { return FLook.PointerStyle; }
    void SetPauseStepStyle(TVectorWheelPauseStepStyle v) { Change(FLook.PauseStepStyle, v); }
    void SetRailStyle(TVectorWheelRailStyle v) { Change(FLook.RailStyle, v); }
    void SetGearStyle(TVectorWheelGearStyle v) { Change(FLook.GearStyle, v); }
    void SetGearTexture(TVectorWheelGearTexture v) { Change(FLook.GearTexture, v); }
    void SetCapStyle(TVectorWheelCapStyle v) { Change(FLook.CapStyle, v); }
    void SetPointerStyle(TVectorWheelPointerStyle v) { Change(FLook.PointerStyle, v); }

    platform::TColor FillColor() const { return FLook.FillColor; }
    platform::TColor FillPressedColor() const { return FLook.FillPressedColor; }
    platform::TColor GearColor() const { return FLook.GearColor; }
    platform::TColor CapColor() const { return FLook.CapColor; }
    platform::TColor CapPressedColor() const { return FLook.CapPressedColor; }
    platform::TColor GearOutColor() const { return FLook.GearOutColor; }
    platform::TColor GearLightColor() const { return FLook.GearLightColor; }
    void SetFillColor(platform::TColor v) { Change(FLook.FillColor, v); }
    void SetFillPressedColor(platform::TColor v) { Change(FLook.FillPressedColor, v); }
    void SetGearColor(platform::TColor v);
    void SetCapColor(platform::TColor v) { Change(FLook.CapColor, v); }
    void SetCapPressedColor(platform::TColor v) { Change(FLook.CapPressedColor, v); }
    platform::TColor KnobColor() const { return FLook.CapColor; }
    void SetKnobColor(platform::TColor v);

    float GearSize() const { return FLook.GearSize; }
    float CapSize() const { return FLook.CapSize; }
    float DentSize() const { return FLook.DentSize; }
    float PointerDentSize() const { return FLook.PointerDentSize; }
    float DentGap() const { return FLook.DentGap; }
    float GearShadowSize() const { return FLook.GearShadowSize; }
    float CapShadowSize() const { return FLook.CapShadowSize; }
    TVectorWheelDentCount DentCount() const { return FLook.DentCount; }
    float StartAngle() const { return FLook.StartAngle; }
    float EndAngle() const { return FLook.EndAngle; }
    void SetGearSize(float v) { Change(FLook.GearSize, v); }
    void SetCapSize(float v) { Change(FLook.CapSize, v); }
    void SetDentSize(float v) { Change(FLook.DentSize, v); }
    void SetPointerDentSize(float v) { Change(FLook.PointerDentSize, v); }
    void SetDentGap(float v) { Change(FLook.DentGap, v); }
    void SetGearShadowSize(float v) { Change(FLook.GearShadowSize, v); }
    void SetCapShadowSize(float v) { Change(FLook.CapShadowSize, v); }
    // Clamped to 1..28.
    void SetDentCount(int32_t v);
    void SetStartAngle(float v) { Change(FLook.StartAngle, v); }
    void SetEndAngle(float v) { Change(FLook.EndAngle, v); }

    bool PreciseHitTest() const { return FPreciseHitTest; }
    void SetPreciseHitTest(bool on) { FPreciseHitTest = on; }

    // What one paint shows (spans into this control's ruler and pauses).
    TKnobScene Scene() const;
    // Whether the point (control coordinates) is on the knob by the hit rules above.
    bool HitsKnob(int32_t x, int32_t y) const;
    // Seeds RandomizeLook's generator (a designer's tool; tests fix the seed).
    void SeedRandom(uint32_t seed) { FRandom.seed(seed); }

    // Overrides.
    void Paint() override;
    void GetRect_Outside(platform::TRect& r) override;
    int32_t PauseMarkMode() override;
    void SetPressed(bool pressed) override;
    int32_t HotZoneAt(int32_t coordinate) override;
    int32_t ValueAtPoint(int32_t x, int32_t y, int32_t& value) override;
    void SetRailColor(platform::TColor value) override;
    void RandomizeLook() override;
    void PausesChanged() override;
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;

protected:
    void Loaded() override;
    void Resized() override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        LookChanged();
    }
    void LookChanged();
    // Measures the outside rectangle; marks the old and new areas when it changed.
    void Measure();
    void ParentColorChanged();
    void UpdateGearColours();

    TKnobLook FLook;
    platform::TRect FOutside{0, 0, 0, 0};
    bool FMeasuring = false;
    bool FPreciseHitTest = false;
    std::minstd_rand FRandom{20240611u};
};

} // namespace quillon::toolkit::controls
