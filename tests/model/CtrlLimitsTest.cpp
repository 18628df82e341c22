// The dialog's limits and the page-name rules, which the engine, the setup reader and the
// device import share.
#include <gtest/gtest.h>

#include <string>

#include "model/CtrlLimits.h"
#include "model/MIDICtrl.h"

namespace quillon::test {
namespace {

using namespace model;

// The maximum follows the number only for continuous controllers: 31 still allows the 14-bit
// 16383, while 32 drops to 127.
TEST(CtrlLimits, NumbersAndMaximaByType) {
    struct TCase {
        int32_t Type, Number;
        int32_t NumberLimit, MaxLimit;
        bool InRange;
    };
    // Numbers outside the range still have a maximum: 128 gets 127 and -1 gets 16383, so a caller
    // may ask for it before checking the number.
    const TCase cases[] = {
        {ctContinuous, 7, 127, 16383, true},
        {ctContinuous, 31, 127, 16383, true},
        {ctContinuous, 32, 127, 127, true},
        {ctContinuous, 128, 127, 127, false},
        {ctContinuous, -1, 127, 16383, false},
        {ctRegistered, 16383, 16383, 16383, true},
        {ctNonRegistered, 16384, 16383, 16383, false},
        {ctChanAftertouch, 0, 16383, 16383, true},
        {ctNote, 100, 127, 127, true},
        {ctNote, 128, 127, 127, false},
    };
    for (const TCase& t : cases) {
        EXPECT_EQ(CtrlNumberLimit(t.Type), t.NumberLimit) << t.Type << " " << t.Number;
        EXPECT_EQ(CtrlMaxLimit(t.Type, t.Number), t.MaxLimit) << t.Type << " " << t.Number;
        EXPECT_EQ(CtrlNumberInRange(t.Type, t.Number), t.InRange) << t.Type << " " << t.Number;
    }
}

// The index counts from zero, so an empty text for index 3 becomes "Page 4". The limit is 200
// UTF-16 units, and the emoji takes two: after 199 letters it would end at 201 and is dropped
// whole, leaving 199; after 198 it ends exactly at 200 and stays, and only the "b" goes.
TEST(CtrlLimits, PageNamesAreCutOnWholeCharacters) {
    const std::u16string emoji = u"\U0001F3B9";
    struct TCase {
        std::u16string Text, Accepted;
    };
    const TCase cases[] = {
        {u"", u"Page 4"},
        {u"Filter", u"Filter"},
        {std::u16string(200, u'a'), std::u16string(200, u'a')},
        {std::u16string(300, u'a'), std::u16string(200, u'a')},
        {std::u16string(199, u'a') + emoji, std::u16string(199, u'a')}, // the pair would be split
        {std::u16string(198, u'a') + emoji + u"b", std::u16string(198, u'a') + emoji}, // it fits whole
    };
    for (const TCase& t : cases) EXPECT_EQ(AcceptedPageName(3, t.Text), t.Accepted) << t.Text.size();
    EXPECT_EQ(DefaultPageName(0), u"Page 1");
    EXPECT_EQ(DefaultPageName(7), u"Page 8");
}

} // namespace
} // namespace quillon::test
