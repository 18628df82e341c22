// Fuzzes the state chunk reader: any bytes load without harm, and what they load saves
// to a chunk that reads back to the same record and the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/StateChunk.h"

namespace {

using namespace quillon::model;

class TSource final : public TByteSource {
public:
    TSource(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
    size_t Read(void* buffer, size_t count) override {
        const size_t n = std::min(count, FSize - FPos);
        if (n) std::copy_n(FData + FPos, n, static_cast<uint8_t*>(buffer));
        FPos += n;
        return n;
    }

private:
    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

class TSink final : public TByteSink {
public:
    bool Write(const void* buffer, size_t count) override {
        Bytes.append(static_cast<const char*>(buffer), count);
        return true;
    }
    std::string Bytes;
};

std::string Save(const TStateRecord& state) {
    TSink sink;
    if (!SaveStateChunk(state, sink)) std::abort();
    return sink.Bytes;
}

TStateRecord Load(const std::string& bytes) {
    TStateRecord state;
    TSource source(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (LoadStateChunk(state, source).Status != TStateLoadStatus::Complete) std::abort();
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TStateRecord first;
    TSource source(data, size);
    LoadStateChunk(first, source);

    // The first save may drop what a chunk cannot hold (fields of unassigned, unnamed
    // controllers); from then on the record and its bytes are fixed.
    const std::string once = Save(first);
    const TStateRecord second = Load(once);
    const std::string twice = Save(second);
    if (twice != once || Load(twice) != second) std::abort();
    return 0;
}
