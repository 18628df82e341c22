// The host's IStream as the byte source and sink of the state chunk. Unlike a trusting
// reader, these look at the stream's results: a failed or short read ends the data, so a
// damaged stream reads as a truncated chunk.
#pragma once

#include "engine/StateChunk.h"
#include "plugin/HostInterface.h"

namespace quillon::plugin {

class TStreamSource final : public engine::TByteSource {
public:
    explicit TStreamSource(QStream* stream) : FStream(stream) {}
    size_t Read(void* buffer, size_t count) override;

private:
    QStream* FStream;
    bool FFailed = false;
};

class TStreamSink final : public engine::TByteSink {
public:
    explicit TStreamSink(QStream* stream) : FStream(stream) {}
    bool Write(const void* buffer, size_t count) override;

private:
    QStream* FStream;
};

bool IsUsableStream(const QStream* stream);

} // namespace quillon::plugin
