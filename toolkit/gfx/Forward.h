// Forward declarations of the toolkit's gfx layer.
#pragma once

namespace quillon::toolkit::gfx {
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
} // namespace quillon::toolkit::gfx
