// What the Windows loader sees of the built plugin library and reference host: the export
// table (the factory and nothing else), the import table (only DLLs every Windows has:
// libgcc, libstdc++ and winpthread are linked in, so no MinGW runtime DLL must be shipped)
// and the host's manifest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "platform/system/File.h"
#include "tests/plugin/PeImage.h"

namespace quillon::test {
namespace {

#if defined(_WIN32)
constexpr bool WindowsBuild = true;
#else
constexpr bool WindowsBuild = false;
#endif

#define SKIP_UNLESS_WINDOWS()                                                                         \
    if (!WindowsBuild)                                                                                \
    GTEST_SKIP() << "Linux builds an ELF library, not a PE image; PluginFrame.ExportsOnlyTheFactory " \
                    "reads its symbols"

TPeImage ReadBuilt(const char* path) {
    std::string error;
    const std::optional<std::string> bytes = platform::ReadFileBytes(platform::PathFromUtf8(path), 1u << 30, &error);
    if (!bytes) return TPeImage{std::string(path) + ": " + error, {}, {}, {}};
    return ReadPeImage(*bytes);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// DLLs that come with Windows itself.
bool IsSystemDll(const std::string& name) {
    static const std::set<std::string> system = {
        "kernel32.dll", "msvcrt.dll",  "ucrtbase.dll", "ntdll.dll",   "user32.dll",  "gdi32.dll",
        "advapi32.dll", "shell32.dll", "ole32.dll",    "oleaut32.dll", "comctl32.dll", "comdlg32.dll",
        "imm32.dll",    "winmm.dll",   "ws2_32.dll",   "shlwapi.dll", "uxtheme.dll", "dwmapi.dll",
        "msimg32.dll",  "version.dll", "usp10.dll",    "shcore.dll",  "bcrypt.dll",  "rpcrt4.dll"};
    const std::string lower = Lower(name);
    return system.count(lower) || lower.starts_with("api-ms-win-");
}

TEST(WindowsLibrary, ExportsOnlyTheFactory) {
    SKIP_UNLESS_WINDOWS();
    const TPeImage dll = ReadBuilt(QUILLON_PLUGIN_PATH);
    ASSERT_EQ(dll.Error, "");
    EXPECT_EQ(dll.Exports, std::vector<std::string>{"CreatePlugInstance"});
}

TEST(WindowsLibrary, NeedsOnlySystemDlls) {
    SKIP_UNLESS_WINDOWS();
    for (const char* path : {QUILLON_PLUGIN_PATH, QUILLON_HOST_EXE}) {
        const TPeImage image = ReadBuilt(path);
        ASSERT_EQ(image.Error, "") << path;
        EXPECT_FALSE(image.Imports.empty()) << path;
        for (const std::string& dll : image.Imports) EXPECT_TRUE(IsSystemDll(dll)) << path << " imports " << dll;
    }
}

// The host's manifest (resource type 24, id 1, the one the loader reads for a program)
// makes it aware of long paths, so a path of more than 260 characters opens where the
// system allows them, and gives it UTF-8 as its code page.
TEST(WindowsLibrary, TheHostCarriesItsManifest) {
    SKIP_UNLESS_WINDOWS();
    const TPeImage exe = ReadBuilt(QUILLON_HOST_EXE);
    ASSERT_EQ(exe.Error, "");
    const TPeResource* manifest = nullptr;
    for (const TPeResource& r : exe.Resources)
        if (r.Type == 24 && r.Id == 1) manifest = &r;
    ASSERT_NE(manifest, nullptr) << exe.Resources.size() << " resources, none a program's manifest";
    const std::string& xml = manifest->Data;
    EXPECT_TRUE(xml.starts_with("<?xml")) << xml;
    EXPECT_NE(xml.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
                       "</longPathAware>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"
                       "</activeCodePage>"),
              std::string::npos)
        << xml;
    // The plugin is a DLL: its code page and paths are the host's, so it has no manifest.
    const TPeImage dll = ReadBuilt(QUILLON_PLUGIN_PATH);
    for (const TPeResource& r : dll.Resources) EXPECT_NE(r.Type, 24u);
}

// The reader itself on damaged images: the plugin's and the host's own bytes cut short, and
// a few broken headers. Each gives an error text and no half-read tables.
TEST(WindowsLibrary, DamagedImagesGiveErrors) {
    SKIP_UNLESS_WINDOWS();
    for (const char* path : {QUILLON_PLUGIN_PATH, QUILLON_HOST_EXE}) {
        const std::optional<std::string> image = platform::ReadFileBytes(platform::PathFromUtf8(path), 1u << 30);
        ASSERT_TRUE(image) << path;
        const TPeImage whole = ReadPeImage(*image);
        ASSERT_EQ(whole.Error, "") << path;
        for (size_t cut = 0; cut < image->size(); cut += 1 + cut / 7) {
            const TPeImage part = ReadPeImage(std::string_view(*image).substr(0, cut));
            if (part.Error.empty())
                EXPECT_TRUE(part.Exports == whole.Exports && part.Imports == whole.Imports &&
                            part.Resources.size() == whole.Resources.size())
                    << path << " " << cut;
            else
                EXPECT_TRUE(part.Exports.empty() && part.Imports.empty() && part.Resources.empty()) << path << " " << cut;
        }
    }
    const std::optional<std::string> bytes =
        platform::ReadFileBytes(platform::PathFromUtf8(QUILLON_PLUGIN_PATH), 1u << 30);
    ASSERT_TRUE(bytes);
    std::string farHeader = bytes->substr(0, 0x40);
    farHeader[0x3C] = '\xFF';
    farHeader[0x3F] = '\x7F';
    std::string thirtyTwoBit = *bytes;
    thirtyTwoBit[pe::U32(*bytes, 0x3C).value() + 24] = '\x0B';
    thirtyTwoBit[pe::U32(*bytes, 0x3C).value() + 25] = '\x01';
    EXPECT_EQ(ReadPeImage("").Error, "no MZ header");
    EXPECT_EQ(ReadPeImage(farHeader).Error, "no PE signature");
    EXPECT_EQ(ReadPeImage(thirtyTwoBit).Error, "not a 64-bit (PE32+) image");
}

} // namespace
} // namespace quillon::test
