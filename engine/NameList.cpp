// Reading the name lists. Decoding and line splitting are the platform's string-list
// rules, so these files read like every other text list of the system.
#include "engine/NameList.h"

#include "platform/system/File.h"
#include "platform/system/StringList.h"
#include "platform/system/TextCodec.h"

namespace quillon::engine {

bool TNameList::LoadFromFile(const std::u16string& path) {
    FLines.clear();
    std::optional<std::vector<std::u16string>> lines =
        platform::LoadStringList(platform::PathFromUtf8(platform::Utf16ToUtf8(path)));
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
