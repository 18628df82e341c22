#include "plugin/StreamAdapters.h"

#include <algorithm>
#include <cstdint>

namespace quillon::plugin {

bool IsUsableStream(const QStream* stream) {
    return stream && stream->Vtbl && stream->Vtbl->Read && stream->Vtbl->Write;
}

// The count of bytes transferred is optional for a stream: some leave it as it was. So it
// starts at the requested size, and only a failure code or a count the stream really
// lowered means fewer bytes moved.

size_t TStreamSource::Read(void* buffer, size_t count) {
    size_t total = 0;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (!FFailed && total < count) {
        const auto piece = static_cast<uint32_t>(std::min<size_t>(count - total, UINT32_MAX));
        uint32_t done = piece;
        const QHRESULT hr = FStream->Vtbl->Read(FStream, bytes + total, piece, &done);
        if (hr < 0 || done == 0 || done > piece) {
            FFailed = true;
            break;
        }
        // A short read is not the end: the stream may deliver the rest on the next call.
        total += done;
    }
    return total;
}

bool TStreamSink::Write(const void* buffer, size_t count) {
    if (count > UINT32_MAX) return false;
    uint32_t done = static_cast<uint32_t>(count);
    const QHRESULT hr = FStream->Vtbl->Write(FStream, buffer, static_cast<uint32_t>(count), &done);
    return hr >= 0 && done == count;
}

} // namespace quillon::plugin
