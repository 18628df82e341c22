// Forward declarations of the platform layer.
#pragma once

namespace quillon::platform {
class TApplication;
class TBackend;
class TClock;
class TEventLoop;
class THeadlessBackend;
class TRealClock;
class TSettingsStore;
class TThreadTimerQueue;
class TTimerQueue;
class TVirtualClock;
class TVirtualTimerQueue;
struct TCompositorTiming;
struct TDigitizerFacts;
struct TMessage;
struct TMonitorFacts;
struct TRect;
} // namespace quillon::platform
