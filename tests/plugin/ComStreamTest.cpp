// The COM-shaped stream interface for real: on Windows an instance saves its state into a
// COM IStream made by the system (CreateStreamOnHGlobal) and restores from it, byte for byte
// as through the reference host's memory stream.
#include "tests/plugin/PluginFixture.h"

#include <string>

#include "model/StateChunk.h"
#include "host/SetupFile.h"
#include "platform/system/File.h"

#if defined(_WIN32)
// The C form of the COM interfaces: IStream as a table pointer with IStreamVtbl behind it,
// the same shape as QStream.
#define CINTERFACE
#define COBJMACROS
#include <windows.h>
#include <objbase.h>
#include <objidl.h>

#include <cstddef>

// The interface's table is the system's table, slot for slot.
#define QUILLON_SAME_SLOT(name) \
    static_assert(offsetof(IStreamVtbl, name) == offsetof(QStreamVTable, name), #name " keeps its COM slot")
QUILLON_SAME_SLOT(QueryInterface);
QUILLON_SAME_SLOT(AddRef);
QUILLON_SAME_SLOT(Release);
QUILLON_SAME_SLOT(Read);
QUILLON_SAME_SLOT(Write);
QUILLON_SAME_SLOT(Seek);
QUILLON_SAME_SLOT(SetSize);
QUILLON_SAME_SLOT(CopyTo);
QUILLON_SAME_SLOT(Commit);
QUILLON_SAME_SLOT(Revert);
QUILLON_SAME_SLOT(LockRegion);
QUILLON_SAME_SLOT(UnlockRegion);
QUILLON_SAME_SLOT(Stat);
QUILLON_SAME_SLOT(Clone);
static_assert(sizeof(IStreamVtbl) == sizeof(QStreamVTable), "IStream has fourteen slots");
static_assert(sizeof(HRESULT) == sizeof(QHRESULT) && sizeof(ULONG) == sizeof(uint32_t), "COM's integer widths");
#undef QUILLON_SAME_SLOT
#endif

namespace quillon::test {
namespace {

class ComStream : public TPluginTest {};

TEST_F(ComStream, StateRoundTripsThroughASystemIStream) {
#if !defined(_WIN32)
    GTEST_SKIP() << "COM IStream (CreateStreamOnHGlobal) exists only on Windows; on Linux the memory stream "
                    "is the only one";
#else
    // The demo's setup, so the chunk carries names, ranges and every controller type.
    const std::optional<std::string> setup =
        platform::ReadFileBytes(platform::PathFromUtf8(QUILLON_SOURCE_DIR "/data/demo/demo-setup.txt"), 1 << 20);
    ASSERT_TRUE(setup);
    const host::TSetupResult parsed = host::ParseSetup(*setup);
    ASSERT_TRUE(parsed.State);
    host::TPluginInstance& source = NewInstance(1);
    source.LoadState(model::SaveStateChunk(*parsed.State));
    const std::vector<uint8_t> throughMemory = source.SaveState();
    ASSERT_GT(throughMemory.size(), 379u);

    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    source.Raw()->Vtbl->SaveRestoreState(source.Raw(), reinterpret_cast<QStream*>(stream), 1);
    STATSTG stat{};
    ASSERT_EQ(IStream_Stat(stream, &stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, throughMemory.size());

    LARGE_INTEGER start{};
    ASSERT_EQ(IStream_Seek(stream, start, STREAM_SEEK_SET, nullptr), S_OK);
    std::vector<uint8_t> saved(throughMemory.size() + 16);
    ULONG got = 0;
    IStream_Read(stream, saved.data(), static_cast<ULONG>(saved.size()), &got);
    saved.resize(got);
    EXPECT_EQ(saved, throughMemory);

    // A new instance (another channel, default controllers) restores from the same stream.
    host::TPluginInstance& target = NewInstance(2);
    ASSERT_NE(target.SaveState(), throughMemory);
    ASSERT_EQ(IStream_Seek(stream, start, STREAM_SEEK_SET, nullptr), S_OK);
    target.Raw()->Vtbl->SaveRestoreState(target.Raw(), reinterpret_cast<QStream*>(stream), 0);
    EXPECT_EQ(target.SaveState(), throughMemory);
    IStream_Release(stream);
#endif
}

} // namespace
} // namespace quillon::test
