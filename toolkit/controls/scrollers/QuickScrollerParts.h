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
// They stand on the windowless control base rather than on the toolkit's push button; what
// they borrow from a button is its look: the frame styles from FS_Sober on are drawn by the
// painter, FS_Transparent and FS_VectorTransparent draw no frame, and the classic bitmap faces
// (FS_Gol3D .. FS_GolFlatOld, the bar's default FS_GolFlat2 among them) are drawn as the sober
// vector frame they resemble.
//
// Owned by the bar. User-interface thread only.
#pragma once

#include <cstdint>

#include "toolkit/bases/QuickGraphicControl.h"

namespace quillon::toolkit::controls {

class TQuickScroller;

class TQuickScrollerPart : public gfx::TQuickGraphicControl {
public:
    explicit TQuickScrollerPart(TQuickScroller& bar);
    ~TQuickScrollerPart() override;

    TQuickScroller& Bar() const { return FBar; }
    // Held down: the pressed look (level 1) until released.
    bool Down() const { return FDown; }
    void SetDown(bool down);
    // A short pressed flash that fades out on the shared animation timer (the wheel's step).
    void Flash();
    // The press level shown now, 0..1.
    float Level() const { return FDown ? 1.0f : FFlash; }

protected:
    // Draws the button frame into the whole control; answers the content rectangle.
    gfx::TRectF PaintFrame(gfx::TDIB& dib);

private:
    void AnimateFlash();

    TQuickScroller& FBar;
    bool FDown = false;
    float FFlash = 0;
    bool FFlashing = false;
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
