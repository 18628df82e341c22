/*
 * Gives a control its own window and makes it the parent of other controls. Window messages enter
 * at WndProc, which answers them, hands mouse input to a windowless child, or passes the rest to
 * TControl. Children live in FControls (windowless) and FWinControls (windowed), which layout, hit
 * testing and painting walk; FTabList holds the windowed ones again in tab order. FHandle may be 0
 * at many points of a control's life, so the code tests it before talking to the window manager.
 * Changes of size lead to AlignControl, which works at once or leaves a flag while alignment is
 * held.
 */
#include "platform/window/WinControl.h"

#include <algorithm>

#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "platform/system/Rounding.h"
#include "platform/window/Screen.h"

namespace quillon::platform {

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The flag is set before anything is torn down: from here on CreateHandle makes no new window,
    // AlignControl does nothing, and RemoveControl leaves out its closing message and realignment.
    SetComponentState(ComponentState() | csDestroying);
    // The window and its children's windows go first; the children themselves stay (their
    // owners delete them), without a parent.
    DestroyHandle();
    while (!FWinControls.empty()) RemoveControl(FWinControls.back());
    while (!FControls.empty()) RemoveControl(FControls.back());
    if (Parent()) Parent()->RemoveControl(this);
}

// The window.

THandle TWinControl::Handle() {
    // This can fail quietly, for example with neither a parent nor a foreign window, so callers
    // must be ready for 0.
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (!FHandle) CreateHandle();
}

// Runs twice for each window made: once in CreateHandle to see whether there is a place for it,
// and again in CreateWnd. An override should therefore give the same answer both times and have no
// side effects.
void TWinControl::CreateParams(TCreateParams& p) {
    p.Caption = Caption();
    p.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (HasStyle(csAcceptsControls)) p.Style |= WS_CLIPCHILDREN;
    if (FTabStop) p.Style |= WS_TABSTOP;
    if (Visible()) p.Style |= WS_VISIBLE;
    if (!Enabled()) p.Style |= WS_DISABLED;
    p.ExStyle = 0;
    p.Bounds = BoundsRect();
    // Reads the field and not Handle(), so filling in the parameters never creates the parent's
    // window; CreateHandle has seen to that beforehand.
    p.Parent = Parent() ? Parent()->FHandle : 0;
    p.ForeignParent = Parent() ? 0 : FParentWindow;
}

void TWinControl::CreateHandle() {
    if (FHandle || Destroying()) return;
    if (Parent()) {
        Parent()->HandleNeeded();
        // Making the parent's window also makes its children's windows, and this control may be
        // among them. Testing FHandle again keeps a second window from being created over the
        // first.
        if (!Parent()->FHandle || FHandle) return;
    }
    TCreateParams p;
    CreateParams(p);
    // An override of CreateParams that clears WS_CHILD passes this test without any parent and so
    // gets a top-level window.
    if (!p.Parent && !p.ForeignParent && (p.Style & WS_CHILD)) return; // nowhere to be
    CreateWnd();
    if (!FHandle) return;
    // WindowCreated runs before the children get their windows, so an override can prepare the new
    // window first.
    WindowCreated();
    ChildrenHandlesNeeded();
}

void TWinControl::CreateWnd() {
    Application(); // its hooks are in the window manager before the first window
    TCreateParams p;
    CreateParams(p);
    // The callback holds a bare this pointer, so the window must not outlive the control; the
    // destructor calls DestroyHandle for that reason. FHandle stays 0 until CreateWindow returns,
    // so a message handled during the call finds no handle yet.
    FHandle = WindowManager().CreateWindow(p, [this](TMessage& m) { MainWndProc(m); });
    // FindControl reads this value back to get from a window to its control.
    if (FHandle) WindowManager().SetUserData(FHandle, this);
}

void TWinControl::ChildrenHandlesNeeded() {
    // Size and FHandle are tested again on each round, because making a child's window can run
    // code that changes the list or destroys this window.
    for (size_t i = 0; i < FWinControls.size() && FHandle; ++i) FWinControls[i]->HandleNeeded();
}

void TWinControl::DestroyWnd() {
    if (FHandle) WindowManager().DestroyWindow(FHandle);
    // WM_DESTROY also clears the field when it reaches WndProc, but an override of WndProc may
    // keep it from there; clearing it here makes the result certain.
    FHandle = 0;
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    DestroyWnd();
}

void TWinControl::SetParentWindow(TNativeHandle window) {
    if (window == FParentWindow) return;
    FParentWindow = window;
    if (Parent()) return; // it counts once the control has no parent
    if (FHandle) {
        // An existing window is moved between hosts and keeps its handle; only the loss of the
        // host destroys it.
        if (window)
            WindowManager().SetForeignParent(FHandle, window);
        else
            DestroyHandle();
    } else if (window && Visible()) {
        // A hidden control is not given a window yet; CM_VISIBLECHANGED makes it when the control
        // is shown.
        HandleNeeded();
    }
}

void TWinControl::SetParent(TWinControl* parent) {
    if (parent == Parent()) return;
    TControl::SetParent(parent);
    // Stops when the base class ended with another parent than the one asked for, and also when
    // there is a new parent, since InsertControl deals with the window in that case.
    if (Parent() != parent || parent) return;
    // No parent any more: into the foreign window, or no window at all.
    if (FHandle) {
        if (FParentWindow)
            WindowManager().SetForeignParent(FHandle, FParentWindow);
        else
            DestroyHandle();
    } else if (FParentWindow && Visible()) {
        HandleNeeded();
    }
}

bool TWinControl::Showing() const {
    if (!Visible()) return false;
    if (FHandle) return WindowManager().IsVisible(FHandle);
    return false;
}

// Children.

TControl* TWinControl::Controls(int32_t index) const {
    if (index < 0) return nullptr;
    const size_t i = static_cast<size_t>(index);
    if (i < FControls.size()) return FControls[i];
    // With 2 windowless and 3 windowed children, index 3 gives FWinControls[1], and index 5 falls
    // through to nullptr.
    if (i - FControls.size() < FWinControls.size()) return FWinControls[i - FControls.size()];
    return nullptr;
}

bool TWinControl::ContainsControl(const TControl* control) const {
    // The walk starts at the control's parent, so a control does not contain itself, and a null
    // control gives false.
    for (const TControl* c = control ? control->Parent() : nullptr; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TRect TWinControl::ChildrenExtents() const {
    TRect r;
    for (int32_t i = 0; i < ControlCount(); ++i)
        if (const TControl* c = Controls(i); c->Visible()) r = UnionBounds(r, c->BoundsRect());
    return r;
}

void TWinControl::InsertControl(TControl* control) {
    // Sent while the control is still outside the lists; CM_CONTROLCHANGE below follows once it is
    // inside. The last argument is 1 for insertion and 0 for removal in both messages.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<uintptr_t>(control), 1);
    // Set before the CM_PARENT messages below, so that a handler asking for Parent() finds the new
    // one.
    control->FParent = this;
    TWinControl* windowed = control->AsWinControl();
    if (windowed) {
        // The end of the list is the top of the stacking order, so a new child lies above its
        // siblings. It also becomes the last in tab order.
        FWinControls.push_back(windowed);
        FTabList.push_back(windowed);
    } else {
        FControls.push_back(control);
    }
    // The rule is taken before AlignControl at the end, whose alNone pass computes from the stored
    // bounds and parent size.
    control->UpdateAnchorRules();
    control->Perform(CM_PARENTCOLORCHANGED);
    control->Perform(CM_PARENTFONTCHANGED);
    control->Perform(CM_PARENTSHOWHINTCHANGED);
    if (windowed) {
        // A window it already has moves along when this one has a window; otherwise it goes
        // and is made again when needed.
        if (windowed->FHandle) {
            if (FHandle) {
                WindowManager().SetParent(windowed->FHandle, FHandle);
                // The bounds count from the new parent, so the window is placed again after the
                // move. HWND_TOP matches the place at the end of FWinControls.
                WindowManager().SetWindowPos(windowed->FHandle, HWND_TOP, windowed->BoundsRect(), SWP_NOACTIVATE);
            } else {
                windowed->DestroyHandle();
            }
        } else if (FHandle) {
            // Does not ask whether the child is visible: a hidden one gets its window too, made
            // without WS_VISIBLE.
            windowed->HandleNeeded();
        }
    } else if (control->Visible()) {
        InvalidateRect(control->BoundsRect());
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<uintptr_t>(control), 1);
    AlignControl(control);
}

void TWinControl::RemoveControl(TControl* control) {
    // A control that has already left, or belongs to another parent, is ignored, so a repeated
    // call does no harm.
    if (control->FParent != this) return;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<uintptr_t>(control), 0);
    // The form must let go of its active control while the parent links still stand, since
    // ContainsControl climbs through Parent() to find out whether the active control sits inside
    // the one that leaves.
    if (TForm* form = GetParentForm(this); form && form->ActiveControl() &&
                                           (form->ActiveControl() == control || (control->AsWinControl() && control->AsWinControl()->ContainsControl(form->ActiveControl()))))
        form->SetActiveControl(nullptr);
    if (TWinControl* windowed = control->AsWinControl()) {
        std::erase(FWinControls, windowed);
        std::erase(FTabList, windowed);
        // The keyboard focus can be in the leaving window or in any window below it; either way it
        // is dropped.
        const THandle focus = WindowManager().Focus();
        if (windowed->FHandle && focus && (focus == windowed->FHandle || WindowManager().IsChild(windowed->FHandle, focus)))
            WindowManager().SetFocus(0);
    } else {
        std::erase(FControls, control);
        if (control->Visible()) InvalidateRect(control->BoundsRect());
    }
    ControlLeavesParent(*control);
    control->FParent = nullptr;
    // The destructor's calls end here: a control being destroyed has no use for the notice or a
    // new layout.
    if (Destroying()) return;
    Perform(CM_CONTROLCHANGE, reinterpret_cast<uintptr_t>(control), 0);
    Realign();
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
    if (allowWinControls) {
        // Windowed children are tried first and each list is walked from its end, because both
        // orders put the top-most control first.
        for (size_t i = FWinControls.size(); i-- > 0;) {
            TWinControl* c = FWinControls[i];
            if (c->Visible() && (c->Enabled() || allowDisabled) && c->BoundsRect().Contains(p)) return c;
        }
    }
    for (size_t i = FControls.size(); i-- > 0;) {
        // A CM_HITTEST handler may shorten the list during the walk; an index now past the end is
        // skipped.
        if (i >= FControls.size()) continue;
        TControl* c = FControls[i];
        if (!c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
        const TPoint local = p - TPoint{c->Left(), c->Top()};
        // The point is given in the child's own coordinates: for a child at (10, 20), the point
        // (15, 28) becomes (5, 8). A child that answers 0 is transparent there, and the search
        // goes on below it.
        if (c->ClientRect().Contains(local) && c->Perform(CM_HITTEST, 0, PointToLParam(local)) != 0) return c;
    }
    return nullptr;
}

void TWinControl::NotifyControls(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
    // Works on a copy, because a handler may add, remove or reorder children. A child that has
    // moved to another parent before its turn is passed over.
    std::vector<TControl*> all(FControls.begin(), FControls.end());
    all.insert(all.end(), FWinControls.begin(), FWinControls.end());
    for (TControl* c : all)
        if (c->Parent() == this) c->Perform(msg, wparam, lparam);
}

// Focus and tab order.

void TWinControl::SetTabStop(bool on) {
    if (on == FTabStop) return;
    FTabStop = on;
    // Only a live window needs its style changed; without one, CreateParams reads FTabStop when
    // the window is made.
    if (FHandle) {
        const uint32_t style = WindowManager().Style(FHandle);
        WindowManager().SetStyle(FHandle, on ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
    Perform(CM_TABSTOPCHANGED);
}

int32_t TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    // The order is not stored as a number but is the position in the parent's list, so moving one
    // control renumbers its siblings.
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

void TWinControl::SetTabOrder(int32_t order) {
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    // The limit is taken after the control has left the list. Among 3 siblings, order 5 is clamped
    // to 2, which puts the control last; a negative order puts it first.
    const size_t at = static_cast<size_t>(std::clamp<int32_t>(order, 0, static_cast<int32_t>(list.size())));
    list.insert(list.begin() + static_cast<ptrdiff_t>(at), this);
}

bool TWinControl::CanFocus() const {
    const TControl* c = this;
    // Each control below the root must be visible and enabled; the root is judged separately
    // because its window must be shown as well. This control's own window is not required, as
    // SetFocus makes it when missing.
    for (; c->Parent(); c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    // The root: visible, enabled, and its window shown (a form shown, a control placed into a
    // foreign window).
    const TWinControl* root = c->AsWinControl();
    return root && root->Visible() && root->Enabled() && root->FHandle && WindowManager().IsVisible(root->FHandle);
}

void TWinControl::SetFocus() {
    if (!CanFocus()) return;
    // The form learns of the change before the window gets the focus. WM_SETFOCUS reports it
    // again, which also covers focus that arrives without this method.
    if (TForm* form = GetParentForm(this, false); form && form != this) form->FocusChanged(this);
    HandleNeeded();
    if (FHandle) WindowManager().SetFocus(FHandle);
}

bool TWinControl::Focused() const { return FHandle && WindowManager().Focus() == FHandle; }

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    // Each control is followed by its own descendants: tab order A, B with A1 and A2 inside A
    // gives A, A1, A2, B. Hidden and disabled controls are listed too; FindNextControl sorts them
    // out.
    for (TWinControl* c : FTabList) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int32_t n = static_cast<int32_t>(list.size());
    auto it = std::find(list.begin(), list.end(), current);
    // For a current control that is not in the list, the start is chosen so that the first step
    // lands on an end. With n = 4, going forward starts at 3 and steps to 0; going backward starts
    // at 0 and steps to 3.
    int32_t i = it == list.end() ? (goForward ? n - 1 : 0) : static_cast<int32_t>(it - list.begin());
    for (int32_t k = 0; k < n; ++k) {
        // Adding n before subtracting keeps the left side of the remainder from going negative at
        // index 0.
        i = goForward ? (i + 1) % n : (i + n - 1) % n;
        TWinControl* c = list[static_cast<size_t>(i)];
        // Having come full circle, the search reports nothing and does not offer the current
        // control as its own successor.
        if (c == current) break;
        if (c->CanFocus() && (!checkTabStop || c->FTabStop) && (!checkParent || c->Parent() == this)) return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    // When tab stops count, the whole tree is searched; when they do not, only direct children of
    // this control qualify.
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop)) next->SetFocus();
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(*this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(*this, key, shift);
}

void TWinControl::KeyPress(char16_t& key) {
    if (OnKeyPress) OnKeyPress(*this, key);
}

void TWinControl::DoEnter() {
    if (OnEnter) OnEnter(*this);
}

void TWinControl::DoExit() {
    if (OnExit) OnExit(*this);
}

// Keys, as the component library dispatches them:
//   key down   a dialog key the control does not want (WM_GETDLGCODE) goes to the form as
//              CM_DIALOGKEY, and stops there when the form used it; then the form's KeyDown
//              when it previews keys; then the control's KeyDown; a key set to 0 is used up;
//              what is left goes to the default procedure
//   key up     the form's KeyUp when it previews keys, then the control's
//   character  the form's KeyPress when it previews keys, then the control's; a character
//              still there goes to the form's controls as CM_DIALOGCHAR, and stops at the
//              first that uses it
void TWinControl::HandleKey(TMessage& m) {
    TForm* form = GetParentForm(this);
    // A form that has the focus itself is no preview target, otherwise it would see each key
    // twice.
    TWinControl* preview = form && form != this && form->KeyPreview() ? form : nullptr;
    switch (m.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        uint16_t key = static_cast<uint16_t>(m.WParam);
        const TShiftState shift = KeyShift(m.LParam);
        if (m.Msg == WM_KEYDOWN && form) {
            // Stays 0 for ordinary keys, and then the form is not asked at all.
            intptr_t mask = 0;
            if (key == VK_TAB) mask = DLGC_WANTTAB;
            if (key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) mask = DLGC_WANTARROWS;
            if (key == VK_RETURN || key == VK_ESCAPE) mask = DLGC_WANTALLKEYS;
            // A control that answers with DLGC_WANTTAB keeps Tab but still gives up the arrows;
            // one that answers with DLGC_WANTALLKEYS keeps all of these keys.
            if (mask && !(Perform(WM_GETDLGCODE) & (mask | DLGC_WANTALLKEYS)) &&
                form->Perform(CM_DIALOGKEY, key, m.LParam) != 0)
                return;
        }
        if (preview) {
            preview->KeyDown(key, shift);
            if (key == 0) return;
        }
        KeyDown(key, shift);
        if (key == 0) return;
        // The key variable is a copy of WParam. A handler that changes it to another non-zero
        // value affects the handlers after it, but the default procedure still gets the original
        // key.
        DefaultHandler(m);
        return;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        uint16_t key = static_cast<uint16_t>(m.WParam);
        const TShiftState shift = KeyShift(m.LParam);
        if (preview) {
            preview->KeyUp(key, shift);
            if (key == 0) return;
        }
        KeyUp(key, shift);
        if (key == 0) return;
        DefaultHandler(m);
        return;
    }
    default: {
        char16_t ch = static_cast<char16_t>(m.WParam);
        if (preview) {
            preview->KeyPress(ch);
            if (ch == 0) return;
        }
        KeyPress(ch);
        if (ch == 0) return;
        // A character nobody typed into is offered to the form's controls (CM_DIALOGCHAR).
        if (m.Msg == WM_CHAR && form && form->Perform(CM_DIALOGCHAR, ch, m.LParam) != 0) return;
        DefaultHandler(m);
        return;
    }
    }
}

// Alignment.

void TWinControl::EnableAlign() {
    // A surplus call leaves the level at 0, so it cannot unbalance later holds.
    if (FAlignLevel > 0) --FAlignLevel;
    if (FAlignLevel == 0 && (ControlState() & csAlignmentNeeded)) Realign();
}

void TWinControl::AlignControl(TControl* control) {
    if (Destroying()) return;
    if (FAlignLevel != 0 || Loading()) {
        // Only the need is remembered, not which control asked; the later Realign therefore passes
        // nullptr, and no child has precedence in its group.
        SetControlState(ControlState() | csAlignmentNeeded);
        return;
    }
    // Moving children below can bring requests back to this method. The hold turns them into a
    // flag and so prevents recursion.
    DisableAlign();
    TRect rect = ClientRect();
    AlignControls(control, rect);
    // Cleared before EnableAlign, so requests caused by this pass's own moves are dropped and do
    // not start another pass.
    SetControlState(ControlState() & ~csAlignmentNeeded);
    EnableAlign();
}

void TWinControl::AlignControls(TControl* control, TRect& rect) {
    AdjustClientRect(rect);
    // Each group takes its share from rect before the next. In a 200 by 100 area, an alTop child
    // 20 high and an alLeft child 50 wide leave the alClient child the area from (50, 20) to (200,
    // 100).
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone}) AlignGroup(a, control, rect);
}

namespace {

// Whether c1 goes before c2 in an alignment group (the control that asked keeps its place
// among equals: it is placed first and only strictly earlier ones go before it).
bool InsertBefore(const TControl* c1, const TControl* c2, TAlign align) {
    switch (align) {
    case alTop: return c1->Top() < c2->Top();
    // Larger edges come first here and for alRight, because AlignGroup stacks these groups inward
    // from the far side of the rectangle.
    case alBottom: return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
    case alLeft: return c1->Left() < c2->Left();
    case alRight: return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
    // Other alignments have no positional order: children follow Controls(), after the control
    // that asked.
    default: return false;
    }
}

// With only the left and top anchored, a child stays where it is when the parent changes size, so
// alNone has nothing to compute for it.
bool Anchored(const TControl* c) { return c->Anchors() != (akLeft | akTop); }

} // namespace

void TWinControl::AlignGroup(TAlign align, TControl* control, TRect& rect) {
    std::vector<TControl*> group;
    auto wanted = [align](const TControl* c) {
        // A negative stored parent width also keeps an alNone child out of the group, since the
        // anchor arithmetic below needs a real size to start from.
        return c->Align() == align && c->Visible() && (align != alNone || (Anchored(c) && c->FAnchorParentSize.X >= 0));
    };
    // The asking control is placed first, so that the others are compared with it as they are
    // inserted.
    if (control && control->Parent() == this && wanted(control)) group.push_back(control);
    for (int32_t i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c == control || !wanted(c)) continue;
        size_t at = 0;
        while (at < group.size() && !InsertBefore(c, group[at], align)) ++at;
        group.insert(group.begin() + static_cast<ptrdiff_t>(at), c);
    }
    // Anchors are measured against the full client size, not against the part of rect that other
    // groups have left.
    const int32_t parentW = ClientWidth();
    const int32_t parentH = ClientHeight();
    for (TControl* c : group) {
        // An earlier child's SetBounds can run handlers that move this one to another parent; it
        // is then no longer ours to place.
        if (c->Parent() != this) continue;
        int32_t l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        const bool margins = c->AlignWithMargins() && align != alNone && align != alCustom;
        const int32_t ml = margins ? c->Margins().Left() : 0;
        const int32_t mt = margins ? c->Margins().Top() : 0;
        const int32_t mr = margins ? c->Margins().Right() : 0;
        const int32_t mb = margins ? c->Margins().Bottom() : 0;
        switch (align) {
        case alTop:
            l = rect.Left + ml;
            t = rect.Top + mt;
            w = rect.Width() - ml - mr;
            // With rect from 0 to 200 across, a height of 20 and margins of 3 all round, the child
            // lands at (3, 3) with width 194, and the next one starts from Top 26.
            rect.Top += h + mt + mb;
            break;
        case alBottom:
            l = rect.Left + ml;
            t = rect.Bottom - mb - h;
            w = rect.Width() - ml - mr;
            rect.Bottom -= h + mt + mb;
            break;
        case alLeft:
            l = rect.Left + ml;
            t = rect.Top + mt;
            h = rect.Height() - mt - mb;
            rect.Left += w + ml + mr;
            break;
        case alRight:
            l = rect.Right - mr - w;
            t = rect.Top + mt;
            h = rect.Height() - mt - mb;
            rect.Right -= w + ml + mr;
            break;
        // The rectangle is not reduced, so several alClient children all cover the same area.
        case alClient:
            l = rect.Left + ml;
            t = rect.Top + mt;
            w = rect.Width() - ml - mr;
            h = rect.Height() - mt - mb;
            break;
        case alCustom:
            // Without a handler the child keeps its present bounds.
            if (OnAlignPosition) OnAlignPosition(*this, *c, l, t, w, h);
            break;
        case alNone: {
            // Anchors keep the distances the control had when its rule was taken.
            const TRect o = c->FAnchorBounds;
            const TPoint was = c->FAnchorParentSize;
            const TAnchors a = c->Anchors();
            // Starts from the stored bounds and not the present ones, so rounding does not build
            // up over many resizes, and a child squeezed to nothing gets its size back.
            l = o.Left;
            t = o.Top;
            w = o.Width();
            h = o.Height();
            // Suppose the parent grew from 200 to 260 wide, so dx is 60, and the child was stored
            // at left 10, width 60. Anchored on both sides it becomes 120 wide; on the right only
            // it moves to 70. With neither, its centre scales from 40 to 52, which puts its left
            // at 22.
            const int32_t dx = parentW - was.X, dy = parentH - was.Y;
            if ((a & akLeft) && (a & akRight))
                w = o.Width() + dx;
            else if (a & akRight)
                l = o.Left + dx;
            else if (!(a & akLeft))
                l = was.X > 0 ? MulDiv(o.Left + o.Width() / 2, parentW, was.X) - o.Width() / 2 : o.Left + dx / 2;
            if ((a & akTop) && (a & akBottom))
                h = o.Height() + dy;
            else if (a & akBottom)
                t = o.Top + dy;
            else if (!(a & akTop))
                t = was.Y > 0 ? MulDiv(o.Top + o.Height() / 2, parentH, was.Y) - o.Height() / 2 : o.Top + dy / 2;
            break;
        }
        }
        // Tells SetBounds that the move comes from the layout, so the anchor rule is not taken
        // anew; otherwise the distances to keep would be lost at each resize.
        c->FControlState |= csAligning;
        // Margins wider than the space left give negative sizes, which become 0 here.
        c->SetBounds(l, t, std::max(0, w), std::max(0, h));
        c->FControlState &= ~csAligning;
    }
}

// Painting.

void TWinControl::Invalidate() {
    if (FHandle) WindowManager().InvalidateRect(FHandle);
}

void TWinControl::InvalidateRect(const TRect& r) {
    if (FHandle) WindowManager().InvalidateRect(FHandle, &r);
}

void TWinControl::Update() {
    if (FHandle) WindowManager().UpdateWindow(FHandle);
}

void TWinControl::PaintHandler(TDeviceContext& dc) {
    {
        // The saver ends with this block, so the areas cut out below are back in the clip when
        // PaintControls runs; otherwise the opaque children could not paint there.
        TDeviceContext::TSaver saver(dc);
        // What opaque windowless children cover, the control does not paint.
        const TRect box = dc.ClipBox();
        for (TControl* c : FControls)
            if (c->Visible() && c->HasStyle(csOpaque) && c->BoundsRect().Intersects(box)) dc.ExcludeClip(c->BoundsRect());
        if (!dc.ClipEmpty()) PaintWindow(dc);
    }
    PaintControls(dc, nullptr);
}

void TWinControl::PaintWindow(TDeviceContext& dc) {
    if (Destroying()) return;
    Canvas()->SetHandle(&dc);
    Paint();
    // The canvas is unbound again because the context belongs to the caller and may not outlast
    // this call.
    Canvas()->SetHandle(nullptr);
}

void TWinControl::PaintControls(TDeviceContext& dc, TControl* first) {
    size_t i = 0;
    if (first) {
        auto it = std::find(FControls.begin(), FControls.end(), first);
        // A starting control that is not in the list means painting from the bottom.
        i = it == FControls.end() ? 0 : static_cast<size_t>(it - FControls.begin());
    }
    for (; i < FControls.size(); ++i) {
        TControl* c = FControls[i];
        if (!c->Visible() || !c->BoundsRect().Intersects(dc.ClipBox())) continue;
        // Restores origin and clip after each child, so the offset of one does not carry over to
        // the next.
        TDeviceContext::TSaver saver(dc);
        dc.MoveOrigin(c->Left(), c->Top());
        dc.IntersectClip(TRect{0, 0, c->Width(), c->Height()});
        if (!dc.ClipEmpty()) c->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(&dc));
    }
}

void TWinControl::PaintTo(TDeviceContext& dc, int32_t x, int32_t y) {
    SetControlState(ControlState() | csPaintCopy);
    {
        TDeviceContext::TSaver saver(dc);
        dc.MoveOrigin(x, y);
        dc.IntersectClip(TRect{0, 0, Width(), Height()});
        if (!dc.ClipEmpty()) {
            Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&dc));
            Perform(WM_PAINT, reinterpret_cast<uintptr_t>(&dc));
            // Windowed children come last because they lie above everything painted so far. Each
            // recursion moves the origin further: a child at (10, 5) in a copy placed at (100,
            // 100) is drawn at (110, 105).
            for (size_t i = 0; i < FWinControls.size(); ++i) {
                TWinControl* c = FWinControls[i];
                if (c->Visible()) c->PaintTo(dc, c->Left(), c->Top());
            }
        }
    }
    SetControlState(ControlState() & ~csPaintCopy);
}

void TWinControl::PaintTo(const TPixelBuffer& buffer, int32_t x, int32_t y) {
    TDeviceContext dc(buffer);
    PaintTo(dc, x, y);
}

// Place and order.

void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Clamped before the comparison, so a negative size on a control that is already empty counts
    // as no change.
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == Left() && top == Top() && width == Width() && height == Height()) return;
    const bool sized = width != Width() || height != Height();
    // The new bounds are stored before the window moves. If the move brings WM_WINDOWPOSCHANGED,
    // its handler finds them equal and does not lay out a second time.
    UpdateBoundsRect(TRect::FromSize(left, top, width, height));
    if (FHandle) WindowManager().SetWindowPos(FHandle, 0, BoundsRect(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(ControlState() & csAligning)) UpdateAnchorRules();
    RequestAlign();
    // The children depend on the size only, so a mere move does not lay them out again.
    if (sized) Realign();
    if (!Loading()) Resize();
}

void TWinControl::SetZOrder(bool topMost) {
    if (!Parent()) {
        // A control without a parent has no siblings to be ordered among, so it can only be
        // activated; a request to go to the bottom is ignored.
        if (FHandle && topMost) WindowManager().SetActiveWindow(FHandle);
        return;
    }
    auto& list = Parent()->FWinControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    // Only the stacking list changes; FTabList keeps its order, so raising a control does not
    // alter how Tab moves.
    list.erase(it);
    if (topMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    if (FHandle) WindowManager().SetWindowPos(FHandle, topMost ? HWND_TOP : HWND_BOTTOM, {}, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::ChangeScale(int32_t m, int32_t d) {
    if (m == d || d == 0) return;
    // Held until children, padding and own bounds are all scaled, so that no layout mixes old and
    // new sizes.
    DisableAlign();
    std::vector<TControl*> children;
    for (int32_t i = 0; i < ControlCount(); ++i) children.push_back(Controls(i));
    for (TControl* c : children) c->ChangeScale(m, d);
    // Scaling by m = 3, d = 2 turns a padding of 8 into 12.
    FPadding.SetBounds(MulDiv(FPadding.Left(), m, d), MulDiv(FPadding.Top(), m, d), MulDiv(FPadding.Right(), m, d),
                       MulDiv(FPadding.Bottom(), m, d));
    TControl::ChangeScale(m, d);
    EnableAlign();
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Layout asked for during loading was only flagged, so it is done now. The base class goes
    // first, since Realign would merely set the flag again if Loading() still held.
    Realign();
}

// Messages.

bool TWinControl::RouteMouseToChild(TMessage& m) {
    TControl* target = nullptr;
    TControl* holder = CaptureControl();
    if (holder && holder->Parent() == this && !holder->AsWinControl()) {
        // A captured child gets the message wherever the pointer is, even outside its bounds.
        target = holder;
    } else if (holder == this || (FHandle && WindowManager().Capture() == FHandle && !WindowManager().ImplicitCapture())) {
        return false;
    } else if (const TPoint p = LParamToPoint(m.LParam); TRect{0, 0, Width(), Height()}.Contains(p)) {
        // A point outside the window (the capture's input, or a press's release at (-1, -1)
        // after its capture was lost) is on none of its children, whatever their hot areas.
        target = ControlAtPos(p, false);
    }
    if (!target) return false;
    // Converted to the child's coordinates: (50, 40) for a child at (30, 10) becomes (20, 30).
    const TPoint p = LParamToPoint(m.LParam) - TPoint{target->Left(), target->Top()};
    m.Result = target->Perform(m.Msg, m.WParam, PointToLParam(p));
    // The default procedure gets the message with its original window coordinates, since only the
    // child's copy was converted.
    if (m.Result == 0 && FHandle) WindowManager().DefWindowProc(m);
    return true;
}

void TWinControl::HandleSetCursor(TMessage& m) {
    const THandle under = static_cast<THandle>(m.WParam);
    // The low word is the hit code. It is read as signed because some hit codes are negative.
    const intptr_t code = static_cast<int16_t>(m.LParam & 0xFFFF);
    if (FHandle && under == FHandle && code == HTCLIENT) {
        // The screen-wide cursor wins, then that of the windowless child, then this control's own;
        // crDefault at one step means asking the next.
        TCursor cursor = Screen().Cursor();
        if (cursor == crDefault) {
            TControl* holder = CaptureControl();
            TControl* c = holder && holder->Parent() == this && !holder->AsWinControl()
                              ? holder
                              : ControlAtPos(ScreenToClient(WindowManager().PointerPos()), false);
            if (c) cursor = c->Cursor();
            if (cursor == crDefault) cursor = Cursor();
        }
        if (cursor != crDefault) {
            Screen().ApplyCursor(cursor);
            // A non-zero result says that the cursor has been set.
            m.Result = 1;
            return;
        }
    }
    DefaultHandler(m);
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_PAINT:
        // The context travels in WParam as a pointer; with 0 there is nothing to paint into and
        // the message is simply answered.
        if (m.WParam && !Destroying()) PaintHandler(*reinterpret_cast<TDeviceContext*>(m.WParam));
        m.Result = 0;
        return;
    case WM_ERASEBKGND:
        // Without a colour nothing is filled, but the result is still 1.
        if (m.WParam && !IsNoColor(Color()))
            reinterpret_cast<TDeviceContext*>(m.WParam)->FillRect({0, 0, Width(), Height()}, Color());
        m.Result = 1;
        return;
    case WM_SETCURSOR: HandleSetCursor(m); return;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // The windowless child under the pointer first.
        if (TControl* c = ControlAtPos(ScreenToClient(LParamToPoint(m.LParam)), false)) {
            // The child gets the point unchanged in screen coordinates, unlike the mouse messages
            // in RouteMouseToChild. A result of 0 passes the wheel on to this control.
            m.Result = c->Perform(m.Msg, m.WParam, m.LParam);
            if (m.Result) return;
        }
        TControl::WndProc(m);
        return;
    }
    case WM_CONTEXTMENU: {
        const TPoint at = LParamToPoint(m.LParam);
        // The point (-1, -1) marks a request from the keyboard, which has no position and so goes
        // straight to this control.
        if (at != TPoint{-1, -1}) {
            if (TControl* c = ControlAtPos(ScreenToClient(at), false)) {
                m.Result = c->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
                if (m.Result) return;
            }
        }
        TControl::WndProc(m);
        return;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR: HandleKey(m); return;
    case WM_SETFOCUS:
        if (TForm* form = GetParentForm(this, false); form && form != this) form->FocusChanged(this);
        DoEnter();
        return;
    case WM_KILLFOCUS: DoExit(); return;
    case WM_WINDOWPOSCHANGED:
        if (m.LParam) {
            const TWindowPos& pos = *reinterpret_cast<const TWindowPos*>(m.LParam);
            // Equal bounds mean that SetBounds has already stored them and does the follow-up
            // itself; only moves that began in the window manager need the work here.
            if (pos.Bounds != BoundsRect()) {
                const bool sized = pos.Bounds.Width() != Width() || pos.Bounds.Height() != Height();
                UpdateBoundsRect(pos.Bounds);
                if (sized) Realign();
                RequestAlign();
                if (!Loading()) Resize();
            }
        }
        return;
    case WM_DESTROY:
        // Also covers a window that goes together with its parent's window, where DestroyWnd was
        // not called for this control.
        FHandle = 0;
        return;
    // Ends here and does not reach the default procedure, which by Win32 convention would destroy
    // the window.
    case WM_CLOSE: return;
    case CM_VISIBLECHANGED:
        // A control shown for the first time gets its window only if the parent already has one.
        // Otherwise it waits until the parent's window is made, which creates the children's
        // windows too.
        if (FHandle)
            WindowManager().ShowWindow(FHandle, Visible());
        else if (Visible() && (Parent() ? Parent()->FHandle != 0 : FParentWindow != 0))
            HandleNeeded();
        return;
    case CM_ENABLEDCHANGED:
        if (FHandle) WindowManager().EnableWindow(FHandle, Enabled());
        Invalidate();
        return;
    case CM_FONTCHANGED:
        NotifyControls(CM_PARENTFONTCHANGED);
        Invalidate();
        return;
    case CM_COLORCHANGED:
        NotifyControls(CM_PARENTCOLORCHANGED);
        Invalidate();
        return;
    case CM_SHOWHINTCHANGED: NotifyControls(CM_PARENTSHOWHINTCHANGED); return;
    case CM_DIALOGCHAR: {
        // Every control inside, depth first, until one uses the character (non-zero).
        std::vector<TControl*> all(FControls.begin(), FControls.end());
        // The copy allows handlers to change the lists while the character goes round.
        all.insert(all.end(), FWinControls.begin(), FWinControls.end());
        for (TControl* c : all)
            if (c->Parent() == this && (m.Result = c->Perform(CM_DIALOGCHAR, m.WParam, m.LParam)) != 0) return;
        m.Result = 0;
        return;
    }
    case CM_TEXTCHANGED:
        if (FHandle) WindowManager().SetText(FHandle, Caption());
        Invalidate();
        return;
    default:
        // Mouse messages that no windowless child takes fall through to the control's own
        // handling.
        if (IsMouseMessage(m.Msg) && RouteMouseToChild(m)) return;
        TControl::WndProc(m);
        return;
    }
}

void TWinControl::DefaultHandler(TMessage& m) {
    // Messages sent with Perform can arrive while there is no window; the default answer is then
    // 0.
    if (!FHandle) {
        m.Result = 0;
        return;
    }
    // Perform may have been given no window, so the handle is filled in before the default
    // procedure needs it.
    m.Window = FHandle;
    WindowManager().DefWindowProc(m);
}

// The cast is correct only because CreateWnd stores the pointer as a TWinControl*; user data on
// these windows must not be replaced with anything else.
TWinControl* FindControl(THandle window) { return static_cast<TWinControl*>(WindowManager().UserData(window)); }

TControl* FindControlAtPoint(TPoint screenPos, bool allowDisabled) {
    TWinControl* w = FindControl(WindowManager().WindowFromPoint(screenPos, !allowDisabled));
    if (!w) return nullptr;
    TControl* c = w->ControlAtPos(w->ScreenToClient(screenPos), allowDisabled);
    // When no windowless child is hit, the windowed control itself is the answer.
    return c ? c : w;
}

} // namespace quillon::platform
