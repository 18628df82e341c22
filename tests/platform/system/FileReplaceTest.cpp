// Replacing a file: the new bytes arrive whole or not at all, the old file is untouched by
// every failure, no temporary file is left behind; and files compared by identity.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/File.h"
#include "platform/system/FileReplace.h"
#include "tests/support/ScopedEnv.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace quillon::test {
namespace {

namespace fs = std::filesystem;
using platform::ReplaceFileBytes;
using platform::SameFile;
using platform::TReplacementFile;

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Dir = fs::temp_directory_path() / ("quillon-replace-" + name);
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(Dir)) names.push_back(platform::PathToUtf8(e.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path Dir;
    const std::string Old = std::string(3000, 'o');
};

TEST_F(FileReplace, TheNewBytesReplaceTheOldWhole) {
    Write(Dir / "song.mid", Old);
    std::string error;
    ASSERT_TRUE(ReplaceFileBytes(Dir / "song.mid", "new bytes", &error)) << error;
    EXPECT_EQ(Read(Dir / "song.mid"), "new bytes");
    ASSERT_TRUE(ReplaceFileBytes(Dir / "fresh.mid", std::string(100000, 'n'), &error)) << error;
    EXPECT_EQ(Read(Dir / "fresh.mid"), std::string(100000, 'n'));
    EXPECT_EQ(Names(), (std::vector<std::string>{"fresh.mid", "song.mid"}));

    // A header completed at the end, over the bytes written first.
    std::unique_ptr<TReplacementFile> file = TReplacementFile::Create(Dir / "song.mid", &error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->Write("RIFF....data"));
    EXPECT_TRUE(file->WriteAt(4, "1234", 4));
    EXPECT_TRUE(file->Write("!"));
    EXPECT_FALSE(file->WriteAt(12, "xyz", 3)); // past the end: not a header
    EXPECT_FALSE(file->Commit());
    EXPECT_EQ(Read(Dir / "song.mid"), "new bytes");
    file = TReplacementFile::Create(Dir / "song.mid", &error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->Write("RIFF....data") && file->WriteAt(4, "1234", 4) && file->Write("!"));
    EXPECT_TRUE(file->Commit()) << file->Error();
    EXPECT_EQ(Read(Dir / "song.mid"), "RIFF1234data!");
    EXPECT_EQ(Names(), (std::vector<std::string>{"fresh.mid", "song.mid"}));
}

// A disk that fills up halfway (the test seam stands for it), a file dropped before its
// commit, a target that is a directory: the old file keeps every byte, and the temporary is
// gone.
TEST_F(FileReplace, AFailedWriteLeavesTheOldFileAsItWas) {
    Write(Dir / "song.mid", Old);
    {
        const TScopedEnv full("QUILLON_TEST_WRITE_LIMIT", "1024");
        std::string error;
        EXPECT_FALSE(ReplaceFileBytes(Dir / "song.mid", std::string(5000, 'n'), &error));
        EXPECT_EQ(error, "no space left on the disk");
        EXPECT_EQ(Read(Dir / "song.mid"), Old);

        std::unique_ptr<TReplacementFile> file = TReplacementFile::Create(Dir / "song.mid");
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->Write(std::string(1000, 'n')));
        EXPECT_FALSE(file->Write(std::string(1000, 'n')));
        EXPECT_FALSE(file->Write("n")); // every later write fails too
        EXPECT_FALSE(file->Commit());
        EXPECT_EQ(file->Error(), "no space left on the disk");
        EXPECT_EQ(Read(Dir / "song.mid"), Old);
        // What fits goes through.
        EXPECT_TRUE(ReplaceFileBytes(Dir / "small.mid", std::string(1024, 's')));
    }
    {
        std::unique_ptr<TReplacementFile> dropped = TReplacementFile::Create(Dir / "song.mid");
        ASSERT_TRUE(dropped);
        EXPECT_TRUE(dropped->Write("never committed"));
        EXPECT_TRUE(fs::exists(dropped->TemporaryPath()));
    }
    EXPECT_EQ(Read(Dir / "song.mid"), Old);
    fs::create_directories(Dir / "folder");
    std::string error;
    EXPECT_FALSE(TReplacementFile::Create(Dir / "folder", &error));
    EXPECT_EQ(error, "it is a directory");
    EXPECT_FALSE(TReplacementFile::Create(Dir / "nowhere" / "x.mid", &error));
    EXPECT_EQ(error, "no such directory");
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "small.mid", "song.mid"}));
}

#if !defined(_WIN32)
// Through a link the file it names is replaced and the link stays; the old file's
// permission bits pass to the new one. A folder that cannot take a new file (the kernel's
// /sys, which refuses even the superuser) is found when the temporary is made.
TEST_F(FileReplace, LinksPermissionsAndFoldersThatCannotBeWritten) {
    Write(Dir / "real.mid", Old);
    fs::permissions(Dir / "real.mid", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directories(Dir / "links");
    fs::create_symlink("../real.mid", Dir / "links" / "song.mid");
    std::string error;
    ASSERT_TRUE(ReplaceFileBytes(Dir / "links" / "song.mid", "new", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Dir / "links" / "song.mid")));
    EXPECT_EQ(Read(Dir / "real.mid"), "new");
    EXPECT_EQ(fs::status(Dir / "real.mid").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), (std::vector<std::string>{"links", "real.mid"}));

    // A file this process may not write is not replaced (the superuser may write any).
    if (geteuid() != 0) {
        fs::permissions(Dir / "real.mid", fs::perms::owner_read);
        EXPECT_FALSE(TReplacementFile::Create(Dir / "real.mid", &error));
        EXPECT_EQ(error, "permission denied");
        EXPECT_EQ(Read(Dir / "real.mid"), "new");
    }

    if (platform::PathKind("/sys") != platform::TPathKind::Directory) GTEST_SKIP() << "no /sys here";
    EXPECT_FALSE(TReplacementFile::Create("/sys/quillon-test.mid", &error));
    EXPECT_EQ(error, "permission denied");
}
#endif

TEST_F(FileReplace, FilesCompareByIdentity) {
    Write(Dir / "a.mid", "a");
    Write(Dir / "b.mid", "a"); // the same bytes, another file
    fs::create_directories(Dir / "sub");
    std::error_code ec;
    fs::create_hard_link(Dir / "a.mid", Dir / "sub" / "hard.mid", ec);
    const bool hardLink = !ec;
    fs::create_symlink(Dir / "a.mid", Dir / "soft.mid", ec);
    const bool softLink = !ec;
    struct TCase {
        fs::path A, B;
        bool Same;
    };
    const TCase cases[] = {
        {Dir / "a.mid", Dir / "a.mid", true},
        {Dir / "a.mid", Dir / "." / "a.mid", true},
        {Dir / "a.mid", Dir / "sub" / ".." / "a.mid", true},
        {Dir / "a.mid", Dir / "b.mid", false},
        {Dir / "a.mid", Dir / "sub", false},
        // Files still to be made: by their folder and name.
        {Dir / "new.mid", Dir / "sub" / ".." / "new.mid", true},
        {Dir / "new.mid", Dir / "sub" / "new.mid", false},
        {Dir / "new.mid", Dir / "other.mid", false},
        {Dir / "a.mid", Dir / "new.mid", false},
        {Dir / "nowhere" / "new.mid", Dir / "nowhere" / "new.mid", false}, // no folder to tell
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(SameFile(c.A, c.B), c.Same) << c.A << " and " << c.B;
        EXPECT_EQ(SameFile(c.B, c.A), c.Same) << c.B << " and " << c.A;
    }
    if (hardLink) {
        EXPECT_TRUE(SameFile(Dir / "a.mid", Dir / "sub" / "hard.mid"));
    }
    if (softLink) {
        EXPECT_TRUE(SameFile(Dir / "soft.mid", Dir / "a.mid"));
    }
    // A relative spelling from the current folder.
    const fs::path before = fs::current_path();
    fs::current_path(Dir / "sub");
    EXPECT_TRUE(SameFile("../a.mid", Dir / "a.mid"));
    EXPECT_TRUE(SameFile("new.mid", Dir / "sub" / "new.mid"));
    fs::current_path(before);
}

} // namespace
} // namespace quillon::test
