// The settings store: values written and read back under both kinds of store, the rules of
// the text file, and every kind of damage answering "no value" for that value alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/system/SettingsStore.h"
#include "platform/system/TextCodec.h"

namespace quillon::test {
namespace {

using namespace platform;

// Without Windows the leading "Software" is dropped and the last part becomes the file name, so
// this key is Korvamo/Shared/General.txt under the store's folder.
const std::u16string Key = u"Software\\Korvamo\\Shared\\General";

// An empty value removes the variable in both branches, since _putenv_s does that itself when
// given an empty string. A caller that saved an unset variable as "" can therefore put it back as
// unset. The callers are compiled without Windows only, hence maybe_unused.
[[maybe_unused]] void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
    _putenv_s(name, value.c_str());
#else
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
#endif
}

// A store of its own for each test: a fresh folder, or on Windows a key of its own.
class SettingsStore : public ::testing::Test {
protected:
    // The test's own name goes into the root, so two tests do not see each other's values. The
    // order matters: Root must be known before the store is made, which is why Store is an
    // optional filled here.
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        Folder = std::filesystem::temp_directory_path() / ("quillon-settings-" + name);
        // Clears what an aborted earlier run may have left, since TearDown would not have run
        // then.
        std::filesystem::remove_all(Folder);
#ifdef _WIN32
        Root = u"Software\\QuillonTests\\" + AsciiToUtf16(name);
#else
        Root = Folder.u16string();
#endif
        Store.emplace(TSettingsStore::At(Root));
        // On Windows the values lie under Root as a key, which removing the folder does not touch,
        // so the key is deleted separately.
        Store->DeleteKey(Key);
    }
    void TearDown() override {
        Store->DeleteKey(Key);
        std::filesystem::remove_all(Folder);
    }
    // Writes the bytes where the store will look for them, going round the store's own writer so
    // that damaged text is possible. Binary mode keeps "\r\n" and zero bytes as given. The folders
    // are made first because ofstream does not create them, and the temporary stream closes at the
    // end of its statement, so the next read sees the whole text.
    void WriteFile(const std::string& text) {
        const std::filesystem::path file = Store->Location(Key);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path Folder;
    std::u16string Root;
    std::optional<TSettingsStore> Store;
};

TEST_F(SettingsStore, ValuesRoundTripAndMissingOnesAnswerNothing) {
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), std::nullopt); // no key yet
    EXPECT_TRUE(Store->WriteInt(Key, u"Main PPI", 144));
    EXPECT_TRUE(Store->WriteInt(Key, u"PPI flags", 0));
    // The lowest int32_t is written as a difference because 2147483648 does not fit an int before
    // the minus sign is applied.
    EXPECT_TRUE(Store->WriteInt(Key, u"Smoothing factor", -2147483647 - 1));
    EXPECT_TRUE(Store->WriteInt(Key, u"Main PPI", 192)); // rewritten, not added
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), 192);
    EXPECT_EQ(Store->ReadInt(Key, u"main ppi"), 192); // names ignore ASCII case
    EXPECT_EQ(Store->ReadInt(Key, u"PPI flags"), 0);
    EXPECT_EQ(Store->ReadInt(Key, u"Smoothing factor"), -2147483647 - 1);
    EXPECT_EQ(Store->ReadInt(Key, u"Popups PPI"), std::nullopt);
    // The value exists under Key, so this shows that a neighbouring key does not share it.
    EXPECT_EQ(Store->ReadInt(u"Software\\Korvamo\\Shared\\Other", u"Main PPI"), std::nullopt);
    EXPECT_TRUE(Store->DeleteKey(Key));
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), std::nullopt);
}

TEST_F(SettingsStore, KeysThatCouldLeaveTheStoreNameNothing) {
    // Each key here must fail in three ways: an empty location, a refused write and no value. The
    // last one needs its length of 9, because a constructor taking just the pointer would stop at
    // the zero character and pass on the harmless "Soft".
    for (const std::u16string& bad : std::initializer_list<std::u16string>{u"", u"Software\\..\\Evil", u"Software\\.\\General", u"Software\\\\General",
                                     u"Software\\a/b", u"Software\\General\\", std::u16string(u"Soft\0ware", 9)}) {
        EXPECT_TRUE(Store->Location(bad).empty());
        EXPECT_FALSE(Store->WriteInt(bad, u"Main PPI", 1));
        EXPECT_EQ(Store->ReadInt(bad, u"Main PPI"), std::nullopt);
    }
}

#ifndef _WIN32

TEST_F(SettingsStore, TheKeyIsAFileUnderTheConfigurationFolder) {
    EXPECT_EQ(Store->Location(Key), Folder / "Korvamo" / "Shared" / "General.txt");
    // A key that does not begin with "Software" loses nothing: both of its parts appear in the
    // path.
    EXPECT_EQ(Store->Location(u"Korvamo\\Paths"), Folder / "Korvamo" / "Paths.txt");

    // The user's store follows the variables, read at every call.
    const char* old = std::getenv("QUILLON_SETTINGS_DIR");
    // Copied into a string because the pointer from getenv need not stay valid once the variable
    // is changed.
    const std::string saved = old ? old : "";
    SetEnv("QUILLON_SETTINGS_DIR", Folder.string());
    const TSettingsStore user = TSettingsStore::User();
    EXPECT_EQ(user.Location(Key), Folder / "Korvamo" / "Shared" / "General.txt");
    EXPECT_TRUE(user.WriteInt(Key, u"Main PPI", 120));
    // Store was given Folder as its root and the user's store takes the same folder from the
    // variable, so the 120 written through one is read through the other.
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), 120);
    SetEnv("QUILLON_SETTINGS_DIR", (Folder / "elsewhere").string());
    // The same object, made before the change, now looks in the new folder and finds nothing
    // there. A root remembered from User() would still give 120.
    EXPECT_EQ(user.ReadInt(Key, u"Main PPI"), std::nullopt);
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // changed folder.
    SetEnv("QUILLON_SETTINGS_DIR", saved);
}

TEST_F(SettingsStore, TheTextFileRules) {
    WriteFile("# shared settings\n"
              "  Main PPI =  144 \r\n"
              "; Popups PPI=999\n"
              "Toolbars PPI=120\n"
              "Toolbars PPI=168\n"    // the later line counts
              "Rounded PPI=1.5\n"     // malformed: that value alone is missing
              "True PPI=\n"
              "Cursors PPI=0x60\n"
              "garbage without equals\n"
              "PPI flags=99999999999\n"
              "Fancy animations=+3\n"
              "Input device type=1");  // no final line break
    // Blanks around the name and the value go, and so does the carriage return, leaving "Main PPI"
    // and "144".
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), 144);
    EXPECT_EQ(Store->ReadInt(Key, u"Popups PPI"), std::nullopt);
    EXPECT_EQ(Store->ReadInt(Key, u"Toolbars PPI"), 168);
    // Four ways to be no number: a fraction, nothing after the sign, a hexadecimal form, and
    // 99999999999, which is beyond int32_t. None of them harms the lines around it.
    for (const char16_t* name : {u"Rounded PPI", u"True PPI", u"Cursors PPI", u"PPI flags"})
        EXPECT_EQ(Store->ReadInt(Key, name), std::nullopt) << Utf16ToUtf8(name);
    EXPECT_EQ(Store->ReadInt(Key, u"Fancy animations"), 3);
    EXPECT_EQ(Store->ReadInt(Key, u"Input device type"), 1);

    // Writing keeps the comments and the other values, and drops the duplicates.
    EXPECT_TRUE(Store->WriteInt(Key, u"Toolbars PPI", 96));
    EXPECT_EQ(Store->ReadInt(Key, u"Toolbars PPI"), 96);
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), 144);
    // Read in binary so that the searches below compare the line breaks actually stored.
    std::ifstream in(Store->Location(Key), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("# shared settings\n"), std::string::npos);
    EXPECT_EQ(text.find("Toolbars PPI=168"), std::string::npos);
    EXPECT_NE(text.find("Toolbars PPI=96\n"), std::string::npos);
    // This line came last and had no line break. The rewritten file ends it with one.
    EXPECT_NE(text.find("Input device type=1\n"), std::string::npos);
}

TEST_F(SettingsStore, DamagedFilesGiveNothingAndAreNotOverwritten) {
    // The first line alone would be valid and give 144. The filler has the full permitted size by
    // itself, so the 13 bytes before it push the file over the limit.
    WriteFile("Main PPI=144\n" + std::string(MaxSettingsFileSize, '#'));
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), std::nullopt); // too large to read at all
    WriteFile(std::string("Main PPI=1\0 44\n\xFF\xFEPPI flags=0\n", 27));
    // The zero byte does not end the value. Treating the text as a C string would have given 1
    // here.
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), std::nullopt);
    EXPECT_EQ(Store->ReadInt(Key, u"\xFF\xFEPPI flags"), std::nullopt);

    // A folder where the file should be is no file: nothing to read, nothing written.
    std::filesystem::remove(Store->Location(Key));
    std::filesystem::create_directories(Store->Location(Key));
    EXPECT_EQ(Store->ReadInt(Key, u"Main PPI"), std::nullopt);
    // The write has to report failure instead of replacing the folder with a file.
    EXPECT_FALSE(Store->WriteInt(Key, u"Main PPI", 1));
    // Names that the file could not hold are refused.
    std::filesystem::remove(Store->Location(Key));
    // The folder is gone by now, so a refusal comes from the name. None of these would read back
    // as written: "a=b" would be split at its first equals sign, the line break would make two
    // lines, the leading blank would be trimmed and "#comment" would be skipped.
    for (const char16_t* bad : {u"", u"a=b", u"line\nbreak", u" padded", u"#comment"})
        EXPECT_FALSE(Store->WriteInt(Key, bad, 1)) << Utf16ToUtf8(bad);
}

#endif

// Works on text in memory without any store, so it runs on Windows too.
TEST(SettingsFile, FindsValuesByTheRules) {
    struct TCase {
        const char* Text;
        const char* Name;
        std::optional<int32_t> Value;
    };
    // "A=1=2" splits at the first equals sign, leaving the value "1=2", which is no number. "AB=1"
    // shows that the whole name must match. 2147483648 is one more than int32_t holds. The empty
    // name can be found here, although WriteInt refuses to write it.
    const TCase cases[] = {
        {"", "A", std::nullopt},
        {"A=1", "A", 1},
        {"a = -7\n", "A", -7},
        {"A=1\nA=2\n", "A", 2},
        {"A=1\nA=x\n", "A", std::nullopt}, // the later, malformed line counts
        {"AB=1", "A", std::nullopt},
        {"A=1=2", "A", std::nullopt},
        {"=5", "", 5},
        {"#A=1", "A", std::nullopt},
        {"A=2147483648", "A", std::nullopt},
        {"\tA\t=\t3\t\r", "A", 3},
    };
    for (const TCase& c : cases) EXPECT_EQ(FindSettingsValue(c.Text, c.Name), c.Value) << c.Text;
}

} // namespace
} // namespace quillon::test
