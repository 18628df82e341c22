// The window manager's input side on the headless backend: hit testing through WM_NCHITTEST,
// moving and sizing borderless windows by their hit codes, cursor shapes, the capture and its
// change message, system keys, activation, touch contacts and dropped files.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "platform/system/Rounding.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// A panel whose non-client hit code is given (HTCLIENT unless set), and that logs the raw
// messages of the window manager that tests look at.
class TProbePanel : public TPlainPanel {
public:
    using TPlainPanel::TPlainPanel;
    // Given as the answer for every point of the panel; the position in the message is not looked
    // at.
    intptr_t HitCode = HTCLIENT;
    std::vector<uint32_t> Messages;
    // Contacts of all frames in one row, so an index here runs on across messages.
    std::vector<TTouchInput> Touches;
    std::vector<std::u16string> Files;
    TPoint DropPoint;
    // Hit tests and drops are answered here and never reach the base class. The other logged
    // messages are noted and then passed on, so the panel still behaves as a plain one.
    void WndProc(TMessage& m) override {
        switch (m.Msg) {
        case WM_NCHITTEST:
            m.Result = HitCode;
            return;
        case WM_TOUCH: {
            // WParam carries the number of contacts and LParam the handle to fetch them with, so
            // the buffer must have its full size before the call. The message is logged even if
            // the fetch fails.
            std::vector<TTouchInput> in(m.WParam);
            if (WindowManager().GetTouchInputInfo(m.LParam, static_cast<uint32_t>(in.size()), in.data(), sizeof(TTouchInput)))
                Touches.insert(Touches.end(), in.begin(), in.end());
            Messages.push_back(m.Msg);
            break;
        }
        case WM_DROPFILES: {
            const intptr_t drop = static_cast<intptr_t>(m.WParam);
            for (uint32_t i = 0; i < WindowManager().DragQueryFileCount(drop); ++i)
                Files.push_back(WindowManager().DragQueryFile(drop, i));
            DropPoint = WindowManager().DragQueryPoint(drop);
            // DragFinish releases the drop, so the names and the point have to be read before it.
            WindowManager().DragFinish(drop);
            Messages.push_back(m.Msg);
            return;
        }
        case WM_CAPTURECHANGED:
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_ENTERSIZEMOVE:
        case WM_EXITSIZEMOVE:
        case WM_NCLBUTTONDOWN: Messages.push_back(m.Msg); break;
        default: break;
        }
        TPlainPanel::WndProc(m);
    }
};

// The form's top left is at screen (100, 100). Upper covers (50, 50) to (150, 150) of the form and
// overlaps its sibling Lower, which fills the left 200 columns, so Upper's own origin is screen
// (150, 150). The strip right of x = 200 belongs to the form alone. Tests use these three areas to
// choose who is under the pointer.
class TWindowInput : public TFrameworkTest {
protected:
    void SetUp() override {
        TFrameworkTest::SetUp();
        Form = std::make_unique<TForm>();
        Form->SetBounds(100, 100, 300, 200);
        Lower = new TProbePanel(Form.get(), &Log, "lower");
        Lower->SetBounds(0, 0, 200, 200);
        Lower->SetParent(Form.get());
        Upper = new TProbePanel(Form.get(), &Log, "upper");
        Upper->SetBounds(50, 50, 100, 100);
        Upper->SetParent(Form.get());
        Form->Show();
        Ui.Settle();
        // Showing the form produces events of its own; dropping them lets a test compare the log
        // with exactly what it caused.
        Log.clear();
    }
    // The form must go while the framework is still up, so it is reset before the base class tears
    // that down.
    void TearDown() override {
        Form.reset();
        TFrameworkTest::TearDown();
    }
    TEventLog Clicks() const {
        TEventLog out;
        for (const std::string& l : Log)
            if (l.ends_with("click")) out.push_back(l);
        return out;
    }

    TEventLog Log;
    std::unique_ptr<TForm> Form;
    TProbePanel* Lower = nullptr;
    TProbePanel* Upper = nullptr;
};

TEST_F(TWindowInput, AWindowAnsweringTransparentLetsTheHitTestGoOnBelowIt) {
    Ui.Click(*Upper, {10, 10});
    EXPECT_EQ(Clicks(), (TEventLog{"upper click"}));
    // Point (10, 10) of Upper is (60, 60) of Lower, so the sibling below is next in line for the
    // hit test.
    Upper->HitCode = HTTRANSPARENT;
    EXPECT_EQ(WindowManager().WindowFromPoint(Upper->ClientToScreen({10, 10})), Lower->Handle());
    Log.clear();
    // Puts time between two clicks at the same spot, so that the second does not count as a double
    // click.
    Ui.Advance(1000);
    Ui.Click(*Upper, {10, 10});
    EXPECT_EQ(Clicks(), (TEventLog{"lower click"}));
    // A disabled window is passed by too, and its parent gets the input.
    Upper->HitCode = HTCLIENT;
    Upper->SetEnabled(false);
    EXPECT_EQ(WindowManager().WindowFromPoint(Upper->ClientToScreen({10, 10})), Lower->Handle());
    EXPECT_EQ(FindControlAtPoint(Upper->ClientToScreen({10, 10}), false), Lower);
    // The last argument decides whether disabled controls are found: with false the search goes on
    // to Lower, with true it stops at Upper.
    EXPECT_EQ(FindControlAtPoint(Upper->ClientToScreen({10, 10}), true), Upper);
}

TEST_F(TWindowInput, ACaptionOrBorderHitMovesOrSizesTheTopLevelWindowWithThePointer) {
    // The form's own client hit test: a caption band at the top, a sizing corner.
    struct TFrameForm : TForm {
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_NCHITTEST) {
                const TPoint p = ScreenToClient(LParamToPoint(m.LParam));
                // The caption band is tested first and wins over the corner. With a 200 x 100
                // frame at (400, 400), a press at (450, 405) is client (50, 5), a caption hit.
                // After the move to (420, 390), (618, 488) is client (198, 98), past 195 and 95, a
                // corner hit.
                m.Result = p.Y < 10 ? HTCAPTION : (p.X >= Width() - 5 && p.Y >= Height() - 5) ? HTBOTTOMRIGHT : HTCLIENT;
                return;
            }
            TForm::WndProc(m);
        }
    } frame;
    frame.SetBounds(400, 400, 200, 100);
    frame.Show();
    Ui.Settle();
    Ui.Drag({450, 405}, {470, 395});
    // The drag goes by (+20, -10), and all four edges follow it, so the size stays 200 x 100.
    EXPECT_EQ(frame.BoundsRect(), (TRect{420, 390, 620, 490}));
    EXPECT_EQ(Headless().Surface(WindowManager().Surface(frame.Handle()))->ScreenBounds, (TRect{420, 390, 620, 490}));
    Ui.MoveTo({618, 488});
    // No button is down here: the hit code alone picks the diagonal sizing shape.
    EXPECT_EQ(Headless().CursorShape(), Headless().StandardCursor(TStandardCursor::SizeNWSE));
    Ui.Drag({618, 488}, {648, 458});
    // The drag by (+30, -30) moves only the right edge, 620 to 650, and the bottom edge, 490 to
    // 460. The top left corner stays put.
    EXPECT_EQ(frame.BoundsRect(), (TRect{420, 390, 650, 460}));
    EXPECT_EQ(WindowManager().Capture(), 0);
}

TEST_F(TWindowInput, ControlsChooseThePointersShapeAndTheScreenCanOverrideIt) {
    Upper->SetCursor(crHandPoint);
    auto* box = new TPlainBox(Form.get());
    box->SetBounds(10, 10, 20, 20);
    box->SetCursor(crIBeam);
    box->SetParent(Lower);
    Ui.MoveTo(*Upper);
    EXPECT_EQ(Headless().CursorShape(), Headless().StandardCursor(TStandardCursor::Hand));
    Ui.MoveTo(*box);
    EXPECT_EQ(Headless().CursorShape(), Headless().StandardCursor(TStandardCursor::IBeam));
    // Upper ends at y = 150 of the form, so this is the first row below it, where Lower shows
    // again.
    Ui.MoveTo(*Lower, {100, 150});
    EXPECT_EQ(Headless().CursorShape(), Headless().StandardCursor(TStandardCursor::Arrow));
    // An installed cursor of one's own for an id, and the screen's override.
    TPixelImage image(8, 8);
    const TCursorHandle own = Headless().CreateCursor(image.Buffer(), {1, 1});
    Screen().SetCursors(200, own);
    Lower->SetCursor(200);
    // The pointer has not moved since it came to rest on Lower, so a new cursor on the control
    // under it must take effect at once.
    EXPECT_EQ(Headless().CursorShape(), own);
    Screen().SetCursor(crHourGlass);
    Ui.MoveTo(*Upper);
    EXPECT_EQ(Headless().CursorShape(), Headless().StandardCursor(TStandardCursor::Wait));
    Screen().SetCursor(crDefault);
    // Lifting the override also needs no move: the shape returns to that of Upper, where the
    // pointer now is.
    EXPECT_EQ(Headless().CursorShape(), Headless().StandardCursor(TStandardCursor::Hand));
    // The id is cleared before the handle is destroyed, so the screen's table never holds a dead
    // cursor.
    Screen().SetCursors(200, 0);
    Headless().DestroyCursor(own);
    EXPECT_EQ(Screen().Cursors(crNone), 0);
}

TEST_F(TWindowInput, TakingTheCaptureTellsTheOldHolder) {
    WindowManager().SetCapture(Lower->Handle());
    WindowManager().SetCapture(Upper->Handle());
    // The list holds one message and no more, and the same check on Upper below shows that taking
    // the capture tells the new holder nothing; only losing it does.
    EXPECT_EQ(Lower->Messages, (std::vector<uint32_t>{WM_CAPTURECHANGED}));
    WindowManager().ReleaseCapture();
    EXPECT_EQ(Upper->Messages, (std::vector<uint32_t>{WM_CAPTURECHANGED}));
    // While captured, presses anywhere (even off the window) go to the holder.
    WindowManager().SetCapture(Upper->Handle());
    Ui.Click({10, 10});
    EXPECT_EQ(Clicks(), TEventLog{});
    // Screen (10, 10) less Upper's origin (150, 150) gives (-140, -140): the holder gets client
    // coordinates even outside its bounds.
    EXPECT_TRUE(std::find(Log.begin(), Log.end(), "upper down L " + Pos(10 - 150, 10 - 150)) != Log.end());
    WindowManager().ReleaseCapture();
}

TEST_F(TWindowInput, AltMakesSystemKeysAndTextAndTheKeyStateFollowsThePresses) {
    Upper->SetFocus();
    Upper->Messages.clear();
    Ui.KeyDown(VK_MENU);
    EXPECT_TRUE(WindowManager().KeyDown(VK_MENU));
    Ui.KeyDown('F');
    Ui.Type(u"f");
    Ui.KeyUp('F');
    Ui.KeyUp(VK_MENU);
    Ui.Key('G');
    // Alt's own press and F's are the two WM_SYSKEYDOWN, the typed f is WM_SYSCHAR, and both
    // releases are WM_SYSKEYUP, Alt's too. G comes after Alt is up, so it makes plain key
    // messages.
    EXPECT_EQ(Upper->Messages, (std::vector<uint32_t>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP,
                                                      WM_KEYDOWN, WM_KEYUP}));
    EXPECT_FALSE(WindowManager().KeyDown(VK_MENU));
    Ui.KeyDown(VK_SHIFT);
    // The high bit, 0x8000, means the key is down.
    EXPECT_EQ(WindowManager().KeyState(VK_SHIFT) & 0x8000, 0x8000);
    Ui.KeyUp(VK_SHIFT);
    EXPECT_EQ(WindowManager().KeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(TWindowInput, ActivationMovesBetweenRootsAndTheApplicationHearsWhenItLosesIt) {
    struct TAppForm : TForm {
        std::vector<uintptr_t> App;
        void WndProc(TMessage& m) override {
            // WParam is 1 when the application becomes active and 0 when it stops being so.
            if (m.Msg == WM_ACTIVATEAPP) App.push_back(m.WParam);
            TForm::WndProc(m);
        }
    } other;
    other.SetBounds(600, 100, 100, 100);
    other.Show();
    Ui.Settle();
    EXPECT_TRUE(other.Active());
    EXPECT_FALSE(Form->Active());
    // Client (290, 190) is right of both panels, so the click lands on the form itself.
    Ui.Click(*Form, {290, 190});
    EXPECT_TRUE(Form->Active());
    EXPECT_TRUE(WindowManager().ApplicationActive());
    Ui.Backend().SwitchToOtherApplication();
    Ui.Settle();
    EXPECT_FALSE(WindowManager().ApplicationActive());
    EXPECT_EQ(WindowManager().Focus(), 0);
    // Every root hears the application go and come back (message 28); moving between its own
    // windows was no such change.
    Ui.Click(other);
    // Form was the active root when the application lost activation, yet the other form heard the
    // 0 as well. Showing it and clicking Form earlier added no entry.
    EXPECT_EQ(other.App, (std::vector<uintptr_t>{0, 1}));
    EXPECT_TRUE(other.Active());
}

TEST_F(TWindowInput, TouchContactsGoToTheRegisteredWindowTheyWentDownOnFrameByFrame) {
    WindowManager().RegisterTouchWindow(Upper->Handle(), TWF_WANTPALM);
    // The panel registered, but it is the form's surface that has to ask the backend for touch on
    // its behalf.
    EXPECT_TRUE(Headless().Surface(WindowManager().Surface(Form->Handle()))->WantsTouch);
    const TPoint at = Upper->ClientToScreen({10, 20});
    const float x = float(at.X) + 0.25f, y = float(at.Y);
    // Two fingers down in one frame, then one moves off the window (it stays with it), then up.
    Ui.Touch({{1, x, y, TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY, 2, 3}, {2, x + 5, y, TOUCHEVENTF_DOWN}});
    Ui.Touch({{1, x - 200, y, TOUCHEVENTF_MOVE | TOUCHEVENTF_PRIMARY}});
    Ui.Touch({{1, x - 200, y, TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY}, {2, x + 5, y, TOUCHEVENTF_UP}});
    // Three frames with 2, 1 and 2 contacts give five entries but only three WM_TOUCH messages,
    // one for each frame.
    ASSERT_EQ(Upper->Touches.size(), 5u);
    EXPECT_EQ(std::count(Upper->Messages.begin(), Upper->Messages.end(), WM_TOUCH), 3);
    // Touch positions are in hundredths of a pixel: x is 150 + 10 + 0.25 = 160.25, which gives
    // 16025. The quarter pixel shows that fractions survive.
    EXPECT_EQ(Upper->Touches[0].X, RoundHalfEven(double(x) * 100));
    EXPECT_EQ(Upper->Touches[0].ContactX, 200u);
    EXPECT_EQ(Upper->Touches[0].Mask & TOUCHINPUTMASKF_CONTACTAREA, TOUCHINPUTMASKF_CONTACTAREA);
    EXPECT_EQ(Upper->Touches[1].ID, 2u);
    // The finger is now at 160.25 - 200 = -39.75, so -3975, far outside Upper, which still gets it
    // because the contact went down there.
    EXPECT_EQ(Upper->Touches[2].X, int32_t((x - 200) * 100));
    EXPECT_TRUE(Lower->Touches.empty());
    // On a window that did not register, the primary contact is the mouse, marked as touch.
    TShiftState seen = 0;
    Lower->OnMouseDown = [&](TComponent&, TMouseButton, TShiftState s, int32_t, int32_t) { seen = s; };
    // Client y 180 is below Upper's bottom edge at 150, so only Lower is under this point.
    const TPoint low = Lower->ClientToScreen({10, 180});
    Ui.Touch({{7, float(low.X), float(low.Y), TOUCHEVENTF_DOWN | TOUCHEVENTF_PRIMARY}});
    Ui.Touch({{7, float(low.X), float(low.Y), TOUCHEVENTF_UP | TOUCHEVENTF_PRIMARY}});
    EXPECT_TRUE(seen & ssTouch);
    EXPECT_TRUE(seen & ssLeft);
    EXPECT_TRUE(Lower->Touches.empty());
    EXPECT_EQ(Clicks(), (TEventLog{"lower click"}));
}

TEST_F(TWindowInput, ATouchWindowGetsAHoveringPenButNoContactThatWentDownElsewhere) {
    WindowManager().RegisterTouchWindow(Upper->Handle(), 0);
    const TPoint in = Upper->ClientToScreen({5, 5});
    const TPoint out = Lower->ClientToScreen({5, 5});
    Ui.Touch({{3, float(in.X), float(in.Y), TOUCHEVENTF_INRANGE | TOUCHEVENTF_PEN}});
    // Down outside the touch window, then moving over it: it stays with where it went down.
    Ui.Touch({{4, float(out.X), float(out.Y), TOUCHEVENTF_DOWN}});
    Ui.Touch({{4, float(in.X), float(in.Y), TOUCHEVENTF_MOVE}});
    // The single entry is the pen, which hovers without ever going down. Contact 4 went down on
    // Lower, so its move over Upper adds nothing.
    ASSERT_EQ(Upper->Touches.size(), 1u);
    EXPECT_EQ(Upper->Touches[0].ID, 3u);
    WindowManager().UnregisterTouchWindow(Upper->Handle());
    // Upper was the only registered window in the form, so the surface stops asking for touch.
    EXPECT_FALSE(Headless().Surface(WindowManager().Surface(Form->Handle()))->WantsTouch);
}

TEST_F(TWindowInput, DroppedFilesReachTheWindowThatAcceptsThemWithTheirPoint) {
    const TPoint at = Upper->ClientToScreen({7, 8});
    Ui.DropFiles(at, {u"a.mid", u"b.mid"});
    EXPECT_TRUE(Upper->Files.empty()); // nobody accepts files yet: the surface does not take them
    WindowManager().DragAcceptFiles(Lower->Handle(), true);
    Ui.DropFiles(at, {u"a.mid", u"b.mid", u"c.mid"});
    // The upper window does not accept them; the drop goes to the nearest that does... which
    // is not an ancestor of it, so nobody; dropping on the lower window itself works.
    EXPECT_TRUE(Lower->Files.empty());
    const TPoint low = Lower->ClientToScreen({20, 180});
    Ui.DropFiles(low, {u"a.mid", u"b.mid", u"c.mid"});
    EXPECT_EQ(Lower->Files, (std::vector<std::u16string>{u"a.mid", u"b.mid", u"c.mid"}));
    // The point comes in client coordinates of the window that takes the drop, not in screen ones.
    EXPECT_EQ(Lower->DropPoint, (TPoint{20, 180}));
    WindowManager().DragAcceptFiles(Form->Handle(), true);
    Ui.DropFiles(at, {u"d.mid"});
    // Form is Upper's parent and accepts files now, so this drop is the form's and Lower keeps its
    // three.
    EXPECT_EQ(Lower->Files.size(), 3u);
    WindowManager().DragAcceptFiles(Lower->Handle(), false);
    WindowManager().DragAcceptFiles(Form->Handle(), false);
    EXPECT_FALSE(Headless().Surface(WindowManager().Surface(Form->Handle()))->AcceptsFiles);
}

TEST_F(TWindowInput, TheApplicationsFilterSeesInputFirstAndCanTakeIt) {
    std::vector<uint32_t> seen;
    Application().OnMessage = [&](TMessage& m, bool& handled) {
        seen.push_back(m.Msg);
        // The flag is set for each message, so the press alone is taken while the move and the
        // release go on. Without a press the panel makes no click.
        handled = m.Msg == WM_LBUTTONDOWN;
    };
    Ui.Click(*Upper, {3, 3});
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(Clicks(), TEventLog{});
}

} // namespace
} // namespace quillon::test
