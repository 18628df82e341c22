// The host's IStream as the byte source and sink of the state chunk. Unlike a trusting
// reader, these look at the stream's results: a failure code, or a read that moves
// nothing, ends the data (a short read is followed by another for the rest), so a damaged
// stream reads as a truncated chunk; a failed or short write ends the save. Used for one SaveRestoreState call, on the
// thread of that call.
#pragma once

#include "model/StateChunk.h"
#include "plugin/HostInterface.h"

namespace quillon::plugin {

class TStreamSource final : public model::TByteSource {
public:
    explicit TStreamSource(QStream* stream) : FStream(stream) {}
    size_t Read(void* buffer, size_t count) override;

private:
    QStream* FStream;
    bool FFailed = false;
};

class TStreamSink final : public model::TByteSink {
public:
    explicit TStreamSink(QStream* stream) : FStream(stream) {}
    bool Write(const void* buffer, size_t count) override;

private:
    QStream* FStream;
};

bool IsUsableStream(const QStream* stream);

} // namespace quillon::plugin
