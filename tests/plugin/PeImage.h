// Reads the export, import and resource tables of a 64-bit Windows image (PE32+, a DLL or an
// EXE) from its bytes, for the tests that check what the built Quillon.dll and
// quillon-host.exe show the Windows loader.
//
// Every offset is checked before it is read: a damaged or foreign file gives an error text,
// never a read outside the bytes. Counts are capped far above what a real image holds.
// Pure functions, any thread.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

// A resource: its type, name and language as numbers (a resource named by a text has
// NamedId instead), and its bytes.
struct TPeResource {
    static constexpr uint32_t NamedId = 0xFFFFFFFF;
    uint32_t Type = 0;
    uint32_t Id = 0;
    uint32_t Language = 0;
    std::string Data;
};

struct TPeImage {
    std::string Error;                  // empty when the tables were read
    std::vector<std::string> Exports;   // exported names, in the table's order
    std::vector<std::string> Imports;   // names of the DLLs imported from, in order
    std::vector<TPeResource> Resources; // in the order of the resource tree
};

namespace pe {

inline std::optional<uint32_t> U32(std::string_view b, uint64_t at) {
    if (at > b.size() || b.size() - at < 4) return std::nullopt;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}

inline std::optional<uint16_t> U16(std::string_view b, uint64_t at) {
    if (at > b.size() || b.size() - at < 2) return std::nullopt;
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

struct TSection {
    uint32_t VirtualAddress, VirtualSize, RawOffset, RawSize;
};

// The file offset of a relative virtual address, when some section's file data holds it.
inline std::optional<uint64_t> FileOffset(const std::vector<TSection>& sections, uint32_t rva) {
    for (const TSection& s : sections)
        if (rva >= s.VirtualAddress && rva - s.VirtualAddress < s.RawSize)
            return uint64_t{s.RawOffset} + (rva - s.VirtualAddress);
    return std::nullopt;
}

// A zero-terminated text at an address, at most 512 bytes long.
inline std::optional<std::string> Text(std::string_view b, const std::vector<TSection>& sections, uint32_t rva) {
    const std::optional<uint64_t> at = FileOffset(sections, rva);
    if (!at || *at >= b.size()) return std::nullopt;
    const std::string_view rest = b.substr(*at, 512);
    const size_t end = rest.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(rest.substr(0, end));
}

// The resource tree (type, name, language), whose offsets count from its own start `root`.
// Answers false when it is damaged. The tree is read three levels deep and no further, so a
// loop in it ends there, and the entries read are capped.
inline bool ReadResources(std::string_view b, const std::vector<TSection>& sections, uint64_t root,
                          std::vector<TPeResource>& out) {
    size_t entriesRead = 0;
    std::vector<uint32_t> path; // type, name, language of the entry being read
    auto level = [&](auto& self, uint64_t at) -> bool {
        const auto named = U16(b, at + 12), numbered = U16(b, at + 14);
        if (!named || !numbered) return false;
        const uint32_t count = uint32_t{*named} + *numbered;
        for (uint32_t i = 0; i < count; ++i) {
            if (++entriesRead > 4096) return false;
            const auto name = U32(b, at + 16 + uint64_t{i} * 8), target = U32(b, at + 20 + uint64_t{i} * 8);
            if (!name || !target) return false;
            path.push_back((*name & 0x80000000u) ? TPeResource::NamedId : *name);
            const bool directory = (*target & 0x80000000u) != 0;
            const uint64_t next = root + (*target & 0x7FFFFFFFu);
            if (path.size() < 3) {
                if (!directory || !self(self, next)) return false;
            } else {
                if (directory) return false;
                const auto dataRva = U32(b, next), size = U32(b, next + 4);
                if (!dataRva || !size) return false;
                const std::optional<uint64_t> data = FileOffset(sections, *dataRva);
                if (!data || *data > b.size() || b.size() - *data < *size) return false;
                out.push_back({path[0], path[1], path[2], std::string(b.substr(*data, *size))});
            }
            path.pop_back();
        }
        return true;
    };
    return level(level, root);
}

} // namespace pe

inline TPeImage ReadPeImage(std::string_view b) {
    TPeImage image;
    auto fail = [&image](const char* why) {
        image.Exports.clear();
        image.Imports.clear();
        image.Resources.clear();
        image.Error = why;
        return image;
    };
    if (b.substr(0, 2) != "MZ") return fail("no MZ header");
    const std::optional<uint32_t> peAt = pe::U32(b, 0x3C);
    if (!peAt || *peAt > b.size() || b.substr(*peAt, 4) != std::string_view("PE\0\0", 4))
        return fail("no PE signature");
    const uint64_t coff = uint64_t{*peAt} + 4;
    const std::optional<uint16_t> sectionCount = pe::U16(b, coff + 2);
    const std::optional<uint16_t> optionalSize = pe::U16(b, coff + 16);
    const uint64_t opt = coff + 20;
    const std::optional<uint16_t> magic = pe::U16(b, opt);
    if (!sectionCount || !optionalSize || !magic) return fail("cut in the headers");
    if (*magic != 0x20B) return fail("not a 64-bit (PE32+) image");
    const std::optional<uint32_t> dirCount = pe::U32(b, opt + 108);
    if (!dirCount || *dirCount < 2 || *optionalSize < 112 + 2 * 8) return fail("no export and import directories");

    std::vector<pe::TSection> sections;
    const uint64_t table = opt + *optionalSize;
    for (uint32_t i = 0; i < *sectionCount; ++i) {
        const uint64_t at = table + uint64_t{i} * 40;
        const auto vsize = pe::U32(b, at + 8), va = pe::U32(b, at + 12), rawSize = pe::U32(b, at + 16),
                   rawAt = pe::U32(b, at + 20);
        if (!vsize || !va || !rawSize || !rawAt) return fail("cut in the section table");
        sections.push_back({*va, *vsize, *rawAt, *rawSize});
    }

    const auto exportRva = pe::U32(b, opt + 112), importRva = pe::U32(b, opt + 120);
    if (!exportRva || !importRva) return fail("cut in the data directories");
    if (*exportRva != 0) {
        const std::optional<uint64_t> dir = pe::FileOffset(sections, *exportRva);
        if (!dir) return fail("export directory outside the file");
        const auto nameCount = pe::U32(b, *dir + 24), namesRva = pe::U32(b, *dir + 32);
        if (!nameCount || !namesRva || *nameCount > 65536) return fail("damaged export directory");
        const std::optional<uint64_t> names = pe::FileOffset(sections, *namesRva);
        if (*nameCount && !names) return fail("export names outside the file");
        for (uint32_t i = 0; i < *nameCount; ++i) {
            const std::optional<uint32_t> nameRva = pe::U32(b, *names + uint64_t{i} * 4);
            const std::optional<std::string> name = nameRva ? pe::Text(b, sections, *nameRva) : std::nullopt;
            if (!name) return fail("damaged export name");
            image.Exports.push_back(*name);
        }
    }
    if (*importRva != 0) {
        const std::optional<uint64_t> dir = pe::FileOffset(sections, *importRva);
        if (!dir) return fail("import directory outside the file");
        for (uint32_t i = 0;; ++i) {
            if (i == 4096) return fail("import directory without an end");
            const std::optional<uint32_t> nameRva = pe::U32(b, *dir + uint64_t{i} * 20 + 12);
            const std::optional<uint32_t> thunks = pe::U32(b, *dir + uint64_t{i} * 20 + 16);
            if (!nameRva || !thunks) return fail("cut in the import directory");
            if (*nameRva == 0 && *thunks == 0) break;
            const std::optional<std::string> name = pe::Text(b, sections, *nameRva);
            if (!name) return fail("damaged import name");
            image.Imports.push_back(*name);
        }
    }
    // An image whose optional header ends before the resource directory has no resources.
    std::optional<uint32_t> resourceRva = 0u;
    if (*dirCount >= 3 && *optionalSize >= 112 + 3 * 8) resourceRva = pe::U32(b, opt + 128);
    if (!resourceRva) return fail("cut in the data directories");
    if (*resourceRva != 0) {
        const std::optional<uint64_t> dir = pe::FileOffset(sections, *resourceRva);
        if (!dir) return fail("resource directory outside the file");
        if (!pe::ReadResources(b, sections, *dir, image.Resources)) return fail("damaged resource directory");
    }
    return image;
}

} // namespace quillon::test
