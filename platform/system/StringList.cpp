/*
 * Decodes the bytes of a text file to UTF-16, cuts them into lines, and keeps strings in an
 * indexed list where each one carries a number. File text passes from LoadStringList through
 * SplitLines to LoadFromFile, which touches the list only once the read has succeeded. SetText
 * cuts text that is already UTF-16 with a loop of its own, so a change to the line-break rules has
 * to be made in both places.
 */
#include "platform/system/StringList.h"

#include "platform/system/File.h"
#include "platform/system/TextCodec.h"

namespace quillon::platform {

std::vector<std::u16string> SplitLines(std::string_view bytes) {
    std::u16string text;
    // Each branch cuts off its mark, three bytes or two, so that it doesn't end up as a character
    // of the first line.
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
        // CR LF must count as one break: in "a\r\n\nb" the LF at 2 is skipped here and the one at
        // 3 ends an empty line, giving "a", "" and "b".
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

namespace {
// Strings returns a reference, so a bad index needs a string that outlives the call.
const std::u16string NoString;
} // namespace

// The reference points into the list, so adding, inserting or deleting items can leave it
// dangling.
const std::u16string& TStringList::Strings(int32_t index) const {
    if (index < 0 || index >= Count()) return NoString;
    return FItems[static_cast<size_t>(index)].String;
}

void TStringList::SetString(int32_t index, std::u16string text) {
    if (index >= 0 && index < Count()) FItems[static_cast<size_t>(index)].String = std::move(text);
}

intptr_t TStringList::Objects(int32_t index) const {
    if (index < 0 || index >= Count()) return 0;
    return FItems[static_cast<size_t>(index)].Object;
}

void TStringList::SetObject(int32_t index, intptr_t object) {
    if (index >= 0 && index < Count()) FItems[static_cast<size_t>(index)].Object = object;
}

int32_t TStringList::Add(std::u16string text, intptr_t object) {
    FItems.push_back({std::move(text), object});
    return Count() - 1;
}

void TStringList::Insert(int32_t index, std::u16string text, intptr_t object) {
    // An index equal to Count() is accepted and appends.
    if (index < 0 || index > Count()) return;
    FItems.insert(FItems.begin() + index, TItem{std::move(text), object});
}

void TStringList::Delete(int32_t index) {
    if (index >= 0 && index < Count()) FItems.erase(FItems.begin() + index);
}

int32_t TStringList::IndexOf(std::u16string_view text) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].String == text) return static_cast<int32_t>(i);
    return -1;
}

// Object values are not part of the text, and a string that itself holds a line break comes back
// from SetText as several items.
std::u16string TStringList::Text() const {
    std::u16string text;
    for (const TItem& item : FItems) {
        text += item.String;
        text += u"\r\n";
    }
    return text;
}

void TStringList::SetText(std::u16string_view text) {
    // The old strings are destroyed before the text is read, so the view must not point into this
    // list.
    FItems.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        FItems.push_back({std::u16string(text.substr(start, i - start)), 0});
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) FItems.push_back({std::u16string(text.substr(start)), 0});
}

bool TStringList::LoadFromFile(const std::filesystem::path& path) {
    std::optional<std::vector<std::u16string>> lines = LoadStringList(path);
    if (!lines) return false;
    FItems.clear();
    FItems.reserve(lines->size());
    for (std::u16string& line : *lines) FItems.push_back({std::move(line), 0});
    return true;
}

} // namespace quillon::platform
