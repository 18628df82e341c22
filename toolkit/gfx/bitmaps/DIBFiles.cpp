// TDIB: loading and saving through the file readers and writers.
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>

#include "platform/system/File.h"
#include "toolkit/gfx/bitmaps/BmpFile.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/PngFile.h"
#include "toolkit/gfx/bitmaps/TgaFile.h"

namespace quillon::toolkit::gfx {

namespace {

// Paths as UTF-8 (string() would go through the Windows code page and may throw).
std::string Utf8(const std::filesystem::path& path) {
    const std::u8string u8 = path.u8string();
    return std::string(reinterpret_cast<const char*>(u8.data()), u8.size());
}

// Raises only ASCII letters, whatever the locale; the bytes of other UTF-8 characters lie outside
// a..z and pass unchanged.
std::string UpperExtension(const std::filesystem::path& path) {
    std::string ext = Utf8(path.extension());
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return ext;
}

// Files larger than this are not read: no image the readers accept needs more.
constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(1) << 30;

} // namespace

// The extension alone picks the reader, and an unknown one fails before the file is opened. Each
// failure returns ahead of AssignImage, so the bitmap keeps its current image.
TDIBResult TDIB::LoadFromFile(const std::filesystem::path& path) {
    const std::string ext = UpperExtension(path);
    if (ext != ".BMP" && ext != ".PNG" && ext != ".TGA")
        return TDIBResult::Failure("Unknown picture file extension (" + Utf8(path.extension()) + ")");
    std::string why;
    const std::optional<std::string> file = platform::ReadFileBytes(path, MaxFileBytes, &why);
    if (!file) return TDIBResult::Failure("Cannot open file \"" + Utf8(path) + "\": " + why);
    // A view into the string held by file, which must stay alive until the reader is done.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()), file->size());
    if (ext == ".BMP") return LoadFromStream(bytes);
    TImageReadResult read = ext == ".PNG" ? ReadPngFile(bytes, {.Premultiply = FPremultiplyOnLoad, .CheckCrc = true})
                                          : ReadTgaFile(bytes);
    if (!read.Error.empty()) return TDIBResult::Failure(read.Error);
    // Set after the error check, so a failed read leaves FPPI alone; the BMP and TGA paths do not
    // set it here.
    if (ext == ".PNG") FPPI = read.PPI;
    AssignImage(read.Image);
    return TDIBResult::Success();
}

// The bytes are complete before the file is opened, because opening truncates it: an exception
// while encoding leaves an existing file as it was.
TDIBResult TDIB::SaveToFile(const std::filesystem::path& path) const {
    std::vector<uint8_t> bytes;
    if (UpperExtension(path) == ".PNG") {
        if (BitCount() == 24 || BitCount() == 32) {
            bytes = WritePngFile(*FImage, FPPI);
        } else if (!Empty()) {
            // This method is const, so the change of depth is made on a copy and the bitmap keeps
            // its own.
            TDIB wide = *this;
            wide.SetBitCount(24);
            bytes = WritePngFile(wide.Image(), FPPI);
        }
    } else {
        bytes = SaveToStream();
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())))
        return TDIBResult::Failure("Cannot create file \"" + Utf8(path) + "\"");
    return TDIBResult::Success();
}

TDIBResult TDIB::LoadFromStream(std::span<const uint8_t> bytes) {
    // Empty input counts as success and leaves the current image in place.
    if (bytes.empty()) return TDIBResult::Success();
    TImageReadResult read = ReadBmpFile(bytes);
    if (!read.Error.empty()) return TDIBResult::Failure(read.Error);
    AssignImage(read.Image);
    return TDIBResult::Success();
}

std::vector<uint8_t> TDIB::SaveToStream() const { return WriteBmpFile(*FImage); }

// Works like LoadFromStream, including success on empty input, but expects a packed DIB, which
// begins at the info header with no BMP file header before it.
TDIBResult TDIB::LoadFromClipboardFormat(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return TDIBResult::Success();
    TImageReadResult read = ReadPackedDIB(bytes);
    if (!read.Error.empty()) return TDIBResult::Failure(read.Error);
    AssignImage(read.Image);
    return TDIBResult::Success();
}

// Writes the packed form, so the bytes pair with LoadFromClipboardFormat and not with
// LoadFromStream.
std::vector<uint8_t> TDIB::SaveToClipboardFormat() const { return WritePackedDIB(*FImage); }

} // namespace quillon::toolkit::gfx
