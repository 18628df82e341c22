// The state chunk: the byte layout in which a host project keeps an instance's settings.
//
// This is the one implementation of the format; the plugin and the reference host's state
// tools both use it. It knows nothing of instances: it reads and writes a TStateRecord
// through a byte source or sink. The plugin's load sequence around it (reset, patch,
// page, resend, editor) lives with the engine. Pure functions over the caller's record,
// source and sink; any thread.
//
// Layout of version 5 (little-endian, int32 = 4 bytes):
//   version, MidiChannel, SpareSetting, BankMSB, BankLSB, PageIndex, PortNumber (int32 each),
//   SendPanVolPitch, MapColorToChannel (1 byte each), ParamValues[0..72] (73 x int32),
//   controller entries (byte index, Number, CtrlType, Min, Max, Channel, Name, ShortName),
//   byte 255, eight page names.
// A stored text is UTF-8 with a length prefix: one byte n < 255, or 255 and an int32 n.
// Versions 0-4 are read with their own, shorter settings blocks and controller entries.
//
// Damaged chunks load as far as they are whole: a chunk that ends early keeps every field
// read whole and leaves the rest as the caller prepared it (Truncated); an entry with a
// controller index of 72-254 is read past and stored nowhere; a text length that is
// negative or beyond what the source still delivers ends the load as Truncated, and no
// length field makes the reader allocate more than the bytes that actually arrived.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/MIDICtrl.h"
#include "model/Settings.h"

namespace quillon::model {

constexpr int32_t StateVersion = 5;

// Everything a chunk holds.
struct TStateRecord {
    TSettings Settings;
    std::array<int32_t, NumParams> ParamValues{};
    std::array<TMIDICtrl, NumCtrls> Ctrls{};
    std::array<std::u16string, NumPages> PageNames{};

    bool operator==(const TStateRecord&) const = default;
};

// Where a chunk's bytes come from. Read answers how many bytes it delivered (fewer than
// asked only at the end of the data or on a failure of the underlying stream).
class TByteSource {
public:
    virtual ~TByteSource() = default;
    virtual size_t Read(void* buffer, size_t count) = 0;
};

// Where a saved chunk goes; answers false when the bytes could not all be written.
class TByteSink {
public:
    virtual ~TByteSink() = default;
    virtual bool Write(const void* buffer, size_t count) = 0;
};

enum class TStateLoadStatus {
    Complete,      // the whole chunk was read
    VersionTooNew, // version above 5: nothing after the version word was read
    Truncated,     // the data ended early, or a length could not be satisfied
};

struct TStateLoadResult {
    TStateLoadStatus Status = TStateLoadStatus::Complete;
    int32_t Version = -1; // -1 when not even the version word could be read
};

// Writes the version-5 chunk, each field with one Write. Answers false when a write failed.
bool SaveStateChunk(const TStateRecord& state, TByteSink& sink);

// Reads a chunk of version 0-5 into state, which the caller has prepared with the values
// that fields missing from the chunk keep. Fields are replaced only when read whole.
TStateLoadResult LoadStateChunk(TStateRecord& state, TByteSource& source);

// The same with the chunk in memory, for tools and tests.
std::vector<uint8_t> SaveStateChunk(const TStateRecord& state);
TStateLoadResult LoadStateChunk(TStateRecord& state, std::span<const uint8_t> chunk);

} // namespace quillon::model
