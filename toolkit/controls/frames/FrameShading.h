// The numbers of a vector frame before anything is drawn: the base colour and its shading
// (steps 1 to 3 of DrawBtnFrame, BtnFramePainter.h) and the border (step 4). The painter
// computes them for every paint; they are public so that callers and tests can see why a
// frame looks as it does.
//
// Shading. c is the frame colour made opaque and F its shading factor
// 3.85 (0.299 red + 0.587 green + 0.114 blue) / 256. The defaults w = u, I = J = M = 0 and
// K = L' = 60 are then changed by the style and the level (the table in FrameShading.cpp).
//
// Border. With no border flags there is none and D = 0; with bsxRoom or bsxBlackFill no
// colour and D = U. Otherwise, with Yb the border luminance (4899 red + 9617 green +
// 1868 blue), R1 = BackColor and R2 = shift(c, round(M)) (exchanged with bsxColor),
// r = min(Yb(R2) (256 - K), Yb(R1) (256 - L')) and t = Yb(R1) 256 - r: with bsxOpaque or
// bsxColor B = shift(R1, -floor(t / 2^22)), opaque, at least L'/256 darker than R1 and K/256
// darker than R2; otherwise black with alpha min(255, floor(t / max(Yb(R1), 1))). With
// bsxGradient the top colour Bt is found the same way from shift(c, round(J)). D = U, or 2U
// with a double flag, whose outer ring lies N outside the border, dropped by G.
// Pure functions; any thread.
#pragma once

#include <cstdint>

#include "platform/window/Color.h"
#include "toolkit/controls/frames/BtnFrameDesc.h"

namespace quillon::toolkit::controls {

struct TFrameShading {
    platform::TColor C{0}; // the base colour; its alpha byte is what the style draws with
    float F = 0;           // the shading factor
    float Level = 0;       // the level, limited to 0..1
    float U = 1;           // the pixel unit as a real (LineWidthF)
    int32_t UInt = 1;      // the pixel unit (LineWidth)
    float W = 1;           // the body band's width (0: a plain fill)
    float I = 0, J = 0, M = 0;
    int32_t K = 60, KBack = 60; // border contrasts against shift(c, M) and against BackColor
    gfx::TRectF Frame;     // the frame rectangle
    bool Skip = false;      // nothing drawn, the rectangle kept (outline styles without a border)
    bool Invisible = false; // nothing drawn, the content rectangle given
    bool NoBorder = false;  // no border and D = 0 whatever the flags say
};

struct TFrameBorder {
    bool HasColour = false;  // a border is drawn
    platform::TColor B{0};   // the border colour (its alpha byte in use)
    platform::TColor Bt{0};  // the top colour of a bsxGradient border
    platform::TColor R1{0};  // the reference colour the border is darker than
    bool Gradient = false;
    int32_t D = 0;           // the border's room in pixels: 0, U or 2U
    float N = 1, G = 0;      // the outer ring's distance and drop
};

TFrameShading FrameShading(const TBtnFrameDesc& desc);
TFrameBorder FrameBorder(const TBtnFrameDesc& desc, const TFrameShading& shading);

// The border colour of reference colours r1 and r2 with contrasts k (against r2) and kBack
// (against r1): opaque in r1's hue, or black with an alpha.
platform::TColor FrameBorderColour(platform::TColor r1, platform::TColor r2, int32_t k, int32_t kBack, bool opaque);

} // namespace quillon::toolkit::controls
