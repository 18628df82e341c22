// Plain framework controls for the framework's tests and its demo: they draw themselves with
// plain fills, keep a log of what reached them, and count their paints.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/window/Control.h"
#include "platform/window/Form.h"
#include "platform/window/WinControl.h"

namespace quillon::test {

// What a control saw, one line per event ("down L 3,4", "click", "key 65", "char a", "lost"
// for a capture taken away, ...).
using TEventLog = std::vector<std::string>;

// Only the lines of a log that name one of these events.
inline TEventLog LinesOf(const TEventLog& log, std::initializer_list<const char*> kinds) {
    TEventLog out;
    for (const std::string& line : log)
        for (const char* k : kinds)
            if (line.find(k) != std::string::npos) {
                out.push_back(line);
                break;
            }
    return out;
}

inline std::string Pos(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

inline const char* ButtonName(platform::TMouseButton b) {
    switch (b) {
    case platform::mbLeft: return "L";
    case platform::mbRight: return "R";
    case platform::mbMiddle: return "M";
    case platform::mbX1: return "X1";
    case platform::mbX2: return "X2";
    }
    return "?";
}

// Logs the mouse and wheel events of any control into a log.
template <class TBase>
class TLogged : public TBase {
public:
    explicit TLogged(platform::TComponent* owner, TEventLog* log = nullptr, std::string name = {})
        : TBase(owner), Log(log), LogName(std::move(name)) {}

    TEventLog* Log;
    std::string LogName;
    int Paints = 0;
    bool WheelUsed = false;

protected:
    void Note(const std::string& what) {
        if (Log) Log->push_back(LogName.empty() ? what : LogName + " " + what);
    }
    void MouseDown(platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) override {
        Note(std::string((s & platform::ssDouble) ? "double " : "down ") + ButtonName(b) + " " + Pos(x, y));
        TBase::MouseDown(b, s, x, y);
    }
    void MouseUp(platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) override {
        Note(std::string("up ") + ButtonName(b) + " " + Pos(x, y));
        TBase::MouseUp(b, s, x, y);
    }
    void MouseMove(platform::TShiftState s, int32_t x, int32_t y) override {
        Note("move " + Pos(x, y));
        TBase::MouseMove(s, x, y);
    }
    void Click() override {
        Note("click");
        TBase::Click();
    }
    void DblClick() override {
        Note("dblclick");
        TBase::DblClick();
    }
    bool DoMouseWheel(platform::TShiftState s, int32_t delta, platform::TPoint p) override {
        Note("wheel " + std::to_string(delta));
        return WheelUsed || TBase::DoMouseWheel(s, delta, p);
    }
    void MouseEnter() override {
        Note("enter");
        TBase::MouseEnter();
    }
    void MouseLeave() override {
        Note("leave");
        TBase::MouseLeave();
    }
    void CaptureLost() override {
        Note("lost");
        TBase::CaptureLost();
    }
};

// A windowless box that fills itself with its colour; opaque.
class TPlainBox : public TLogged<platform::TControl> {
public:
    explicit TPlainBox(platform::TComponent* owner, TEventLog* log = nullptr, std::string name = {})
        : TLogged(owner, log, std::move(name)) {
        SetControlStyle(ControlStyle() | platform::csOpaque);
    }
    void Paint() override {
        ++Paints;
        Canvas()->FillRect(ClientRect(), Color());
    }
    // Without it, clicks fall through to what lies below.
    bool Solid = true;

protected:
    void WndProc(platform::TMessage& m) override {
        if (m.Msg == platform::CM_HITTEST) {
            m.Result = Solid ? 1 : 0;
            return;
        }
        TLogged::WndProc(m);
    }
};

// A windowed panel: its background is erased with its colour, and it may hold children.
class TPlainPanel : public TLogged<platform::TWinControl> {
public:
    explicit TPlainPanel(platform::TComponent* owner, TEventLog* log = nullptr, std::string name = {})
        : TLogged(owner, log, std::move(name)) {
        SetControlStyle(ControlStyle() | platform::csAcceptsControls);
    }
    void Paint() override { ++Paints; }
};

// A windowed text field: takes the focus when clicked, keeps what is typed (Backspace
// removes the last character), and draws each character as a dark bar on a white ground, with
// a frame that is blue while it has the focus.
class TPlainEdit : public TLogged<platform::TWinControl> {
public:
    explicit TPlainEdit(platform::TComponent* owner, TEventLog* log = nullptr, std::string name = {})
        : TLogged(owner, log, std::move(name)) {
        SetTabStop(true);
        SetColor(platform::clWhite);
    }
    std::u16string Text;
    bool WantTab = false;

    void Paint() override {
        ++Paints;
        const platform::TColor frame = Focused() ? platform::clBlue : platform::clGray;
        Canvas()->FrameRect(ClientRect(), frame);
        for (size_t i = 0; i < Text.size(); ++i) {
            const int32_t x = 3 + static_cast<int32_t>(i) * 4;
            Canvas()->FillRect({x, 3, x + 3, Height() - 3}, platform::TColor{0x202020});
        }
    }

protected:
    void MouseDown(platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) override {
        SetFocus();
        TLogged::MouseDown(b, s, x, y);
    }
    void KeyDown(uint16_t& key, platform::TShiftState shift) override {
        Note("key " + std::to_string(key));
        TLogged::KeyDown(key, shift);
    }
    void KeyPress(char16_t& key) override {
        Note(std::string("char ") + static_cast<char>(key));
        if (key == u'\b') {
            if (!Text.empty()) Text.pop_back();
        } else {
            Text += key;
        }
        Invalidate();
        TLogged::KeyPress(key);
    }
    void DoEnter() override {
        Note("enter focus");
        Invalidate();
        TLogged::DoEnter();
    }
    void DoExit() override {
        Note("exit focus");
        Invalidate();
        TLogged::DoExit();
    }
    void WndProc(platform::TMessage& m) override {
        if (m.Msg == platform::WM_GETDLGCODE) {
            m.Result = WantTab ? platform::DLGC_WANTTAB : 0;
            return;
        }
        TLogged::WndProc(m);
    }
};

// A windowless button: pressed it is darker; a click runs OnClick.
class TPlainButton : public TLogged<platform::TControl> {
public:
    explicit TPlainButton(platform::TComponent* owner, TEventLog* log = nullptr, std::string name = {})
        : TLogged(owner, log, std::move(name)) {
        SetControlStyle(ControlStyle() | platform::csOpaque);
        SetColor(platform::TColor{0x40A040});
    }
    void Paint() override {
        ++Paints;
        const bool down = (ControlState() & platform::csLButtonDown) != 0;
        Canvas()->FillRect(ClientRect(), down ? platform::TColor{0x205020} : Color());
    }

protected:
    void MouseDown(platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) override {
        TLogged::MouseDown(b, s, x, y);
        Invalidate();
    }
    void MouseUp(platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) override {
        TLogged::MouseUp(b, s, x, y);
        Invalidate();
    }
};

// The opaque pixel value of a colour, as the headless screen shows it.
inline uint32_t Px(platform::TColor c) { return platform::OpaquePixel(c); }

} // namespace quillon::test
