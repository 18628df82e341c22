// Forward declarations of the platform layer.
#pragma once

namespace quillon::platform {
// Lets code name these types in pointers, references and function declarations without including
// their headers; creating one, reading its members or deriving from it still needs the full
// definition. Keep class or struct as in the definition, since some compilers warn when they
// differ.
class TApplication;
class TBackend;
class TClipboard;
class TClock;
class TComponent;
class TControl;
class TControlCanvas;
class TDeviceContext;
class TEventLoop;
class TFont;
class TForm;
class THeadlessBackend;
class THeadlessDriver;
class TInputSink;
class TMargins;
class TMenuItem;
class TPixelImage;
class TPopupMenuBase;
class TRealClock;
class TRegion;
class TScreen;
class TSettingsStore;
class TStringList;
class TThreadTimerQueue;
class TTimerQueue;
class TVirtualClock;
class TVirtualTimerQueue;
class TWinControl;
class TWindowManager;
struct TCompositorTiming;
struct TCreateParams;
struct TDigitizerFacts;
struct TMessage;
struct TMonitorFacts;
struct TPixelBuffer;
struct TPoint;
struct TRect;
struct TTouchInput;
} // namespace quillon::platform
