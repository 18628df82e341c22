/*
 * Converts text between UTF-8, UTF-16, Windows-1252 and raw UTF-16 bytes, each function in one
 * pass into a fresh string. The two UTF converters go through whole code points, so a four-byte
 * sequence and a surrogate pair turn into each other. The Windows-1252 pair shares one table, read
 * by index in one direction and searched in the other. No state is kept between calls, so text
 * that arrives in pieces must be joined before it is converted.
 */
#include "platform/system/TextCodec.h"

#include <array>
#include <cstdint>

namespace quillon::platform {
namespace {

constexpr char16_t Replacement = 0xFFFD;

// Windows-1252 bytes 0x80-0x9F; 0 marks the five bytes the code page leaves undefined,
// which map to the C1 control of the same number as Windows itself does.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Expects a code point up to 0x10FFFF that is not a surrogate; Utf8ToUtf16 checks both first.
// U+1F600 leaves 0xF600 after the subtraction, whose upper bits 0x3D and lower ten bits 0x200 give
// D83D DE00.
void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // One unit per byte is the upper bound: even a four-byte sequence gives only two units.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<uint8_t>(utf8[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // The lead byte tells how many continuation bytes follow, and minimum is the smallest
        // value that needs that length. C0 AF decodes to 0x2F, below 0x80, and is refused as
        // overlong.
        if ((b0 & 0xE0) == 0xC0) {
            extra = 1, cp = b0 & 0x1F, minimum = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, cp = b0 & 0x0F, minimum = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, cp = b0 & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte or a byte from F8 up starts no sequence and costs one
            // replacement.
            out.push_back(Replacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        for (; j <= i + static_cast<size_t>(extra); ++j) {
            // Stops on the offending byte without consuming it, so that it is decoded afresh: E2
            // 82 41 gives U+FFFD and then "A".
            if (j >= utf8.size() || (static_cast<uint8_t>(utf8[j]) & 0xC0) != 0x80) break;
            cp = (cp << 6) | (static_cast<uint8_t>(utf8[j]) & 0x3F);
        }
        if (j != i + 1 + static_cast<size_t>(extra) || cp < minimum || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            // A complete but forbidden sequence is skipped as a whole, so ED A0 80, a surrogate,
            // gives one replacement.
            out.push_back(Replacement);
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        AppendCodePoint(out, cp);
        i = j;
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a starting size, since one unit can take up to three bytes.
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        // A high surrogate counts only with a low one right behind it; D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600. Any other surrogate is replaced alone, and the next unit is
        // read normally.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = Replacement;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+20AC splits into 2, 2 and 0x2C and becomes E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::u16string Cp1252ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        // Byte 0x80 reads entry 0 and gives U+20AC; 0x81 finds a 0 and falls through to U+0081.
        if (b >= 0x80 && b <= 0x9F && Cp1252High[b - 0x80] != 0)
            out.push_back(Cp1252High[b - 0x80]);
        else
            out.push_back(b);
    }
    return out;
}

std::string Utf16ToCp1252(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // In these ranges the byte and the character have the same number; 0x80 to 0x9F need the
        // table.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (size_t k = 0; k < Cp1252High.size(); ++k) {
            // U+20AC matches entry 0 and becomes 0x80, and U+0081 matches the undefined entry 1.
            // U+0080 finds its place taken and stays '?'.
            if (Cp1252High[k] == u || (Cp1252High[k] == 0 && u == 0x80 + k)) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        // A surrogate pair is one character and becomes one '?'.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF)
            ++i;
        out.push_back(mapped);
    }
    return out;
}

std::u16string Utf16BytesToUtf16(std::string_view bytes, TByteOrder order) {
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The bytes 20 AC give U+20AC as big-endian and U+AC20 as little-endian. Surrogates and a
        // byte order mark pass through as they are.
        const auto lo = static_cast<uint8_t>(bytes[order == TByteOrder::Little ? i : i + 1]);
        const auto hi = static_cast<uint8_t>(bytes[order == TByteOrder::Little ? i + 1 : i]);
        out.push_back(static_cast<char16_t>(lo | (hi << 8)));
    }
    return out;
}

std::u16string AsciiToUtf16(std::string_view ascii) {
    // Widens each char by value, so the input must stay below 0x80: a negative char would become a
    // unit near 0xFFFF.
    return std::u16string(ascii.begin(), ascii.end());
}

#if defined(_WIN32)
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wchar_t is a UTF-16 unit on Windows");

std::wstring Utf16ToWide(std::u16string_view utf16) { return std::wstring(utf16.begin(), utf16.end()); }

std::u16string WideToUtf16(std::wstring_view wide) { return std::u16string(wide.begin(), wide.end()); }
#endif

} // namespace quillon::platform
