// Input from the X server to the framework's controls: xdotool moves, clicks, drags, scrolls
// and types as a user would (through the XTEST extension, so the server makes the same
// events as from real devices), and each reaches the right control as the right message.
// Focus moving to another client and back is the application's deactivation and activation.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/window/Form.h"
#include "tests/platform/window/PlainControls.h"
#include "tests/platform/x11/X11Fixture.h"

// Xlib's event-type macro would rename the framework's character handler below.
#undef KeyPress

namespace quillon::test {
namespace {

using namespace platform;

std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", v);
    return text;
}

// A text field that logs each key with the modifiers the framework saw and each character
// as its code.
class TKeyField : public TPlainEdit {
public:
    using TPlainEdit::TPlainEdit;

protected:
    void KeyDown(uint16_t& key, TShiftState shift) override {
        std::string line = "key " + Hex(key);
        if (shift & ssShift) line += " shift";
        if (shift & ssCtrl) line += " ctrl";
        if (shift & ssAlt) line += " alt";
        Note(line);
    }
    void KeyPress(char16_t& key) override { Note("char " + Hex(key)); }
};

// A form that logs the application's activation (WM_ACTIVATEAPP, message 28).
class TInputForm : public TForm {
public:
    explicit TInputForm(TEventLog& log) : Log(log) {
        SetBounds(200, 100, 300, 200);
        SetColor(TColor{0x303030});
        Box = new TPlainBox(this, &log, "box");
        Box->SetBounds(20, 20, 100, 80);
        Box->SetColor(TColor{0x2060C0});
        Box->SetParent(this);
        Field = new TKeyField(this, &log, "field");
        Field->SetBounds(150, 20, 120, 24);
        Field->SetParent(this);
    }
    TEventLog& Log;
    TPlainBox* Box;
    TKeyField* Field;

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_ACTIVATEAPP) Log.push_back("activateapp " + std::to_string(m.WParam));
        TForm::WndProc(m);
    }
};

class TX11Input : public TX11Test {
protected:
    void SetUp() override {
        TX11Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!NeedXdotool()) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool; scripts/setup installs it)";
        Do("mousemove 1000 750"); // away from where the forms come
    }
};

TEST_F(TX11Input, PointerMovesButtonsAndDragsReachTheControlUnderThePointer) {
    TEventLog log;
    TInputForm form(log);
    form.Show();
    Settle();
    // The box's (0, 0) is the screen's (220, 120).
    Do("mousemove 230 135");
    EXPECT_EQ(LinesOf(log, {"box move", "box enter"}), (TEventLog{"box enter", "box move 10,15"}));
    const struct {
        const char* Button;
        const char* Expected;
    } buttons[] = {{"1", "L"}, {"2", "M"}, {"3", "R"}, {"8", "X1"}, {"9", "X2"}};
    for (const auto& b : buttons) {
        log.clear();
        Do(std::string("click ") + b.Button);
        const std::string at = std::string(b.Expected) + " 10,15";
        EXPECT_EQ(LinesOf(log, {"down", "up"}), (TEventLog{"box down " + at, "box up " + at})) << "button " << b.Button;
    }
    // A drag out of the box and out of the form: the box keeps the pointer until the release.
    log.clear();
    Do("mousedown 1");
    Do("mousemove 260 160");
    Do("mousemove 700 500");
    Do("mouseup 1");
    EXPECT_EQ(LinesOf(log, {"box down", "box move", "box up"}),
              (TEventLog{"box down L 10,15", "box move 40,40", "box move 480,380", "box up L 480,380"}));
    // Leaving the form is a leave.
    log.clear();
    Do("mousemove 230 135");
    Do("mousemove 900 700");
    EXPECT_EQ(LinesOf(log, {"leave"}), (TEventLog{"box leave"}));
    form.Hide();
    Settle();
}

TEST_F(TX11Input, WheelButtonsBecomeWheelMessagesOf120ANotch) {
    TEventLog log;
    TInputForm form(log);
    form.Show();
    Settle();
    TEventLog wheels;
    Application().OnMessage = [&](TMessage& m, bool&) {
        if (m.Msg == WM_MOUSEWHEEL || m.Msg == WM_MOUSEHWHEEL)
            wheels.push_back(std::string(m.Msg == WM_MOUSEWHEEL ? "wheel " : "hwheel ") +
                             std::to_string(static_cast<int16_t>(m.WParam >> 16)));
    };
    Do("mousemove 230 135");
    const struct {
        const char* Button;
        const char* Message;
    } cases[] = {{"4", "wheel 120"}, {"5", "wheel -120"}, {"6", "hwheel -120"}, {"7", "hwheel 120"}};
    for (const auto& c : cases) {
        wheels.clear();
        Do(std::string("click ") + c.Button);
        EXPECT_EQ(wheels, (TEventLog{c.Message})) << "button " << c.Button;
    }
    log.clear();
    Do("click --repeat 3 5");
    EXPECT_EQ(LinesOf(log, {"wheel"}), (TEventLog{"box wheel -120", "box wheel -120", "box wheel -120"}))
        << "the box hears each notch";
    Application().OnMessage = nullptr;
}

TEST_F(TX11Input, KeysCarryTheirModifiersAndText) {
    TEventLog log;
    TInputForm form(log);
    form.Show();
    Settle();
    Do("mousemove 360 130 click 1"); // the field takes the focus
    ASSERT_TRUE(form.Field->Focused());
    const struct {
        const char* Keys;
        TEventLog Expected;
    } cases[] = {
        {"a", {"field key 41", "field char 61"}},
        {"shift+b", {"field key 10 shift", "field key 42 shift", "field char 42"}},
        {"ctrl+shift+a", {"field key 11 ctrl", "field key 10 shift ctrl", "field key 41 shift ctrl", "field char 1"}},
        {"Return", {"field key D", "field char D"}},
        {"BackSpace", {"field key 8", "field char 8"}},
        {"F5", {"field key 74"}},
        {"Left", {"field key 25"}},
    };
    for (const auto& c : cases) {
        log.clear();
        Do(std::string("key ") + c.Keys);
        EXPECT_EQ(LinesOf(log, {"field key", "field char"}), c.Expected) << c.Keys;
    }
    form.Hide();
    Settle();
}

// A panel placed into a host's window (the editor inside a host) takes its clicks in its
// own coordinates, wherever the host has put its window.
TEST_F(TX11Input, AClickInAHostedPanelArrivesInItsOwnCoordinates) {
    XSetWindowAttributes a{};
    a.background_pixel = 0x000080;
    const Window host = XCreateWindow(Peer(), DefaultRootWindow(Peer()), 400, 300, 300, 200, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWBackPixel, &a);
    XMapWindow(Peer(), host);
    XSync(Peer(), False);
    TEventLog log;
    TPlainPanel editor(nullptr, &log, "editor");
    editor.SetBounds(10, 20, 100, 50);
    editor.SetParentWindow(static_cast<TNativeHandle>(host));
    editor.Show();
    Settle();
    Do("mousemove 415 327 click 1");
    XMoveWindow(Peer(), host, 100, 100);
    Settle();
    Do("mousemove 150 130 click 3");
    EXPECT_EQ(LinesOf(log, {"down", "up"}),
              (TEventLog{"editor down L 5,7", "editor up L 5,7", "editor down R 40,10", "editor up R 40,10"}));
    editor.SetParentWindow(0);
    XDestroyWindow(Peer(), host);
    Settle();
}

TEST_F(TX11Input, FocusGoingToAnotherClientAndBackIsTheApplicationsActivation) {
    TEventLog log;
    TInputForm form(log);
    form.Show();
    Settle();
    EXPECT_TRUE(WindowManager().ApplicationActive());
    EXPECT_EQ(LinesOf(log, {"activateapp"}), (TEventLog{"activateapp 1"}));
    // Another application's window takes the focus.
    const Window other = XCreateSimpleWindow(Peer(), DefaultRootWindow(Peer()), 600, 400, 100, 100, 0, 0, 0);
    XMapWindow(Peer(), other);
    XSync(Peer(), False);
    log.clear();
    XSetInputFocus(Peer(), other, RevertToParent, CurrentTime);
    Settle();
    EXPECT_FALSE(WindowManager().ApplicationActive());
    EXPECT_EQ(LinesOf(log, {"activateapp"}), (TEventLog{"activateapp 0"}));
    // A click on the form brings it back.
    log.clear();
    Do("mousemove 210 110 click 1");
    EXPECT_TRUE(WindowManager().ApplicationActive());
    EXPECT_EQ(LinesOf(log, {"activateapp"}), (TEventLog{"activateapp 1"}));
    XDestroyWindow(Peer(), other);
    form.Hide();
    Settle();
}

} // namespace
} // namespace quillon::test
