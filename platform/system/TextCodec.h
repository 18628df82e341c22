// Text conversions at the system's boundaries.
//
// Texts are UTF-16 inside the system. They cross the host boundary as UTF-8, except the
// names given by GetItemName, which go out in the 8-bit code page. The 8-bit code page is
// Windows-1252 on every platform, so a project reads the same names on Linux and Windows.
//
// All functions are pure and thread-safe. Malformed input never fails: an invalid UTF-8
// sequence or an unpaired surrogate becomes U+FFFD, and a character that Windows-1252
// cannot hold becomes '?'.
#pragma once

#include <string>
#include <string_view>

namespace quillon::platform {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

std::u16string Cp1252ToUtf16(std::string_view bytes);
std::string Utf16ToCp1252(std::u16string_view utf16);

// Decodes UTF-16 code units given as little- or big-endian byte pairs; an odd last byte
// is dropped.
enum class TByteOrder { Little, Big };
std::u16string Utf16BytesToUtf16(std::string_view bytes, TByteOrder order);

// ASCII-only conveniences for fixed texts of the program.
std::u16string AsciiToUtf16(std::string_view ascii);

#if defined(_WIN32)
// The system's wide texts and the program's: wchar_t is a 16-bit UTF-16 unit on Windows, so
// these only change the type. Texts inside the program and across the plugin interface stay
// char16_t (or UTF-8); they become wchar_t here and nowhere else, right before a system call.
std::wstring Utf16ToWide(std::u16string_view utf16);
std::u16string WideToUtf16(std::wstring_view wide);
#endif

} // namespace quillon::platform
