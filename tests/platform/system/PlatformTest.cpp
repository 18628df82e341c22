// The platform pieces the frame stands on: number formatting, rounding and the text codecs
// (the event loop has its own tests in tests/platform/).
#include <gtest/gtest.h>

#include <cfenv>
#include <clocale>
#include <string>
#include <vector>

#include "platform/system/NumberFormat.h"
#include "platform/system/Rounding.h"
#include "platform/system/StringList.h"
#include "platform/system/TextCodec.h"

namespace quillon::test {
namespace {

using namespace platform;

TEST(NumberFormat, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string the pointer refers
    // to.
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // may not exist; the result must not care
    EXPECT_EQ(FormatFloat(1.5), "1.5");
    EXPECT_EQ(FormatInt(-2147483648LL), "-2147483648");
    // The locale belongs to the whole process, so it is put back before other tests can see it.
    std::setlocale(LC_NUMERIC, saved.c_str());
    struct TCase {
        const char* Text;
        std::optional<int32_t> Value;
    };
    // The whole text must be a number that fits 32 bits. One sign is accepted, but a sign alone, a
    // leading space or trailing characters give no value, and neither does one step past INT32_MAX
    // or a number too long for 64 bits.
    for (const TCase& t : {TCase{"0", 0}, TCase{"-1", -1}, TCase{"+12", 12}, TCase{"2147483647", INT32_MAX},
                           TCase{"-2147483648", INT32_MIN}, TCase{"2147483648", std::nullopt},
                           TCase{"", std::nullopt}, TCase{"-", std::nullopt}, TCase{" 1", std::nullopt},
                           TCase{"1.0", std::nullopt}, TCase{"$10", std::nullopt},
                           TCase{"99999999999999999999", std::nullopt}})
        EXPECT_EQ(ParseDecimalInt(std::string_view(t.Text)), t.Value) << t.Text;
}

TEST(TextCodec, RoundTripsAndReplacesWhatCannotBeHeld) {
    const std::u16string text = u"Caf\u00E9 \u20AC \U0001F3B9";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
    EXPECT_EQ(Utf16ToCp1252(u"Caf\u00E9 \u20AC \u2603"), "Caf\xE9 \x80 ?");
    // Byte 0x81 has no character in Windows-1252; it passes through as U+0081 instead of being
    // replaced.
    EXPECT_EQ(Cp1252ToUtf16("\x80\x81\x9F"), u"\u20AC\u0081\u0178");
    // The character takes two UTF-16 units but gives one question mark, not two.
    EXPECT_EQ(Utf16ToCp1252(u"\U0001F3B9"), "?");
    // Broken UTF-8: stray continuation, overlong form, cut sequence, encoded surrogate.
    EXPECT_EQ(Utf8ToUtf16("a\x80" "b\xC0\xAF" "c\xE2\x82"), u"a\uFFFDb\uFFFDc\uFFFD");
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");
    // Half a surrogate pair has no UTF-8 form, so the bytes of U+FFFD stand in for it.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(StringList, EncodingsAndLineEnds) {
    const std::vector<std::u16string> expected = {u"Caf\u00E9", u"", u"Drums"};
    // Without a byte order mark, the lone byte E9 is read as a single-byte character. The final
    // line end adds no empty line.
    EXPECT_EQ(SplitLines("Caf\xE9\r\n\r\nDrums\r\n"), expected);
    EXPECT_EQ(SplitLines("\xEF\xBB\xBF" "Caf\xC3\xA9\n\nDrums"), expected);
    // The length is given because the text holds zero bytes: 2 for the byte order mark and 11
    // units of 2 bytes. A lone carriage return ends a line here, as a lone line feed does below.
    EXPECT_EQ(SplitLines(std::string("\xFF\xFE" "C\0a\0f\0\xE9\0\r\0\r\0D\0r\0u\0m\0s\0", 24)), expected);
    EXPECT_EQ(SplitLines(std::string("\xFE\xFF\0C\0a\0f\0\xE9\0\n\0\n\0D\0r\0u\0m\0s", 24)), expected);
    EXPECT_TRUE(SplitLines("").empty());
    // One line end makes one empty line, while empty input makes none.
    EXPECT_EQ(SplitLines("\n"), std::vector<std::u16string>{u""});
    EXPECT_FALSE(LoadStringList("/nonexistent/GM Drums.txt").has_value());
}

} // namespace
} // namespace quillon::test

namespace {

// Halves go to the even neighbour in every rounding mode the thread may be left in.
TEST(PlatformRounding, HalvesGoToEvenInEveryRoundingMode) {
    struct TCase {
        double In;
        int32_t Out;
    };
    // Values beyond 32 bits are clamped to the nearest limit instead of wrapping.
    const TCase cases[] = {{0.5, 0},    {1.5, 2},     {2.5, 2},       {-0.5, 0},  {-1.5, -2},
                           {-2.5, -2},  {2.4999, 2},  {2.5001, 3},    {-2.5001, -3},
                           {1e10, INT32_MAX},         {-1e10, INT32_MIN}, {0.0, 0}};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const TCase& c : cases)
            EXPECT_EQ(quillon::platform::RoundHalfEven(c.In), c.Out) << c.In << " mode " << mode;
        EXPECT_EQ(quillon::platform::RoundHalfEvenF32(242.5f), 242.0f);
        // This is 2^52 + 1, where doubles are whole numbers 1 apart. Adding 0.5 to round it would
        // give a tie and move it to the even neighbour, so it must come back unchanged.
        EXPECT_EQ(quillon::platform::RoundHalfEven64(4503599627370497.0), 4503599627370497);
    }
    // The mode is thread state and would otherwise leak into the tests that run after this one.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(quillon::platform::RoundHalfEven(std::nan("")), 0);
}

} // namespace
