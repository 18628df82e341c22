// Text files as lists of lines, the way the window framework's string lists read them, and
// the string list itself.
//
// The encoding comes from the byte-order mark: EF BB BF is UTF-8, FF FE is UTF-16
// little-endian, FE FF is UTF-16 big-endian; without one the 8-bit code page
// (Windows-1252) applies. Lines end with CR LF, LF or CR; a last line without an ending
// counts, a final line break adds no empty line. Thread-safe, no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::platform {

// Files above this size are not read (no text list of the program comes near it).
constexpr size_t MaxStringListFileSize = 16u << 20;

std::vector<std::u16string> SplitLines(std::string_view fileBytes);

// The lines of a file, or nothing when it is missing, unreadable or too large.
std::optional<std::vector<std::u16string>> LoadStringList(const std::filesystem::path& path);

// The framework's string list: strings in order, each with an object value (a number the
// owner gives it, such as a tag). Bad indexes read as empty and change nothing. Plain value;
// not thread-safe beyond that.
class TStringList {
public:
    struct TItem {
        std::u16string String;
        intptr_t Object = 0;
        bool operator==(const TItem&) const = default;
    };

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    const std::u16string& Strings(int32_t index) const;
    const std::u16string& operator[](int32_t index) const { return Strings(index); }
    void SetString(int32_t index, std::u16string text);
    intptr_t Objects(int32_t index) const;
    void SetObject(int32_t index, intptr_t object);
    const std::vector<TItem>& Items() const { return FItems; }

    // Answers the new string's index.
    int32_t Add(std::u16string text, intptr_t object = 0);
    void Insert(int32_t index, std::u16string text, intptr_t object = 0);
    void Delete(int32_t index);
    void Clear() { FItems.clear(); }
    // The first string equal to text, or -1.
    int32_t IndexOf(std::u16string_view text) const;

    // The strings joined, each ended by CR LF; setting it splits at line breaks.
    std::u16string Text() const;
    void SetText(std::u16string_view text);
    // Replaces the strings by the lines of a file (see LoadStringList); on failure the list
    // stays as it was and the answer is false.
    bool LoadFromFile(const std::filesystem::path& path);

private:
    std::vector<TItem> FItems;
};

} // namespace quillon::platform
