/*
 * Runs a scroll bar whose knob, arrow buttons, glide and throw all work on one position and one
 * selection length. Input handlers turn mouse, wheel and key events into calls of MoveTo, which
 * sets the target values at once and either shows them or lets AnimateFrame bring the displayed
 * values after them. Changes of range, options or size pass through Relayout, which places the
 * arrows, then measures and places the knob. When an action ends, EndAction chooses between a
 * throw and a spring back or page snap. OnChange follows the displayed values, so it repeats while
 * a glide runs.
 */
#include "toolkit/controls/scrollers/QuickScroller.h"

#include <algorithm>
#include <cmath>

#include "platform/system/MainLoop.h"
#include "platform/system/Rounding.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "toolkit/controls/scrollers/QuickScrollerParts.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/runtime/SharedTimer.h"

namespace quillon::toolkit::controls {

using platform::mbLeft;
using platform::mbMiddle;
using platform::mbRight;
using platform::mbX1;
using platform::mbX2;
using platform::RoundHalfEven;
using platform::ssAlt;
using platform::ssCtrl;
using platform::ssShift;
using platform::ssTouch;
using platform::TMessage;
using platform::TMouseButton;
using platform::TShiftState;

namespace {
// The selection length limit while nbCanSelect is on; the clamps also apply the range, which is
// normally the smaller of the two.
constexpr double BigLength = 2147483647.0;
int64_t NowMs() { return platform::MainLoop().Clock().NowMs(); }
} // namespace

TQuickScroller::TQuickScroller(platform::TComponent* owner) : TQuickBorderedControl(owner) {
    SetColor(DefaultColor);
    // This sizing runs before the parts exist. Relayout returns while FKnob is null, so the first
    // real layout is the call at the end of the constructor.
    SetBounds(Left(), Top(), 150, 17);
    FKnob = new TQuickScrollerHandle(*this);
    FKnob->SetTag(-2);
    for (int32_t i = 0; i < 2; ++i) {
        FArrows[i] = new TQuickScrollerBtn(*this);
        FArrows[i]->SetTag(i);
    }
    SetStyle(ssDefault);
    Relayout();
}

void TQuickScroller::UpdateParts() {
    if (!FKnob) return;
    FKnob->FollowBar();
    for (auto* a : FArrows) a->FollowBar();
}

TQuickScroller::~TQuickScroller() {
    // The shared timer and the animation list hold callbacks bound to this object, so both must
    // let go of it before its memory goes.
    gfx::StopSharedTimerOf(this);
    gfx::RemoveAnimTasksOf(this);
    if (FLinkedScroller) FLinkedScroller->RemoveFreeNotification(this);
}

// The range.

void TQuickScroller::SetRange(double min, double max, double selMin) {
    // FMoveMin and FMoveMax keep the range as asked, while FMin and FMax may be widened by the
    // elastic margin. With a scaled margin of 20, a range of 0 to 100 gets outer limits of -20 and
    // 120 and a move range of 0 to 100. An empty range gets no margin and so stays empty.
    if (!HasOption(nbCanSelect)) selMin = 0;
    FSelMin = std::max(0.0, selMin);
    FMin = min;
    FMax = std::max(max, FMin + FSelMin);
    FMoveMin = FMin;
    FMoveMax = FMax;
    FMargin = 0;
    if (HasOption(nbAutoElastic) && FMax > FMin && gfx::SharedSettings().FancyAnimations > 0) {
        FMargin = Metrics().ScaleInt(AutoElasticMargin);
        FMin -= FMargin;
        FMax += FMargin;
    }
    // A glide in progress goes on, but from a displayed value that lies inside the new limits.
    if (FDispPos != NotGliding) FDispPos = std::clamp(FDispPos, FMin, FMax);
    if (FDispLen != NotGliding) FDispLen = std::clamp(FDispLen, 0.0, FMax - FMin);
    // The enabled state follows the range: equal limits disable the bar. The base method is called
    // because ReapplyValues lays the parts out anyway, after the values have been limited.
    TQuickBorderedControl::SetEnabled(FMax > FMin);
    ReapplyValues();
}

// Min and Max are set on the range without its margin, so that setting one end of an
// auto-elastic bar does not widen the other end a second time.
void TQuickScroller::SetMin(double value) {
    if (value != FMin) SetRange(value, FMax - FMargin, FSelMin);
}
void TQuickScroller::SetMax(double value) {
    if (value != FMax) SetRange(FMin + FMargin, value, FSelMin);
}
void TQuickScroller::SetSelMin(double value) {
    if (value != FSelMin) SetRange(FMin + FMargin, FMax - FMargin, value);
}

void TQuickScroller::SetMoveMin(double value) {
    FMoveMin = std::clamp(value, FMin, FMax);
    FMoveMax = FMax;
    ReapplyValues();
}

void TQuickScroller::SetMoveMax(double value) {
    FMoveMin = FMin;
    FMoveMax = std::clamp(value, FMin, FMax);
    ReapplyValues();
}

void TQuickScroller::ReapplyValues() {
    // The inner max keeps the upper bound from falling below FSelMin, since std::clamp needs
    // ordered bounds. The length is settled before the position because the highest position
    // depends on it.
    FSelLength = std::clamp(FSelLength, FSelMin, std::max(FSelMin, std::min(FMaxSelLength, FMax - FMin)));
    FPosition = LimitPosition(FPosition);
    Relayout();
}

double TQuickScroller::LimitPosition(double p, double length) const {
    // Rounding comes before the comparison, so a whole-number bar tests the value it will store.
    // An endless bar wraps: on 0 to 100 with length 0, 101 becomes 0 and -1 becomes 100; with
    // length 10, -1 becomes 90.
    if (HasOption(nbInteger)) p = platform::RoundHalfEvenF64(p);
    if (p < FMin) return HasOption(nbEndless) ? FMax - length : FMin;
    if (p > FMax - length) return HasOption(nbEndless) ? FMin : FMax - length;
    return p;
}

// Places the bar directly: any throw or glide ends, the knob jumps, and OnChange is not called.
// Owners can therefore set the position from their own handlers without a notification coming
// back.
void TQuickScroller::SetPosition(double value) {
    FPosition = LimitPosition(value);
    StopThrow();
    FinishGlide();
    PlaceKnob();
}

void TQuickScroller::SetSelLength(double value) {
    FSelLength = std::clamp(value, FSelMin, std::max(FSelMin, std::min(FMaxSelLength, FMax - FMin)));
    FPosition = LimitPosition(FPosition);
    StopThrow();
    FinishGlide();
    MeasureKnob();
}

void TQuickScroller::SetPageSize(double value) {
    FPageSize = value;
    // The page size shapes the layout on a paged bar alone, where LayoutArrows derives the number
    // of knob places from it.
    if (HasOption(nbPages)) Relayout();
}

void TQuickScroller::SetOrientation(TTrackBarOrientation value) {
    if (value == FOrientation) return;
    FOrientation = value;
    // The tag carries both the arrow's index and the orientation: 0 and 1 on a horizontal bar, 2
    // and 3 on a vertical one.
    for (int32_t i = 0; i < 2; ++i) FArrows[i]->SetTag(i + (value == trVertical ? 2 : 0));
    Relayout();
}

void TQuickScroller::SetOptions(TNumBarOptions options) {
    options &= nbAllOptions;
    const bool selectChanged = ((options ^ FOptions) & nbCanSelect) != 0;
    FOptions = options;
    // The length limit is reset just when the selection bit flips. Switching selection off also
    // clears FSelMin, because ReapplyValues would otherwise hold the length up at the old minimum.
    if (selectChanged) {
        FMaxSelLength = HasOption(nbCanSelect) ? BigLength : 0;
        if (!HasOption(nbCanSelect)) FSelMin = 0;
    }
    ReapplyValues();
}

void TQuickScroller::SetArrowsWidth(int32_t value) {
    // FDesignArrowsWidth keeps the requested width. FArrowsWidth is the working copy that
    // LayoutArrows replaces on paged and arrows-only bars and restores from the design value
    // otherwise.
    FDesignArrowsWidth = FArrowsWidth = std::max(0, value);
    Relayout();
}

void TQuickScroller::SetLinkedScroller(TQuickScroller* bar) {
    // A bar linked to itself would have its own drag applied a second time with the travel across
    // it, so that link is dropped.
    if (bar == this) bar = nullptr;
    if (FLinkedScroller) FLinkedScroller->RemoveFreeNotification(this);
    FLinkedScroller = bar;
    if (bar) bar->FreeNotification(this);
}

void TQuickScroller::Notification(platform::TComponent* component, platform::TOperation operation) {
    TQuickBorderedControl::Notification(component, operation);
    // The link does not own the other bar. Its removal clears the pointer here, before a later
    // drag could reach a destroyed object.
    if (operation == platform::TOperation::opRemove && component == FLinkedScroller) FLinkedScroller = nullptr;
}

void TQuickScroller::SetText(std::u16string text) {
    FText = std::move(text);
    MeasureKnob();
    // The new text may leave the knob's bounds as they were, and then PlaceKnob need not repaint
    // it.
    FKnob->Invalidate();
}

void TQuickScroller::SetBtnStyle(TBtnFrameStyle style) {
    FBtnStyle = style == FS_Transparent ? FS_VectorTransparent : style;
    Invalidate();
    UpdateParts();
}

void TQuickScroller::SetStyle(TQuickScrollerStyle style) {
    FStyle = style;
    SetTransparent(!IsOpaqueScrollerStyle(style));
    Invalidate();
    UpdateParts();
}

void TQuickScroller::SetEnabled(bool enabled) {
    TQuickBorderedControl::SetEnabled(enabled);
    // Knob and arrows are hidden on a disabled bar, and hidden arrows give their room to the
    // track, so the layout has to be redone.
    Relayout();
}

// What is shown.

double TQuickScroller::DisplayedPosition() const {
    // During a glide the moving value is shown, otherwise the target itself. An elastic bar passes
    // it through ElasticShown with the outer and the move limits; other bars clamp it to the
    // range.
    const double v = FDispPos != NotGliding ? FDispPos : FPosition;
    if (!HasOption(nbElastic)) return std::clamp(v, FMin, std::max(FMin, FMax));
    return ElasticShown(v, FMin, FMax, FMoveMin, FMoveMax - DisplayedLength());
}

double TQuickScroller::DisplayedLength() const { return FDispLen != NotGliding ? FDispLen : FSelLength; }

// Moving.

void TQuickScroller::MoveTo(double position, double length, TScrollNotify notify, TScrollGlide glide) {
    // Steps, drags, throws and keys change the values through here. FPosition and FSelLength take
    // the target immediately; what glides is the displayed pair. A call that changes neither value
    // returns early, so it sends no notification and leaves a running glide or throw alone.
    length = std::clamp(length, FSelMin, std::max(FSelMin, std::min(FMaxSelLength, FMax - FMin)));
    position = LimitPosition(position, length);
    const bool lengthChanged = length != FSelLength;
    if (position == FPosition && !lengthChanged) return;
    // The shown values are read before the targets are overwritten, so a new glide starts where
    // the knob stands now.
    const double shownPos = FDispPos != NotGliding ? FDispPos : FPosition;
    const double shownLen = DisplayedLength();
    FPosition = position;
    FSelLength = length;
    // A move from elsewhere cancels the throw, while ThrowFrame sets the flag so that its own step
    // does not.
    if (!FInThrowStep) StopThrow();
    // Drag positions are sampled for the velocity that EndAction computes. Arrow repeats are left
    // out, so holding an arrow adds no samples for a throw.
    if (FDragMode != dmNone && FDragMode != dmArrow) FSamples.Record(FPosition, NowMs());

    // The sign of FSmoothingTime selects what glides. A positive time glides the position but
    // shows any change of length at once, a negative one glides both, and zero turns gliding off.
    const bool canGlide = glide == TScrollGlide::Yes && FSmoothingTime != 0 && gfx::SmoothingFactor() > 0 &&
                          !(lengthChanged && FSmoothingTime > 0);
    if (canGlide) {
        // The stages are reset only for a fresh glide. One already under way keeps its stages and
        // heads for the new target, so repeated steps do not restart the motion.
        if (FDispPos == NotGliding) {
            FDispPos = shownPos;
            FPosStages.Reset(shownPos);
        }
        if (FSmoothingTime < 0 && FDispLen == NotGliding) {
            FDispLen = shownLen;
            FLenStages.Reset(shownLen);
        }
        StartAnimation();
    } else {
        FDispPos = FDispLen = NotGliding;
    }
    if (lengthChanged) MeasureKnob();
    PlaceKnob();
    // A gliding move leaves the notification to AnimateFrame, or to StartAnimation when no frames
    // are available, so that OnChange reports what is displayed.
    if (!canGlide) Changed(notify);
    if (HasOption(nbUpdateOnChange)) Update();
}

void TQuickScroller::Changed(TScrollNotify notify) {
    if (notify == TScrollNotify::Yes && OnChange) OnChange(*this);
}

// Steps add to the target and not to the displayed value, so quick presses add up: with a line of
// 20, two steps from 100 aim at 140 even if the first is still gliding. The sign of FLineSize is
// dropped here; DoMouseWheel uses it as a switch.
void TQuickScroller::StepLines(double lines) {
    MoveTo(FPosition + lines * std::fabs(FLineSize), FSelLength, TScrollNotify::Yes, TScrollGlide::Yes);
}

// Makes the displayed values equal to the targets. The animation task is shared with the throw, so
// it is removed here only if no throw needs it; StopThrow does the same check for the glide.
void TQuickScroller::FinishGlide() {
    FDispPos = FDispLen = NotGliding;
    if (!FThrowing && FAnimating) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TQuickScroller::AnimateFrame>(this));
        FAnimating = false;
    }
}

void TQuickScroller::StopThrow() {
    FThrowing = false;
    FVelocity = 0;
    if (!Gliding() && FAnimating) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TQuickScroller::AnimateFrame>(this));
        FAnimating = false;
    }
}

void TQuickScroller::StartAnimation() {
    // FAnimating mirrors whether the task is registered, which keeps it from being added twice. If
    // adding fails, it stays false and the fallback below finishes the move.
    if (!FAnimating && gfx::AddAnimTask(gfx::TAnimTask::Of<&TQuickScroller::AnimateFrame>(this), false)) FAnimating = true;
    if (!FAnimating) {
        // No frame clock: the values are shown at once.
        FThrowing = false;
        FDispPos = FDispLen = NotGliding;
        PlaceKnob();
        // MoveTo has already left the notification to the animation by now, so it has to be sent
        // from here.
        Changed(TScrollNotify::Yes);
    }
}

// One animation frame: the throw moves the position, the glide moves the displayed values.
void TQuickScroller::AnimateFrame() {
    // The throw goes first because it moves the target. If it ends in a spring back, the glide
    // started there can take its first step in this same frame.
    if (FThrowing) ThrowFrame();
    if (Gliding()) {
        const double k =
            TGlideStages::Coefficient(FSmoothingTime, gfx::SmoothingFactor(), gfx::AnimInterval(), gfx::AnimFrameCount());
        const double before = DisplayedPosition(), beforeLen = DisplayedLength();
        const double threshold = StopThreshold();
        bool settled = true;
        if (FDispPos != NotGliding) {
            FDispPos = FPosStages.Step(FPosition, k);
            settled = FPosStages.Settled(FPosition, threshold);
        }
        if (FDispLen != NotGliding) {
            FDispLen = FLenStages.Step(FSelLength, k);
            settled = settled && FLenStages.Settled(FSelLength, threshold);
        }
        // Both values must have settled before either stops gliding. Clearing them makes the
        // display read the exact targets, which removes the small remainder the stages leave.
        if (settled) FDispPos = FDispLen = NotGliding;
        if (beforeLen != DisplayedLength()) MeasureKnob();
        PlaceKnob();
        // A frame that does not alter the displayed values sends nothing, for instance when both
        // ends of the step are clamped to the same limit.
        if (before != DisplayedPosition() || beforeLen != DisplayedLength()) Changed(TScrollNotify::Yes);
    }
    // Tested after the notification, because an OnChange handler may have started or stopped a
    // movement.
    if (!FThrowing && !Gliding() && FAnimating) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TQuickScroller::AnimateFrame>(this));
        FAnimating = false;
    }
}

// The throw: the velocity decays by FadeFactor(InertiaTime) per frame, faster (at most 250 ms)
// beyond the move range, and is added to the position until it falls below the threshold or
// the position meets an outer limit.
void TQuickScroller::ThrowFrame() {
    const bool beyond = FPosition < FMoveMin || FPosition > FMoveMax - FSelLength;
    const double time = beyond ? std::min(FInertiaTime, 250) : FInertiaTime;
    // The velocity is in position units per frame, so it is decayed and then added as it stands.
    FVelocity *= gfx::FadeFactor(time);
    bool done = std::fabs(FVelocity) <= StopThreshold();
    if (!done) {
        // The throw keeps its own unrounded place, so a whole-number bar coasts as far.
        FThrowPos += FVelocity;
        const double limited = LimitPosition(FThrowPos);
        FInThrowStep = true;
        MoveTo(FThrowPos, FSelLength, TScrollNotify::Yes, TScrollGlide::No);
        FInThrowStep = false;
        // On a whole-number bar rounding alone makes a difference below 1, which must not end the
        // throw: at 10.6 the limited value is 11 and it goes on. With a maximum of 100, a place of
        // 101.3 is limited to 100, differs by 1.3 and ends it. On an endless bar the jump of a
        // wrap ends it in the same way.
        if (HasOption(nbInteger) ? std::fabs(limited - FThrowPos) >= 1 : limited != FThrowPos) done = true; // met a limit
    }
    if (done) {
        FThrowing = false;
        FVelocity = 0;
        SpringBackAndSnap();
    }
}

// Ending an action.

void TQuickScroller::EndAction() {
    // OnRelease comes before the throw, spring back or snap, so the position it sees may not be
    // the final one.
    if (OnRelease) OnRelease(*this);
    if (FInertiaTime != 0 && gfx::SharedSettings().FancyAnimations >= 1) {
        FVelocity = FSamples.Velocity(FPosition, NowMs(), gfx::AnimInterval());
        FSamples.Clear();
        if (std::fabs(FVelocity) > StopThreshold()) {
            FThrowing = true;
            FThrowPos = FPosition;
            StartAnimation();
            // StartAnimation clears FThrowing when it gets no frame task; the action then ends
            // below as one without a throw.
            if (FThrowing) return;
        }
        FVelocity = 0;
    }
    FSamples.Clear();
    SpringBackAndSnap();
}

void TQuickScroller::SpringBackAndSnap() {
    // Brings a position outside the move range back to its nearer end: with a move range of 0 to
    // 100, length 0 and outer limits of -20 and 120, a release at 112 glides to 100.
    if (HasOption(nbElastic)) {
        if (FPosition < FMoveMin)
            MoveTo(FMoveMin, FSelLength, TScrollNotify::Yes, TScrollGlide::Yes);
        else if (FPosition > FMoveMax - FSelLength)
            MoveTo(FMoveMax - FSelLength, FSelLength, TScrollNotify::Yes, TScrollGlide::Yes);
    }
    // Reads the target that the spring back has just set, not the place still displayed. With
    // pages of 50, a position of 80 gives 1.6, rounds to 2 and goes to 100; exact halves go to the
    // even page.
    if ((HasOption(nbPages) || HasOption(nbSnapToPage)) && FPageSize > 0)
        MoveTo(platform::RoundHalfEvenF64(FPosition / FPageSize) * FPageSize, FSelLength, TScrollNotify::Yes, TScrollGlide::Yes);
}

// Geometry.

// The value span the knob's travel stands for: the move range, less the selection on a
// selection bar (so a selection at its end puts the knob at the end).
double TQuickScroller::PositionSpan() const {
    return FMoveMax - FMoveMin - (HasOption(nbCanSelect) ? FSelLength : 0);
}

int32_t TQuickScroller::ValueToPixel(double v) const {
    const double span = PositionSpan();
    // An empty span would divide by zero, so the knob rests at the start. Otherwise, with a span
    // of 200, a track of 120 from pixel 18 and a knob of 20, the travel is 100 and value 50 lands
    // on pixel 18 + 25 = 43.
    if (span <= 0) return FTrackStart;
    return RoundHalfEven(double(FTrackLength - FKnobLength) / span * (v - FMoveMin)) + FTrackStart;
}

// The inverse of ValueToPixel: in the same example pixel 43 gives 25 * 200 / 100 = 50. A knob that
// fills the track has no travel, and the start of the move range is returned.
double TQuickScroller::PixelToValue(int32_t pixel) const {
    const int32_t travel = FTrackLength - FKnobLength;
    if (travel <= 0) return FMoveMin;
    return FMoveMin + double(pixel - FTrackStart) * PositionSpan() / travel;
}

// A selection's ends: the track's pixels over the whole move range, as the knob spans them.
double TQuickScroller::TrackValue(int32_t pixel) const {
    if (FTrackLength <= 0) return FMoveMin;
    return FMoveMin + double(pixel - FTrackStart) * (FMoveMax - FMoveMin) / FTrackLength;
}

int32_t TQuickScroller::MinimumKnobLength() const {
    const int32_t b = BorderWidth();
    // Two thirds of the track with its borders, held between 11 and 22 scaled units. With a border
    // of 1, a track of 20 and no scaling this gives 22 * 2 / 3, rounded to 15.
    return std::max(Metrics().ScaleInt(11), std::min(Metrics().ScaleInt(22), RoundHalfEven((2 * b + FTrackLength) * 2.0 / 3.0)));
}

bool TQuickScroller::KnobShown() const { return Enabled() && MinimumKnobLength() < FTrackLength; }

bool TQuickScroller::ArrowsShown() const {
    // The result depends on FArrowsWidth, so LayoutArrows must settle that width before it asks.
    return Enabled() && !HasOption(nbHideArrows) &&
           (HasOption(nbCanSelect) || BarLength() >= 2 * FArrowsWidth - BorderWidth());
}

void TQuickScroller::Relayout() {
    if (!FKnob) return;
    // The order matters: LayoutArrows sets the track's start and length, and MeasureKnob computes
    // from them.
    LayoutArrows();
    MeasureKnob();
}

void TQuickScroller::LayoutArrows() {
    const int32_t b = BorderWidth();
    const int32_t length = BarLength(), thick = BarThickness();
    if (HasOption(nbPages)) {
        // A paged bar gets one square place per page and the arrows share the rest. With length
        // 200, thickness 20, a maximum of 300 and pages of 100, there are 4 places taking 80
        // pixels and each arrow gets 60.
        const int32_t pages = FPageSize > 0 ? RoundHalfEven(FMax / FPageSize) + 1 : 1;
        FArrowsWidth = std::max(0, (length - pages * thick) / 2);
    } else if (HasOption(nbArrowsOnly)) {
        // Adding the border offsets the one ArrowsShown subtracts, so the length test there still
        // passes. The cap below then limits each arrow to half the inner length.
        FArrowsWidth = (length + b) / 2;
    } else {
        FArrowsWidth = FDesignArrowsWidth;
    }
    const bool shown = ArrowsShown();
    // Hidden arrows count as zero wide, which lets the track run from border to border.
    const int32_t aw = shown ? std::min(FArrowsWidth, std::max(0, (length - 2 * b) / 2)) : 0;
    FTrackStart = b + aw;
    FTrackLength = std::max(0, length - 2 * b - 2 * aw);
    for (int32_t i = 0; i < 2; ++i) {
        const int32_t start = i == 0 ? b : length - b - aw;
        if (FOrientation == trVertical)
            FArrows[i]->SetBounds(b, start, std::max(0, thick - 2 * b), aw);
        else
            FArrows[i]->SetBounds(start, b, aw, std::max(0, thick - 2 * b));
        FArrows[i]->SetVisible(shown);
    }
}

// The option set picks a natural length, a floor is applied, and the owner's handler may then
// change the result. The cut to the track follows the handler, so its answer is limited too. It
// ends in PlaceKnob, so callers need not place the knob themselves.
void TQuickScroller::MeasureKnob() {
    const int32_t b = BorderWidth();
    const int32_t T = FTrackLength;
    const double range = FMoveMax - FMoveMin;
    int32_t k;
    if (HasOption(nbCanSelect)) {
        // The selection's share of the track: on a track of 200 and a range of 100, a length of 25
        // gives 50 pixels, plus both borders. The floor of three borders keeps a tiny selection
        // visible.
        const double span = range > 0 ? T * DisplayedLength() / range : T;
        k = std::max(RoundHalfEven(span), 3 * b) + 2 * b;
    } else if (HasOption(nbPages)) {
        k = BarThickness();
    } else if (HasOption(nb1To1KnobWidth)) {
        // Leaves about one pixel of travel per unit: without borders, a track of 100 and a range
        // of 60 give a knob of 40 and a travel of 60.
        k = 2 * b + T - RoundHalfEven(range);
    } else {
        // A range of 9 has ten whole positions, so with a border of 1 and a track of 98 the knob
        // gets 100 / 10 = 10 pixels before the floor is applied.
        k = RoundHalfEven((2 * b + T) / std::max(1e-9, range + 1));
    }
    if (HasOption(nbShowNumber)) {
        // At least the widest limit's text plus 16.
        auto widthOf = [&](double v) {
            const std::u16string s = [&] {
                const int64_t n = platform::RoundHalfEven64(v);
                std::string a = std::to_string(n);
                return std::u16string(a.begin(), a.end());
            }();
            return QuickFont().MeasureText(s).Width;
        };
        k = std::max(k, std::max(widthOf(FMoveMin), widthOf(FMoveMax)) + 16);
    } else if (!HasOption(nbReversed)) {
        k = std::max(k, MinimumKnobLength());
    }
    if (OnSetKnobWidth) OnSetKnobWidth(*this, k);
    k = std::min(k, T);
    if (HasOption(nbSnapKnobWidth) && FStyle == ssDefault) {
        const int32_t unit = std::max(1, Metrics().ScaleInt(3));
        // Cuts the length down to a multiple of the unit but not below one unit: with a unit of 3,
        // 23 becomes 21.
        k = std::max(unit, k / unit * unit);
    }
    FKnobLength = std::max(0, k);
    PlaceKnob();
}

// The knob at the displayed position. An elastic overshoot squeezes it against the end it
// passes instead of carrying it off the track.
void TQuickScroller::PlaceKnob() {
    if (!FKnob) return;
    const int32_t b = BorderWidth();
    int32_t start = ValueToPixel(DisplayedPosition());
    int32_t end = start + FKnobLength;
    const int32_t trackEnd = FTrackStart + FTrackLength;
    const int32_t least = std::min(FKnobLength, std::max(1, Metrics().ScaleInt(6)));
    // The far end stays where the overshoot puts it while the near end is held at the track. With
    // a track from pixel 18 and a knob of 30 that would start at 8, the knob covers 18 to 38 and
    // shrinks to 20 pixels.
    if (start < FTrackStart) start = std::min(FTrackStart, end - least);
    if (end > trackEnd) end = std::max(trackEnd, start + least);
    start = std::max(start, FTrackStart);
    end = std::min(end, trackEnd);
    // ZoneOf and MouseDown test the pointer against this pixel, so it has to match where the knob
    // was last placed.
    FKnobStart = start;
    const int32_t across = std::max(0, BarThickness() - 2 * b);
    const platform::TRect before = FKnob->BoundsRect();
    const bool wasShown = FKnob->Visible();
    if (FOrientation == trVertical)
        FKnob->SetBounds(b, start, across, std::max(0, end - start));
    else
        FKnob->SetBounds(start, b, std::max(0, end - start), across);
    FKnob->SetVisible(KnobShown());
    // The knob marks its own old and new places; the track itself changes with the knob only
    // where it is drawn in two parts, and the knob's number with every value.
    if (FKnob->BoundsRect() != before || FKnob->Visible() != wasShown) {
        if (FStyle == ssSoberOpaque || FStyle == ssDefault) Invalidate();
    }
    if (HasOption(nbShowNumber)) FKnob->Invalidate();
}

void TQuickScroller::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    const bool resized = width != Width() || height != Height();
    TQuickBorderedControl::SetBounds(left, top, width, height);
    // A mere move keeps the parts valid, since their bounds are relative to the bar.
    if (resized) Relayout();
}

void TQuickScroller::SetParent(platform::TWinControl* parent) {
    TQuickBorderedControl::SetParent(parent);
    Relayout();
}

void TQuickScroller::ChangeScale(int32_t m, int32_t d) {
    // Scaled before the base call, so that any layout that call sets off already uses the new
    // width.
    if (d != 0) FDesignArrowsWidth = platform::MulDiv(FDesignArrowsWidth, m, d);
    TQuickBorderedControl::ChangeScale(m, d);
    Relayout();
}

// Input.

int32_t TQuickScroller::ArrowAt(int32_t along) const {
    if (!ArrowsShown()) return -1;
    // The border beside an arrow counts as part of it, so a press on the outermost pixel works
    // too.
    if (along < FTrackStart) return 0;
    if (along >= FTrackStart + FTrackLength) return 1;
    return -1;
}

// The part of a selection knob under the pointer: -1 the start zone, 1 the end zone, 0 the
// middle, 2 off the knob.
int32_t TQuickScroller::ZoneOf(int32_t along, bool touch) const {
    if (along < FKnobStart || along >= FKnobStart + FKnobLength) return 2;
    const int32_t cap = Metrics().ScaleInt(touch ? 24 : 7);
    // Each end zone takes at most a third of the knob, so a short knob keeps a middle to drag by:
    // 15 pixels give zones of 5 even where the cap is 7. Touch gets a larger cap.
    const int32_t zone = std::min(cap, std::max(1, FKnobLength / 3));
    if (along < FKnobStart + zone) return -1;
    if (along >= FKnobStart + FKnobLength - zone) return 1;
    return 0;
}

void TQuickScroller::PressArrow(int32_t index) {
    FDragMode = dmArrow;
    int32_t dir = index == 0 ? -1 : 1;
    if (HasOption(nbReversed)) dir = -dir;
    FArrowDir = dir;
    FArrows[index]->SetDown(true);
    // The first step comes with the press itself. The timer then waits RepeatDelayMs before the
    // first repeat, and ArrowTick sets RepeatIntervalMs for those that follow.
    StepLines(dir);
    gfx::StartSharedTimer(RepeatDelayMs, gfx::TTimerEvent::Of<&TQuickScroller::ArrowTick>(this));
}

void TQuickScroller::ArrowTick(gfx::TQuickBaseTimer&) {
    // A tick may arrive after the drag has ended or changed its mode; it then stops the timer
    // instead of stepping.
    if (FDragMode != dmArrow || FArrowDir == 0) {
        gfx::StopSharedTimer(gfx::TTimerEvent::Of<&TQuickScroller::ArrowTick>(this));
        return;
    }
    StepLines(FArrowDir);
    gfx::StartSharedTimer(RepeatIntervalMs, gfx::TTimerEvent::Of<&TQuickScroller::ArrowTick>(this));
}

void TQuickScroller::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TQuickBorderedControl::MouseDown(button, shift, x, y);
    if (button == mbRight && PopupMenu()) return;
    // The first button down owns the drag. Others are ignored until it ends, and MouseUp checks
    // FPressButton for the same reason.
    if (FDragMode != dmNone || !Enabled()) return;
    if (TabStop() && CanFocus() && !Focused()) SetFocus();
    FPressButton = button;
    if (button != mbLeft) {
        SetMouseCapture(true);
        // Remembers that the capture was taken here, so that EndDrag knows to release it.
        FExplicitCapture = true;
    }
    StopThrow();
    FSamples.Clear();
    FGrabTargetSet = false;
    // The linked bar must not resume from the unrounded target of an earlier drag; its next GrabBy
    // starts from its current position.
    if (FLinkedScroller) FLinkedScroller->FGrabTargetSet = false;
    const int32_t along = Along(x, y);
    FLastAlong = along;
    FLastAcross = Across(x, y);

    if (button == mbX1 || button == mbX2) {
        const bool first = button == mbX1;
        // On a horizontal bar mbX1 presses the first arrow and mbX2 the second; on a vertical bar
        // they are swapped.
        PressArrow((FOrientation == trHorizontal) == first ? 0 : 1);
        return;
    }
    // These presses grab the content wherever they fall, arrows included. Both bars record a
    // starting sample so that each can work out its own velocity at release.
    if (button == mbRight || button == mbMiddle || (shift & ssAlt)) {
        FDragMode = dmGrab;
        FSamples.Record(FPosition, NowMs());
        if (FLinkedScroller) FLinkedScroller->FSamples.Record(FLinkedScroller->FPosition, NowMs());
        if (!HasOption(nbNotPressed)) FKnob->SetDown(true);
        return;
    }
    const int32_t arrow = ArrowAt(along);
    if (arrow >= 0) {
        PressArrow(arrow);
        return;
    }
    const bool onKnob = KnobShown() && along >= FKnobStart && along < FKnobStart + FKnobLength;
    // Shift inverts the option: with nbIncrementalScroll a plain press on the track steps and
    // Shift jumps, and without it the other way round.
    if (!onKnob && KnobShown() && HasOption(nbIncrementalScroll) != ((shift & ssShift) != 0)) {
        FDragMode = dmArrow;
        int32_t dir = along < FKnobStart ? -1 : 1;
        if (HasOption(nbReversed)) dir = -dir;
        FArrowDir = dir;
        if (ArrowsShown()) FArrows[along < FKnobStart ? 0 : 1]->SetDown(true);
        StepLines(dir);
        gfx::StartSharedTimer(RepeatDelayMs, gfx::TTimerEvent::Of<&TQuickScroller::ArrowTick>(this));
        return;
    }
    if (HasOption(nbCanSelect)) {
        if (shift & ssCtrl) {
            FDragMode = dmNewSel;
            // The anchor stays fixed for the whole drag, and DragTo spans the selection between it
            // and the pointer on either side.
            FAnchor = std::clamp(TrackValue(along), FMoveMin, FMoveMax);
            FGrabOffset = 0;
            MoveTo(FAnchor, FSelMin, TScrollNotify::Yes, TScrollGlide::No);
            if (!HasOption(nbNotPressed)) FKnob->SetDown(true);
            return;
        }
        const int32_t zone = ZoneOf(along, (shift & ssTouch) != 0);
        if (zone == -1 || zone == 1) {
            FDragMode = zone == -1 ? dmSelStart : dmSelEnd;
            // The distance from the pointer to the edge being dragged. Keeping it stops the edge
            // from jumping to the pointer on the first move.
            FGrabOffset = along - (zone == -1 ? FKnobStart : FKnobStart + FKnobLength);
            if (!HasOption(nbNotPressed)) FKnob->SetDown(true);
            return;
        }
    }
    FDragMode = dmKnob;
    FSamples.Record(FPosition, NowMs());
    if (!HasOption(nbNotPressed)) FKnob->SetDown(true);
    // A reversed bar does not jump to the pointer; DragTo moves it by the pointer's travel
    // instead.
    if (HasOption(nbReversed)) return;
    // Keeping the offset lets the knob slide from where it is. Otherwise, or with Ctrl held, its
    // middle glides to the pointer and the drag continues from there.
    const bool keep = !(shift & ssCtrl) && ((onKnob && HasOption(nbSlideKnob)) || (!onKnob && HasOption(nbSlideKnobOnly)));
    if (keep) {
        FGrabOffset = along - FKnobStart;
    } else {
        FGrabOffset = FKnobLength / 2;
        const double v = std::clamp(PixelToValue(along - FGrabOffset), FMoveMin, FMoveMax - FSelLength);
        MoveTo(v, FSelLength, TScrollNotify::Yes, TScrollGlide::Yes);
    }
}

void TQuickScroller::DragTo(int32_t along, int32_t across, TShiftState) {
    const int32_t travel = along - FLastAlong, travelAcross = across - FLastAcross;
    FLastAlong = along;
    FLastAcross = across;
    switch (FDragMode) {
    case dmKnob:
        if (HasOption(nbReversed)) {
            GrabBy(-double(travel));
        } else {
            // The value comes from the pointer's absolute place, so rounding errors do not add up
            // over a drag. It is held to the move range, whereas GrabBy may go on into the elastic
            // margin.
            const double v = std::clamp(PixelToValue(along - FGrabOffset), FMoveMin, std::max(FMoveMin, FMoveMax - FSelLength));
            MoveTo(v, FSelLength, TScrollNotify::Yes, TScrollGlide::No);
        }
        break;
    case dmGrab:
        // Content-style: the content follows the pointer. On a selection bar this pans.
        if (travel != 0) GrabBy(-travel * double(FMoveSpeed));
        // Movement across this bar drives the linked one at that bar's own speed, so a single drag
        // pans in two directions.
        if (FLinkedScroller && travelAcross != 0) FLinkedScroller->GrabBy(-travelAcross * double(FLinkedScroller->FMoveSpeed));
        break;
    case dmSelStart: {
        const double end = FPosition + FSelLength;
        // The end stays fixed while the start moves, and the start stops FSelMin short of it.
        const double start = std::clamp(PixelToValue(along - FGrabOffset), FMoveMin, end - FSelMin);
        MoveTo(start, end - start, TScrollNotify::Yes, TScrollGlide::No);
        break;
    }
    case dmSelEnd: {
        // The end edge is measured with TrackValue, whose scale covers the whole track without
        // subtracting the knob's length.
        const double e = std::clamp(TrackValue(along - FGrabOffset), FPosition + FSelMin, FMoveMax);
        MoveTo(FPosition, e - FPosition, TScrollNotify::Yes, TScrollGlide::No);
        break;
    }
    case dmNewSel: {
        const double at = std::clamp(TrackValue(along), FMoveMin, FMoveMax);
        // The pointer may be on either side of the anchor: an anchor of 40 and a pointer at 25
        // give position 25 and length 15.
        const double a = std::min(FAnchor, at), b = std::max(FAnchor, at);
        MoveTo(a, std::max(FSelMin, b - a), TScrollNotify::Yes, TScrollGlide::No);
        break;
    }
    default: break;
    }
}

// Content-style movement: the unrounded target is kept between moves, so a whole-number bar
// loses no fractions of the pointer's travel, and it stays within the outer limits, so the
// content turns back at once when the pointer does.
void TQuickScroller::GrabBy(double delta) {
    // A linked bar is moved without a press of its own. It enters grab mode here, which makes
    // MoveTo record its samples and lets EndDrag finish it as well.
    if (FDragMode != dmGrab && FDragMode != dmKnob) {
        FDragMode = dmGrab;
        FSamples.Clear();
        FSamples.Record(FPosition, NowMs());
    }
    // Three moves of 0.4 from 10 give targets of 10.4, 10.8 and 11.2, so a whole-number bar
    // reaches 11. Starting each time from the rounded position would leave it at 10.
    if (!FGrabTargetSet) FGrabTarget = FPosition;
    FGrabTargetSet = true;
    FGrabTarget = std::clamp(FGrabTarget + delta, FMin, std::max(FMin, FMax - FSelLength));
    MoveTo(FGrabTarget, FSelLength, TScrollNotify::Yes, TScrollGlide::No);
}

void TQuickScroller::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    TQuickBorderedControl::MouseMove(shift, x, y);
    if (FDragMode != dmNone && FDragMode != dmArrow) {
        DragTo(Along(x, y), Across(x, y), shift);
    } else if (FDragMode == dmNone && HasOption(nbCanSelect)) {
        const int32_t zone = ZoneOf(Along(x, y), (shift & ssTouch) != 0);
        const bool resize = zone == -1 || zone == 1;
        // With no drag under way, the cursor shows whether a press here would resize the
        // selection.
        SetCursor(resize ? (FOrientation == trVertical ? platform::crSizeNS : platform::crSizeWE) : platform::crDefault);
    }
}

void TQuickScroller::EndDrag() {
    const TScrollerDragMode mode = FDragMode;
    if (mode == dmNone) return;
    // The mode is cleared before the capture is released, so a CaptureLost arriving from that
    // release finds no drag and does not end it twice.
    FDragMode = dmNone;
    if (mode == dmArrow) {
        gfx::StopSharedTimer(gfx::TTimerEvent::Of<&TQuickScroller::ArrowTick>(this));
        FArrowDir = 0;
    }
    FKnob->SetDown(false);
    for (auto* a : FArrows) a->SetDown(false);
    if (FExplicitCapture) {
        FExplicitCapture = false;
        SetMouseCapture(false);
    }
    // The linked bar ends its part separately, so it may coast or spring back independently of
    // this one.
    if (mode == dmGrab && FLinkedScroller && FLinkedScroller->FDragMode == dmGrab) {
        FLinkedScroller->FDragMode = dmNone;
        FLinkedScroller->EndAction();
    }
    EndAction();
}

void TQuickScroller::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (FDragMode != dmNone && button == FPressButton) EndDrag();
    TQuickBorderedControl::MouseUp(button, shift, x, y);
}

void TQuickScroller::CaptureLost() {
    if (FDragMode != dmNone) {
        // The capture is already gone, so EndDrag must not release it again. The drag otherwise
        // ends as on a button release, and may still throw.
        FExplicitCapture = false;
        EndDrag();
    }
    TQuickBorderedControl::CaptureLost();
}

bool TQuickScroller::DoMouseWheel(TShiftState shift, int32_t wheelDelta, platform::TPoint screenPos) {
    if (TQuickBorderedControl::DoMouseWheel(shift, wheelDelta, screenPos)) return true;
    // The wheel event counts as handled even when the bar is disabled or being dragged.
    if (!Enabled() || FDragMode != dmNone) return true;
    double step;
    // Coarse bars move one step per event whatever the delta: with a maximum of 100 the limit is
    // 6.25, so a line size of 10 qualifies, as does a negative one. Finer bars scale with the
    // delta, and 60 gives half of WheelScrollLines.
    if (HasOption(nbPages) || std::fabs(FLineSize) >= FMax / 16 || FLineSize < 0)
        step = wheelDelta > 0 ? 1 : wheelDelta < 0 ? -1 : 0;
    else
        step = double(wheelDelta) * WheelScrollLines / 120.0;
    if (step == 0) return true;
    const double before = FPosition;
    const double move = HasOption(nbPages) ? -step * (FPageSize > 0 ? FPageSize : 1) : -step * std::fabs(FLineSize);
    MoveTo(FPosition + move, FSelLength, TScrollNotify::Yes, TScrollGlide::Yes);
    // Flashes the arrow that would have caused this movement, and only if the target really
    // changed.
    if (FPosition != before && ArrowsShown()) FArrows[(move < 0) != HasOption(nbReversed) ? 0 : 1]->Flash();
    EndAction();
    return true;
}

void TQuickScroller::KeyDown(uint16_t& key, TShiftState shift) {
    TQuickBorderedControl::KeyDown(key, shift);
    const double line = std::fabs(FLineSize);
    double target;
    // Both arrow key pairs work in either orientation. Keys not listed return with the key value
    // untouched, so that others may still use them.
    switch (key) {
    case platform::VK_PRIOR: target = FPosition - FPageSize; break;
    case platform::VK_NEXT: target = FPosition + FPageSize; break;
    case platform::VK_HOME: target = FMoveMin; break;
    case platform::VK_END: target = FMoveMax - FSelLength; break;
    case platform::VK_LEFT:
    case platform::VK_UP: target = FPosition - line; break;
    case platform::VK_RIGHT:
    case platform::VK_DOWN: target = FPosition + line; break;
    case platform::VK_INSERT: target = (FMin + FMax) / 2; break;
    default: return;
    }
    // Noted so that KeyUp ends the action for this key alone. While the key repeats, spring back
    // and page snap wait for its release.
    FHeldKey = key;
    MoveTo(target, FSelLength, TScrollNotify::Yes, TScrollGlide::Yes);
    key = 0;
}

void TQuickScroller::KeyUp(uint16_t& key, TShiftState shift) {
    TQuickBorderedControl::KeyUp(key, shift);
    if (key != 0 && key == FHeldKey) {
        FHeldKey = 0;
        EndAction();
        key = 0;
    }
}

// The track and the parts are lighter while the bar has the focus.
void TQuickScroller::DoEnter() {
    TQuickBorderedControl::DoEnter();
    Invalidate();
    UpdateParts();
}

void TQuickScroller::DoExit() {
    TQuickBorderedControl::DoExit();
    Invalidate();
    UpdateParts();
}

void TQuickScroller::WndProc(TMessage& m) {
    switch (m.Msg) {
    // Tells a dialog to leave the arrow keys to the bar instead of moving the focus with them.
    case platform::WM_GETDLGCODE: m.Result = platform::DLGC_WANTARROWS; return;
    case platform::CM_COLORCHANGED:
        TQuickBorderedControl::WndProc(m);
        // The parts are refreshed after the base class has handled the new colour, so that they
        // follow the updated bar.
        UpdateParts();
        return;
    default: TQuickBorderedControl::WndProc(m); return;
    }
}

} // namespace quillon::toolkit::controls
