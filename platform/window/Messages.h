// The numbers of the window framework: message ids, their parameter flags, window styles,
// hit-test codes, virtual keys and the packing of mouse positions.
//
// Window messages keep the window system's numeric identities (WM_*), so message-level
// behaviour reads as it is meant on every platform; the framework's own notifications (CM_*)
// start at CM_BASE ($B000) and the window manager's private ones (QM_*) are in WM_USER's
// range below $0800. A TMessage carries (window, id, wparam, lparam) and the handler's Result.
//
// Parameters, as the window system defines them:
//   mouse button and move messages: wparam the MK_* state, lparam the client point (two
//     signed 16-bit halves, x low); WM_MOUSEWHEEL / WM_MOUSEHWHEEL: wparam MK_* in the low
//     half and the signed delta (120 a notch) in the high half, lparam the SCREEN point;
//   WM_NC* mouse messages and WM_NCHITTEST, WM_CONTEXTMENU: lparam the screen point
//     (WM_CONTEXTMENU: (-1, -1) from the keyboard), wparam the hit-test code / the window;
//   WM_KEYDOWN / WM_KEYUP / WM_SYSKEY*: wparam the virtual key, lparam the key data (repeat
//     count, bit 29 Alt held, bit 30 was down before, bit 31 released); WM_CHAR: wparam one
//     UTF-16 code unit;
//   WM_PAINT, WM_ERASEBKGND: wparam the TDeviceContext* to paint into (see WinControl.h);
//   WM_SETCURSOR: wparam the window under the pointer, lparam hit code | (mouse msg << 16);
//   WM_CAPTURECHANGED: lparam the window that takes the capture (0 for none);
//   CM_CAPTURELOST: to the control that held the capture (MouseCapture.h), lparam the window
//     that takes it (0 for none);
//   WM_SETFOCUS / WM_KILLFOCUS: wparam the other window; WM_ACTIVATE: wparam WA_*;
//   WM_WINDOWPOSCHANGED: lparam a const TWindowPos*;
//   WM_TOUCH: wparam the number of inputs, lparam the touch input handle (WindowManager.h);
//   WM_DROPFILES: wparam the drop handle (WindowManager.h);
//   WM_COMMAND: wparam the command id (menu items, MenuItem.h).
#pragma once

#include <cstdint>

#include "platform/system/EventLoop.h"
#include "platform/window/Handles.h"
#include "platform/window/Rect.h"

namespace quillon::platform {

// Window messages.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_CREATE = 0x0001;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_MOVE = 0x0003;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_ENABLE = 0x000A;
constexpr uint32_t WM_SETTEXT = 0x000C;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ERASEBKGND = 0x0014;
constexpr uint32_t WM_SHOWWINDOW = 0x0018;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_CANCELMODE = 0x001F;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_MOUSEACTIVATE = 0x0021;
constexpr uint32_t WM_WINDOWPOSCHANGING = 0x0046;
constexpr uint32_t WM_WINDOWPOSCHANGED = 0x0047;
constexpr uint32_t WM_HELP = 0x0053;
constexpr uint32_t WM_CONTEXTMENU = 0x007B;
constexpr uint32_t WM_NCHITTEST = 0x0084;
constexpr uint32_t WM_GETDLGCODE = 0x0087;
constexpr uint32_t WM_NCMOUSEMOVE = 0x00A0;
constexpr uint32_t WM_NCLBUTTONDOWN = 0x00A1;
constexpr uint32_t WM_NCLBUTTONUP = 0x00A2;
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr uint32_t WM_NCRBUTTONDOWN = 0x00A4;
constexpr uint32_t WM_NCRBUTTONUP = 0x00A5;
constexpr uint32_t WM_NCMBUTTONDOWN = 0x00A7;
constexpr uint32_t WM_NCMBUTTONUP = 0x00A8;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_UNICHAR = 0x0109;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_TIMER = 0x0113;
constexpr uint32_t WM_GESTURE = 0x0119;
constexpr uint32_t WM_GESTURENOTIFY = 0x011A;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
constexpr uint32_t WM_XBUTTONUP = 0x020C;
constexpr uint32_t WM_XBUTTONDBLCLK = 0x020D;
constexpr uint32_t WM_MOUSEHWHEEL = 0x020E;
constexpr uint32_t WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr uint32_t WM_MOUSELAST = WM_MOUSEHWHEEL;
// The standard edit requests an edit control answers, and the application command message
// (lparam's high word: the command, its top 4 bits the device).
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_CLEAR = 0x0303;
constexpr uint32_t WM_UNDO = 0x0304;
constexpr uint32_t WM_APPCOMMAND = 0x0319;
constexpr uint16_t APPCOMMAND_UNDO = 34;
constexpr uint16_t APPCOMMAND_REDO = 35;
constexpr uint16_t APPCOMMAND_COPY = 36;
constexpr uint16_t APPCOMMAND_CUT = 37;
constexpr uint16_t APPCOMMAND_PASTE = 38;
constexpr uint32_t WM_SIZING = 0x0214; // wparam the WMSZ_* edge, lparam a TRect* (screen) to adjust
constexpr uint32_t WM_CAPTURECHANGED = 0x0215;
constexpr uint32_t WM_MOVING = 0x0216; // lparam a TRect* (screen) to adjust
constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;
constexpr uint32_t WM_DROPFILES = 0x0233;
constexpr uint32_t WM_TOUCH = 0x0240;
constexpr uint32_t WM_TOUCHHITTESTING = 0x024D;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;
constexpr uint32_t WM_USER = 0x0400;

// The window manager's own posted messages.
constexpr uint32_t QM_INPUT = WM_USER + 0x3F0; // wparam: sequence number of the queued input

// The framework's notifications.
constexpr uint32_t CM_BASE = 0xB000;
constexpr uint32_t CM_ACTIVATE = CM_BASE + 0;
constexpr uint32_t CM_DEACTIVATE = CM_BASE + 1;
constexpr uint32_t CM_DIALOGKEY = CM_BASE + 5;   // wparam key, lparam key data; non-zero: used
constexpr uint32_t CM_DIALOGCHAR = CM_BASE + 6;  // wparam the character; non-zero: used
constexpr uint32_t CM_FOCUSCHANGED = CM_BASE + 7; // lparam the newly focused TWinControl*
constexpr uint32_t CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr uint32_t CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr uint32_t CM_HITTEST = CM_BASE + 10;    // lparam the client point; 0: not hit
constexpr uint32_t CM_VISIBLECHANGED = CM_BASE + 11;
constexpr uint32_t CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr uint32_t CM_COLORCHANGED = CM_BASE + 13;
constexpr uint32_t CM_FONTCHANGED = CM_BASE + 14;
constexpr uint32_t CM_CURSORCHANGED = CM_BASE + 15;
constexpr uint32_t CM_TEXTCHANGED = CM_BASE + 18;
constexpr uint32_t CM_MOUSEENTER = CM_BASE + 19;
constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 20;
constexpr uint32_t CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr uint32_t CM_ENTER = CM_BASE + 26;
constexpr uint32_t CM_EXIT = CM_BASE + 27;
constexpr uint32_t CM_DESIGNHITTEST = CM_BASE + 28;
constexpr uint32_t CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr uint32_t CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr uint32_t CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr uint32_t CM_TABSTOPCHANGED = CM_BASE + 40;
// A control joined or left a windowed control: wparam the TControl*, lparam 1 inserted, 0 removed.
constexpr uint32_t CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr uint32_t CM_CHILDKEY = CM_BASE + 46;
constexpr uint32_t CM_HINTSHOW = CM_BASE + 48;
// Sent to a windowed control when a child was inserted (wparam the TControl*, lparam 1) or
// removed (lparam 0), after its parent changed.
constexpr uint32_t CM_CONTROLCHANGE = CM_BASE + 54;
constexpr uint32_t CM_MOUSEWHEEL = CM_BASE + 67;
// The framework's own, past the component library's numbers.
// The control that held the mouse capture lost it without giving it up (MouseCapture.h).
constexpr uint32_t CM_CAPTURELOST = CM_BASE + 0x100;

// WM_ACTIVATE.
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;
constexpr uintptr_t WA_CLICKACTIVE = 2;

// Mouse state in wparam.
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_SHIFT = 0x0004;
constexpr uintptr_t MK_CONTROL = 0x0008;
constexpr uintptr_t MK_MBUTTON = 0x0010;
constexpr uintptr_t MK_XBUTTON1 = 0x0020;
constexpr uintptr_t MK_XBUTTON2 = 0x0040;
// The X button messages name their button in wparam's high half.
constexpr uintptr_t XBUTTON1 = 1;
constexpr uintptr_t XBUTTON2 = 2;
constexpr int32_t WHEEL_DELTA = 120;

// Hit-test codes (WM_NCHITTEST's Result).
constexpr intptr_t HTERROR = -2;
constexpr intptr_t HTTRANSPARENT = -1;
constexpr intptr_t HTNOWHERE = 0;
constexpr intptr_t HTCLIENT = 1;
constexpr intptr_t HTCAPTION = 2;
constexpr intptr_t HTLEFT = 10;
constexpr intptr_t HTRIGHT = 11;
constexpr intptr_t HTTOP = 12;
constexpr intptr_t HTTOPLEFT = 13;
constexpr intptr_t HTTOPRIGHT = 14;
constexpr intptr_t HTBOTTOM = 15;
constexpr intptr_t HTBOTTOMLEFT = 16;
constexpr intptr_t HTBOTTOMRIGHT = 17;
constexpr intptr_t HTBORDER = 18;

// Window styles.
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CHILD = 0x40000000u;
constexpr uint32_t WS_VISIBLE = 0x10000000u;
constexpr uint32_t WS_DISABLED = 0x08000000u;
constexpr uint32_t WS_CLIPSIBLINGS = 0x04000000u;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_THICKFRAME = 0x00040000u;
constexpr uint32_t WS_TABSTOP = 0x00010000u;
constexpr uint32_t WS_EX_TOPMOST = 0x00000008u;
constexpr uint32_t WS_EX_ACCEPTFILES = 0x00000010u;
constexpr uint32_t WS_EX_TRANSPARENT = 0x00000020u;
constexpr uint32_t WS_EX_TOOLWINDOW = 0x00000080u;
constexpr uint32_t WS_EX_NOACTIVATE = 0x08000000u;

// SetWindowPos.
constexpr uint32_t SWP_NOSIZE = 0x0001;
constexpr uint32_t SWP_NOMOVE = 0x0002;
constexpr uint32_t SWP_NOZORDER = 0x0004;
constexpr uint32_t SWP_NOREDRAW = 0x0008;
constexpr uint32_t SWP_NOACTIVATE = 0x0010;
constexpr uint32_t SWP_FRAMECHANGED = 0x0020;
constexpr uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr uint32_t SWP_HIDEWINDOW = 0x0080;
constexpr uint32_t SWP_NOCOPYBITS = 0x0100;
constexpr THandle HWND_TOP = 0;
constexpr THandle HWND_BOTTOM = 1;
constexpr THandle HWND_TOPMOST = -1;
constexpr THandle HWND_NOTOPMOST = -2;

// What WM_WINDOWPOSCHANGED tells: the new place (parent client coordinates, screen for a
// top-level window) and the SWP_* flags of the change.
struct TWindowPos {
    THandle Window = 0;
    TRect Bounds;
    uint32_t Flags = 0;
};

// WM_TOUCHHITTESTING's lparam: a contact about to land near the window (screen coordinates).
// The answer packs the window's best evaluation: the score (0 on the window .. 4095 far
// away) in bits 0..15, and the point the contact should count at, as signed 8-bit offsets
// from Point, in bits 16..23 (x) and 24..31 (y) (MakeTouchHitTestingResult).
struct TTouchHitTestingInput {
    uint32_t PointerId = 0;
    TPoint Point;
    TRect BoundingBox;
    TRect NonOccludedBoundingBox;
    uint32_t Orientation = 0;
};
constexpr int32_t TOUCH_HIT_TESTING_PROXIMITY_FARTHEST = 4095;
constexpr intptr_t MakeTouchHitTestingResult(int32_t score, int32_t dx, int32_t dy) {
    return static_cast<intptr_t>(static_cast<uint32_t>(score & 0xFFFF) | (static_cast<uint32_t>(dx & 0xFF) << 16) |
                                 (static_cast<uint32_t>(dy & 0xFF) << 24));
}

// WM_SIZING edges.
constexpr uintptr_t WMSZ_LEFT = 1;
constexpr uintptr_t WMSZ_RIGHT = 2;
constexpr uintptr_t WMSZ_TOP = 3;
constexpr uintptr_t WMSZ_TOPLEFT = 4;
constexpr uintptr_t WMSZ_TOPRIGHT = 5;
constexpr uintptr_t WMSZ_BOTTOM = 6;
constexpr uintptr_t WMSZ_BOTTOMLEFT = 7;
constexpr uintptr_t WMSZ_BOTTOMRIGHT = 8;

// WM_GETDLGCODE answers.
constexpr intptr_t DLGC_WANTARROWS = 0x0001;
constexpr intptr_t DLGC_WANTTAB = 0x0002;
constexpr intptr_t DLGC_WANTALLKEYS = 0x0004;
constexpr intptr_t DLGC_WANTCHARS = 0x0080;

// Virtual keys.
constexpr uint16_t VK_LBUTTON = 0x01;
constexpr uint16_t VK_RBUTTON = 0x02;
constexpr uint16_t VK_MBUTTON = 0x04;
constexpr uint16_t VK_XBUTTON1 = 0x05;
constexpr uint16_t VK_XBUTTON2 = 0x06;
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12; // Alt
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_APPS = 0x5D;
constexpr uint16_t VK_NUMPAD0 = 0x60;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F3 = 0x72;
constexpr uint16_t VK_F5 = 0x74;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F12 = 0x7B;

// Touch input flags (TTouchInput::Flags) and masks, and touch window options.
constexpr uint32_t TOUCHEVENTF_MOVE = 0x0001;
constexpr uint32_t TOUCHEVENTF_DOWN = 0x0002;
constexpr uint32_t TOUCHEVENTF_UP = 0x0004;
constexpr uint32_t TOUCHEVENTF_INRANGE = 0x0008;
constexpr uint32_t TOUCHEVENTF_PRIMARY = 0x0010;
constexpr uint32_t TOUCHEVENTF_NOCOALESCE = 0x0020;
constexpr uint32_t TOUCHEVENTF_PEN = 0x0040;
constexpr uint32_t TOUCHEVENTF_PALM = 0x0080;
constexpr uint32_t TOUCHINPUTMASKF_TIMEFROMSYSTEM = 0x0001;
constexpr uint32_t TOUCHINPUTMASKF_EXTRAINFO = 0x0002;
constexpr uint32_t TOUCHINPUTMASKF_CONTACTAREA = 0x0004;
constexpr uint32_t TWF_FINETOUCH = 0x0001;
constexpr uint32_t TWF_WANTPALM = 0x0002;

// The extra information of mouse messages that touch or a pen made (MessageExtraInfo):
// (info & MI_SIGNATURE_MASK) == MI_WP_SIGNATURE, bit 7 set for touch, clear for a pen.
constexpr uint32_t MI_WP_SIGNATURE = 0xFF515700u;
constexpr uint32_t MI_SIGNATURE_MASK = 0xFFFFFF00u;
constexpr uint32_t MI_TOUCH_BIT = 0x80u;


// Positions packed in lparam.
constexpr intptr_t MakeLParam(int32_t x, int32_t y) {
    return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
constexpr intptr_t PointToLParam(TPoint p) { return MakeLParam(p.X, p.Y); }
constexpr TPoint LParamToPoint(intptr_t lparam) {
    return {static_cast<int16_t>(static_cast<uint16_t>(lparam & 0xFFFF)),
            static_cast<int16_t>(static_cast<uint16_t>((lparam >> 16) & 0xFFFF))};
}
constexpr int32_t WheelDelta(uintptr_t wparam) {
    return static_cast<int16_t>(static_cast<uint16_t>((wparam >> 16) & 0xFFFF));
}
constexpr bool IsMouseMessage(uint32_t msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
constexpr bool IsKeyMessage(uint32_t msg) { return msg >= WM_KEYDOWN && msg <= WM_UNICHAR; }

// The message with its result, as a procedure gets it.
inline TMessage MakeMessage(THandle window, uint32_t msg, uintptr_t wparam = 0, intptr_t lparam = 0) {
    TMessage m;
    m.Window = window;
    m.Msg = msg;
    m.WParam = wparam;
    m.LParam = lparam;
    return m;
}

} // namespace quillon::platform
