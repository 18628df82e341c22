// The General MIDI name lists: encodings, line endings, unreadable files and the shipped
// data files. (The patch selector's entries made from them are the editor's.)
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/NameList.h"
#include "platform/system/TextCodec.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {
namespace {

using engine::TNameList;
using Lines = std::vector<std::u16string>;

// Feeds name lists from memory and from files on disk and compares the decoded lines. The helpers
// build the input: text becomes UTF-8 or UTF-16 bytes, and a scratch folder holds files whose
// names may be outside ASCII. A load either succeeds and replaces the lines or fails and leaves
// the list empty, so the failure cases start from a filled list. The last test reads the data
// files themselves and also checks their raw bytes.
std::u16string FromUtf8(std::string_view s) {
    return platform::Utf8ToUtf16(s);
}

// Splits each unit by shifting, so the byte order depends on the flag and not on the machine. No
// byte order mark is written; callers put it in front. The two-element strings keep zero bytes,
// which ASCII text in UTF-16 is full of.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
    std::string out;
    for (char16_t u : text) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

// A failed load is reported here but does not stop the caller, which then gets the list's
// remaining lines to compare.
Lines FromBytes(std::string_view bytes) {
    TNameList list;
    EXPECT_TRUE(list.LoadFromBytes(bytes));
    return list.Lines();
}

// A folder of its own under the test temp folder, removed afterwards.
class TScratchDir {
public:
    // In the system's temporary folder (under Wine the prefix's own), named by the process and
    // a count: googletest's TempDir falls back to the drive's \temp under Wine, which the
    // host's /temp is, shared by every run on the machine.
    TScratchDir()
        : Path(std::filesystem::temp_directory_path() /
               ("quillon-namelist-" + std::to_string(getpid()) + "-" + std::to_string(Count()++))) {
        std::filesystem::create_directories(Path);
    }
    ~TScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::u16string Write(const std::u16string& name, const std::string& bytes) const {
        const std::string utf8 = platform::Utf16ToUtf8(name);
        const std::filesystem::path file =
            Path / std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
        std::ofstream(file, std::ios::binary) << bytes;
        return Path16(file);
    }
    static int& Count() {
        static int count = 0;
        return count;
    }
    static std::u16string Path16(const std::filesystem::path& p) {
        const std::u8string u8 = p.u8string();
        return FromUtf8(std::string(u8.begin(), u8.end()));
    }
    std::filesystem::path Path;
};

TEST(NameList, EveryEncodingGivesTheSameNames) {
    // É, Œ and € are in Windows-1252 too (C9, 8C, 80), so one set of names fits all four.
    const Lines names = {u"Acoustic Grand Piano", u"Café", u"Œuvre €", u"ÉÈ"};
    const std::u16string text = names[0] + u"\r\n" + names[1] + u"\r\n" + names[2] + u"\r\n" + names[3];
    struct TCase {
        const char* What;
        std::string Bytes;
    };
    // The four inputs hold the same text. The first three are told apart by their marks, and the
    // last has none, so it is read as Windows-1252.
    const TCase cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + platform::Utf16ToUtf8(text)},
        {"UTF-16 LE", "\xFF\xFE" + Utf16Bytes(text, false)},
        {"UTF-16 BE", "\xFE\xFF" + Utf16Bytes(text, true)},
        {"Windows-1252", "Acoustic Grand Piano\r\nCaf\xE9\r\n\x8Cuvre \x80\r\n\xC9\xC8"},
    };
    for (const TCase& t : cases) EXPECT_EQ(FromBytes(t.Bytes), names) << t.What;
}

TEST(NameList, UnicodeFilesKeepWhatTheCodePageCannotHold) {
    // The musical note is not in Windows-1252, and the last character needs a surrogate pair in
    // UTF-16, so both halves must survive in either byte order.
    const std::u16string name = u"Flûte ♪ \U0001F3B5";
    EXPECT_EQ(FromBytes("\xEF\xBB\xBF" + platform::Utf16ToUtf8(name)), Lines{name});
    EXPECT_EQ(FromBytes("\xFF\xFE" + Utf16Bytes(name, false)), Lines{name});
    EXPECT_EQ(FromBytes("\xFE\xFF" + Utf16Bytes(name + u"\n", true)), Lines{name});
    // Without a mark the same UTF-8 bytes are Windows-1252 characters, one per byte.
    EXPECT_EQ(FromBytes("Fl\xC3\xBBte"), Lines{u"FlÃ»te"});
}

TEST(NameList, LineEndings) {
    struct TCase {
        std::string Bytes;
        Lines Expected;
    };
    // CR LF counts as one ending, while a lone CR or a lone LF also ends a line. An ending at the
    // very end of the text adds no empty line after it, but text without a final ending still
    // counts as a line. So "\n\n" gives two empty lines and an empty input gives none. Spaces and
    // tabs are kept.
    const TCase cases[] = {
        {"", {}},
        {"one", {u"one"}},
        {"one\r\ntwo\r\n", {u"one", u"two"}},
        {"one\ntwo", {u"one", u"two"}},
        {"one\rtwo\r", {u"one", u"two"}},
        {"one\r\n\r\ntwo", {u"one", u"", u"two"}},
        {"one\n\r", {u"one", u""}}, // LF then a lone CR: two endings
        {"one\r\r\ntwo", {u"one", u"", u"two"}},
        {"\r\n", {u""}},
        {"\n\n", {u"", u""}},
        {"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
        {"\xEF\xBB\xBF", {}}, // only a mark
        {" padded \t\r\n", {u" padded \t"}},
    };
    for (const TCase& t : cases) EXPECT_EQ(FromBytes(t.Bytes), t.Expected) << '"' << t.Bytes << '"';

    EXPECT_EQ(FromBytes("\xFF\xFE" + Utf16Bytes(u"one\r\ntwo\rthree\n", false)),
              (Lines{u"one", u"two", u"three"}));
    // The added zero byte leaves half a unit at the end. It is built by count, because a literal
    // "\0" would be taken as an empty string.
    EXPECT_EQ(FromBytes("\xFE\xFF" + Utf16Bytes(u"one\r\n", true) + std::string(1, '\0')),
              Lines{u"one"}); // odd byte dropped
}

TEST(NameList, InstrumentFileOf129LinesGives129Lines) {
    std::string file;
    for (int i = 0; i <= 128; ++i)
        file += (i == 0 ? std::string("(none)") : "Program " + std::to_string(i)) + "\r\n";
    TNameList list;
    ASSERT_TRUE(list.LoadFromBytes(file));
    ASSERT_EQ(list.Lines().size(), 129u);
    EXPECT_EQ(list.Lines()[0], u"(none)");
    EXPECT_EQ(list.Lines()[128], u"Program 128");
}

TEST(NameList, UnreadableFilesGiveAnEmptyList) {
    TScratchDir dir;
    const std::u16string good = dir.Write(u"good.txt", "a\r\nb\r\n");
    // Written out rather than grown with resize_file, which Wine refuses now and then under a
    // busy run ("File too large").
    const std::u16string big = dir.Write(u"big.txt", std::string((16u << 20) + 1, 'a'));
    struct TCase {
        const char* What;
        std::u16string Path;
    };
    const TCase cases[] = {
        {"missing", TScratchDir::Path16(dir.Path / "missing.txt")},
        {"a folder", TScratchDir::Path16(dir.Path)},
        {"empty path", u""},
        {"larger than 16 MiB", big},
    };
    for (const TCase& t : cases) {
        TNameList list;
        ASSERT_TRUE(list.LoadFromFile(good));
        EXPECT_FALSE(list.LoadFromFile(t.Path)) << t.What;
        EXPECT_TRUE(list.Lines().empty()) << t.What; // the earlier lines are gone too
    }

    TNameList list;
    EXPECT_FALSE(list.LoadFromBytes(std::string((16u << 20) + 1, 'a')));
    EXPECT_TRUE(list.Lines().empty());
    EXPECT_TRUE(list.LoadFromBytes(std::string(16u << 20, 'a')));
    EXPECT_EQ(list.Lines().size(), 1u);
}

TEST(NameList, PathsWithNonAsciiNames) {
    TScratchDir dir;
    // The literal is split after the mark because a hex escape takes in as many hex digits as
    // follow, and C, a and f are all hex digits.
    const std::u16string path = dir.Write(u"Café ♪ Names.txt", "\xEF\xBB\xBF"
                                                               "Caf\xC3\xA9\r\n");
    TNameList list;
    ASSERT_TRUE(list.LoadFromFile(path));
    EXPECT_EQ(list.Lines(), Lines{u"Café"});
}

TEST(NameList, ShippedDataFiles) {
    struct TCase {
        const char* File;
        size_t Count;
        std::vector<std::pair<size_t, std::u16string>> Samples;
    };
    // The counts tie the files to their use: patches 0 to 128 need 129 lines, and drum notes 27 to
    // 87 need 61. Samples at the first and last index would reveal a shifted list.
    const TCase cases[] = {
        {"GM Instruments.txt",
         129,
         {{0, u"(none)"}, {1, u"Acoustic Grand Piano"}, {41, u"Violin"}, {128, u"Gunshot"}}},
        {"GM Drums.txt",
         61,
         {{0, u"High Q"},
          {8, u"Acoustic Bass Drum"},
          {9, u"Bass Drum 1"},
          {54, u"Open Triangle"},
          {60, u"Open Surdo"}}},
    };
    for (const TCase& t : cases) {
        const std::string path = SourcePath(std::string("data/Quillon/Data/") + t.File);
        TNameList list;
        ASSERT_TRUE(list.LoadFromFile(FromUtf8(path))) << t.File;
        ASSERT_EQ(list.Lines().size(), t.Count) << t.File;
        for (const auto& [line, name] : t.Samples)
            EXPECT_EQ(list.Lines()[line], name) << t.File << " line " << line;
        for (const std::u16string& line : list.Lines()) {
            EXPECT_FALSE(line.empty()) << t.File;
            EXPECT_NE(line.back(), u' ') << t.File;
        }

        // Plain ASCII, every line ended by CR LF.
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t endings = 0;
        // A CR must be followed by LF, and the pair is stepped over together. A lone LF therefore
        // reaches the range check below and fails there, as do tabs and bytes above 126.
        for (size_t i = 0; i < bytes.size(); ++i) {
            // char may be signed, so without the cast a byte above 127 would compare as negative.
            const auto b = static_cast<uint8_t>(bytes[i]);
            if (b == '\r') {
                ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << t.File << " byte " << i;
                ++endings, ++i;
                continue;
            }
            ASSERT_TRUE(b >= 32 && b < 127) << t.File << " byte " << i;
        }
        // As many endings as lines, together with a CR LF at the end of the file, means that no
        // line is left without its ending.
        EXPECT_EQ(endings, t.Count) << t.File;
        EXPECT_TRUE(bytes.ends_with("\r\n")) << t.File;
    }
}

} // namespace
} // namespace quillon::test
