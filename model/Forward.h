// Forward declarations of the controller model and its state chunk.
#pragma once

namespace quillon::model {
struct TMIDICtrl;
struct TSettings;
struct TStateRecord;
struct TStateLoadResult;
class TByteSource;
class TByteSink;
} // namespace quillon::model
