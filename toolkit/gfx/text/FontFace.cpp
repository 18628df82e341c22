/*
 * Reads a font file whole into memory and makes a face of it, choosing the reader by the first
 * four bytes, not by the extension. Loading checks the path and the size, then hands the bytes to
 * the same function that serves fonts already in memory.
 */
#include "toolkit/gfx/text/FontFace.h"

#include <filesystem>
#include <fstream>

#include "toolkit/gfx/text/KvFont.h"
#include "toolkit/gfx/text/TrueTypeFace.h"

namespace quillon::toolkit::gfx {

namespace {

constexpr uintmax_t MaxFontFile = 64u << 20;

void Say(std::string* error, const std::string& what) {
    if (error)
        *error = what;
}

} // namespace

std::shared_ptr<const TFontFace> MakeFontFace(std::string bytes, std::string* error) {
    if (bytes.size() >= 4 && bytes.compare(0, 4, "KVFT") == 0) {
        TKvFontReadResult read = ReadKvFont(bytes);
        if (!read.Font) {
            Say(error, read.Error);
            return nullptr;
        }
        return std::make_shared<TKvFontFace>(std::move(*read.Font));
    }
    return TTrueTypeFace::Make(std::move(bytes), error);
}

std::shared_ptr<const TFontFace> LoadFontFace(const std::string& fileName, std::string* error) {
    // File names are UTF-8 inside the toolkit, on every platform.
    const std::filesystem::path path(std::u8string(fileName.begin(), fileName.end()));
    if (!path.is_absolute()) {
        Say(error, fileName + " is not a full path");
        return nullptr;
    }
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Say(error, "cannot read " + fileName);
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory; exactly 64 MiB
    // still passes.
    if (size > MaxFontFile) {
        Say(error, fileName + " is too large for a font");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    // Reading fewer than size bytes counts as failure, so a file that shrank after it was measured
    // is refused instead of being parsed with a tail of zeros.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        Say(error, "cannot read " + fileName);
        return nullptr;
    }
    return MakeFontFace(std::move(bytes), error);
}

} // namespace quillon::toolkit::gfx
