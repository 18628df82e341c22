// The parts of SystemFonts.h that are the same on every platform.
#include "platform/system/SystemFonts.h"

#include <filesystem>

namespace quillon::platform {

namespace {

std::string& Override() {
    // Built on first use, so it is ready even when called during static initialisation.
    static std::string folder;
    return folder;
}

} // namespace

std::string SystemSharedDataFolder(); // per platform

void SetSharedDataFolderOverride(const std::string& folder) {
    Override() = folder;
}

std::string SharedDataFolder() {
    std::string folder = Override().empty() ? SystemSharedDataFolder() : Override();
    // An empty folder stays empty instead of turning into a bare delimiter, which would name the
    // root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += PathDelimiter();
    return folder;
}

char PathDelimiter() {
#if defined(_WIN32)
    return '\\';
#else
    return '/';
#endif
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // The char8_t string makes the path read the bytes as UTF-8 rather than in the Windows code
    // page.
    const std::filesystem::path p(std::u8string(path.begin(), path.end()));
    return std::filesystem::is_regular_file(p, ec);
}

} // namespace quillon::platform
