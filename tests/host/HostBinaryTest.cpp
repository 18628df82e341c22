// The reference host is built from the system services alone: none of the window framework,
// the backends or the toolkit is linked into it. The names of their classes would be in the
// program's symbols (and its type names), so the built program is searched for them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace quillon::test {
namespace {

TEST(HostBinary, HoldsNoWindowFrameworkOrToolkit) {
    std::ifstream in(QUILLON_HOST_EXE, std::ios::binary);
    ASSERT_TRUE(in) << QUILLON_HOST_EXE;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The check sees names at all only when the program keeps its symbols: a stripped build has
    // nothing to find either way.
    if (bytes.find("8platform") == std::string::npos) GTEST_SKIP() << "the host keeps no symbol names";
    for (const char* name : {"TWindowManager", "TWinControl", "THeadlessBackend", "TApplication", "7toolkit"})
        EXPECT_EQ(bytes.find(name), std::string::npos) << "quillon-host holds " << name;
}

} // namespace
} // namespace quillon::test
