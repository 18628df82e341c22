// Text files as lists of lines, the way the window framework's string lists read them.
//
// The encoding comes from the byte-order mark: EF BB BF is UTF-8, FF FE is UTF-16
// little-endian, FE FF is UTF-16 big-endian; without one the 8-bit code page
// (Windows-1252) applies. Lines end with CR LF, LF or CR; a last line without an ending
// counts, a final line break adds no empty line. Thread-safe, no state.
#pragma once

#include <cstddef>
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

} // namespace quillon::platform
