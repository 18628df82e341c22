// The touch engine fed by the headless backend's touch contacts: which control gets which
// contacts, in what runs, and what is never delivered.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/runtime/TouchHardware.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::gfx;
using TContact = THeadlessDriver::TContact;
using PPoint = platform::TPoint;
using PRect = platform::TRect;

constexpr uint32_t Down = TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE;
constexpr uint32_t Move = TOUCHEVENTF_MOVE | TOUCHEVENTF_INRANGE;
constexpr uint32_t Up = TOUCHEVENTF_UP;

// One delivery as a control saw it: the contacts of its run.
struct TDelivery {
    std::vector<TTouchPoint> Points;
};

// A knob that keeps what its DoTouch was given.
class TKnob : public TBox {
public:
    using TBox::TBox;
    std::vector<TDelivery> Deliveries;
    void DoTouch() override {
        TDelivery d;
        for (int32_t i = 0; i < TouchEngine().TouchCount(); ++i) d.Points.push_back(TouchEngine().TouchPoint(i));
        Deliveries.push_back(d);
    }
};

// A combo box refuses touch mode.
class TCombo : public TKnob {
public:
    using TKnob::TKnob;
    void WndProc(TMessage& m) override {
        if (m.Msg == TM_REFUSETOUCH) {
            m.Result = 1;
            return;
        }
        TKnob::WndProc(m);
    }
};

class TouchEngineTest : public TToolkitTest {
protected:
    void SetUp() override {
        TToolkitTest::SetUp();
        TDigitizerFacts facts;
        facts.Capabilities = 0x01; // integrated touch
        facts.ConvertibleSlateMode = 0;
        facts.MaxTouches = 10;
        facts.TouchInput = true;
        Headless().SetDigitizer(facts);
        DetectTouchHardware();
        Form = std::make_unique<TRootForm>(300, 200);
        Knob = new TKnob(Form.get());
        Knob->SetBounds(20, 20, 60, 60);
        Knob->SetParent(Form->Root);
        Other = new TKnob(Form.get());
        Other->SetBounds(120, 20, 60, 60);
        Other->SetParent(Form->Root);
        Plain = new TKnob(Form.get());
        Plain->SetBounds(20, 120, 60, 60);
        Plain->SetParent(Form->Root);
        Form->Show();
        Ui.Settle();
        SetTouchMode(*Knob, tmOn);
        SetTouchMode(*Other, tmOn);
    }
    void TearDown() override {
        Second.reset();
        Form.reset();
        TToolkitTest::TearDown();
    }
    // A second window beside the first, with a knob in touch mode.
    void OpenSecondWindow() {
        Second = std::make_unique<TRootForm>(300, 200);
        Second->SetBounds(500, 100, 300, 200);
        Far = new TKnob(Second.get());
        Far->SetBounds(20, 20, 60, 60);
        Far->SetParent(Second->Root);
        Second->Show();
        Ui.Settle();
        SetTouchMode(*Far, tmOn);
    }
    // A contact at a point of a control (screen pixels, with fractions).
    static TContact At(uint32_t id, const TControl& c, float x, float y, uint32_t flags) {
        const PPoint o = c.ClientToScreen({});
        return {id, float(o.X) + x, float(o.Y) + y, flags};
    }

    std::unique_ptr<TRootForm> Form;
    TKnob* Knob = nullptr;
    TKnob* Other = nullptr;
    TKnob* Plain = nullptr;
    std::unique_ptr<TRootForm> Second;
    TKnob* Far = nullptr;
};

TEST_F(TouchEngineTest, TouchModeRegistersTheWindowAndRefusingControlsStayOut) {
    EXPECT_TRUE(TouchAvailable());
    EXPECT_TRUE(Knob->HasStyle(csTouch));
    EXPECT_TRUE(Form->Root->HasStyle(csTouch));
    EXPECT_TRUE(WindowManager().IsTouchWindow(Form->Root->HandleIfAllocated()));
    EXPECT_FALSE(Plain->HasStyle(csTouch));
    auto* combo = new TCombo(Form.get());
    combo->SetParent(Form->Root);
    SetTouchMode(*combo, tmOn);
    EXPECT_FALSE(combo->HasStyle(csTouch));
    // Tablet options: press-and-hold off and the touch keyboard on when asked.
    SetTouchMode(*Knob, tmOn | tmNoPressAndHold | tmTouchKeyboard);
    EXPECT_EQ(Knob->TabletOptions() & (toPressAndHold | toTouchUIForceOn), toTouchUIForceOn);
    SetTouchMode(*Knob, tmOn);
    EXPECT_EQ(Knob->TabletOptions() & (toPressAndHold | toTouchUIForceOn), toPressAndHold);
    // Children and descendants.
    auto* pane = new TPanel(Form.get());
    pane->SetParent(Form->Root);
    auto* inner = new TKnob(Form.get());
    inner->SetParent(pane);
    SetTouchMode(*Form->Root, tmOn | tmDescendants);
    EXPECT_TRUE(inner->HasStyle(csTouch));
    EXPECT_FALSE(combo->HasStyle(csTouch));
    SetTouchMode(*Form->Root, tmChildren);
    EXPECT_FALSE(pane->HasStyle(csTouch));
    EXPECT_TRUE(inner->HasStyle(csTouch)); // one level only
}

// A control that refuses touch mode, or leaves it, takes no registration away from the controls
// of its window that are still in touch mode, whatever order their parent meets them in.
TEST_F(TouchEngineTest, ControlsLeavingTouchModeKeepTheWindowForTheOthers) {
    const THandle page = Form->Root->HandleIfAllocated();
    auto* combo = new TCombo(Form.get());
    combo->SetBounds(200, 120, 60, 30);
    combo->SetParent(Form->Root);
    SetTouchMode(*combo, tmOn);
    EXPECT_FALSE(combo->HasStyle(csTouch));
    EXPECT_TRUE(Form->Root->HasStyle(csTouch));
    EXPECT_TRUE(WindowManager().IsTouchWindow(page));
    SetTouchMode(*Other, 0);
    EXPECT_FALSE(Other->HasStyle(csTouch));
    EXPECT_TRUE(Form->Root->HasStyle(csTouch));
    EXPECT_TRUE(WindowManager().IsTouchWindow(page));
    Ui.Touch({At(1, *Knob, 10, 10, Down)});
    Ui.Touch({At(1, *Knob, 12, 10, Move)});
    Ui.Touch({At(1, *Knob, 12, 10, Up)});
    EXPECT_EQ(Knob->Deliveries.size(), 3u);
    // The last one leaves: so does the window.
    SetTouchMode(*Knob, 0);
    EXPECT_FALSE(Form->Root->HasStyle(csTouch));
    EXPECT_FALSE(WindowManager().IsTouchWindow(page));

    for (const bool comboFirst : {false, true}) {
        auto* pane = new TPanel(Form.get());
        pane->SetBounds(100, 100, 150, 80);
        pane->SetParent(Form->Root);
        auto* knob = new TKnob(Form.get());
        knob->SetBounds(10, 10, 40, 40);
        auto* refusing = new TCombo(Form.get());
        refusing->SetBounds(60, 10, 40, 40);
        refusing->SetParent(pane);
        knob->SetParent(pane);
        (comboFirst ? static_cast<TControl*>(refusing) : knob)->SetZOrder(false);
        ASSERT_EQ(pane->Controls(0), comboFirst ? static_cast<TControl*>(refusing) : knob);
        Ui.Settle();
        ASSERT_TRUE(pane->HandleAllocated());
        SetTouchMode(*pane, tmOn | tmDescendants);
        EXPECT_TRUE(knob->HasStyle(csTouch)) << comboFirst;
        EXPECT_FALSE(refusing->HasStyle(csTouch)) << comboFirst;
        EXPECT_TRUE(WindowManager().IsTouchWindow(pane->HandleIfAllocated())) << comboFirst;
        Ui.Touch({At(5, *knob, 10, 10, Down), At(5, *knob, 10, 10, Up)});
        EXPECT_EQ(knob->Deliveries.size(), 2u) << comboFirst;
        delete pane;
    }
}

TEST_F(TouchEngineTest, WithoutTouchHardwareTouchModeDoesNothing) {
    Headless().SetDigitizer({});
    DetectTouchHardware();
    EXPECT_FALSE(TouchAvailable());
    SetTouchMode(*Plain, tmOn);
    EXPECT_FALSE(Plain->HasStyle(csTouch));
}

TEST_F(TouchEngineTest, TwoFingersOnOneKnobComeInOneRunInTheOrderTheyWentDown) {
    Ui.Touch({At(1, *Knob, 10.25f, 20.5f, Down | TOUCHEVENTF_PRIMARY)});
    Ui.Touch({At(1, *Knob, 10.25f, 20.5f, Move | TOUCHEVENTF_PRIMARY), At(2, *Knob, 30, 40, Down)});
    ASSERT_EQ(Knob->Deliveries.size(), 2u);
    const TDelivery& second = Knob->Deliveries[1];
    ASSERT_EQ(second.Points.size(), 2u);
    EXPECT_EQ(second.Points[0].ContactId, 1u);
    EXPECT_TRUE(second.Points[0].IsFirstOnControl());
    EXPECT_TRUE(second.Points[0].IsUnchanged());
    EXPECT_EQ(second.Points[1].ContactId, 2u);
    EXPECT_FALSE(second.Points[1].IsFirstOnControl());
    EXPECT_TRUE(second.Points[1].IsDown());
    // Client coordinates with the sub-pixel part.
    const TTouchPoint& first = Knob->Deliveries[0].Points[0];
    EXPECT_FLOAT_EQ(first.X, 10.25f);
    EXPECT_FLOAT_EQ(first.Y, 20.5f);
    EXPECT_EQ(first.ContactWidth, -1.0f);
    EXPECT_EQ(first.ControlSlots[0], -1);
    // Each control gets its own run.
    Ui.Touch({At(1, *Knob, 12, 22, Move | TOUCHEVENTF_PRIMARY), At(3, *Other, 5, 5, Down)});
    ASSERT_EQ(Other->Deliveries.size(), 1u);
    EXPECT_EQ(Other->Deliveries[0].Points.size(), 1u);
    EXPECT_TRUE(Other->Deliveries[0].Points[0].IsFirstOnControl());
    ASSERT_EQ(Knob->Deliveries.size(), 3u);
    EXPECT_EQ(Knob->Deliveries[2].Points.size(), 2u);
}

TEST_F(TouchEngineTest, ADownAndAnUpInOneMessageComeInTwoDeliveries) {
    Ui.Touch({At(7, *Knob, 10, 10, Down), At(7, *Knob, 10, 10, Up)});
    ASSERT_EQ(Knob->Deliveries.size(), 2u);
    EXPECT_TRUE(Knob->Deliveries[0].Points[0].IsDown());
    EXPECT_TRUE(Knob->Deliveries[1].Points[0].IsUp());
    EXPECT_TRUE(TouchEngine().Points().empty());
}

TEST_F(TouchEngineTest, AContactThatDoesNotChangeIsNotDeliveredAgain) {
    TContact c = At(1, *Knob, 10, 10, Down);
    c.Width = 8;
    c.Height = 6;
    Ui.Touch({c});
    c.Flags = Move;
    Ui.Touch({c});
    Ui.Touch({c});
    EXPECT_EQ(Knob->Deliveries.size(), 1u);
    EXPECT_FLOAT_EQ(Knob->Deliveries[0].Points[0].ContactWidth, 8.0f);
    c.Width = 9; // a new size is a change
    Ui.Touch({c});
    EXPECT_EQ(Knob->Deliveries.size(), 2u);
    c.Flags = Up;
    Ui.Touch({c});
    EXPECT_EQ(Knob->Deliveries.size(), 3u);
    EXPECT_TRUE(TouchEngine().Points().empty());
}

TEST_F(TouchEngineTest, ContactsOffTouchModeControlsAreNeverDelivered) {
    Ui.Touch({At(4, *Plain, 10, 10, Down)});
    Ui.Touch({At(4, *Plain, 15, 10, Move)});
    Ui.Touch({At(4, *Plain, 15, 10, Up)});
    EXPECT_TRUE(Plain->Deliveries.empty());
    EXPECT_TRUE(Knob->Deliveries.empty());
    EXPECT_TRUE(TouchEngine().Points().empty());
}

TEST_F(TouchEngineTest, AFreedControlLosesItsContactsAndHearsNothingMore) {
    Ui.Touch({At(1, *Knob, 10, 10, Down), At(2, *Other, 10, 10, Down)});
    ASSERT_EQ(TouchEngine().Points().size(), 2u);
    const PPoint where = Knob->ClientToScreen({20, 10});
    // A control without records goes first in the list.
    EXPECT_EQ(TouchEngine().Points()[0].Control, Other);
    delete Knob;
    Knob = nullptr;
    EXPECT_EQ(TouchEngine().Points()[1].Control, nullptr);
    Ui.Touch({{1, float(where.X), float(where.Y), Move}, At(2, *Other, 11, 10, Move)});
    ASSERT_EQ(TouchEngine().Points().size(), 1u);
    EXPECT_EQ(TouchEngine().Points()[0].ContactId, 2u);
    EXPECT_EQ(Other->Deliveries.size(), 2u);
    // The window the engine listens to goes: the engine starts afresh.
    Form.reset();
    EXPECT_EQ(TouchEngine().CurrentWindow(), nullptr);
    EXPECT_TRUE(TouchEngine().Points().empty());
}

// A finger resting on the background of one window (the page itself, in touch mode through its
// knobs, is then the target) while another window takes touch: when the first window goes, its
// contact goes with it and nothing reaches it.
TEST_F(TouchEngineTest, AContactOfAWindowThatGoesWhileAnotherTakesTouchIsForgotten) {
    OpenSecondWindow();
    Ui.Touch({At(1, *Form->Root, 250, 150, Down)});
    ASSERT_EQ(TouchEngine().Points().size(), 1u);
    EXPECT_EQ(TouchEngine().Points()[0].Control, Form->Root);
    Ui.Touch({At(2, *Far, 10, 10, Down)});
    EXPECT_EQ(TouchEngine().CurrentWindow(), Second->Root);
    ASSERT_EQ(TouchEngine().Points().size(), 2u);
    const TControl* gone = Form->Root;
    Form.reset();
    Knob = Other = Plain = nullptr;
    for (const TTouchPoint& p : TouchEngine().Points()) EXPECT_NE(p.Control, gone);
    Ui.Touch({At(2, *Far, 12, 10, Move)});
    ASSERT_EQ(TouchEngine().Points().size(), 1u);
    EXPECT_EQ(TouchEngine().Points()[0].ContactId, 2u);
    EXPECT_EQ(Far->Deliveries.size(), 2u);
}

// Freeing the window whose touch message came last ends the contacts inside it, its
// windowless controls' too (they outlive it here), and only those: another window's contact
// goes on and ends there.
TEST_F(TouchEngineTest, FreeingTheCurrentWindowEndsOnlyItsOwnContacts) {
    OpenSecondWindow();
    auto pad = std::make_unique<TPanel>(nullptr, clBlue);
    pad->SetBounds(150, 100, 120, 80);
    pad->SetParent(Form->Root);
    auto* onPad = new TKnob(Form.get()); // owned by the form, not by the pad
    onPad->SetBounds(10, 10, 40, 40);
    onPad->SetParent(pad.get());
    Ui.Settle();
    SetTouchMode(*onPad, tmOn);
    Ui.Touch({At(2, *Far, 10, 10, Down)});
    Ui.Touch({At(3, *onPad, 10, 10, Down)});
    ASSERT_EQ(TouchEngine().CurrentWindow(), pad.get());
    ASSERT_EQ(TouchEngine().Points().size(), 2u);
    pad.reset();
    EXPECT_EQ(TouchEngine().CurrentWindow(), nullptr);
    ASSERT_EQ(TouchEngine().Points().size(), 1u);
    EXPECT_EQ(TouchEngine().Points()[0].Control, Far);
    // The same again with the form's root, whose knob holds the contact.
    Ui.Touch({At(1, *Knob, 10, 10, Down)});
    ASSERT_EQ(TouchEngine().CurrentWindow(), Form->Root);
    Form.reset();
    Knob = Other = Plain = nullptr;
    ASSERT_EQ(TouchEngine().Points().size(), 1u);
    EXPECT_EQ(TouchEngine().Points()[0].Control, Far);
    Ui.Touch({At(2, *Far, 14, 10, Move)});
    Ui.Touch({At(2, *Far, 14, 10, Up)});
    ASSERT_EQ(Far->Deliveries.size(), 3u);
    EXPECT_FLOAT_EQ(Far->Deliveries[1].Points[0].X, 14);
    EXPECT_TRUE(Far->Deliveries[2].Points[0].IsUp());
    EXPECT_TRUE(TouchEngine().Points().empty());
}

// A DoTouch that frees another window with a contact on it: that contact goes with the
// message's clean-up, the one delivering stays.
TEST_F(TouchEngineTest, AWindowFreedFromADoTouchLosesItsContactsAtTheCleanUp) {
    OpenSecondWindow();
    Ui.Touch({At(2, *Far, 10, 10, Down)});
    class TClosing : public TKnob {
    public:
        using TKnob::TKnob;
        void DoTouch() override {
            TKnob::DoTouch();
            TControl::DoTouch();
        }
    };
    auto* closing = new TClosing(Form.get());
    closing->SetBounds(200, 120, 60, 60);
    closing->SetParent(Form->Root);
    closing->OnTouch = [this](TComponent&) { Second.reset(); };
    SetTouchMode(*closing, tmOn);
    Ui.Touch({At(1, *closing, 10, 10, Down)});
    EXPECT_EQ(Second, nullptr);
    ASSERT_EQ(TouchEngine().Points().size(), 1u);
    EXPECT_EQ(TouchEngine().Points()[0].Control, closing);
    Ui.Touch({At(1, *closing, 10, 10, Up)});
    EXPECT_EQ(closing->Deliveries.size(), 2u);
    EXPECT_TRUE(TouchEngine().Points().empty());
}

// Each window's touch message delivers the contacts it carries, not those of other windows.
TEST_F(TouchEngineTest, AnotherWindowsTouchDeliversNothingAgainHere) {
    OpenSecondWindow();
    Ui.Touch({At(1, *Knob, 10, 10, Down)});
    Ui.Touch({At(1, *Knob, 14, 10, Move)});
    ASSERT_EQ(Knob->Deliveries.size(), 2u);
    Ui.Touch({At(2, *Far, 10, 10, Down)});
    Ui.Touch({At(2, *Far, 10, 12, Move)});
    EXPECT_EQ(Knob->Deliveries.size(), 2u);
    EXPECT_EQ(Far->Deliveries.size(), 2u);
    // Back on the first window, its contact goes on from where it was.
    Ui.Touch({At(1, *Knob, 16, 10, Move)});
    ASSERT_EQ(Knob->Deliveries.size(), 3u);
    ASSERT_EQ(Knob->Deliveries[2].Points.size(), 1u);
    EXPECT_FLOAT_EQ(Knob->Deliveries[2].Points[0].X, 16);
    EXPECT_FALSE(Knob->Deliveries[2].Points[0].IsUnchanged());
    EXPECT_EQ(Far->Deliveries.size(), 2u);
    EXPECT_EQ(TouchEngine().Points().size(), 2u);
}

// A DoTouch that throws ends the message: no run stays open, and the next message is
// delivered as usual.
TEST_F(TouchEngineTest, AThrowingDoTouchLeavesNoRunOpen) {
    class TFaulty : public TKnob {
    public:
        using TKnob::TKnob;
        void DoTouch() override {
            TKnob::DoTouch();
            throw std::runtime_error("touch");
        }
    };
    auto* faulty = new TFaulty(Form.get());
    faulty->SetBounds(200, 120, 60, 60);
    faulty->SetParent(Form->Root);
    SetTouchMode(*faulty, tmOn);
    Ui.Touch({At(1, *faulty, 10, 10, Down)});
    EXPECT_EQ(faulty->Deliveries.size(), 1u);
    EXPECT_EQ(TouchEngine().TouchCount(), 0);
    Ui.Touch({At(2, *Knob, 10, 10, Down)});
    EXPECT_EQ(Knob->Deliveries.size(), 1u);
    EXPECT_EQ(TouchEngine().TouchCount(), 0);
}

TEST_F(TouchEngineTest, AHoveringPenIsDeliveredOncePerInputAndNeverKept) {
    const uint32_t hover = TOUCHEVENTF_INRANGE | TOUCHEVENTF_PEN;
    Ui.Touch({At(9, *Knob, 10, 10, hover)});
    EXPECT_TRUE(TouchEngine().Points().empty());
    Ui.Touch({At(9, *Knob, 10, 10, hover)});
    ASSERT_EQ(Knob->Deliveries.size(), 2u);
    EXPECT_FALSE(Knob->Deliveries[1].Points[0].IsFirstOnControl());
    EXPECT_TRUE(TouchEngine().Points().empty());
}

TEST_F(TouchEngineTest, APointTellsItsStartAndDistance) {
    TTouchPoint p;
    p.X = 10;
    p.Y = 4;
    p.Time = 500;
    p.Flags = TOUCHEVENTF_MOVE;
    float dx = 0, dy = 0;
    EXPECT_FALSE(p.BeginContact());
    EXPECT_TRUE(p.ContactDelta(dx, dy));
    EXPECT_FLOAT_EQ(dx, 10);
    p.Flags = TOUCHEVENTF_DOWN;
    EXPECT_TRUE(p.BeginContact());
    EXPECT_EQ(p.StartTime, 500u);
    EXPECT_EQ(p.StartTimeCopy, 500u);
    p.X = 13;
    EXPECT_TRUE(p.ContactDelta(dx, dy));
    EXPECT_FLOAT_EQ(dx, 3);
    EXPECT_FLOAT_EQ(dy, 0);
    p.Flags = TOUCHEVENTF_INRANGE;
    EXPECT_FALSE(p.ContactDelta(dx, dy));
}

TEST_F(TouchEngineTest, TouchHitTestingPicksTheNearestTouchTarget) {
    TTouchHitTestingInput in;
    in.Point = Knob->ClientToScreen({65, 30}); // 5 pixels right of the knob, on the root
    in.BoundingBox = PRect{in.Point.X - 10, in.Point.Y - 10, in.Point.X + 10, in.Point.Y + 10};
    const intptr_t onRoot = Form->Root->Perform(WM_TOUCHHITTESTING, 0, reinterpret_cast<intptr_t>(&in));
    // The root is not a touch target (no qfTouchTarget): the knob, whose last column is 6
    // pixels away, is the best.
    EXPECT_EQ(onRoot & 0xFFFF, 1 + 6 * 16);
    EXPECT_EQ(int8_t((onRoot >> 16) & 0xFF), -6); // the knob's nearest column is 59
    Form->Root->SetQuickFlag(qfTouchTarget, true);
    EXPECT_EQ(Form->Root->Perform(WM_TOUCHHITTESTING, 0, reinterpret_cast<intptr_t>(&in)) & 0xFFFF, 0);
    in.BoundingBox = PRect{in.Point.X, in.Point.Y, in.Point.X + 1, in.Point.Y + 1};
    Form->Root->SetQuickFlag(qfTouchTarget, false);
    EXPECT_EQ(Form->Root->Perform(WM_TOUCHHITTESTING, 0, reinterpret_cast<intptr_t>(&in)) & 0xFFFF,
              TOUCH_HIT_TESTING_PROXIMITY_FARTHEST);
}

TEST_F(TouchEngineTest, AnOpenMenuBlocksTheGesturesOfWindowsOutsideIt) {
    class TMenu : public TOpenPopupMenu {
    public:
        bool ClickAnyOutside = false;
        int Closed = 0;
        bool HoldsControl(const TWinControl&) const override { return false; }
        bool ClosesOnClickOutside() const override { return ClickAnyOutside; }
        void CloseMenu() override { ++Closed; }
    } menu;
    const THandle h = Form->Root->HandleIfAllocated();
    Form->Root->Perform(WM_GESTURENOTIFY);
    EXPECT_FALSE(WindowManager().GesturesBlocked(h));
    SetOpenPopupMenu(&menu);
    Form->Root->Perform(WM_GESTURENOTIFY);
    EXPECT_TRUE(WindowManager().GesturesBlocked(h));
    menu.ClickAnyOutside = true;
    Form->Root->Perform(WM_GESTURENOTIFY);
    EXPECT_EQ(menu.Closed, 1);
    SetOpenPopupMenu(nullptr);
}

TEST_F(TouchEngineTest, TheGestureBlockEndsOnceNoMenuIsOpen) {
    class TMenu : public TOpenPopupMenu {
    public:
        bool Holds = false;
        bool HoldsControl(const TWinControl&) const override { return Holds; }
        bool ClosesOnClickOutside() const override { return false; }
        void CloseMenu() override {}
    } menu;
    const THandle h = Form->Root->HandleIfAllocated();
    SetOpenPopupMenu(&menu);
    Form->Root->Perform(WM_GESTURENOTIFY);
    ASSERT_TRUE(WindowManager().GesturesBlocked(h));
    SetOpenPopupMenu(nullptr);
    Form->Root->Perform(WM_GESTURENOTIFY);
    EXPECT_FALSE(WindowManager().GesturesBlocked(h));
    // A menu that holds the window blocks nothing either.
    SetOpenPopupMenu(&menu);
    Form->Root->Perform(WM_GESTURENOTIFY);
    menu.Holds = true;
    Form->Root->Perform(WM_GESTURENOTIFY);
    EXPECT_FALSE(WindowManager().GesturesBlocked(h));
    SetOpenPopupMenu(nullptr);
}

} // namespace
} // namespace quillon::test
