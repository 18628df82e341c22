// The state chunk codec: writes the version-5 layout and reads versions 0-5.
//
// Saving writes every field with its own Write, as hosts that record the calls expect:
// each int32, each option byte, the 292 bytes of the parameter values, each field of a
// controller entry, the end marker. A stored text is one Write for its length prefix and
// one for its bytes (none when empty); a length of 255 or more is the byte 255 as one
// Write and the int32 length as another. Integers are encoded little-endian by hand, so
// the bytes are the same on every platform.
//
// Damaged chunks. The bytes come from a project file and may be anything, so the reader
// trusts nothing in them:
//   - a chunk that ends early keeps every field read whole and leaves the rest of the
//     record as the caller prepared it (Truncated); a text cut short is not stored;
//   - a controller entry with an index of 72-254 is read past (its fields and names are
//     consumed) and stored nowhere;
//   - a text length that is negative or larger than the source still delivers ends the
//     load as Truncated. Texts are read in pieces of at most 64 KiB, so memory grows only
//     with bytes that really arrived, whatever the length field claims;
//   - a negative version word is read with the oldest layout, as versions 0 and 1 are.
#include "model/StateChunk.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/system/TextCodec.h"

namespace quillon::model {
namespace {

constexpr uint8_t EndOfCtrls = 255;
constexpr uint8_t LongTextMark = 255;
constexpr size_t TextPiece = 64 * 1024;

void PutInt32(uint8_t* out, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    out[0] = static_cast<uint8_t>(u);
    out[1] = static_cast<uint8_t>(u >> 8);
    out[2] = static_cast<uint8_t>(u >> 16);
    out[3] = static_cast<uint8_t>(u >> 24);
}

int32_t GetInt32(const uint8_t* in) {
    return static_cast<int32_t>(static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                                static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24);
}

// Saving: each call is one field, one Write. The first failed write ends the save.
class TWriter {
public:
    explicit TWriter(TByteSink& sink) : FSink(sink) {}
    bool Ok() const { return FOk; }

    void Bytes(const void* data, size_t count) {
        if (FOk) FOk = FSink.Write(data, count);
    }
    void Byte(uint8_t value) { Bytes(&value, 1); }
    void Int32(int32_t value) {
        uint8_t b[4];
        PutInt32(b, value);
        Bytes(b, sizeof b);
    }
    void Text(const std::u16string& text) {
        const std::string utf8 = platform::Utf16ToUtf8(text);
        if (utf8.size() < LongTextMark) {
            Byte(static_cast<uint8_t>(utf8.size()));
        } else {
            // Names never come near 2 GiB; a longer one is cut so its length stays true.
            Byte(LongTextMark);
            Int32(static_cast<int32_t>(std::min<size_t>(utf8.size(), INT32_MAX)));
        }
        if (!utf8.empty()) Bytes(utf8.data(), std::min<size_t>(utf8.size(), INT32_MAX));
    }

private:
    TByteSink& FSink;
    bool FOk = true;
};

// Loading: each call answers the field read whole, or nothing once the data has ended.
// After the first failure every further read fails too, so the caller can simply stop
// at the first empty answer.
class TReader {
public:
    explicit TReader(TByteSource& source) : FSource(source) {}

    bool Bytes(void* data, size_t count) {
        if (FEnded) return false;
        FEnded = FSource.Read(data, count) != count;
        return !FEnded;
    }
    std::optional<uint8_t> Byte() {
        uint8_t b;
        if (!Bytes(&b, 1)) return std::nullopt;
        return b;
    }
    std::optional<int32_t> Int32() {
        uint8_t b[4];
        if (!Bytes(b, sizeof b)) return std::nullopt;
        return GetInt32(b);
    }
    // A stored text: trailing control bytes (codes below 32) are dropped, then UTF-8.
    std::optional<std::u16string> Text() {
        const std::optional<uint8_t> shortLength = Byte();
        if (!shortLength) return std::nullopt;
        int64_t length = *shortLength;
        if (length == LongTextMark) {
            const std::optional<int32_t> longLength = Int32();
            if (!longLength || *longLength < 0) return Fail();
            length = *longLength;
        }
        std::string bytes;
        while (static_cast<int64_t>(bytes.size()) < length) {
            const size_t piece = std::min<size_t>(TextPiece, static_cast<size_t>(length) - bytes.size());
            const size_t at = bytes.size();
            bytes.resize(at + piece);
            if (!Bytes(bytes.data() + at, piece)) return std::nullopt;
        }
        while (!bytes.empty() && static_cast<uint8_t>(bytes.back()) < 32) bytes.pop_back();
        return platform::Utf8ToUtf16(bytes);
    }

private:
    std::nullopt_t Fail() {
        FEnded = true;
        return std::nullopt;
    }

    TByteSource& FSource;
    bool FEnded = false;
};

// Assigns a field only when it was read whole; answers whether it was.
template <typename T, typename U>
bool Take(T& field, const std::optional<U>& value) {
    if (!value) return false;
    field = static_cast<T>(*value);
    return true;
}

// The fields of one controller entry after its index byte; an entry of version 3 and
// later has the channel override too.
bool ReadCtrlEntry(TReader& in, TMIDICtrl& ctrl, bool hasChannel) {
    ctrl.Channel = -1;
    return Take(ctrl.Number, in.Int32()) && Take(ctrl.CtrlType, in.Int32()) && Take(ctrl.Min, in.Int32()) &&
           Take(ctrl.Max, in.Int32()) && (!hasChannel || Take(ctrl.Channel, in.Int32())) &&
           Take(ctrl.Name, in.Text()) && Take(ctrl.ShortName, in.Text());
}

bool ReadBody(TReader& in, TStateRecord& state, int32_t version) {
    const bool hasPort = version >= 2;
    const bool hasChannel = version >= 3;
    const bool hasOptions = version >= 4;

    if (!(Take(state.Settings.MidiChannel, in.Int32()) && Take(state.Settings.SpareSetting, in.Int32()) &&
          Take(state.Settings.BankMSB, in.Int32()) && Take(state.Settings.BankLSB, in.Int32()) &&
          Take(state.Settings.PageIndex, in.Int32())))
        return false;
    if (hasPort && !Take(state.Settings.PortNumber, in.Int32())) return false;
    if (hasOptions) {
        const std::optional<uint8_t> sendPanVolPitch = in.Byte();
        if (!sendPanVolPitch) return false;
        state.Settings.SendPanVolPitch = *sendPanVolPitch != 0;
        const std::optional<uint8_t> mapColor = in.Byte();
        if (!mapColor) return false;
        state.Settings.MapColorToChannel = *mapColor != 0;
    }
    for (int32_t& value : state.ParamValues)
        if (!Take(value, in.Int32())) return false;

    for (;;) {
        const std::optional<uint8_t> index = in.Byte();
        if (!index) return false;
        if (*index == EndOfCtrls) break;
        TMIDICtrl discarded;
        TMIDICtrl& ctrl = *index < NumCtrls ? state.Ctrls[*index] : discarded;
        if (!ReadCtrlEntry(in, ctrl, hasChannel)) return false;
    }

    for (std::u16string& name : state.PageNames)
        if (!Take(name, in.Text())) return false;
    return true;
}

} // namespace

bool SaveStateChunk(const TStateRecord& state, TByteSink& sink) {
    TWriter out(sink);
    out.Int32(StateVersion);
    out.Int32(state.Settings.MidiChannel);
    out.Int32(state.Settings.SpareSetting);
    out.Int32(state.Settings.BankMSB);
    out.Int32(state.Settings.BankLSB);
    out.Int32(state.Settings.PageIndex);
    out.Int32(state.Settings.PortNumber);
    out.Byte(state.Settings.SendPanVolPitch ? 1 : 0);
    out.Byte(state.Settings.MapColorToChannel ? 1 : 0);

    uint8_t params[NumParams * 4];
    for (int p = 0; p < NumParams; ++p) PutInt32(params + 4 * p, state.ParamValues[p]);
    out.Bytes(params, sizeof params);

    for (int c = 0; c < NumCtrls; ++c) {
        const TMIDICtrl& ctrl = state.Ctrls[c];
        if (ctrl.Number == -1 && ctrl.Name.empty() && ctrl.ShortName.empty()) continue;
        out.Byte(static_cast<uint8_t>(c));
        out.Int32(ctrl.Number);
        out.Int32(ctrl.CtrlType);
        out.Int32(ctrl.Min);
        out.Int32(ctrl.Max);
        out.Int32(ctrl.Channel);
        out.Text(ctrl.Name);
        out.Text(ctrl.ShortName);
    }
    out.Byte(EndOfCtrls);

    for (const std::u16string& name : state.PageNames) out.Text(name);
    return out.Ok();
}

TStateLoadResult LoadStateChunk(TStateRecord& state, TByteSource& source) {
    TReader in(source);
    TStateLoadResult result;
    const std::optional<int32_t> version = in.Int32();
    if (!version) {
        result.Status = TStateLoadStatus::Truncated;
        return result;
    }
    result.Version = *version;
    if (*version > StateVersion) {
        result.Status = TStateLoadStatus::VersionTooNew;
        return result;
    }
    result.Status = ReadBody(in, state, *version) ? TStateLoadStatus::Complete : TStateLoadStatus::Truncated;
    return result;
}

std::vector<uint8_t> SaveStateChunk(const TStateRecord& state) {
    struct TVectorSink final : TByteSink {
        std::vector<uint8_t> Bytes;
        bool Write(const void* buffer, size_t count) override {
            const auto* b = static_cast<const uint8_t*>(buffer);
            Bytes.insert(Bytes.end(), b, b + count);
            return true;
        }
    } sink;
    SaveStateChunk(state, sink);
    return std::move(sink.Bytes);
}

TStateLoadResult LoadStateChunk(TStateRecord& state, std::span<const uint8_t> chunk) {
    struct TSpanSource final : TByteSource {
        std::span<const uint8_t> Rest;
        size_t Read(void* buffer, size_t count) override {
            const size_t n = std::min(count, Rest.size());
            std::copy_n(Rest.data(), n, static_cast<uint8_t*>(buffer));
            Rest = Rest.subspan(n);
            return n;
        }
    } source;
    source.Rest = chunk;
    return LoadStateChunk(state, source);
}

} // namespace quillon::model
