// Forward declarations of the window framework: every class and struct its headers define
// (tests/layers holds it to them).
#pragma once

namespace quillon::platform {
class TApplication;
class TBackend;
class TClipboard;
class TComponent;
struct TCompositorTiming;
class TControl;
class TControlCanvas;
struct TCreateParams;
class TDeviceContext;
struct TDigitizerFacts;
class TFont;
class TForm;
class TInputSink;
class TMargins;
class TMenuItem;
struct TMonitorFacts;
struct TNativeKey;
struct TNativeMouse;
struct TPaintStats;
struct TPixelBuffer;
class TPixelImage;
struct TPoint;
class TPopupMenuBase;
struct TRect;
struct TSystemCaretState;
class TRegion;
class TScreen;
struct TSurfaceParams;
struct TTouchHitTestingInput;
struct TTouchInput;
class TWinControl;
class TWindowManager;
struct TWindowPos;
} // namespace quillon::platform
