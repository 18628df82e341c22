// TQuickScroller: the toolkit's scroll bar and range bar, a bordered windowed control with a
// knob and two optional arrow buttons (QuickScrollerParts.h). Its values are doubles; it can
// hold a selection (a position and a length, edited by dragging the knob's ends), scroll
// elastically past its ends, glide to new positions and coast after a throw. TNumBar
// (NumBar.h) is its integer face and what the menus and panels own.
//
// Values. The position runs over Min .. Max - SelLength (limiting, LimitPosition); the move
// range MoveMin .. MoveMax is where it comes back to after an elastic overshoot. With
// nbAutoElastic, setting the range moves Min and Max ScaleInt(300) outwards of the move range.
// The displayed position (DisplayedPosition) is the gliding position limited to Min .. Max and,
// with nbElastic, compressed beyond the move range (ElasticShown, ScrollerMotion.h). A user of
// the bar (a menu's item area, a panel's content) follows the displayed position in OnChange.
//
// Every interactive change goes through MoveTo (position, length, notify, glide):
//   input                           drag mode   effect
//   arrow press / extra button      dmArrow     one line step, then every 30 ms after 240 ms
//   press on the track beside the   dmArrow     the same through the arrow on that side, when
//     knob                                      nbIncrementalScroll differs from Shift
//   press on knob or track          dmKnob      the knob follows the pointer (centred on it unless
//                                               nbSlideKnob on the knob / nbSlideKnobOnly on the
//                                               track, without Ctrl); nbReversed: content-style
//   right or middle press, Alt      dmGrab      -travel x MoveSpeed; LinkedScroller takes the
//                                               travel across the bar
//   Ctrl press on a selection bar   dmNewSel    a new selection from the press point
//   press on a selection's end zone dmSelStart  that end follows the pointer (SelMin apart)
//                                   dmSelEnd
//   move                            any drag    as above; a velocity sample at most every 24 ms
//   release / capture lost          any -> none the action ends (EndAction)
//   keys (focused)                  none        Page up/down, Home, End, Left/Up, Right/Down,
//                                               Insert; their release ends the action
//   wheel                           none        lines (or one step), the arrow flashes, ends
// Ending an action fires OnRelease, then throws (InertiaTime, "Fancy animations" >= 1, a fast
// enough last movement), or springs an overshoot back by a glide, then snaps to a page with
// nbPages or nbSnapToPage; a throw springs back and snaps when it has run out.
//
// Timers: the arrow repeat runs on the shared delay timer (SharedTimer.h); glides and throws are
// one task of the shared animation timer, registered only while something moves.
//
// Geometry (horizontal; trVertical swaps the axes): the arrows at both ends inside the border,
// ArrowsWidth long; the track between them; the knob as thick as the bar (see MeasureKnob).
// Painting: Paint draws the track by Style (QuickScrollerPaint.cpp); the knob and arrows paint
// themselves.
//
// Owned by its owner component; owns its knob and arrows. LinkedScroller is not owned (free
// notification clears it). The destructor stops its timers and animation. User-interface
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/controls/frames/BtnFrameDesc.h"
#include "toolkit/controls/labels/QuickBorderedControl.h"
#include "toolkit/controls/scrollers/ScrollerMotion.h"
#include "toolkit/controls/scrollers/ScrollerOptions.h"

namespace quillon::toolkit::gfx {
class TQuickBaseTimer;
}

namespace quillon::toolkit::controls {

class TQuickScrollerHandle;
class TQuickScrollerBtn;

using TSetKnobWidth = std::function<void(platform::TComponent& sender, int32_t& width)>;
// Paints the knob (nbPaint_Handle) or, with nbPaint_Background, the whole bar, into dib in the
// painted control's coordinates.
using TPaintKnobEvent = std::function<void(platform::TComponent& sender, gfx::TDIB& dib, const platform::TRect& rect)>;

enum class TScrollNotify : bool { No, Yes };
enum class TScrollGlide : bool { No, Yes };

class TQuickScroller : public TQuickBorderedControl {
public:
    // The margin nbAutoElastic adds on each side, before scaling.
    static constexpr int32_t AutoElasticMargin = 300;
    // The arrow repeat: the first delay and the interval after it, in milliseconds.
    static constexpr int32_t RepeatDelayMs = 240;
    static constexpr int32_t RepeatIntervalMs = 30;
    // The lines a wheel notch scrolls (the window system's default).
    static constexpr int32_t WheelScrollLines = 3;
    static constexpr platform::TColor DefaultColor{12632256};

    explicit TQuickScroller(platform::TComponent* owner = nullptr);
    ~TQuickScroller() override;

    // The range.
    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double SelMin() const { return FSelMin; }
    void SetMin(double value);
    void SetMax(double value);
    void SetSelMin(double value);
    // Min, Max and SelMin together; resets the move range to (min, max) before any margin.
    void SetRange(double min, double max, double selMin);
    double MoveMin() const { return FMoveMin; }
    double MoveMax() const { return FMoveMax; }
    // The move range becomes (value, Max), or (Min, value), limited to Min .. Max.
    void SetMoveMin(double value);
    void SetMoveMax(double value);
    // The margin the last SetRange added on each side (0 without nbAutoElastic).
    double ElasticMargin() const { return FMargin; }

    // Position and selection: set without gliding and without OnChange.
    double Position() const { return FPosition; }
    void SetPosition(double value);
    double SelLength() const { return FSelLength; }
    void SetSelLength(double value);
    double MaxSelLength() const { return FMaxSelLength; }

    double LineSize() const { return FLineSize; }
    void SetLineSize(double value) { FLineSize = value; }
    double PageSize() const { return FPageSize; }
    void SetPageSize(double value);
    float MoveSpeed() const { return FMoveSpeed; }
    void SetMoveSpeed(float value) { FMoveSpeed = value; }
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation value);
    TNumBarOptions Options() const { return FOptions; }
    bool HasOption(TNumBarOptions option) const { return (FOptions & option) != 0; }
    virtual void SetOptions(TNumBarOptions options);
    int32_t SmoothingTime() const { return FSmoothingTime; }
    void SetSmoothingTime(int32_t ms) { FSmoothingTime = ms; }
    int32_t InertiaTime() const { return FInertiaTime; }
    void SetInertiaTime(int32_t ms) { FInertiaTime = ms; }
    int32_t ArrowsWidth() const { return FArrowsWidth; }
    void SetArrowsWidth(int32_t value);
    TQuickScroller* LinkedScroller() const { return FLinkedScroller; }
    void SetLinkedScroller(TQuickScroller* bar);
    const std::u16string& Text() const { return FText; }
    void SetText(std::u16string text);
    TBtnFrameStyle BtnStyle() const { return FBtnStyle; }
    // FS_Transparent is stored as FS_VectorTransparent.
    void SetBtnStyle(TBtnFrameStyle style);
    TQuickScrollerStyle Style() const { return FStyle; }
    void SetStyle(TQuickScrollerStyle style);

    platform::TNotifyEvent OnChange;
    platform::TNotifyEvent OnRelease;
    TSetKnobWidth OnSetKnobWidth;
    TPaintKnobEvent OnPaintKnob;

    // What is shown now.
    double DisplayedPosition() const;
    double DisplayedLength() const;
    bool Gliding() const { return FDispPos != NotGliding || FDispLen != NotGliding; }
    bool Throwing() const { return FThrowing; }
    double ThrowVelocity() const { return FVelocity; }
    TScrollerDragMode DragMode() const { return FDragMode; }
    // Pixels along the bar (x, or y when vertical).
    int32_t TrackStart() const { return FTrackStart; }
    int32_t TrackLength() const { return FTrackLength; }
    int32_t KnobStart() const { return FKnobStart; }
    int32_t KnobLength() const { return FKnobLength; }
    bool KnobShown() const;
    bool ArrowsShown() const;
    TQuickScrollerHandle& Knob() const { return *FKnob; }
    // 0 the backward arrow, 1 the forward one.
    TQuickScrollerBtn& Arrow(int32_t index) const { return *FArrows[index & 1]; }
    // The bar's length along its axis and its thickness across.
    int32_t BarLength() const { return FOrientation == trVertical ? Height() : Width(); }
    int32_t BarThickness() const { return FOrientation == trVertical ? Width() : Height(); }
    // The border width b of the geometry rules.
    int32_t BorderWidth() const { return ReservedBorder(); }

    // The operations behind the input (see the table above).
    double LimitPosition(double p) const { return LimitPosition(p, FSelLength); }
    void MoveTo(double position, double length, TScrollNotify notify, TScrollGlide glide);
    void StepLines(double lines);
    // Ends a drag, key or wheel action: OnRelease, then the throw, spring-back and snap.
    void EndAction();
    void StopThrow();
    void FinishGlide();
    int32_t ValueToPixel(double v) const;
    double PixelToValue(int32_t pixel) const;
    // Lays the arrows and knob out for the size, options and range.
    void Relayout();

    // The bar's track colours (QuickScrollerPaint.cpp): darker and lighter steps of Color by
    // its luminance, lighter while focused.
    platform::TColor TrackColour(int32_t step) const;

    void Paint() override;
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    // A new parent may paint the bar through a paint root, which takes its border away.
    void SetParent(platform::TWinControl* parent) override;
    void SetEnabled(bool enabled) override;
    void ChangeScale(int32_t m, int32_t d) override;
    void WndProc(platform::TMessage& message) override;

protected:
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    bool DoMouseWheel(platform::TShiftState shift, int32_t wheelDelta, platform::TPoint screenPos) override;
    void CaptureLost() override;
    void KeyDown(uint16_t& key, platform::TShiftState shift) override;
    void KeyUp(uint16_t& key, platform::TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    // The range and the values are re-applied and the knob re-measured.
    void ReapplyValues();

private:
    double LimitPosition(double p, double length) const;
    double StopThreshold() const { return HasOption(nbInteger) ? IntegerStopThreshold : FineStopThreshold; }
    double PositionSpan() const;
    int32_t MinimumKnobLength() const;
    double TrackValue(int32_t pixel) const;
    void MeasureKnob();
    void PlaceKnob();
    void LayoutArrows();
    int32_t Along(int32_t x, int32_t y) const { return FOrientation == trVertical ? y : x; }
    int32_t Across(int32_t x, int32_t y) const { return FOrientation == trVertical ? x : y; }
    int32_t ArrowAt(int32_t along) const;
    void PressArrow(int32_t index);
    void ArrowTick(gfx::TQuickBaseTimer& sender);
    void EndDrag();
    void DragTo(int32_t along, int32_t across, platform::TShiftState shift);
    void GrabBy(double delta);
    void StartAnimation();
    void AnimateFrame();
    void ThrowFrame();
    void SpringBackAndSnap();
    void Changed(TScrollNotify notify);
    // The knob and arrows take the button style and colours.
    void UpdateParts();
    int32_t ZoneOf(int32_t along, bool touch) const;

    double FMin = 0, FMax = 100, FSelMin = 0;
    double FMoveMin = 0, FMoveMax = 100;
    double FMargin = 0;
    double FPosition = 0, FSelLength = 0, FMaxSelLength = 0;
    double FLineSize = 1, FPageSize = 10;
    float FMoveSpeed = 1;
    TTrackBarOrientation FOrientation = trHorizontal;
    TNumBarOptions FOptions = nbHideArrows | nbSlideKnob;
    int32_t FSmoothingTime = 0;
    int32_t FInertiaTime = 0;
    int32_t FArrowsWidth = 23;
    int32_t FDesignArrowsWidth = 23; // ArrowsWidth before nbPages or nbArrowsOnly replace it
    TQuickScroller* FLinkedScroller = nullptr;
    std::u16string FText;
    TBtnFrameStyle FBtnStyle = FS_GolFlat2;
    TQuickScrollerStyle FStyle = ssDefault;

    // Displayed values while gliding (NotGliding otherwise) and their smoothing stages.
    double FDispPos = NotGliding, FDispLen = NotGliding;
    TGlideStages FPosStages, FLenStages;
    bool FAnimating = false;
    // The press.
    TScrollerDragMode FDragMode = dmNone;
    platform::TMouseButton FPressButton = platform::mbLeft;
    bool FExplicitCapture = false;
    int32_t FGrabOffset = 0;
    int32_t FLastAlong = 0, FLastAcross = 0;
    double FAnchor = 0;
    double FGrabTarget = 0;
    bool FGrabTargetSet = false;
    int32_t FArrowDir = 0; // the held arrow: -1 backwards, 1 forwards, 0 none
    uint16_t FHeldKey = 0;
    // Geometry.
    int32_t FKnobStart = 0, FKnobLength = 0, FTrackStart = 0, FTrackLength = 0;
    // The throw.
    TVelocitySamples FSamples;
    double FVelocity = 0;
    double FThrowPos = 0;
    bool FThrowing = false;
    bool FInThrowStep = false;

    TQuickScrollerHandle* FKnob = nullptr;
    TQuickScrollerBtn* FArrows[2] = {nullptr, nullptr};
};

} // namespace quillon::toolkit::controls
