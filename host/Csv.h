// A CSV reader after RFC 4180, for device definition files and other tables.
//
// Pure function, any thread. Rules:
//   - Fields are separated by commas, records by CR LF, LF or a lone CR.
//   - A field that starts with a double quote is quoted: it runs to the next lone double
//     quote and may hold commas and line breaks; a doubled quote inside stands for one.
//     Text between the closing quote and the next separator is kept as it is.
//   - A double quote inside an unquoted field is an ordinary character.
//   - A UTF-8 byte order mark at the start is dropped. Empty lines (no characters at all)
//     are skipped; a line holding only "" is a record with one empty field.
//   - Bytes are passed through unchanged; decoding is the caller's business.
//   - The one error is a quote still open at the end of the text; it names the line where
//     that quoted field starts.
// Memory is proportional to the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::host {

struct TCsvRow {
    size_t Line = 0; // 1-based line on which the record starts
    std::vector<std::string> Fields;

    bool operator==(const TCsvRow&) const = default;
};

struct TCsvResult {
    std::vector<TCsvRow> Rows;
    std::string Error; // one line, empty on success (Rows is then complete)
};

TCsvResult ParseCsv(std::string_view text);

} // namespace quillon::host
