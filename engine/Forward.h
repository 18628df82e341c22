// Forward declarations of the MIDI engine.
#pragma once

namespace quillon::engine {
struct TMIDICtrl;
struct TVoiceRec;
struct TStateRecord;
struct TStateLoadResult;
class TByteSource;
class TByteSink;
class TEngineHost;
class TMidiEngine;
class TNameList;
} // namespace quillon::engine
