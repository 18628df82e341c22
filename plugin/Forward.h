// Forward declarations of the plugin frame.
#pragma once

namespace quillon::plugin {
class TTavrinPlug;
class TTavrinPlugBase;
class TTestPlug;
class TPlugHelper;
class TPathManagerWrapper;
} // namespace quillon::plugin
