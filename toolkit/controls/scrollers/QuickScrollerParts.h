// The knob and the two arrow buttons of a scroll bar (QuickScroller.h).
//
// The bar makes them as its windowless children when it is constructed and frees them with
// itself; the knob has Tag -2, the arrows Tag 0 (backwards) and 1 (forwards), 2 and 3 on a
// vertical bar. They draw themselves (the frame of the bar's BtnStyle through the frame
// painter, the arrow glyph, the knob's grip or caption) but take no mouse input of their own:
// they are not solid, so every press lands on the bar, which hit-tests its own parts and
// tells them how to look (SetDown, Flash). That keeps the whole press, from the arrow's first
// step to the throw after a drag, in one function of the bar.
//
// They are the toolkit's push buttons (TQuickBtn), momentary, with the colour effect on
// press: the bar gives them its BtnStyle (FollowBar: a classic face such as the default
// FS_GolFlat2, a vector frame, or none for FS_VectorTransparent), a colour from its own and
// light rounded corners, and presses them with SetDown. The wheel's flash is the button's
// blink.
//
// Owned by the bar. User-interface thread only.
#pragma once

#include <cstdint>

#include "toolkit/controls/buttons/QuickBtn.h"

namespace quillon::toolkit::controls {

class TQuickScroller;

class TQuickScrollerPart : public TQuickBtn {
public:
    explicit TQuickScrollerPart(TQuickScroller& bar);

    TQuickScroller& Bar() const { return FBar; }
    // A short pressed flash that fades out (the wheel's step).
    void Flash() { Blink(); }
    // The press level shown now, 0..1.
    float Level() const { return float(EffectLevel()) / float(FXFull); }
    // Takes the bar's button style and colours.
    void FollowBar();

private:
    TQuickScroller& FBar;
};

class TQuickScrollerHandle : public TQuickScrollerPart {
public:
    explicit TQuickScrollerHandle(TQuickScroller& bar);
    void Paint() override;
};

class TQuickScrollerBtn : public TQuickScrollerPart {
public:
    explicit TQuickScrollerBtn(TQuickScroller& bar);
    // Whether the arrow steps forwards (odd Tag).
    bool Forwards() const { return (Tag() & 1) != 0; }
    void Paint() override;
};

} // namespace quillon::toolkit::controls
