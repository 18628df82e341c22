// The text edit's rules that need no control: text flags, the typing filter, word steps and
// the caret's blink curve.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/windows/edits/MemoRules.h"

namespace quillon::test {
namespace {

using namespace toolkit::windows;
using toolkit::controls::TAlignment;
namespace gfx = toolkit::gfx;

TEST(MemoRules, TextFlagsFollowOptionsAlignmentAndViewMode) {
    struct Case {
        TQuickMemoOptions options;
        TAlignment alignment;
        bool view;
        uint32_t flags;
    };
    const Case cases[] = {
        {qmSingleLine, toolkit::controls::taLeftJustify, false, 0x8000 | 0x18 | 0x4000000},
        {qmSingleLine, toolkit::controls::taRightJustify, true, 0x8000 | 0x1 | 0x18},
        {qmSingleLine | qmWordBreak, toolkit::controls::taCenter, false, 0x8000 | 0x2 | 0x18 | 0x4000000},
        {qmWordBreak, toolkit::controls::taLeftJustify, false, 0x8000 | 0x800 | 0x4000000},
        {qmWordBreak | qmCharBreak, toolkit::controls::taLeftJustify, false, 0x8000 | 0x800 | 0x4000000},
        {qmCharBreak, toolkit::controls::taLeftJustify, false, 0x8000 | 0x400 | 0x4000000},
        {qmCharBreak | qmFillWidth, toolkit::controls::taLeftJustify, false, 0x8000 | 0x400 | 0x4000000},
        {qmWordBreak | qmFillWidth, toolkit::controls::taLeftJustify, true, 0x8000 | 0x800 | 0x6000},
        {qmFillWidth, toolkit::controls::taLeftJustify, true, 0xE000},
        {qmSingleLine | qmFillWidth, toolkit::controls::taLeftJustify, true, 0x8018},
        {0, toolkit::controls::taCenter, true, 0x8002},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoTextFlags(c.options, c.alignment, c.view), c.flags) << std::hex << c.options << " " << c.view;
}

TEST(MemoRules, TheNumericalFilterTakesDigitsSignsAndSeparators) {
    const std::u16string numerical = u"0123456789 +,-.";
    for (char16_t c = 0; c < 0x250; ++c) {
        const bool control = c < 0x20 || c == 0x7F;
        EXPECT_EQ(MemoAcceptsChar(c, 0), !control) << int(c);
        EXPECT_EQ(MemoAcceptsChar(c, qmNumerical), numerical.find(c) != std::u16string::npos) << int(c);
    }
}

TEST(MemoRules, WordStepsAndWordSelection) {
    const std::u16string t = u"Filter  cutoff, 2nd\rline";
    //                          0123456789012345678 9
    struct Case {
        size_t at, start, end, ctrlStart, ctrlEnd, prev, next;
    };
    const Case cases[] = {
        {0, 0, 6, 0, 8, 0, 8},        // "Filter" and its two blanks
        {3, 0, 6, 0, 8, 0, 8},
        {6, 6, 8, 0, 8, 0, 8},        // on the blanks: the blank run; Ctrl takes the word before
        {8, 8, 14, 8, 14, 0, 14},     // "cutoff" is followed by "," (no blanks to take)
        {14, 14, 15, 14, 16, 8, 16},  // "," alone, then a blank
        {16, 16, 19, 16, 19, 14, 19}, // "2nd" up to the line break
        {19, 19, 20, 19, 20, 16, 20}, // the line break is a word of its own
        {20, 20, 24, 20, 24, 19, 24},
        {24, 20, 24, 20, 24, 20, 24}, // the end: the last word
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordStart(t, c.at), c.start) << c.at;
        EXPECT_EQ(WordEnd(t, WordStart(t, c.at)), c.end) << c.at;
        EXPECT_EQ(CtrlWordStart(t, c.at), c.ctrlStart) << c.at;
        EXPECT_EQ(CtrlWordEnd(t, c.at), c.ctrlEnd) << c.at;
        EXPECT_EQ(PrevWordStop(t, c.at), c.prev) << c.at;
        EXPECT_EQ(NextWordStop(t, c.at), c.next) << c.at;
    }
    EXPECT_EQ(WordStart(u"", 0), 0u);
    EXPECT_EQ(NextWordStop(u"", 0), 0u);
    EXPECT_EQ(PrevWordStop(u"ab", 99), 0u);
}

TEST(MemoRules, TheCaretBlinksSoftlyEvery800MsInStepsOf16) {
    // Fully on at 100 ms, off at 500 ms, half way at 300 and 700, and the same a period later.
    EXPECT_EQ(CaretBlinkOpacity(100), 256);
    EXPECT_EQ(CaretBlinkOpacity(500), 0);
    EXPECT_EQ(CaretBlinkOpacity(300), 128);
    EXPECT_EQ(CaretBlinkOpacity(700), 128);
    // cos(-pi/4) = 0.707: 0.5 + 0.5 x 0.975 = 0.987, 16 x 0.987 rounds to 16.
    EXPECT_EQ(CaretBlinkOpacity(0), 256);
    for (int64_t t = 0; t < 1600; ++t) {
        const int32_t o = CaretBlinkOpacity(t);
        EXPECT_EQ(o % 16, 0) << t;
        EXPECT_GE(o, 0);
        EXPECT_LE(o, 256);
        EXPECT_EQ(o, CaretBlinkOpacity(t + 800)) << t;
    }
    // Soft: the cubic keeps it near full for most of the on half.
    EXPECT_EQ(CaretBlinkOpacity(200), 256);
    EXPECT_EQ(CaretBlinkOpacity(400), 0);
    EXPECT_EQ(CaretBlinkOpacity(250), 224); // v = 0.383: 16 x (0.5 + 0.5 x 0.765) = 14.1 rounds to 14
}

} // namespace
} // namespace quillon::test
