// An in-memory COM IStream for state chunks: the host side of SaveRestoreState.
//
// Owned by the caller; the plugin only borrows it for one call, on the caller's thread.
// Reads answer S_FALSE with the bytes that were there when the data runs out. Sizes and
// positions stay within MaxSize: a seek beyond it (or before 0) answers
// STG_E_INVALIDFUNCTION, a write or SetSize beyond it STG_E_MEDIUMFULL, and memory that
// cannot be had E_OUTOFMEMORY; no call ever throws. For tests it counts the calls and can
// be told to fail every call after a number of successful ones.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "plugin/HostInterface.h"

namespace quillon::host {

class TMemoryStream {
public:
    static constexpr size_t MaxSize = size_t{1} << 30; // 1 GiB, far above any state chunk

    TMemoryStream();
    explicit TMemoryStream(std::vector<uint8_t> data);
    TMemoryStream(const TMemoryStream&) = delete;
    TMemoryStream& operator=(const TMemoryStream&) = delete;

    QStream* Object() { return &FObject.Head; }

    const std::vector<uint8_t>& Data() const { return FData; }
    size_t Position() const { return FPosition; }
    void Rewind() { FPosition = 0; }

    size_t ReadCalls() const { return FReadCalls; }
    size_t WriteCalls() const { return FWriteCalls; }
    // Every Read or Write after this many answers a failure and moves nothing.
    void FailAfterCalls(size_t calls) { FFailAfter = calls; }

private:
    struct TObject {
        QStream Head;
        TMemoryStream* Owner;
    };
    static TMemoryStream& Of(QStream* self) { return *reinterpret_cast<TObject*>(self)->Owner; }
    static QHRESULT Read(QStream* self, void* buffer, uint32_t count, uint32_t* done);
    static QHRESULT Write(QStream* self, const void* buffer, uint32_t count, uint32_t* done);
    static QHRESULT Seek(QStream* self, int64_t move, uint32_t origin, uint64_t* newPos);
    static QHRESULT SetSize(QStream* self, uint64_t size);
    bool CallFails();
    bool Resize(size_t size);

    std::vector<uint8_t> FData;
    size_t FPosition = 0;
    size_t FReadCalls = 0;
    size_t FWriteCalls = 0;
    size_t FFailAfter = std::numeric_limits<size_t>::max();
    TObject FObject;
};

} // namespace quillon::host
