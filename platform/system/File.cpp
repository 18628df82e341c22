#include "platform/system/File.h"

#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace quillon::platform {

namespace {

// The few words for what the system said when a path was looked at or opened. `what` names
// what was looked for ("file", "directory").
#if defined(_WIN32)
std::string FaultText(DWORD code, const char* what) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return std::string("no such ") + what;
    case ERROR_ACCESS_DENIED:
        return "permission denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "it is in use by another program";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "the symbolic links in its path form a loop";
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return "the name is too long";
    case ERROR_DIRECTORY:
        return "a part of its path is not a directory";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return "the name is not valid";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "too many files are open";
    case ERROR_NOT_READY:
        return "its drive is not ready";
    default:
        return "system error " + std::to_string(code);
    }
}

// Whether a part of the path is longer than any name a Windows file system keeps (255
// UTF-16 units).
bool HasOverlongName(const std::filesystem::path& path) {
    for (const std::filesystem::path& part : path)
        if (part.native().size() > 255) return true;
    return false;
}

// Whether the nearest part of the path that exists is something other than a directory.
bool PassesThroughNonDirectory(const std::filesystem::path& path) {
    for (std::filesystem::path part = path.parent_path(); !part.empty();) {
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(part, ec);
        if (std::filesystem::exists(status)) return !std::filesystem::is_directory(status);
        std::filesystem::path up = part.parent_path();
        if (up == part) break;
        part = std::move(up);
    }
    return false;
}

// The system's error when the path is opened as it is (following links), for reading or
// only to look at it: the C runtime's errno lumps most of these into ENOENT or EACCES.
// Windows says only "not found" for a name too long to exist (whatever its length, under
// Wine) and for a path through a file; those two are told apart from the path itself.
std::string SystemFault(const std::filesystem::path& path, bool forReading, const char* what) {
    const HANDLE file = CreateFileW(path.c_str(), forReading ? GENERIC_READ : 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return "cannot be opened"; // it opens now; whatever stopped it a moment ago has passed
    }
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME) {
        if (HasOverlongName(path)) return "the name is too long";
        if (PassesThroughNonDirectory(path)) return "a part of its path is not a directory";
    }
    return FaultText(code, what);
}

std::string LookFaultOf(const std::filesystem::path& path, const std::error_code&, const char* what) {
    return SystemFault(path, false, what);
}

std::string OpenFaultOf(const std::filesystem::path& path, int) {
    return SystemFault(path, true, "file");
}
#else
std::string FaultText(int code, const char* what) {
    switch (code) {
    case ENOENT:
        return std::string("no such ") + what;
    case EACCES:
    case EPERM:
        return "permission denied";
    case ELOOP:
        return "the symbolic links in its path form a loop";
    case ENAMETOOLONG:
        return "the name is too long";
    case ENOTDIR:
        return "a part of its path is not a directory";
    case EISDIR:
        return "it is a directory";
    case EMFILE:
    case ENFILE:
        return "too many files are open";
    default: {
        std::string text = std::generic_category().message(code);
        if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
            text[0] = static_cast<char>(text[0] - 'A' + 'a');
        return text;
    }
    }
}

std::string LookFaultOf(const std::filesystem::path&, const std::error_code& ec, const char* what) {
    return ec ? FaultText(ec.value(), what) : std::string("no such ") + what;
}

std::string OpenFaultOf(const std::filesystem::path&, int code) {
    return FaultText(code, "file");
}
#endif

} // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TPathKind PathKind(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_regular_file(status)) return TPathKind::File;
    if (std::filesystem::is_directory(status)) return TPathKind::Directory;
    if (ec || !std::filesystem::exists(status)) return TPathKind::Missing;
    return TPathKind::Other;
}

TFilePtr OpenFile(const std::filesystem::path& path, const char* mode) {
    std::string binary(mode);
    if (binary.find('b') == std::string::npos) binary += 'b';
#if defined(_WIN32)
    const std::wstring wideMode(binary.begin(), binary.end());
    return TFilePtr(_wfopen(path.c_str(), wideMode.c_str()));
#else
    return TFilePtr(std::fopen(path.c_str(), binary.c_str()));
#endif
}

std::string LookFault(const std::filesystem::path& path, const char* what) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status)) return {};
    return LookFaultOf(path, ec, what);
}

namespace {

// Why the path names no regular file, or empty when it does.
std::string KindFault(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_regular_file(status)) return {};
    if (std::filesystem::is_directory(status)) return "it is a directory";
    if (std::filesystem::exists(status)) return "it is not a file";
    return LookFaultOf(path, ec, "file");
}

} // namespace

std::string ReadFault(const std::filesystem::path& path) {
    if (std::string why = KindFault(path); !why.empty()) return why;
    const TFilePtr file = OpenFile(path, "rb");
    return file ? std::string() : OpenFaultOf(path, errno);
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uintmax_t maxSize, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (std::string why = KindFault(path); !why.empty()) return fail(why);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail(LookFaultOf(path, ec, "file"));
    if (size > maxSize) return fail("larger than " + std::to_string(maxSize >> 20) + " MiB");
    TFilePtr file = OpenFile(path, "rb");
    if (!file) return fail(OpenFaultOf(path, errno));
    std::string bytes(static_cast<size_t>(size), '\0');
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return fail("cannot be read");
    // A file that grew since its size was taken is read as it was.
    return bytes;
}

bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    TFilePtr file = OpenFile(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return std::fclose(file.release()) == 0 && written;
}

} // namespace quillon::platform
