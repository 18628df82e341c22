// Files by path: the one place where the program's paths become the system's.
//
// Paths are UTF-8 text everywhere in the program. On Windows a path is opened by its UTF-16
// form (_wfopen), so a data folder under a user name such as "Jürgen" or "Ωμέγα" works; a
// narrow path would go through the user's ANSI code page there and lose such letters.
// Elsewhere the UTF-8 bytes are the path.
//
// Every function is thread-safe and never throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

// What a path names, following links. Missing also covers a path that cannot be looked at.
enum class TPathKind { Missing, File, Directory, Other };
TPathKind PathKind(const std::filesystem::path& path);

// Opens a file in binary mode; mode is "rb", "wb" or "ab". Null when it cannot be opened.
TFilePtr OpenFile(const std::filesystem::path& path, const char* mode);

// Why a path cannot be used, in a few words that say what the system said: "no such file"
// (or directory), "permission denied", "the symbolic links in its path form a loop", "the
// name is too long", "a part of its path is not a directory", "too many files are open", on
// Windows also "it is in use by another program", "the name is not valid" and "its drive is
// not ready", else the system's own message (on Windows "system error N"). On Windows the
// words come from the system's error code, which the C runtime's errno lumps together.

// Why nothing can be found at path (following links), or empty when something is there;
// `what` is the noun of "no such ...".
std::string LookFault(const std::filesystem::path& path, const char* what = "file");

// Why the file at path cannot be read, or empty when it can be opened for reading: the words
// above, "it is a directory" or "it is not a file".
std::string ReadFault(const std::filesystem::path& path);

// The whole of a regular file of at most maxSize bytes. On failure, error says why in a few
// words: those of ReadFault, "larger than N MiB" or "cannot be read".
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, uintmax_t maxSize,
                                         std::string* error = nullptr);

// Writes the file anew with these bytes; false when it cannot be written whole.
bool WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace quillon::platform
