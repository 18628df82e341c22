/*
 * Pins down how ParseCsv splits text into rows and numbers them. Tables of small texts cover the
 * accepted forms and the one error, an unclosed quote. A random test then writes quoted fields,
 * counts the lines itself, and expects the same fields and line numbers back. The numbers matter
 * because a row carries the line it starts on, not its index.
 */
#include "host/Csv.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace quillon::host;

namespace {

using TRows = std::vector<TCsvRow>;

} // namespace

TEST(CsvTest, RecordsFieldsAndLines) {
    struct TCase {
        const char* What;
        std::string Text;
        TRows Expected;
    };
    const TCase cases[] = {
        {"plain", "a,b,c\n1,2,3\n", {{1, {"a", "b", "c"}}, {2, {"1", "2", "3"}}}},
        {"no final break", "a,b", {{1, {"a", "b"}}}},
        {"CR LF", "a,b\r\nc,d\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"lone CR", "a\rb\r", {{1, {"a"}}, {2, {"b"}}}},
        {"empty fields", ",a,,\n", {{1, {"", "a", "", ""}}}},
        {"quoted comma", "\"a,b\",c", {{1, {"a,b", "c"}}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x", {{1, {"say \"hi\"", "x"}}}},
        {"empty quoted", "\"\"\n", {{1, {""}}}},
        {"line breaks in quotes", "\"one\ntwo\r\nthree\",x\nnext\n", {{1, {"one\ntwo\r\nthree", "x"}}, {4, {"next"}}}},
        {"empty lines skipped", "\n\na\n\r\n\nb\n", {{3, {"a"}}, {6, {"b"}}}},
        {"byte order mark", "\xEF\xBB\xBFh1,h2\n", {{1, {"h1", "h2"}}}},
        {"quote inside unquoted", "ab\"c,d", {{1, {"ab\"c", "d"}}}},
        {"text after closing quote", "\"ab\"cd,e", {{1, {"abcd", "e"}}}},
        {"spaces kept", " a , b ", {{1, {" a ", " b "}}}},
        {"bytes passed through", "\xC3\xA9,\x01", {{1, {"\xC3\xA9", "\x01"}}}},
        {"empty text", "", {}},
    };
    for (const TCase& c : cases) {
        TCsvResult result = ParseCsv(c.Text);
        EXPECT_EQ(result.Error, "") << c.What;
        EXPECT_EQ(result.Rows, c.Expected) << c.What;
    }
}

TEST(CsvTest, UnterminatedQuoteNamesItsLine) {
    struct TCase {
        std::string Text;
        const char* Error;
    };
    for (const TCase& c : {TCase{"\"open", "line 1: quoted field is not closed"},
                           TCase{"a,b\nc,\"d\ne\nf", "line 2: quoted field is not closed"},
                           TCase{"\"x\"\"", "line 1: quoted field is not closed"},
                           TCase{"\"a\"\n\"b\nc\"\n\"", "line 4: quoted field is not closed"}}) {
        TCsvResult result = ParseCsv(c.Text);
        EXPECT_EQ(result.Error, c.Error);
        // On an error the rows read before it are not returned.
        EXPECT_TRUE(result.Rows.empty());
    }
}

TEST(CsvTest, WrittenFieldsReadBack) {
    // Fields written the RFC way (quoted when they need it) read back as they were.
    std::mt19937 random(4180);
    // An array of single characters has no terminating zero, so sizeof is 8 and picks only these.
    const char alphabet[] = {'a', 'b', ',', '"', '\n', '\r', ' ', 'x'};
    for (int round = 0; round < 300; ++round) {
        TRows rows;
        std::string text;
        size_t line = 1;
        const int rowCount = 1 + static_cast<int>(random() % 4);
        for (int r = 0; r < rowCount; ++r) {
            // Takes the line before the fields below move it on.
            TCsvRow row{line, {}};
            const int fieldCount = 1 + static_cast<int>(random() % 4);
            for (int f = 0; f < fieldCount; ++f) {
                std::string field;
                const int length = static_cast<int>(random() % 6);
                for (int i = 0; i < length; ++i) field.push_back(alphabet[random() % sizeof alphabet]);
                if (f > 0) text += ',';
                // Every field is quoted, even an empty one. A row with a single empty field would
                // otherwise be an empty line, which the parser skips.
                text += '"';
                for (char ch : field) {
                    text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
                    // CR LF counts once; a lone CR or LF once each.
                    if (ch == '\n') ++line;
                }
                text += '"';
                // The loop above counted each LF, so this one adds only a CR with no LF after it.
                // The field CR LF CR counts 1 there and 1 here. A CR at the end counts, since the
                // closing quote follows it.
                for (size_t i = 0; i < field.size(); ++i)
                    if (field[i] == '\r' && (i + 1 >= field.size() || field[i + 1] != '\n')) ++line;
                row.Fields.push_back(field);
            }
            text += "\r\n";
            // The CR LF that ends the record is one line.
            ++line;
            rows.push_back(row);
        }
        TCsvResult result = ParseCsv(text);
        // The seed is fixed, so the same texts come up in every run, and the failing one is
        // printed.
        ASSERT_EQ(result.Error, "") << text;
        EXPECT_EQ(result.Rows, rows) << text;
    }
}
