// Forward declarations of the platform's system services: every class and struct its headers
// define (tests/layers holds it to them).
#pragma once

namespace quillon::platform {
class TClock;
class TEventLoop;
struct TFileCloser;
class TLoopDescriptor;
class TLoopWaker;
struct TMessage;
struct TModuleInfo;
class TRealClock;
class TReplacementFile;
class TSettingsStore;
class TSharedLibrary;
class TStringList;
struct TSystemFontEntry;
class TThreadTimerQueue;
class TTimerQueue;
struct TTimerResolutionRange;
class TVirtualClock;
class TVirtualTimerQueue;
} // namespace quillon::platform
