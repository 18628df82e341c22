#include "platform/system/File.h"

#include <system_error>

namespace quillon::platform {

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

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uintmax_t maxSize, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    switch (PathKind(path)) {
    case TPathKind::File: break;
    case TPathKind::Directory: return fail("it is a directory");
    case TPathKind::Other: return fail("it is not a file");
    case TPathKind::Missing: return fail("no such file");
    }
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fail(ec.message());
    if (size > maxSize) return fail("larger than " + std::to_string(maxSize >> 20) + " MiB");
    TFilePtr file = OpenFile(path, "rb");
    if (!file) return fail("cannot be opened");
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
