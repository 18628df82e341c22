// Forward declarations of the plugin frame.
#pragma once

namespace quillon::plugin {
class TTavrinPlug;
class TTavrinPlugBase;
class TTestPlug;
class TPlugHelper;
class TPathManagerWrapper;
class TTickRegistry;
} // namespace quillon::plugin
