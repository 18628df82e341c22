// Forward declarations of the toolkit's gfx layer.
#pragma once

namespace quillon::platform {
// Declared in the platform namespace because the aliases further down make the gfx names the same
// types; a struct declared inside gfx under either name would conflict with its alias.
struct TPoint;
struct TRect;
} // namespace quillon::platform

namespace quillon::toolkit::gfx {
// An incomplete type is enough for pointers, references and function declarations; members, size
// or storage by value need the header that defines it.
class TDispMetrics;
class TQuickBaseTimer;
class TQuickCustomTimer;
class TQuickTimer;
class TSharedAnimTimer;
struct TAnimTask;
struct TSharedSettings;
struct TSharedSettingsHooks;
struct TTimerEvent;
struct TTouchHardware;
class TFontCache;
class TFontFace;
class TFontObject;
class TFontPresets;
class TGlyphCache;
class TGlyphOutline;
class TKvFontFace;
class TQuickFont;
class TTrueTypeFace;
struct TFontParams;
struct TTextParams;
struct TFontMetricsRecord;
struct TTextLayout;
// Bitmaps (DIB.h and its family).
using TPoint = platform::TPoint;
// Unlike TPoint and TRect, this is a type of the gfx namespace itself.
struct TSize;
using TRect = platform::TRect;
struct TRectF;
class TDIB;
class TDIBSharedImage;
class TDIBError;
struct TDIBResult;
class TDIBmp;
class TDIBmpList;
class TScratchPool;
struct TBlendKernels;
struct TImageReadResult;
// The vector renderer and its stages.
struct TAffine;
class TVectorPath;
class TRendererTarget;
class TVectorRenderer;
class TEdgeBuilder;
class TBandStroker;
class TCoverageRasterizer;
struct TVectorPaint;
class TPreparedPaint;
class TVectorRenderer;
struct TStyledRectShape;
} // namespace quillon::toolkit::gfx
