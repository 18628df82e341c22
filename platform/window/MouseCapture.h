// Who holds the mouse: the one record of the mouse capture, and the context-menu owner.
//
// The capture has one record in two parts. The window manager keeps the window that holds it
// (WindowManager().Capture()), and this unit the control that holds it inside that window:
// the windowed control itself, or one of its windowless children (CaptureControl()). Nothing
// else keeps a copy: TControl::SetMouseCapture is CaptureMouse / ReleaseMouse, the routing of
// mouse messages reads CaptureControl(), and the window manager tells this unit of every
// capture its windows lose (SetCaptureObserver), so the two parts never disagree: while a
// control holds the capture, the window manager's capture is that control's window.
//
// The rules:
//   CaptureMouse(c)    c's window (its own, or its parent's for a windowless control) takes the
//                      window manager's capture and c becomes the holder. A previous holder
//                      that is another control has lost it (below). Without a window, nothing.
//   ReleaseMouse(c)    when c holds it: the record is cleared and the window's capture ends.
//                      A holder's own release is not a loss; nobody is told of one.
//   a loss             any other end while the holder lives: another control or window takes
//                      the capture, someone else releases it, the holder's window is hidden,
//                      disabled or destroyed, or a windowless holder leaves that window. The
//                      record is cleared first, then the holder gets CM_CAPTURELOST (lparam
//                      the window that takes the capture, 0 for none), once; TControl calls
//                      its CaptureLost, which ends the press it was in.
//   a holder freed     free notification clears the record and ends its window's capture;
//                      nobody is told (the holder is gone, and a window that took the
//                      capture by itself never had a control in the record).
// The capture a press takes by itself in the window manager (a press with no capture holds
// its window until the last button is up) names no control; a control with csCaptureMouse
// makes it its own on the press (TControl::HandleMouseButton).
//
// The context-menu owner is the windowless control pressed last with the right button: only
// it shows a context menu (the toolkit's windowless base). Freeing it clears the reference.
//
// Why here, in the window framework: the capture's holder is the framework's (its routing,
// SetMouseCapture and the window manager's own changes all meet it), and the toolkit only adds
// the context-menu rule; one unit below both keeps one record of both mouse references and one
// free notification for them. User-interface thread only.
#pragma once

namespace quillon::platform {

class TControl;

// The control that holds the mouse capture (windowed or windowless), or nullptr.
TControl* CaptureControl();
// Gives the capture to the control; see the rules above.
void CaptureMouse(TControl& control);
// Gives it up when the control holds it; nobody hears of it as a loss.
void ReleaseMouse(TControl& control);

// The windowless control whose right-button press came last, or nullptr.
TControl* ContextMenuOwner();
void SetContextMenuOwner(TControl* control);

// The framework's own call: a windowless control leaves its parent (TWinControl::RemoveControl).
// When it holds the capture, it loses it (unless it is being destroyed: free notification
// follows).
void ControlLeavesParent(TControl& control);

} // namespace quillon::platform
