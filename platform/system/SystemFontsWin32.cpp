// Windows: the fonts registry key, the Windows fonts folder and the shared data folder of
// SystemFonts.h.
#if defined(_WIN32)

#include <windows.h>

#include <string>
#include <vector>

#include "platform/system/SystemFonts.h"
#include "platform/system/TextCodec.h"

namespace quillon::platform {

namespace {

std::string Narrow(const wchar_t* text, size_t length) {
    // The cast holds because wchar_t is a 16-bit UTF-16 unit on Windows; the length is passed on,
    // so no terminator is needed.
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

std::string ReadString(HKEY root, const wchar_t* path, const wchar_t* value, REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path, 0, KEY_READ | view, &key) != ERROR_SUCCESS)
        return {};
    DWORD type = 0, bytes = 0;
    std::string result;
    // The first query fetches only the type and size, so that the buffer can be sized and other
    // types or oversized values turned away.
    if (RegQueryValueExW(key, value, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && bytes > 0 && bytes < (1u << 16)) {
        // Registry strings may be stored without a terminator. The extra zeroed unit supplies one:
        // 10 bytes of data get 6 units, and the last stays zero.
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = bytes;
        if (RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS) {
            size_t length = 0;
            while (length < buffer.size() && buffer[length] != L'\0')
                ++length;
            result = Narrow(buffer.data(), length);
        }
    }
    RegCloseKey(key);
    return result;
}

} // namespace

std::string SystemSharedDataFolder() {
    const wchar_t* path = L"Software\\Korvamo\\Shared\\Paths";
    std::string folder = ReadString(HKEY_CURRENT_USER, path, L"Shared DLLs", 0);
    // A value that is missing, unreadable or empty for the user falls through to the machine's.
    // That one is read from the 32-bit registry view, so 32-bit and 64-bit processes find the same
    // entry.
    if (folder.empty())
        folder = ReadString(HKEY_LOCAL_MACHINE, path, L"Shared DLLs", KEY_WOW64_32KEY);
    return folder;
}

std::string SystemFontsFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, not zero, so a length above
    // MAX_PATH also means that nothing was written.
    if (length == 0 || length > MAX_PATH)
        return {};
    std::string folder = Narrow(buffer, length);
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder + "Fonts\\";
}

std::vector<TSystemFontEntry> SystemFontEntries() {
    std::vector<TSystemFontEntry> entries;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ,
                      &key) != ERROR_SUCCESS)
        return entries;
    DWORD maxName = 0, maxData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName, &maxData,
                         nullptr, nullptr) == ERROR_SUCCESS &&
        maxName < (1u << 15) && maxData < (1u << 16)) {
        // The longest name is reported in characters without its terminator, the longest data in
        // bytes. Both buffers get spare room, for instance 15 units for 26 bytes of data.
        std::vector<wchar_t> name(maxName + 2), data(maxData / sizeof(wchar_t) + 2);
        for (DWORD i = 0;; ++i) {
            // The call overwrites both sizes with the lengths it found, so they are set again for
            // every value; otherwise a short entry would shrink the room for the next.
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD dataBytes = static_cast<DWORD>((data.size() - 1) * sizeof(wchar_t));
            DWORD type = 0;
            const LONG status = RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type,
                                              reinterpret_cast<BYTE*>(data.data()), &dataBytes);
            if (status == ERROR_NO_MORE_ITEMS)
                break;
            if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
                continue;
            size_t dataLength = dataBytes / sizeof(wchar_t);
            // The name length comes back without a terminator, but the data size counts any that
            // is stored: "arial.ttf" takes 20 bytes, so 10 units are trimmed to 9.
            while (dataLength > 0 && data[dataLength - 1] == L'\0')
                --dataLength;
            entries.push_back({Narrow(name.data(), nameLength), Narrow(data.data(), dataLength)});
        }
    }
    RegCloseKey(key);
    return entries;
}

} // namespace quillon::platform

#endif
