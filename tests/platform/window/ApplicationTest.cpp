// The application object: the hint text and hint control with the change handler, the
// framework's own hint tracking, idle time, and its message loop.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

TEST(HintText, TheShortAndTheLongPartSplitAtTheFirstBar) {
    struct TCase {
        const char16_t* Hint;
        const char16_t* Short;
        const char16_t* Long;
    };
    // A text without a bar serves as both parts. After the first bar the rest is kept whole, so
    // "a|b|c" has the long part "b|c".
    for (const TCase& c : {TCase{u"Save|Saves the file", u"Save", u"Saves the file"}, TCase{u"Plain", u"Plain", u"Plain"},
                           TCase{u"|", u"", u""}, TCase{u"|^b^aFilter", u"", u"^b^aFilter"}, TCase{u"a|b|c", u"a", u"b|c"},
                           TCase{u"", u"", u""}}) {
        EXPECT_EQ(GetShortHint(c.Hint), c.Short);
        EXPECT_EQ(GetLongHint(c.Hint), c.Long);
    }
}

class TApplicationObject : public TFrameworkTest {};

TEST_F(TApplicationObject, ANewHintTextCallsTheChangeHandlerAndTheSameTextDoesNot) {
    TApplication& app = Application();
    std::vector<std::u16string> seen;
    // The handler reads the text back from the sender, so the new text must be in place before it
    // is called.
    app.OnHint = [&](TApplication& sender) { seen.push_back(sender.Hint()); };
    app.SetHint(u"|One");
    app.SetHint(u"|One");
    app.SetHint(u"|Two");
    app.SetHint(u"");
    // Four calls, three entries: the repeated "|One" is not told. SetHint keeps the text as given,
    // bar included.
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"|One", u"|Two", u""}));
    // The hint control is forgotten when it goes.
    auto* control = new TPlainBox(nullptr);
    app.SetHintControl(control);
    EXPECT_EQ(app.HintControl(), control);
    delete control;
    // The application must drop its pointer when the control is destroyed, or it would point at
    // freed memory.
    EXPECT_EQ(app.HintControl(), nullptr);
}

TEST_F(TApplicationObject, HintTrackingTakesTheControlUnderThePointerAtIdleTime) {
    TForm form;
    form.SetBounds(0, 0, 200, 100);
    auto* a = new TPlainBox(&form);
    a->SetBounds(10, 10, 30, 30);
    a->SetHint(u"A|First box");
    a->SetParent(&form);
    auto* b = new TPlainBox(&form);
    b->SetBounds(60, 10, 30, 30);
    b->SetHint(u"|Disabled box");
    b->SetEnabled(false);
    b->SetParent(&form);
    form.Show();
    std::vector<std::u16string> seen;
    // Tracking passes on the long part of a control's hint, so "A|First box" arrives as "First
    // box".
    Application().OnHint = [&](TApplication& app) { seen.push_back(app.Hint()); };
    Application().SetHintTracking(true);
    Ui.MoveTo(*a);
    EXPECT_EQ(Application().HintControl(), a);
    Ui.MoveTo(*b); // disabled controls give their hints too
    EXPECT_EQ(Application().HintControl(), b);
    // Inside the form's 200 by 100 but outside both boxes, so the form itself becomes the hint
    // control and its empty text is told.
    Ui.MoveTo({150, 80}); // the form, without hint
    Ui.MoveTo({900, 900}); // nothing there: the last hint stays
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"First box", u"Disabled box", u""}));
    EXPECT_EQ(Application().HintControl(), &form);
    // While a control holds the capture nothing changes.
    Ui.MoveTo(*a);
    // The press gives the first box the capture, so the move over the second must not change the
    // hint control.
    Ui.Press();
    Ui.MoveTo(*b);
    EXPECT_EQ(Application().HintControl(), a);
    Ui.Release();
}

TEST_F(TApplicationObject, IdleTimeComesWhenTheLoopRunsOutOfMessages) {
    TForm form;
    form.Show();
    int idles = 0;
    Application().OnIdle = [&](TApplication&, bool& done) {
        ++idles;
        // The handler is given done as true and leaves it so, which lets the loop go to rest.
        EXPECT_TRUE(done);
    };
    Loop.PostMessage(MakeMessage(0, WM_NULL));
    Loop.PostMessage(MakeMessage(0, WM_NULL));
    Application().ProcessMessages();
    // Two messages but one idle call: idle time follows the emptied queue, not each message.
    EXPECT_EQ(idles, 1);
    Ui.Advance(50);
    // At least one more. How many idle calls 50 units of time bring is left open.
    EXPECT_GE(idles, 2);
    EXPECT_TRUE(Application().Idle());
}

TEST_F(TApplicationObject, TheMessageLoopRunsTheScriptAndEndsWhenItIsOverOrTerminated) {
    TForm form;
    form.Show();
    int steps = 0;
    // The steps are queued here and run inside Run. The second one terminates, so the third is
    // still waiting when the first Run returns with the count at 2.
    Ui.Later([&](THeadlessDriver&) { ++steps; });
    Ui.Later([&](THeadlessDriver&) {
        ++steps;
        Application().Terminate();
    });
    Ui.Later([&](THeadlessDriver&) { ++steps; });
    Application().Run();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(Application().Terminated());
    // With the mark still set a second Run would have no reason to go on. Once it is cleared, Run
    // takes the waiting step and then returns by itself because the script is over.
    Application().ResetTerminated();
    Application().Run();
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(Application().HandleMessage());
}

} // namespace
} // namespace quillon::test
