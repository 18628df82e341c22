// Number formatting that never depends on the user's locale: integers in plain decimal,
// floating-point values with "." as the decimal separator. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform {

std::string FormatInt(int64_t value);
std::u16string FormatInt16(int64_t value);

// Shortest text that reads back as the same double; "." separates the fraction.
std::string FormatFloat(double value);

// The value with exactly decimals digits after "." (0-17), rounded from its exact binary
// value to nearest, ties to even: FormatFixed(250, 3) is "250.000".
std::string FormatFixed(double value, int decimals);

// Upper-case hexadecimal digits, at least minDigits of them: FormatHex(0xB0, 2) is "B0".
std::string FormatHex(uint64_t value, int minDigits = 1);

// Reads a whole decimal integer with an optional sign and nothing else (no spaces, no
// fraction). Returns nothing when the text is not one or does not fit in 32 bits.
std::optional<int32_t> ParseDecimalInt(std::string_view text);
std::optional<int32_t> ParseDecimalInt(std::u16string_view text);

} // namespace quillon::platform
