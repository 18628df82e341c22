#include "host/Csv.h"
#include "platform/system/NumberFormat.h"

namespace quillon::host {

TCsvResult ParseCsv(std::string_view text) {
    TCsvResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    size_t pos = 0;
    size_t line = 1;
    const size_t size = text.size();
    // Consumes a line break at pos (CR LF, LF or CR) and answers whether there was one.
    auto takeBreak = [&]() {
        if (pos >= size) return false;
        if (text[pos] == '\r') {
            ++pos;
            if (pos < size && text[pos] == '\n') ++pos;
        } else if (text[pos] == '\n') {
            ++pos;
        } else {
            return false;
        }
        ++line;
        return true;
    };

    while (pos < size) {
        if (takeBreak()) continue; // an empty line
        TCsvRow row;
        // Taken before the fields are read, since a quoted field may hold line breaks that advance
        // the counter.
        row.Line = line;
        for (;;) {
            std::string field;
            if (pos < size && text[pos] == '"') {
                const size_t quoteLine = line;
                ++pos;
                for (;;) {
                    if (pos >= size) {
                        // Rows parsed so far are dropped, so a caller never gets a partial table
                        // along with an error.
                        result.Rows.clear();
                        result.Error = "line " + platform::FormatInt(quoteLine) + ": quoted field is not closed";
                        return result;
                    }
                    const char c = text[pos];
                    if (c == '"') {
                        if (pos + 1 < size && text[pos + 1] == '"') {
                            field.push_back('"');
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    // A CR LF inside quotes counts once, at the LF, though both bytes are kept.
                    if (c == '\n' || (c == '\r' && (pos + 1 >= size || text[pos + 1] != '\n'))) ++line;
                    field.push_back(c);
                    ++pos;
                }
            }
            // The unquoted field, or what follows a closing quote, up to the next separator.
            while (pos < size && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n')
                field.push_back(text[pos++]);
            row.Fields.push_back(std::move(field));
            if (pos < size && text[pos] == ',') {
                // The loop goes round again even at the end of the text, so "a," gives two fields,
                // the second empty.
                ++pos;
                continue;
            }
            takeBreak();
            break;
        }
        result.Rows.push_back(std::move(row));
    }
    return result;
}

} // namespace quillon::host
