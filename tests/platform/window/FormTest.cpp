// Forms on the headless backend: keys to the focused control, focus and tab order, key
// preview, the modal loop with its result, closing and releasing, and how forms become
// native surfaces (borderless, stay on top, placed into a foreign window).
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// A form with three edits in a row (tab order a, b, c) and a panel holding a fourth (d).
class TFormFocus : public TFrameworkTest {
protected:
    // Order matters here: the base SetUp installs the main loop and resets the headless backend,
    // so it runs before any window is made. The log is emptied last, after Settle, so that what
    // the controls log while the form is shown doesn't reach a case's expectations.
    void SetUp() override {
        TFrameworkTest::SetUp();
        Form = std::make_unique<TForm>();
        Form->SetBounds(40, 40, 400, 200);
        for (int i = 0; i < 3; ++i) {
            // The form owns the edits, so the raw pointers stay good until the form goes. No tab
            // order is set here: it follows the order in which the edits are given their parent.
            Edits[i] = new TPlainEdit(Form.get(), &Log, std::string(1, char('a' + i)));
            Edits[i]->SetBounds(10 + i * 100, 10, 90, 24);
            Edits[i]->SetParent(Form.get());
        }
        Panel = new TPlainPanel(Form.get(), &Log, "panel");
        Panel->SetBounds(10, 60, 200, 100);
        Panel->SetParent(Form.get());
        Edits[3] = new TPlainEdit(Form.get(), &Log, "d");
        Edits[3]->SetBounds(10, 10, 90, 24);
        // Owned by the form but placed in the panel, so its bounds count from the panel's corner:
        // (10, 10) there is (20, 70) in the form.
        Edits[3]->SetParent(Panel);
        Form->Show();
        Ui.Settle();
        Log.clear();
    }
    // The form has to go first, taking its controls with it, because the base TearDown fails the
    // case if a window is left. Waiting for the member's destructor would be too late.
    void TearDown() override {
        Form.reset();
        TFrameworkTest::TearDown();
    }
    // "none" has two meanings: nothing has the focus, or something other than the four edits has
    // it, such as the panel or the form.
    std::string FocusedName() const {
        for (TPlainEdit* e : Edits)
            if (e->Focused()) return e->LogName;
        return "none";
    }

    // Declared ahead of Form, and so destroyed after it, because the controls are given its
    // address.
    TEventLog Log;
    std::unique_ptr<TForm> Form;
    TPlainEdit* Edits[4] = {};
    TPlainPanel* Panel = nullptr;
};

TEST_F(TFormFocus, ShowingTheFormFocusesItsFirstControlInTabOrder) {
    EXPECT_TRUE(Form->Active());
    EXPECT_EQ(FocusedName(), "a");
    EXPECT_EQ(Form->ActiveControl(), Edits[0]);
    EXPECT_EQ(Screen().ActiveForm(), Form.get());
    EXPECT_EQ(Screen().ActiveControl(), Edits[0]);
}

// Traced on b: "hi", the backspace leaves "h", and "o" makes it "ho". That a stays empty shows
// that the click moved the focus before the typing.
TEST_F(TFormFocus, TypedTextAndKeysGoToTheFocusedControl) {
    Ui.Click(*Edits[1]);
    Ui.Type(u"hi");
    Ui.Type(u"\b"); // what the Backspace key types
    Ui.Type(u"o");
    EXPECT_EQ(Edits[1]->Text, u"ho");
    EXPECT_EQ(Edits[0]->Text, u"");
    EXPECT_EQ(FocusedName(), "b");
}

// Starting at a, the fourth Tab wraps from d to a. The panel is no stop itself: had it taken the
// focus, "none" would stand between c and d.
TEST_F(TFormFocus, TabAndShiftTabWalkTheTabOrderIntoContainersAndAround) {
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Ui.Key(VK_TAB);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c", "d", "a", "b"}));
    // The fifth Tab ended on b, so going back gives a and then wraps to the last stop, d inside
    // the panel.
    Ui.Key(VK_TAB, ssShift);
    EXPECT_EQ(FocusedName(), "a");
    Ui.Key(VK_TAB, ssShift);
    EXPECT_EQ(FocusedName(), "d");
}

// Tab orders count within one parent, so d and the panel can both be 0. With b and c out, Tab from
// a wraps round to the panel's d, and the next one returns to a.
TEST_F(TFormFocus, TheTabOrderSkipsWhatCannotTakeTheFocusAndFollowsTabOrder) {
    Edits[1]->SetTabStop(false);
    Edits[2]->SetEnabled(false);
    Edits[3]->SetTabOrder(0);
    Panel->SetTabOrder(0); // the panel (with d) before a
    Ui.Key(VK_TAB);
    EXPECT_EQ(FocusedName(), "d");
    Ui.Key(VK_TAB);
    EXPECT_EQ(FocusedName(), "a");
    // Moving the panel to 0 shifts the others instead of sharing the number, so a goes from 0 to
    // 1.
    EXPECT_EQ(Edits[0]->TabOrder(), 1);
    EXPECT_EQ(Panel->TabOrder(), 0);
}

TEST_F(TFormFocus, AControlThatWantsTabKeepsIt) {
    Edits[0]->WantTab = true;
    Ui.Key(VK_TAB);
    EXPECT_EQ(FocusedName(), "a");
    // VK_TAB is 9. It being the sole line also shows that no focus line was logged.
    EXPECT_EQ(Log, (TEventLog{"a key 9"}));
}

TEST_F(TFormFocus, FocusMovesAreToldAsExitAndEnter) {
    // This strips Log itself, not a copy, so the kept lines add up over the calls. The second
    // check expects the same two lines again, and another focus move would show as extra ones.
    auto focusLines = [this] {
        std::erase_if(Log, [](const std::string& line) { return line.find("focus") == std::string::npos; });
        return Log;
    };
    Ui.Click(*Edits[2]);
    EXPECT_EQ(focusLines(), (TEventLog{"a exit focus", "c enter focus"}));
    // Clicking the focused control again moves nothing.
    Ui.Advance(1000);
    // The second that passes before this keeps the click from pairing with the first one as a
    // double click.
    Ui.Click(*Edits[2]);
    EXPECT_EQ(focusLines(), (TEventLog{"a exit focus", "c enter focus"}));
}

// Both handlers take their value by reference, and setting it to 0 ends its journey. F2 (113) and
// x stop at the form, while F3 (114) and y go on to the edit, whose text is then just "y".
TEST_F(TFormFocus, KeyPreviewShowsTheFormTheKeysFirstAndLetsItTakeThem) {
    TEventLog formLog;
    Form->SetKeyPreview(true);
    Form->OnKeyDown = [&](TComponent&, uint16_t& key, TShiftState) {
        formLog.push_back("form key " + std::to_string(key));
        if (key == VK_F2) key = 0;
    };
    Form->OnKeyPress = [&](TComponent&, char16_t& ch) {
        formLog.push_back(std::string("form char ") + char(ch));
        if (ch == u'x') ch = 0;
    };
    Ui.Key(VK_F2);
    Ui.Key(VK_F3);
    Ui.Type(u"xy");
    EXPECT_EQ(formLog, (TEventLog{"form key 113", "form key 114", "form char x", "form char y"}));
    EXPECT_EQ(Log, (TEventLog{"a key 114", "a char y"}));
    EXPECT_EQ(Edits[0]->Text, u"y");
}

TEST_F(TFormFocus, HidingOrDisablingTheFocusedControlLetsTheFocusGo) {
    Edits[0]->Hide();
    EXPECT_EQ(FocusedName(), "none");
    // The form still remembers the hidden edit as its active control although the focus is gone,
    // and the next Tab carries on from there to b.
    EXPECT_EQ(Form->ActiveControl(), Edits[0]);
    Ui.Key(VK_TAB);
    EXPECT_EQ(FocusedName(), "b");
}

TEST_F(TFormFocus, ActivationComesBackToTheControlThatHadTheFocus) {
    Ui.Click(*Edits[2]);
    auto other = std::make_unique<TForm>();
    other->SetBounds(600, 400, 100, 100);
    other->Show();
    Ui.Settle();
    EXPECT_FALSE(Form->Active());
    EXPECT_EQ(FocusedName(), "none");
    // This spot in the form's corner is clear of the edits and the panel, so c gets the focus back
    // through the activation and not by being clicked.
    Ui.Click(*Form, {390, 190});
    EXPECT_TRUE(Form->Active());
    EXPECT_EQ(FocusedName(), "c");
    other.reset();
}

// The modal loop.

class TModalForms : public TFrameworkTest {};

// ShowModal doesn't return until the dialog is done, so the user's steps are queued beforehand
// with Ui.Later and run inside its loop.
TEST_F(TModalForms, AControlSettingTheResultEndsTheLoopWithIt) {
    TForm main;
    main.SetBounds(0, 0, 300, 300);
    main.Show();
    Ui.Settle();
    TForm dialog;
    dialog.SetBounds(50, 50, 200, 100);
    auto* ok = new TPlainButton(&dialog);
    ok->SetBounds(10, 10, 50, 30);
    ok->SetParent(&dialog);
    ok->OnClick = [&](TComponent&) { dialog.SetModalResult(mrOk); };
    TEventLog mainLog;
    main.OnClick = [&](TComponent&) { mainLog.push_back("main click"); };
    bool mainDisabledMeanwhile = false;
    // The user: clicks the main form (which takes no input now), waits, clicks OK.
    Ui.Later([&](THeadlessDriver& ui) {
        // This has to be read during the loop, because the main form is enabled again by the time
        // ShowModal returns.
        mainDisabledMeanwhile = !WindowManager().IsEnabled(main.Handle());
        // The dialog covers (50, 50) to (250, 150), so this point lies on the main form alone.
        // Were it enabled, its OnClick would fill mainLog.
        ui.Click(main, {280, 280});
        ui.Advance(1000);
    });
    Ui.Later([&](THeadlessDriver& ui) { ui.Click(*ok); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(mainDisabledMeanwhile);
    EXPECT_TRUE(mainLog.empty());
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(WindowManager().IsEnabled(main.Handle()));
    EXPECT_FALSE(dialog.Modal());
    // No queued step is left over, so both ran before the loop ended.
    EXPECT_EQ(Headless().ScriptSteps(), 0u);
    Ui.Settle();
    EXPECT_TRUE(main.Active());
}

// The form's own Close and a close request from the backend end in the same result. The dialog is
// hidden after the first run, which is what allows the second ShowModal.
TEST_F(TModalForms, CloseAndTheSystemsCloseRequestCancel) {
    TForm dialog;
    dialog.SetBounds(50, 50, 200, 100);
    Ui.Later([&](THeadlessDriver&) { dialog.Close(); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    Ui.Later([&](THeadlessDriver& ui) {
        ui.Backend().RequestClose(WindowManager().Surface(dialog.Handle()));
        ui.Settle();
    });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(TModalForms, AFormThatRefusesToCloseKeepsTheLoopGoing) {
    TForm dialog;
    dialog.SetBounds(50, 50, 200, 100);
    int asked = 0;
    // The first query counts to 1 and refuses, the second counts to 2 and agrees. So mrYes is
    // turned down and the loop lives on to run the next step, whose mrNo is the result returned.
    dialog.OnCloseQuery = [&](TComponent&, bool& canClose) { canClose = ++asked >= 2; };
    Ui.Later([&](THeadlessDriver&) { dialog.SetModalResult(mrYes); });
    Ui.Later([&](THeadlessDriver&) {
        EXPECT_TRUE(dialog.Visible());
        dialog.SetModalResult(mrNo);
    });
    EXPECT_EQ(dialog.ShowModal(), mrNo);
    EXPECT_EQ(asked, 2);
}

TEST_F(TModalForms, WithNoEventLeftTheLoopEndsCancelledInsteadOfHanging) {
    TForm dialog;
    dialog.SetBounds(50, 50, 200, 100);
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    // A visible form cannot be made modal.
    dialog.Show();
    // mrNone sets this refusal apart from mrCancel, which a loop that did run returns when it has
    // nothing to wait for.
    EXPECT_EQ(dialog.ShowModal(), mrNone);
}

TEST_F(TModalForms, ModalLoopsNest) {
    TForm outer, inner;
    outer.SetBounds(0, 0, 200, 200);
    inner.SetBounds(20, 20, 100, 100);
    TModalResult innerResult = mrNone;
    Ui.Later([&](THeadlessDriver&) {
        // Queued before the inner ShowModal, which blocks: a step added after that call would come
        // too late to end the inner loop.
        Ui.Later([&](THeadlessDriver&) { inner.SetModalResult(mrRetry); });
        innerResult = inner.ShowModal();
        // The outer form is enabled again only once the inner loop is over.
        EXPECT_TRUE(WindowManager().IsEnabled(outer.Handle()));
        outer.SetModalResult(mrIgnore);
    });
    EXPECT_EQ(outer.ShowModal(), mrIgnore);
    EXPECT_EQ(innerResult, mrRetry);
    EXPECT_EQ(Application().ModalLevel(), 0);
}

// Closing, releasing, surfaces.

class TFormWindows : public TFrameworkTest {};

TEST_F(TFormWindows, CloseRunsTheQueryAndTheActionHideOrFree) {
    // Made with new and held by no smart pointer, because caFree makes the form delete itself and
    // a second owner would delete it again.
    auto* form = new TForm();
    form->SetBounds(10, 10, 100, 100);
    form->Show();
    TCloseAction next = caHide;
    // next is captured by reference, so assigning it between the calls picks what the following
    // Close does.
    form->OnClose = [&](TComponent&, TCloseAction& action) { action = next; };
    form->Close();
    EXPECT_FALSE(form->Visible());
    form->Show();
    next = caNone;
    form->Close();
    EXPECT_TRUE(form->Visible());
    // Free: the form is deleted when the posted release arrives, not at once.
    bool gone = false;
    // Notification is called on components that have registered through FreeNotification, so the
    // watch learns of the deletion without touching the form.
    struct TWatch : TComponent {
        bool* Gone;
        explicit TWatch(bool* gone) : Gone(gone) {}
        void Notification(TComponent*, TOperation op) override {
            if (op == opRemove) *Gone = true;
        }
    } watch(&gone);
    form->FreeNotification(&watch);
    next = caFree;
    form->Close();
    EXPECT_FALSE(gone);
    // From here the form pointer dangles. The checks below read the flag and the screen's form
    // count instead.
    Ui.Settle();
    EXPECT_TRUE(gone);
    EXPECT_EQ(Screen().FormCount(), 0);
}

// Close alone sets Terminated, with no message processed in between, and HandleMessage then
// reports false. The state belongs to the application, not the form, so the fixture has to reset
// it for the next case.
TEST_F(TFormWindows, ClosingTheMainFormTerminatesTheApplication) {
    TForm form;
    form.Show();
    Application().SetMainForm(&form);
    form.Close();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(Application().HandleMessage());
}

TEST_F(TFormWindows, AFormIsABorderlessSurfaceOfItsOwnThatCanStayOnTop) {
    TForm form;
    form.SetBounds(30, 40, 200, 100);
    form.SetCaption(u"Settings");
    form.Show();
    const TSurfaceId surface = WindowManager().Surface(form.Handle());
    auto info = Headless().Surface(surface);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ScreenBounds, (TRect{30, 40, 230, 140}));
    EXPECT_TRUE(info->Visible);
    EXPECT_FALSE(info->Decorated);
    EXPECT_FALSE(info->TopMost);
    EXPECT_EQ(info->Title, u"Settings");
    form.SetFormStyle(fsStayOnTop);
    EXPECT_TRUE(Headless().Surface(surface)->TopMost);
    // A second form shown later lies below it.
    TForm below;
    // The second form overlaps the first, and (60, 60) lies inside both, so the surface found
    // there tells which one is on top.
    below.SetBounds(50, 50, 100, 100);
    below.Show();
    EXPECT_EQ(Headless().SurfaceAt({60, 60}), surface);
    form.SetBorderStyle(bsSizeable);
    form.Hide();
    EXPECT_FALSE(Headless().Surface(surface)->Visible);
}

TEST_F(TFormWindows, APanelPlacedIntoAForeignWindowKeepsItsHandleAndMovesWithIt) {
    TForm form;
    form.SetBounds(0, 0, 300, 200);
    auto* panel = new TPlainPanel(&form);
    panel->SetBounds(0, 0, 120, 80);
    panel->SetColor(TColor{0x3B3731});
    panel->SetParent(&form);
    form.Show();
    Ui.Settle();
    const THandle handle = panel->Handle();
    const TNativeHandle host = Headless().CreateForeignWindow({500, 300, 900, 700});
    // Into the host's window: the parent window first, then no parent.
    panel->SetParentWindow(host);
    // With the foreign window already set, losing the parent doesn't cost the panel its window,
    // and the handle stays the same.
    panel->SetParent(nullptr);
    EXPECT_EQ(panel->Handle(), handle);
    Ui.Settle();
    EXPECT_EQ(panel->ClientOrigin(), (TPoint{500, 300}));
    EXPECT_EQ(Ui.Image(*panel).Pixel(5, 5), Px(TColor{0x3B3731}));
    const TSurfaceId surface = WindowManager().Surface(handle);
    EXPECT_EQ(Headless().Surface(surface)->ForeignParent, host);
    // The host moves its window; clicks find the panel where it is now.
    Headless().MoveForeignWindow(host, {600, 350, 1000, 750});
    Ui.Settle();
    EXPECT_EQ(panel->ClientOrigin(), (TPoint{600, 350}));
    int clicks = 0;
    panel->OnClick = [&](TComponent&) { ++clicks; };
    // Given in screen coordinates: (610, 360) is (10, 10) in the panel once the host has moved to
    // (600, 350).
    Ui.Click({610, 360});
    EXPECT_EQ(clicks, 1);
    // And back into the form.
    panel->SetParentWindow(0);
    panel->SetParent(&form);
    EXPECT_NE(panel->Handle(), 0);
    EXPECT_EQ(WindowManager().Root(panel->Handle()), form.Handle());
    // The host goes last, when the panel has already left it for the form.
    Headless().DestroyForeignWindow(host);
}

// The headless screen's work area is 1920 x 1040. Restoring from it needs the bounds kept from
// before, (30, 40) to (230, 140). Minimising is checked on the window manager's side, by the
// window no longer being visible there.
TEST_F(TFormWindows, MaximisingFillsTheWorkAreaAndRestoringGivesTheOldBoundsBack) {
    TForm form;
    form.SetBounds(30, 40, 200, 100);
    form.Show();
    form.SetWindowState(wsMaximized);
    EXPECT_EQ(form.BoundsRect(), (TRect{0, 0, 1920, 1040}));
    form.SetWindowState(wsNormal);
    EXPECT_EQ(form.BoundsRect(), (TRect{30, 40, 230, 140}));
    form.SetWindowState(wsMinimized);
    EXPECT_FALSE(WindowManager().IsVisible(form.Handle()));
    form.SetWindowState(wsNormal);
    EXPECT_TRUE(WindowManager().IsVisible(form.Handle()));
}

} // namespace
} // namespace quillon::test
