// Forward declarations of the toolkit's gfx layer.
#pragma once

namespace quillon::toolkit::gfx {
// Bitmaps (DIB.h and its family).
struct TPoint;
struct TSize;
struct TRect;
struct TRectF;
class TDIB;
class TDIBSharedImage;
class TDIBRendererBinding;
class TDIBError;
struct TDIBResult;
class TDIBmp;
class TDIBmpList;
class TScratchPool;
struct TBlendKernels;
struct TImageReadResult;
} // namespace quillon::toolkit::gfx
