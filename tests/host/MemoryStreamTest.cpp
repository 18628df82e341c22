// The reference host's memory stream: COM IStream answers for every call, never an
// exception, whatever a caller asks for.
#include "host/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace quillon::test {
namespace {

using host::TMemoryStream;

TEST(MemoryStream, AbsurdSeeksAndSizesAnswerErrorCodes) {
    TMemoryStream s(std::vector<uint8_t>(10, 1));
    QStream* q = s.Object();
    const QStreamVTable& t = *q->Vtbl;
    uint64_t position = 0;
    const uint64_t max = TMemoryStream::MaxSize;
    EXPECT_EQ(t.Seek(q, 4, 0, &position), 0);
    EXPECT_EQ(position, 4u);
    EXPECT_LT(t.Seek(q, INT64_MAX, 1, &position), 0);
    EXPECT_LT(t.Seek(q, INT64_MIN, 2, &position), 0);
    EXPECT_LT(t.Seek(q, -11, 2, &position), 0);
    EXPECT_LT(t.Seek(q, 0, 3, &position), 0);
    EXPECT_EQ(position, 4u); // a refused seek moves nothing
    EXPECT_EQ(s.Position(), 4u);
    EXPECT_EQ(t.Seek(q, static_cast<int64_t>(max), 0, &position), 0);
    EXPECT_EQ(position, max);
    EXPECT_LT(t.Seek(q, 1, 1, &position), 0);

    // At the last position nothing more can be written, and nothing is allocated.
    uint32_t done = 77;
    const uint8_t byte = 5;
    EXPECT_LT(t.Write(q, &byte, 1, &done), 0);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(s.Data().size(), 10u);
    // Reading there finds nothing.
    uint8_t buffer[4];
    EXPECT_EQ(t.Read(q, buffer, 4, &done), 1); // S_FALSE
    EXPECT_EQ(done, 0u);

    EXPECT_LT(t.SetSize(q, UINT64_MAX), 0);
    EXPECT_LT(t.SetSize(q, max + 1), 0);
    EXPECT_EQ(s.Data().size(), 10u);
    EXPECT_EQ(t.SetSize(q, 3), 0);
    EXPECT_EQ(s.Data().size(), 3u);
}

TEST(MemoryStream, WritesGrowTheDataAndSeeksPastTheEndLeaveAGap) {
    TMemoryStream s;
    QStream* q = s.Object();
    uint32_t done = 0;
    const uint8_t bytes[3] = {1, 2, 3};
    EXPECT_EQ(q->Vtbl->Write(q, bytes, 3, &done), 0);
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(q->Vtbl->Seek(q, 2, 1, nullptr), 0);
    EXPECT_EQ(q->Vtbl->Write(q, bytes, 1, nullptr), 0);
    EXPECT_EQ(s.Data(), (std::vector<uint8_t>{1, 2, 3, 0, 0, 1}));
}

} // namespace
} // namespace quillon::test
