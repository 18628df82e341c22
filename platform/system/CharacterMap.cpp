/*
 * Looks for the character map in the Windows system folder and launches it as a separate process.
 * The launcher asks the finder first, so a missing file ends the attempt early; on other systems
 * both report failure.
 */
#include "platform/system/CharacterMap.h"

#if defined(_WIN32)
#include <windows.h>
#include <string>
#endif

namespace quillon::platform {

#if defined(_WIN32)

std::optional<std::filesystem::path> CharacterMapProgram() {
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a length written, so the buffer holds
    // no usable path then.
    if (n == 0 || n >= MAX_PATH) return std::nullopt;
    std::filesystem::path file = std::filesystem::path(folder) / L"charmap.exe";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

bool StartCharacterMap() {
    const std::optional<std::filesystem::path> file = CharacterMapProgram();
    if (!file) return false;
    // CreateProcessW may write into its command line, hence a mutable string.
    std::wstring line = L"\"" + file->wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(file->c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

#else

std::optional<std::filesystem::path> CharacterMapProgram() { return std::nullopt; }
bool StartCharacterMap() { return false; }

#endif

} // namespace quillon::platform
