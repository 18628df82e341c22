// Forward declarations of the MIDI engine.
#pragma once

namespace quillon::engine {
struct TVoiceRec;
class TEngineHost;
class TMidiEngine;
class TNameList;
} // namespace quillon::engine
