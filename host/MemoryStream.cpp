/*
 * Serves a byte vector through a COM stream's function table, so that state can be read and
 * written in memory. The working slots find their TMemoryStream from the stream pointer and act on
 * its data and position; Read and Write first count the call and may fail on demand. The remaining
 * slots give fixed answers. Failures come back as result codes, because exceptions must not cross
 * the table.
 */
#include "host/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace quillon::host {
namespace {

constexpr QHRESULT S_Ok = 0;
// Bit 31 marks failure in these codes, so S_False still counts as success.
constexpr QHRESULT S_False = 1;
constexpr auto E_NotImpl = static_cast<QHRESULT>(0x80004001);
constexpr auto E_Fail = static_cast<QHRESULT>(0x80004005);
constexpr auto E_NoInterface = static_cast<QHRESULT>(0x80004002);
constexpr auto E_InvalidArg = static_cast<QHRESULT>(0x80070057);
constexpr auto E_OutOfMemory = static_cast<QHRESULT>(0x8007000E);
constexpr auto STG_E_InvalidFunction = static_cast<QHRESULT>(0x80030001);
constexpr auto STG_E_MediumFull = static_cast<QHRESULT>(0x80030070);

QHRESULT NoInterface(QStream*, const void*, void** out) {
    if (out) *out = nullptr;
    return E_NoInterface;
}
// Fills both the AddRef and the Release slot: the count is constant because the owner ends the
// stream's life, not the caller.
uint32_t KeepAlive(QStream*) { return 1; }
QHRESULT CopyTo(QStream*, QStream*, uint64_t, uint64_t*, uint64_t*) { return E_NotImpl; }
QHRESULT Commit(QStream*, uint32_t) { return S_Ok; }
QHRESULT Revert(QStream*) { return E_NotImpl; }
QHRESULT Region(QStream*, uint64_t, uint64_t, uint32_t) { return E_NotImpl; }
QHRESULT Stat(QStream*, void*, uint32_t) { return E_NotImpl; }
QHRESULT Clone(QStream*, QStream** out) {
    if (out) *out = nullptr;
    return E_NotImpl;
}

} // namespace

TMemoryStream::TMemoryStream() : TMemoryStream(std::vector<uint8_t>{}) {}

TMemoryStream::TMemoryStream(std::vector<uint8_t> data) : FData(std::move(data)) {
    static const QStreamVTable table = {NoInterface, KeepAlive, KeepAlive, Read,   Write,
                                        Seek,        SetSize,   CopyTo,    Commit, Revert,
                                        Region,      Region,    Stat,      Clone};
    FObject.Head.Vtbl = &table;
    FObject.Owner = this;
}

// The current call is already counted: after FailAfterCalls(2) the third call makes 3 > 2 and
// fails.
bool TMemoryStream::CallFails() { return FReadCalls + FWriteCalls > FFailAfter; }

QHRESULT TMemoryStream::Read(QStream* self, void* buffer, uint32_t count, uint32_t* done) {
    TMemoryStream& s = Of(self);
    ++s.FReadCalls;
    if (done) *done = 0;
    if (s.CallFails()) return E_Fail;
    if (!buffer && count > 0) return E_InvalidArg;
    // The inner min covers a position past the end, where the unsigned subtraction would wrap.
    // With 10 bytes, position 8 and count 4, n is 2 and the answer S_False; at position 14, n is
    // 0.
    const size_t n = std::min<size_t>(count, s.FData.size() - std::min(s.FPosition, s.FData.size()));
    if (n > 0) std::memcpy(buffer, s.FData.data() + s.FPosition, n);
    s.FPosition += n;
    if (done) *done = static_cast<uint32_t>(n);
    return n == count ? S_Ok : S_False;
}

QHRESULT TMemoryStream::Write(QStream* self, const void* buffer, uint32_t count, uint32_t* done) {
    TMemoryStream& s = Of(self);
    ++s.FWriteCalls;
    if (done) *done = 0;
    if (s.CallFails()) return E_Fail;
    if (!buffer && count > 0) return E_InvalidArg;
    // The position may lie anywhere up to MaxSize; a write may not take the data beyond it.
    if (count > TMemoryStream::MaxSize - s.FPosition) return STG_E_MediumFull;
    // Growing from a position past the end fills the gap with zeros: 4 bytes held, position 10 and
    // 2 written give 12 bytes, with bytes 4 to 9 zero.
    if (s.FPosition + count > s.FData.size() && !s.Resize(s.FPosition + count)) return E_OutOfMemory;
    if (count > 0) std::memcpy(s.FData.data() + s.FPosition, buffer, count);
    s.FPosition += count;
    if (done) *done = count;
    return S_Ok;
}

QHRESULT TMemoryStream::Seek(QStream* self, int64_t move, uint32_t origin, uint64_t* newPos) {
    TMemoryStream& s = Of(self);
    int64_t base = 0;
    if (origin == 1) base = static_cast<int64_t>(s.FPosition);
    else if (origin == 2) base = static_cast<int64_t>(s.FData.size());
    else if (origin != 0) return E_InvalidArg;
    // base is at most MaxSize, so a move that would pass MaxSize is refused before the sum
    // could overflow, and one below 0 cannot overflow at all.
    if (move > 0 && move > static_cast<int64_t>(MaxSize) - base) return STG_E_InvalidFunction;
    const int64_t target = base + move;
    if (target < 0) return STG_E_InvalidFunction;
    // Set only after the checks, so a refused seek leaves the position alone. With 100 bytes,
    // origin 2 and move -8 land on 92.
    s.FPosition = static_cast<size_t>(target);
    if (newPos) *newPos = static_cast<uint64_t>(target);
    return S_Ok;
}

// The position stays put even if the data now ends before it; a Read there gets no bytes.
QHRESULT TMemoryStream::SetSize(QStream* self, uint64_t size) {
    if (size > MaxSize) return STG_E_MediumFull;
    return Of(self).Resize(static_cast<size_t>(size)) ? S_Ok : E_OutOfMemory;
}

bool TMemoryStream::Resize(size_t size) {
    try {
        FData.resize(size);
        return true;
    } catch (...) {
        return false; // the stream keeps what it held
    }
}

} // namespace quillon::host
