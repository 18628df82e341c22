// Reading the name lists. Decoding and line splitting are the platform's string-list
// rules, so these files read like every other text list of the system.
#include "engine/NameList.h"

#include <filesystem>

#include "platform/StringList.h"
#include "platform/TextCodec.h"

namespace quillon::engine {

bool TNameList::LoadFromFile(const std::u16string& path) {
    FLines.clear();
    // Through UTF-8, so the path means the same file on every platform.
    const std::string utf8 = platform::Utf16ToUtf8(path);
    std::optional<std::vector<std::u16string>> lines =
        platform::LoadStringList(std::filesystem::path(std::u8string(utf8.begin(), utf8.end())));
    if (!lines) return false;
    FLines = std::move(*lines);
    return true;
}

bool TNameList::LoadFromBytes(std::string_view bytes) {
    FLines.clear();
    if (bytes.size() > platform::MaxStringListFileSize) return false;
    FLines = platform::SplitLines(bytes);
    return true;
}

} // namespace quillon::engine
