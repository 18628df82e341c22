// TNumBar: the integer face of the scroll bar, the class the rest of the toolkit owns (the
// popup menu window's horizontal bar, the panel's two bars). TQuickScrollBoxScroller: the
// panel's bar, with touch options of its own.
//
// Its LineSize, PageSize, Min, Max, MoveMin, MoveMax and Position are whole numbers (reading
// rounds, writing converts); SetOptions always adds nbInteger and removes nbCanSelect.
// DisplayedPos is the rounded displayed position: what a menu or panel scrolls its content to
// in OnChange while the bar glides, overshoots or coasts.
//
// What an owner does with one (a menu window, a panel):
//   auto* bar = new TNumBar(owner); bar->SetParent(window);
//   bar->SetBounds(...);                       // and again on every resize of the owner
//   bar->SetRange(0, contentLength - viewLength, 0); bar->SetPageSizeInt(viewLength);
//   bar->OnChange = [..](TComponent&) { scroll the content to bar->DisplayedPos(); };
//   bar->OnSetKnobWidth = [..](TComponent&, int32_t& w) { w = ...; };   // optional
//   bar->SetVisible(bar->Max() > bar->Min());  // or leave it shown: an empty range hides
//                                              // the knob and arrows and disables the bar
// and a wheel or pan gesture over the content forwards to StepLines or MoveTo.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <cstdint>

#include "toolkit/controls/scrollers/QuickScroller.h"

namespace quillon::toolkit::controls {

// The tablet option that lets unhandled flicks arrive as scroll keys (after toFlicks).
constexpr uint32_t toFlickFallbackKeys = 0x0080;

class TNumBar : public TQuickScroller {
public:
    explicit TNumBar(platform::TComponent* owner = nullptr);

    int32_t LineSizeInt() const { return Round(LineSize()); }
    int32_t PageSizeInt() const { return Round(PageSize()); }
    int32_t MinInt() const { return Round(Min()); }
    int32_t MaxInt() const { return Round(Max()); }
    int32_t MoveMinInt() const { return Round(MoveMin()); }
    int32_t MoveMaxInt() const { return Round(MoveMax()); }
    int32_t PositionInt() const { return Round(Position()); }
    void SetLineSizeInt(int32_t v) { SetLineSize(v); }
    void SetPageSizeInt(int32_t v) { SetPageSize(v); }
    void SetMinInt(int32_t v) { SetMin(v); }
    void SetMaxInt(int32_t v) { SetMax(v); }
    void SetMoveMinInt(int32_t v) { SetMoveMin(v); }
    void SetMoveMaxInt(int32_t v) { SetMoveMax(v); }
    void SetPositionInt(int32_t v) { SetPosition(v); }
    // The linked scroller as a TNumBar (not stored).
    TNumBar* LinkedNumBar() const;
    void SetLinkedNumBar(TNumBar* bar) { SetLinkedScroller(bar); }
    // The displayed position, rounded.
    int32_t DisplayedPos() const { return Round(DisplayedPosition()); }

    void SetOptions(TNumBarOptions options) override;

private:
    static int32_t Round(double v);
};

class TQuickScrollBoxScroller : public TNumBar {
public:
    explicit TQuickScrollBoxScroller(platform::TComponent* owner = nullptr);
};

} // namespace quillon::toolkit::controls
