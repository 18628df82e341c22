// Hints: the tracker on the shared animation timer finds the control under the mouse, the
// routing picks the editor a hint goes through, and progress reports become hint texts.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/bases/Hints.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::gfx;
using PPoint = platform::TPoint;

class Hints : public TToolkitTest {
protected:
    void SetUp() override {
        TToolkitTest::SetUp();
        Application().OnHint = [this](TApplication& app) { Sent.push_back(app.Hint()); };
        AddAnimTask(HintTrackerTask(), false);
    }
    void TearDown() override {
        RemoveAnimTask(HintTrackerTask());
        TToolkitTest::TearDown();
    }
    // The pointer goes there, and a frame of the tracker runs.
    void Hover(PPoint screenPos) {
        Ui.MoveTo(screenPos);
        Ui.Advance(17);
    }
    void Hover(const TControl& c) { Hover(c.ClientToScreen({c.Width() / 2, c.Height() / 2})); }

    std::vector<std::u16string> Sent;
};

TEST_F(Hints, TheControlUnderTheMouseGivesTheApplicationItsWholeHint) {
    TRootForm form;
    auto* knob = new TBox(&form);
    knob->SetBounds(10, 10, 30, 30);
    knob->SetHint(u"Cutoff|^b^aFilter frequency (modulation X)");
    knob->SetParent(form.Root);
    auto* twin = new TBox(&form);
    twin->SetBounds(50, 10, 30, 30);
    twin->SetHint(knob->Hint());
    twin->SetParent(form.Root);
    auto* off = new TBox(&form);
    off->SetBounds(90, 10, 30, 30);
    off->SetHint(u"|Output port number");
    off->SetEnabled(false);
    off->SetParent(form.Root);
    form.Root->SetHint(u"|^dPage of controllers");
    form.Show();
    Ui.Settle();

    Hover(*knob);
    EXPECT_EQ(Application().Hint(), knob->Hint());
    EXPECT_EQ(Application().HintControl(), knob);
    // The same text from another control sends nothing new, but the control is noted.
    Hover(*twin);
    EXPECT_EQ(Application().HintControl(), twin);
    // A disabled control still gives its hint.
    Hover(*off);
    EXPECT_EQ(Application().HintControl(), off);
    // The panel around them, then nowhere: the last hint stays.
    Hover(form.Root->ClientToScreen({150, 80}));
    Hover(PPoint{1500, 900});
    EXPECT_EQ(Application().HintControl(), form.Root);
    EXPECT_EQ(Sent, (std::vector<std::u16string>{knob->Hint(), off->Hint(), form.Root->Hint()}));
}

TEST_F(Hints, NothingChangesWhileAControlHoldsTheMouse) {
    TRootForm form;
    auto* knob = new TBox(&form);
    knob->SetBounds(10, 10, 30, 30);
    knob->SetHint(u"|knob");
    knob->SetParent(form.Root);
    auto* other = new TBox(&form);
    other->SetBounds(90, 10, 30, 30);
    other->SetHint(u"|other");
    other->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    Hover(*knob);
    Ui.Press();
    Hover(*other); // dragging the knob across the other one
    Ui.Advance(100);
    EXPECT_EQ(Application().Hint(), u"|knob");
    Ui.Release();
    Ui.Advance(17);
    EXPECT_EQ(Application().Hint(), u"|other");
    EXPECT_EQ(Sent, (std::vector<std::u16string>{u"|knob", u"|other"}));
}

TEST_F(Hints, AHintGoesThroughTheLastShownEditorThatOwnsItsControlElseTheFirst) {
    TForm first;
    TForm second;
    first.SetBounds(0, 0, 100, 100);
    second.SetBounds(200, 0, 100, 100);
    auto* own1 = new TBox(&first);
    own1->SetParent(&first);
    auto* own2 = new TBox(&second);
    own2->SetParent(&second);
    // Owned by the first form but sitting in the second one's window.
    auto* guest = new TBox(&first);
    guest->SetParent(&second);
    TBox stray(nullptr);
    first.Show();
    second.Show();
    Ui.Settle();
    const THintOwner a{&first, first.Handle()};
    const THintOwner b{&second, second.Handle()};
    const std::vector<THintOwner> both{a, b};
    EXPECT_EQ(PickHintOwner(own2, both), 1);
    EXPECT_EQ(PickHintOwner(own1, both), 0);
    EXPECT_EQ(PickHintOwner(guest, both), 1); // the last match wins
    EXPECT_EQ(PickHintOwner(&stray, both), 0);
    EXPECT_EQ(PickHintOwner(nullptr, both), 0);
    EXPECT_EQ(PickHintOwner(own1, {}), -1);
    EXPECT_TRUE(OwnsControl(b, second));
    // An editor without a form owns nothing.
    EXPECT_FALSE(OwnsControl({nullptr, second.Handle()}, *own2));
    first.Hide();
    second.Hide();
}

TEST(ProgressHints, TheLetterIsTheShareDoneInTwentieths) {
    struct TCase {
        int64_t Position, Total;
        const char16_t* Text;
    };
    const TCase cases[] = {
        {10, 20, u"^.kLoading"},  {-5, 20, u"^.aLoading"},         {25, 20, u"^.uLoading"},
        {0, 0, u"Loading"},       {3, -1, u"Loading"},             {19, 20, u"^.tLoading"},
        {1, 3, u"^.gLoading"},    {INT64_MAX, INT64_MAX, u"^.uLoading"}, {INT64_MAX / 2, INT64_MAX, u"^.jLoading"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ProgressHintText(u"Loading", c.Position, c.Total), c.Text) << c.Position << "/" << c.Total;
}

} // namespace
} // namespace quillon::test
