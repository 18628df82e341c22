// The vector frame painter: the border and body of push buttons, drop-down combos, digit
// wheels and scroll-bar buttons, drawn from a description (BtnFrameDesc.h) into a control's
// 32-bit bitmap with the bitmap's vector renderer.
//
// Use, inside a control's Paint:
//   TBtnFrameDesc frame;
//   frame.Color = Color(); frame.BackColor = Parent()->Color();
//   frame.Level = effectLevel / 12288.0f;
//   frame.Rect = {0, 0, float(Width()), float(Height())};
//   frame.Corners = AllCorners(BC_Rounded_Rel_Light);
//   frame.Style = FS_Sober; frame.BorderStyleEx = bsxSingle | bsxOpaque;
//   frame.Metrics = &Metrics();
//   DrawBtnFrame(frame, dib);
//   // frame.Rect now holds the content rectangle: lay the caption, glyph and arrow out in it.
//
// What gets drawn, in order (s the scale, U the pixel unit LineWidth, u its LineWidthF, L the
// level, F the shading factor of the opaque frame colour c, shift(x, k) k added to every
// channel):
//   1. the base colour c (FS_Pad mixes Color and ExtraColor by L, or flashes ExtraColor;
//      FS_Pad2Color rims in a fixed slate grey);
//   2. the outline styles stop here with no border (below);
//   3. the style's shading: band width w, the brightness offsets I, J (top) and M (bottom) as
//      multiples of F, and the border contrasts K (against the shaded colour) and L' (against
//      BackColor);
//   4. the border colour B from BackColor and shift(c, M) by their border luminances, opaque
//      with bsxOpaque or bsxColor and black with an alpha otherwise; the border takes D = U
//      (2U with a double flag, which adds a faint ring in the outermost pixel unit);
//   5. the outline: the rectangle inset by w + D with the corner geometry built on it; the
//      content rectangle: the rectangle inset by u + D, less the corner intrusions, grown by u;
//   6. the border band, from the frame edge to U inside;
//   7. the body: fill and a rim band w wide, in the style's gradients;
//   8. round joins again.
// Outline styles (FS_SoberOutline .. FS_SoberOutlineFill) draw one band w + 0.707 wide that
// moves one pixel unit in as L rises, and fade with L except FS_SoberOutline (fading out) and
// FS_SoberOutlineColor (always opaque); FS_SoberOutlineFill also fills its inside with
// BackColor at the outline's opacity. With no border flags they draw nothing and leave the
// rectangle as it was. FS_SoberOutlineTransparent, _Switch, _Fill and FS_SoberPlainFadeIn draw
// nothing at L = 0 but still give the content rectangle.
//
// Styles before FS_Sober are not vector frames: the painter leaves the bitmap and the rectangle
// as they are. A rectangle without area draws nothing and gives what its insets leave.
//
// Rules: a free function, no state between calls (the geometry and path are rebuilt each time,
// so a change of size, corner style or level needs nothing but the repaint). It sets the
// renderer's path, paints, band and join as it needs them and leaves them so (the join back
// to round, the transform as it found it). Once the renderer has drawn a frame of a size, a
// repaint allocates nothing. User-interface thread, like the bitmap.
#pragma once

#include "toolkit/controls/frames/BtnFrameDesc.h"

namespace quillon::toolkit::gfx {
class TDIB;
}

namespace quillon::toolkit::controls {

// Draws the frame and replaces desc.Rect with the content rectangle.
void DrawBtnFrame(TBtnFrameDesc& desc, gfx::TDIB& dib);

} // namespace quillon::toolkit::controls
