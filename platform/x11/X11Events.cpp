// The X11 backend's events: each event the server sends becomes the sink's native input, in
// the order the server sent them.
//
//   event             -> sink
//   ButtonPress 1-3   -> Down (left, middle, right); a press on a surface that takes the
//                        activation and does not have the focus gives it the focus first
//   ButtonPress 4-7   -> Wheel +120 / -120, HWheel -120 / +120 (their releases: nothing)
//   ButtonPress 8, 9  -> Down X1, X2
//   ButtonRelease     -> Up
//   MotionNotify      -> Move;  EnterNotify -> Move;  LeaveNotify -> Leave
//                        (crossings caused by grabs and into our own children are not)
//   KeyPress/Release  -> KeyInput (virtual key, scan code, repeat), then TextInput for a press
//   FocusIn           -> Activated (once per change of the surface holding the focus)
//   FocusOut          -> Deactivated, when at the end of the batch no surface of ours has it
//   ConfigureNotify   -> Moved, unless it is the answer to bounds we asked for
//   ReparentNotify    -> whether a window manager's frame holds the window
//   Expose            -> Exposed (the rectangle, surface coordinates)
//   ClientMessage     -> CloseRequest for WM_DELETE_WINDOW
//   Selection*        -> the clipboard (X11Clipboard.cpp)
//   RRScreenChange, PropertyNotify of the work area or the resources -> the screen facts are
//                        read again
// A disabled surface gets no pointer or key input.
#include "platform/x11/X11Connection.h"

#include <algorithm>

#include "platform/system/TextCodec.h"
#include "platform/x11/X11Keys.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

namespace quillon::platform {

namespace {

TNativeMouse Mouse(TMouseAction action, int x, int y) {
    TNativeMouse m;
    m.Action = action;
    m.ScreenPos = {x, y};
    return m;
}

// The text of a key press as the framework's character messages carry it.
std::u16string TextOf(XKeyEvent& key) {
    char bytes[32];
    KeySym keysym = 0;
    XLookupString(&key, bytes, sizeof bytes, &keysym, nullptr);
    char32_t c = KeysymToCharacter(keysym);
    if (!c) return {};
    const bool ctrl = (key.state & ControlMask) != 0;
    const bool alt = (key.state & Mod1Mask) != 0;
    if (ctrl && !alt) {
        // Control with a letter types its control character (Ctrl+A is 1), as on Windows;
        // with anything else it types nothing.
        if (c >= 'a' && c <= 'z') return std::u16string(1, static_cast<char16_t>(c - 'a' + 1));
        if (c >= 'A' && c <= 'Z') return std::u16string(1, static_cast<char16_t>(c - 'A' + 1));
        if (c >= 32) return {};
    }
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

} // namespace

void TX11Connection::MoveTo(TSurfaceId id, int x, int y) {
    // A move to where the pointer already was is none (a crossing and its motion both say
    // where it is), as the window system reports moves.
    if (LastMoveSurface == id && LastMove == TPoint{x, y}) return;
    LastMoveSurface = id;
    LastMove = {x, y};
    Sink->MouseInput(id, Mouse(TMouseAction::Move, x, y));
}

void TX11Connection::Dispatch(XEvent& e) {
    if (RandrEvent >= 0 && e.type == RandrEvent + RRScreenChangeNotify) {
        XRRUpdateConfiguration(&e);
        ReadFacts();
        return;
    }
    switch (e.type) {
    case MappingNotify:
        // The keyboard's mapping changed (a tool mapped a key for a symbol): Xlib's copy too.
        if (e.xmapping.request == MappingKeyboard || e.xmapping.request == MappingModifier) XRefreshKeyboardMapping(&e.xmapping);
        return;
    case SelectionRequest: AnswerSelectionRequest(e.xselectionrequest); return;
    case SelectionClear:
        if (e.xselectionclear.selection == Clipboard) Owned.reset();
        return;
    case PropertyNotify:
        if (e.xproperty.window == Root && (e.xproperty.atom == NetWorkArea || e.xproperty.atom == NetCurrentDesktop ||
                                           e.xproperty.atom == XA_RESOURCE_MANAGER))
            ReadFacts();
        return;
    default: break;
    }
    const TSurfaceId id = SurfaceOf(e.xany.window);
    TX11Surface* s = Find(id);
    if (!s) return;
    const bool input = s->Enabled && Sink;
    switch (e.type) {
    case ButtonPress: {
        LastTime = e.xbutton.time;
        const unsigned b = e.xbutton.button;
        TNativeMouse m = Mouse(TMouseAction::Down, e.xbutton.x_root, e.xbutton.y_root);
        if (b >= 4 && b <= 7) {
            m.Action = b <= 5 ? TMouseAction::Wheel : TMouseAction::HWheel;
            m.WheelDelta = (b == 4 || b == 7) ? 120 : -120;
        } else if (b == 1 || b == 2 || b == 3 || b == 8 || b == 9) {
            static constexpr TMouseButton Buttons[] = {TMouseButton::Left, TMouseButton::Middle, TMouseButton::Right,
                                                       TMouseButton::Left, TMouseButton::Left, TMouseButton::Left,
                                                       TMouseButton::Left, TMouseButton::X1, TMouseButton::X2};
            m.Button = Buttons[b - 1];
            if (s->Enabled && !s->Params.NoActivate && Active != id)
                XSetInputFocus(Dpy, s->Xid, RevertToParent, e.xbutton.time);
        } else {
            return;
        }
        if (input) Sink->MouseInput(id, m);
        return;
    }
    case ButtonRelease: {
        LastTime = e.xbutton.time;
        const unsigned b = e.xbutton.button;
        TNativeMouse m = Mouse(TMouseAction::Up, e.xbutton.x_root, e.xbutton.y_root);
        if (b == 1) m.Button = TMouseButton::Left;
        else if (b == 2) m.Button = TMouseButton::Middle;
        else if (b == 3) m.Button = TMouseButton::Right;
        else if (b == 8) m.Button = TMouseButton::X1;
        else if (b == 9) m.Button = TMouseButton::X2;
        else return;
        if (input) Sink->MouseInput(id, m);
        return;
    }
    case MotionNotify:
        LastTime = e.xmotion.time;
        if (input) MoveTo(id, e.xmotion.x_root, e.xmotion.y_root);
        return;
    case EnterNotify:
        LastTime = e.xcrossing.time;
        if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior && input)
            MoveTo(id, e.xcrossing.x_root, e.xcrossing.y_root);
        return;
    case LeaveNotify:
        LastTime = e.xcrossing.time;
        if (e.xcrossing.mode != NotifyGrab && e.xcrossing.detail != NotifyInferior && input) {
            LastMoveSurface = 0;
            Sink->MouseInput(id, Mouse(TMouseAction::Leave, e.xcrossing.x_root, e.xcrossing.y_root));
        }
        return;
    case KeyPress:
    case KeyRelease: {
        LastTime = e.xkey.time;
        const bool down = e.type == KeyPress;
        TNativeKey key;
        key.Down = down;
        // The virtual key follows the key's unshifted symbol; the scan code is the key's
        // place on the keyboard (X keycodes are the evdev codes plus 8).
        key.VirtualKey = KeysymToVirtualKey(XLookupKeysym(&e.xkey, 0));
        key.ScanCode = static_cast<uint16_t>(e.xkey.keycode >= 8 ? e.xkey.keycode - 8 : 0);
        if (down) {
            key.Repeat = !KeysDown.insert(e.xkey.keycode).second;
        } else {
            KeysDown.erase(e.xkey.keycode);
        }
        if (!input) return;
        // The key goes to the surface holding the focus, as keys do on every desktop.
        const TSurfaceId target = Active ? Active : id;
        if (key.VirtualKey) Sink->KeyInput(target, key);
        if (down) {
            const std::u16string text = TextOf(e.xkey);
            if (!text.empty()) Sink->TextInput(target, text);
        }
        return;
    }
    case FocusIn:
        if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab || e.xfocus.detail == NotifyPointer ||
            e.xfocus.detail == NotifyInferior)
            return;
        FocusLeft = false;
        if (Active != id) {
            Active = id;
            if (Sink) Sink->SurfaceChanged(id, TSurfaceEvent::Activated, {});
        }
        return;
    case FocusOut:
        if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab || e.xfocus.detail == NotifyPointer ||
            e.xfocus.detail == NotifyInferior)
            return;
        if (Active == id) FocusLeft = true;
        return;
    case MapNotify:
        if (s->FocusOnMap) {
            s->FocusOnMap = false;
            if (s->Visible && s->Enabled) XSetInputFocus(Dpy, s->Xid, RevertToParent, CurrentTime);
        }
        return;
    case ConfigureNotify: {
        // Where the window is: its parent's coordinates (the root or the foreign window),
        // which the event carries. In a window manager's frame the event's are the frame's,
        // so the place is asked of the server (the window manager's own notification, sent
        // as an event, carries root coordinates).
        TRect r = TRect::FromSize(e.xconfigure.x, e.xconfigure.y, e.xconfigure.width, e.xconfigure.height);
        if (!s->Params.ForeignParent && !e.xconfigure.send_event && s->Framed) {
            int rx = 0, ry = 0;
            Window child = 0;
            if (XTranslateCoordinates(Dpy, s->Xid, Root, 0, 0, &rx, &ry, &child)) r = r.Moved({rx - r.Left, ry - r.Top});
        }
        auto asked = std::find(s->Asked.begin(), s->Asked.end(), r);
        if (asked != s->Asked.end()) {
            s->Asked.erase(s->Asked.begin(), asked + 1);
            return;
        }
        // The window manager (or the host) placed it otherwise.
        s->Asked.clear();
        if (r == s->Bounds) return;
        s->Bounds = r;
        if (Sink) Sink->SurfaceChanged(id, TSurfaceEvent::Moved, r);
        return;
    }
    case ReparentNotify:
        s->Framed = !s->Params.ForeignParent && e.xreparent.parent != Root;
        return;
    case Expose:
        if (Sink)
            Sink->SurfaceChanged(id, TSurfaceEvent::Exposed,
                                 TRect::FromSize(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height));
        return;
    case ClientMessage:
        if (e.xclient.message_type == WmProtocols && static_cast<Atom>(e.xclient.data.l[0]) == WmDeleteWindow && Sink)
            Sink->SurfaceChanged(id, TSurfaceEvent::CloseRequest, {});
        return;
    default: return;
    }
}

void TX11Connection::FinishBatch() {
    if (!FocusLeft) return;
    FocusLeft = false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(Dpy, &focus, &revert);
    if (SurfaceOf(focus)) return; // moved to another of ours: its FocusIn reports it
    const TSurfaceId old = Active;
    Active = 0;
    if (Sink && Find(old)) Sink->SurfaceChanged(old, TSurfaceEvent::Deactivated, {});
}

} // namespace quillon::platform
