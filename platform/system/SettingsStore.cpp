/*
 * Stores 32-bit integers by key and name: as DWORD values under HKEY_CURRENT_USER on Windows,
 * elsewhere as name=value lines in one text file per key. Each access first turns the key into a
 * registry path or file path, and a malformed key ends it there. In the file store, reading and
 * writing trim lines and compare names by the same rules, so a write replaces the lines a read
 * would have matched. UserSettings gives the installed store, or the user's own when none is
 * installed.
 */
#include "platform/system/SettingsStore.h"

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/system/NumberFormat.h"
#include "platform/system/TextCodec.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillon::platform {
namespace {

// Folds A to Z only, whatever the locale; other bytes, those of non-ASCII UTF-8 letters among
// them, must match exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// Also drops a carriage return at the end, so files with Windows line ends read the same. The
// result points into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The components of a key, or nothing when one of them could leave the store.
std::optional<std::vector<std::u16string>> KeyComponents(std::u16string_view key) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = key.find(u'\\', start);
        const std::u16string_view part = key.substr(start, end == std::u16string_view::npos ? key.npos : end - start);
        // An empty part comes from an empty key, a doubled backslash or one at either end. The
        // explicit length 2 makes the search include the NUL, at which the literal would otherwise
        // end.
        if (part.empty() || part == u"." || part == u".." || part.find_first_of(u"/\0", 0, 2) != part.npos)
            return std::nullopt;
        parts.emplace_back(part);
        if (end == std::u16string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

#ifdef _WIN32

// Wide copies code units one for one, which is right only while both types have the same width.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows texts are UTF-16");

std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

std::optional<std::wstring> RegistryPath(const std::u16string& root, std::u16string_view key) {
    // The components serve only as a check here; the key itself goes into the path unchanged. With
    // an empty root it lies directly under HKEY_CURRENT_USER.
    if (!KeyComponents(key)) return std::nullopt;
    std::u16string path = root;
    if (!path.empty()) path += u'\\';
    path += key;
    return Wide(path);
}

#else

// The first usable variable wins and is looked up anew on each call. An empty one counts as unset,
// and a relative XDG_CONFIG_HOME is passed over.
std::optional<std::filesystem::path> UserFolder() {
    if (const char* dir = std::getenv("QUILLON_SETTINGS_DIR"); dir && *dir) return std::filesystem::path(dir);
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg);
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config";
    return std::nullopt;
}

// The whole file, or nothing when it is missing, not a regular file, too large or unreadable.
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Turns away folders and also pipes, on which opening or reading could block.
    if (!std::filesystem::is_regular_file(file, ec) || ec) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > MaxSettingsFileSize) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was taken gives nothing rather than a text padded with
    // zeros.
    if (static_cast<size_t>(in.gcount()) != bytes.size()) return std::nullopt;
    return bytes;
}

#endif

} // namespace

// The last line with the name decides, even when its value is no number: "Size=3" followed by
// "size=x" gives nothing, not 3.
std::optional<int32_t> FindSettingsValue(std::string_view text, std::string_view name) {
    std::optional<std::string_view> found;
    const std::string_view wanted = Trim(name);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        if (SameName(Trim(line.substr(0, eq)), wanted)) found = Trim(line.substr(eq + 1));
    }
    if (!found) return std::nullopt;
    return ParseDecimalInt(*found);
}

// The flag lets the file store tell the user's own store from one made by At with an empty root,
// which has no location there.
TSettingsStore TSettingsStore::User() { return TSettingsStore(std::u16string(), true); }

TSettingsStore TSettingsStore::At(std::u16string root) { return TSettingsStore(std::move(root), false); }

#ifdef _WIN32

std::filesystem::path TSettingsStore::Location(std::u16string_view key) const {
    const auto path = RegistryPath(FRoot, key);
    return path ? std::filesystem::path(*path) : std::filesystem::path();
}

std::optional<int32_t> TSettingsStore::ReadInt(std::u16string_view key, std::u16string_view name) const {
    const auto path = RegistryPath(FRoot, key);
    if (!path) return std::nullopt;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof data;
    const std::wstring valueName = Wide(name);
    const LONG result =
        RegQueryValueExW(handle, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(handle);
    // A value of another type or size counts as missing. The bits are then taken as signed,
    // undoing the cast in WriteInt: 0xFFFFFFFF reads as -1.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof data) return std::nullopt;
    return static_cast<int32_t>(data);
}

bool TSettingsStore::WriteInt(std::u16string_view key, std::u16string_view name, int32_t value) const {
    const auto path = RegistryPath(FRoot, key);
    if (!path) return false;
    HKEY handle = nullptr;
    // Opens the key when it exists and otherwise creates it, along with missing keys above it.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD data = static_cast<DWORD>(value);
    const std::wstring valueName = Wide(name);
    const LONG result =
        RegSetValueExW(handle, valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

bool TSettingsStore::DeleteKey(std::u16string_view key) const {
    const auto path = RegistryPath(FRoot, key);
    if (!path) return false;
    const LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, path->c_str());
    // A key that was not there counts as deleted, as it does in the file store.
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) return false;
    RegDeleteKeyW(HKEY_CURRENT_USER, path->c_str());
    return true;
}

#else

std::filesystem::path TSettingsStore::Location(std::u16string_view key) const {
    auto parts = KeyComponents(key);
    if (!parts) return {};
    std::optional<std::filesystem::path> folder;
    if (FUser)
        folder = UserFolder();
    else if (!FRoot.empty())
        folder = std::filesystem::path(Utf16ToUtf8(FRoot));
    if (!folder) return {};
    size_t first = 0;
    // A leading "Software" is dropped when more follows: "Software\Demo\View" becomes
    // Demo/View.txt in the folder, while "Software" alone becomes Software.txt.
    if (parts->size() > 1 && SameName(Utf16ToUtf8((*parts)[0]), "Software")) first = 1;
    std::filesystem::path file = *folder;
    for (size_t i = first; i + 1 < parts->size(); ++i) file /= std::filesystem::path(Utf16ToUtf8((*parts)[i]));
    // The ending is appended to the name, not put in place of an extension, so "v1.2" gives
    // "v1.2.txt" and stays distinct from "v1.3".
    return file / std::filesystem::path(Utf16ToUtf8(parts->back()) + ".txt");
}

std::optional<int32_t> TSettingsStore::ReadInt(std::u16string_view key, std::u16string_view name) const {
    const std::filesystem::path file = Location(key);
    if (file.empty()) return std::nullopt;
    const auto text = ReadSettingsFile(file);
    if (!text) return std::nullopt;
    return FindSettingsValue(*text, Utf16ToUtf8(name));
}

bool TSettingsStore::WriteInt(std::u16string_view key, std::u16string_view name, int32_t value) const {
    const std::filesystem::path file = Location(key);
    const std::string wanted = Utf16ToUtf8(name);
    // Refuses names that a read could not find again: "=" would split the line too early, a line
    // break would cut it, outer blanks would be trimmed away, and a leading "#" or ";" would make
    // it a comment.
    if (file.empty() || wanted.empty() || wanted.find_first_of("=\r\n") != std::string::npos ||
        Trim(wanted) != wanted || wanted.front() == '#' || wanted.front() == ';')
        return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;

    // Every other line stays as it was; the value's own lines give way to one new line.
    std::string text;
    bool replaced = false;
    if (const auto old = ReadSettingsFile(file)) {
        size_t start = 0;
        while (start < old->size()) {
            size_t end = old->find('\n', start);
            if (end == std::string::npos) end = old->size();
            const std::string_view line(old->data() + start, end - start);
            start = end + 1;
            const std::string_view trimmed = Trim(line);
            const size_t eq = trimmed.find('=');
            const bool comment = !trimmed.empty() && (trimmed.front() == '#' || trimmed.front() == ';');
            if (!comment && eq != std::string_view::npos && SameName(Trim(trimmed.substr(0, eq)), wanted)) {
                // Later duplicates are dropped, because a read takes the last match and would
                // still find the old value there.
                if (replaced) continue;
                text += wanted + "=" + FormatInt(value) + "\n";
                replaced = true;
                continue;
            }
            text.append(line);
            // A last line without a line break gains one here, so that a line added after it
            // starts on its own.
            text += '\n';
        }
    } else if (std::filesystem::exists(file, ec)) {
        return false; // not a file we may rewrite
    }
    if (!replaced) text += wanted + "=" + FormatInt(value) + "\n";
    // A read refuses files beyond this size, so writing one would make all its values unreadable.
    if (text.size() > MaxSettingsFileSize) return false;

    // Written beside the target so that the rename stays within one file system; until then the
    // old file is whole.
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushed explicitly because the destructor would close the stream without reporting a
        // failed write. The block ends before the rename, so the file is closed by then.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool TSettingsStore::DeleteKey(std::u16string_view key) const {
    const std::filesystem::path file = Location(key);
    if (file.empty()) return false;
    std::error_code ec;
    // Only the key's own file goes; keys beneath it have their files in a folder and stay, whereas
    // the registry version deletes the whole tree.
    std::filesystem::remove(file, ec);
    return !ec && !std::filesystem::exists(file, ec);
}

#endif

namespace {
// Being local to the function, the store is ready even when first used during the construction of
// another static object.
std::optional<TSettingsStore>& Installed() {
    static std::optional<TSettingsStore> store;
    return store;
}
} // namespace

// The reference to an installed store holds only until SetUserSettings changes or clears it, so
// callers should not keep it across that call.
const TSettingsStore& UserSettings() {
    static const TSettingsStore user = TSettingsStore::User();
    return Installed() ? *Installed() : user;
}

// An empty optional brings the user's own store back.
void SetUserSettings(std::optional<TSettingsStore> store) { Installed() = std::move(store); }

} // namespace quillon::platform
