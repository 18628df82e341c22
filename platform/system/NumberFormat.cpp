/*
 * Turns numbers into text with std::to_chars in stack buffers and reads 32-bit integers digit by
 * digit, so no locale takes part. The UTF-16 functions convert between the character types and
 * leave the work to the narrow ones.
 */
#include "platform/system/NumberFormat.h"

#include <charconv>
#include <system_error>
#include <limits>

namespace quillon::platform {

std::string FormatInt(int64_t value) {
    // The longest value, -9223372036854775808, has 20 characters, so the conversion always fits
    // and ec needs no check.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::u16string FormatInt16(int64_t value) {
    const std::string ascii = FormatInt(value);
    return std::u16string(ascii.begin(), ascii.end());
}

std::string FormatFloat(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string FormatFixed(double value, int decimals) {
    char buffer[400]; // DBL_MAX in fixed notation has 309 digits before the point
    // With at most 17 decimals the longest result is a sign, 309 digits, the point and the
    // decimals: 328 characters.
    const int digits = decimals < 0 ? 0 : decimals > 17 ? 17 : decimals;
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    return ec == std::errc() ? std::string(buffer, end) : FormatFloat(value);
}

std::string FormatHex(uint64_t value, int minDigits) {
    char buffer[20];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    std::string text(buffer, end);
    for (char& c : text)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    // FormatHex(0xA, 4) pads "A" to "000A"; a longer number is never cut.
    if (static_cast<int>(text.size()) < minDigits) text.insert(0, static_cast<size_t>(minDigits) - text.size(), '0');
    return text;
}

std::optional<int32_t> ParseDecimalInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    size_t start = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        start = 1;
    }
    if (start == text.size()) return std::nullopt;
    int64_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // 2147483648 may pass here because with a minus sign it is the smallest int32; without one
        // the range check below refuses it. Checking after each digit also keeps value from
        // overflowing on very long input.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ParseDecimalInt(std::u16string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (char16_t c : text) {
        // Refused before narrowing, which could turn another character into a digit: U+0131 would
        // become 0x31, "1".
        if (c > 0x7F) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    return ParseDecimalInt(ascii);
}

} // namespace quillon::platform
