// The plugin where a user puts it: a folder under a user name that is not ASCII, found by the
// library itself from its own address, with the data folder beside it found through the
// host's path manager; and the path manager's rules against real Windows paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/PluginLibrary.h"
#include "platform/system/File.h"
#include "platform/system/Process.h"
#include "platform/system/SharedLibrary.h"

namespace quillon::test {
namespace {

namespace fs = std::filesystem;
using platform::PathFromUtf8;
using platform::PathToUtf8;

// A plug-in folder under a user's folder named in three scripts, with copies of the built
// library, its data folder and the module probe.
class PluginFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Root = fs::temp_directory_path() / PathFromUtf8("quillon-J\u00FCrgen \u03A9\u03BC\u03AD\u03B3\u03B1 "
                                                        "\u65E5\u672C-" + test);
        Folder = Root / PathFromUtf8("Plug-ins \u00E9t\u00E9");
        fs::remove_all(Root);
        fs::create_directories(Folder);
        const fs::path plugin = PathFromUtf8(QUILLON_PLUGIN_PATH);
        fs::copy_file(plugin, Folder / plugin.filename());
        fs::copy(PathFromUtf8(QUILLON_DATA_ROOT) / "Quillon", Folder / "Quillon", fs::copy_options::recursive);
        const fs::path probe = PathFromUtf8(QUILLON_MODULE_PROBE);
        fs::copy_file(probe, Folder / probe.filename());
        PluginPath = PathToUtf8(Folder / plugin.filename());
        ProbePath = PathToUtf8(Folder / probe.filename());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Root, ec);
    }

    fs::path Root, Folder;
    std::string PluginPath, ProbePath;
};

TEST_F(PluginFolder, LoadsAndReadsItsNamesUnderANonAsciiUserName) {
    auto opened = host::TPluginLibrary::Open(PluginPath);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<host::TPluginLibrary>>(opened))
        << std::get<std::string>(opened);
    auto library = std::move(std::get<std::unique_ptr<host::TPluginLibrary>>(opened));
    {
        host::THost host(Folder);
        EXPECT_EQ(host.PathManager().Resolve(QPathCategoryPluginData, "Quillon\\Data\\GM Drums.txt"),
                  PathToUtf8((Folder / "Quillon" / "Data" / "GM Drums.txt").make_preferred()));
        auto plug = host::TPluginInstance::Create(*library, host, 1);
        ASSERT_NE(plug, nullptr);
        // The instrument names came from the data folder beside the library.
        EXPECT_EQ(plug->GetItemName(QIN_ValueText, 0, 1), "Acoustic Grand Piano");
        EXPECT_EQ(plug->GetItemName(QIN_ValueText, 0, 128), "Gunshot");
    }

    // The reference host takes such paths on its command line and writes files there.
    const fs::path out = Root / "stdout", err = Root / "stderr";
    ASSERT_EQ(platform::RunProgram(QUILLON_HOST_EXE, {"info", "--plugin", PluginPath}, out, err), 0)
        << platform::ReadFileBytes(err, 1 << 20).value_or("");
    EXPECT_TRUE(platform::ReadFileBytes(out, 1 << 20).value_or("").starts_with("plugin      " + PluginPath + "\n"));
    const std::string chunk = PathToUtf8(Folder / PathFromUtf8("d\u00E9faut.chunk"));
    ASSERT_EQ(platform::RunProgram(QUILLON_HOST_EXE, {"state", "save", chunk, "--plugin", PluginPath}, out, err), 0)
        << platform::ReadFileBytes(err, 1 << 20).value_or("");
    EXPECT_EQ(fs::file_size(PathFromUtf8(chunk)), 379u);
}

TEST_F(PluginFolder, ALibraryFindsItsOwnFolderNotTheProgramsOne) {
    auto opened = platform::TSharedLibrary::Open(ProbePath);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<platform::TSharedLibrary>>(opened))
        << std::get<std::string>(opened);
    auto probe = std::move(std::get<std::unique_ptr<platform::TSharedLibrary>>(opened));
    using TProbeFn = int (*)(char*, int);
    auto folderOf = reinterpret_cast<TProbeFn>(probe->Symbol("QuillonProbeLibraryFolder"));
    ASSERT_NE(folderOf, nullptr);
    char buffer[4096];
    ASSERT_GT(folderOf(buffer, sizeof buffer), 0);
    fs::path expected = Folder;
    EXPECT_EQ(std::string(buffer), PathToUtf8(fs::canonical(expected).make_preferred()));
    // This program's own module is elsewhere: the library did not ask the process.
    const std::string program = platform::ModuleOf(reinterpret_cast<const void*>(&PathToUtf8)).Path;
    ASSERT_FALSE(program.empty());
    EXPECT_NE(PathToUtf8(PathFromUtf8(program).parent_path()), std::string(buffer));
}

// Relative paths as a host on Windows could be handed them: only plain names inside the
// data root resolve, the same on every system.
TEST(PathManagerPaths, OnlyPlainNamesInsideTheRootResolve) {
    host::TPathManager paths(PathFromUtf8(QUILLON_DATA_ROOT));
    struct TCase {
        const char* Relative;
        bool Resolves;
    };
    const TCase cases[] = {
        {"Quillon\\Data\\GM Drums.txt", true},
        {"Quillon/Data/GM Drums.txt", true},
        {"Quillon\\Data/GM Drums.txt", true},
        {"C:\\Windows\\win.ini", false},                     // a drive
        {"C:Quillon\\Data\\GM Drums.txt", false},            // a drive-relative path
        {"\\Quillon\\Data\\GM Drums.txt", false},            // the root of the current drive
        {"\\\\server\\share\\Quillon\\Data\\GM Drums.txt", false}, // a share
        {"\\\\?\\C:\\Windows\\win.ini", false},              // a long-path prefix
        {"\\\\.\\NUL", false},                               // a device
        {"Quillon\\Data\\GM Drums.txt:Zone.Identifier", false}, // a stream of the file
        {"Quillon\\Data\\GM Drums.txt.", false},             // Windows strips the trailing dot
        {"Quillon\\Data\\GM Drums.txt ", false},             // and the trailing space
        {"Quillon\\Data\\GM*.txt", false},                   // a wildcard
        {"Quillon\\Data\\\\GM Drums.txt", false},            // an empty part
        {"Quillon\\Data\\GM Drums.txt\\", false},
        {"Quillon\\Data\\..\\Data\\GM Drums.txt", false},
        {"Quillon\\Data", false},                            // a folder, not a file
    };
    for (const TCase& c : cases)
        EXPECT_EQ(!paths.Resolve(QPathCategoryPluginData, c.Relative).empty(), c.Resolves) << c.Relative;
}

} // namespace
} // namespace quillon::test
