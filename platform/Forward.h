// Forward declarations of the platform layer.
#pragma once

namespace quillon::platform {
class TApplication;
class TEventLoop;
class TClock;
class TVirtualClock;
} // namespace quillon::platform
