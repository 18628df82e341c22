// Forward declarations of the toolkit's runtime (metrics, shared settings, timers, touch
// hardware): every class and struct its headers define (tests/layers holds it to them).
#pragma once

namespace quillon::toolkit::gfx {
struct TAnimTask;
class TDispMetrics;
class TQuickBaseTimer;
class TQuickCustomTimer;
class TQuickTimer;
class TSharedAnimTimer;
struct TSharedSettings;
struct TSharedSettingsHooks;
struct TTimerEvent;
struct TTouchHardware;
} // namespace quillon::toolkit::gfx
