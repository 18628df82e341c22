/*
 * Turns the bytes of a file into UTF-16 lines: the byte-order mark selects the decoder and is cut
 * off, and the split then works on decoded text, so the line-end rules are the same for all
 * encodings.
 */
#include "platform/StringList.h"

#include "platform/File.h"
#include "platform/TextCodec.h"

namespace quillon::platform {

std::vector<std::u16string> SplitLines(std::string_view bytes) {
    std::u16string text;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        text = Utf8ToUtf16(bytes.substr(3));
    else if (bytes.starts_with("\xFF\xFE"))
        text = Utf16BytesToUtf16(bytes.substr(2), TByteOrder::Little);
    else if (bytes.starts_with("\xFE\xFF"))
        text = Utf16BytesToUtf16(bytes.substr(2), TByteOrder::Big);
    else
        text = Cp1252ToUtf16(bytes);

    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.emplace_back(text, start, i - start);
        // Stepping over the LF of a pair keeps it from ending a second line: a, CR LF, CR LF, b
        // gives a, one empty line and b.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text, start);
    return lines;
}

std::optional<std::vector<std::u16string>> LoadStringList(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFileBytes(path, MaxStringListFileSize);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

} // namespace quillon::platform
