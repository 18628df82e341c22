// The window manager.
//
// Sections:
//   [Binding]   the loop, the router window and the backend's input sink
//   [Windows]   creating, destroying, the tree, messages and the default procedure
//   [Geometry]  origins, visible regions, moving, stacking, showing
//   [Painting]  invalidation, the paint pass, scrolling
//   [Input]     queued input records and their routing: pointer, keys, text, touch, files,
//               surface events; capture, focus, activation, sizing and moving
#include "platform/window/WindowManager.h"

#include <algorithm>
#include <cstdlib>

#include "platform/system/MainLoop.h"

namespace quillon::platform {

namespace {

// Upper limit for a root's width and height, and so for the pixel buffer made to match them.
// Children are not held to it: their negative sizes become 0, but large ones stay.
constexpr int32_t MaxSurfaceSide = 16384;
// Bounds the repaint loop in PaintSurface. A WM_PAINT handler that invalidates its own window on
// each call would otherwise keep one pass going forever; what is still pending after the fourth
// sweep waits for the next pass.
constexpr int MaxSweeps = 4;

// Keeps the top-left corner and forces each side into 0 to MaxSurfaceSide by moving Right and
// Bottom: a rectangle from Left 100 to Right 20100 is 20000 wide and comes back with Right at
// 16484.
TRect ClampedSize(const TRect& r) {
    TRect b = r;
    b.Right = b.Left + std::clamp(r.Width(), 0, MaxSurfaceSide);
    b.Bottom = b.Top + std::clamp(r.Height(), 0, MaxSurfaceSide);
    return b;
}

// Turns hundredths of a pixel into whole pixels, rounding down on both sides of zero: 199 gives 1,
// -1 gives -1, -100 gives -1 and -101 gives -2. Plain division would round -1 to 0, so a contact
// just left of the origin would land on pixel 0.
int32_t Hundredths(int32_t v) { return v >= 0 ? v / 100 : -((-v + 99) / 100); }

} // namespace

// One backend event waiting for ProcessInput. Kind tells which of the other fields carry data; the
// rest keep their defaults. A Drop record borrows Mouse.ScreenPos for the place of the drop, and
// Time is filled in by Queue, not by the callers.
struct TWindowManager::TInputRecord {
    enum class TKind : uint8_t { Mouse, Key, Text, Touch, Drop, Surface };
    TKind Kind = TKind::Mouse;
    TSurfaceId Surface = 0;
    TNativeMouse Mouse;
    TNativeKey Key;
    std::u16string Text;
    std::vector<TTouchInput> Touch;
    std::vector<std::u16string> Files;
    TSurfaceEvent Event = TSurfaceEvent::Moved;
    TRect Rect;
    int64_t Time = 0;
};

// [Binding]

TWindowManager::TWindowManager() = default;

// At the end of the process nothing is told any more: the loop and the backend may be gone.
TWindowManager::~TWindowManager() = default;

// Connects to the loop and the backend the first time it is needed; further calls return at once,
// so CreateWindow can call it for each new window. Detach undoes it and allows a later Attach.
void TWindowManager::Attach() {
    if (FLoop) return;
    FLoop = &MainLoop();
    // The router is a message window without a TWindow record. It turns the QM_INPUT messages
    // posted by Queue into calls of ProcessInput, which keeps input in line with the other posted
    // messages of the loop.
    FRouter = FLoop->CreateMessageWindow([this](TMessage& m) {
        if (m.Msg == QM_INPUT) ProcessInput();
    });
    // The application's idle work runs before painting, so what it invalidates is painted in the
    // same idle turn.
    FLoop->SetIdleHook([this] {
        if (FHooks.Idle) FHooks.Idle();
        PaintPass();
    });
    Backend().SetInputSink(this);
}

// With keep set, the connection outlives the last window. Clearing it detaches right away only
// when there is no window and no procedure is running; otherwise the Sweep that ends the outermost
// call does it once the windows are gone.
void TWindowManager::KeepAttached(bool keep) {
    FKeepAttached = keep;
    if (keep)
        Attach();
    else if (FWindows.empty() && FDepth == 0)
        Detach();
}

void TWindowManager::Detach() {
    if (!FLoop) return;
    // Messages still queued for the router go first, so no QM_INPUT is left for a handle that is
    // about to disappear.
    FLoop->RemoveMessages(FRouter);
    FLoop->DestroyMessageWindow(FRouter);
    FLoop->SetIdleHook(nullptr);
    Backend().SetInputSink(nullptr);
    FLoop = nullptr;
    FRouter = 0;
    // From here on the whole input state is reset: capture, focus, pressed keys, touch contacts
    // and the rest belong to the windows and the loop just left, and a later Attach has to start
    // without them.
    FInput.clear();
    FCapture = FFocus = FActive = FHover = 0;
    FImplicitCapture = false;
    FAppActive = false;
    std::fill(std::begin(FKeys), std::end(FKeys), uint8_t(0));
    FLastDownWindow = 0;
    FSizeMove.reset();
    FContacts.clear();
    FTouchInputs.clear();
    FDrops.clear();
}

// [Windows]

TWindowManager::TWindow* TWindowManager::Find(THandle window) const {
    // Handle 0 means no window. A destroyed window leaves FWindows at the end of DestroyTree, so
    // calling Find again after a message is how the code here learns whether the window survived
    // it.
    if (!window) return nullptr;
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : it->second.get();
}

// Skips records whose Root is null. Those surfaces are already destroyed in the backend and stay
// in the list only until Sweep removes them, so late input for them finds nothing.
TWindowManager::TSurface* TWindowManager::FindSurface(TSurfaceId surface) const {
    for (const auto& s : FSurfaces)
        if (s->Id == surface && s->Root) return s.get();
    return nullptr;
}

// Returns 0 for an unknown parent, and for WS_CHILD with neither a parent nor a foreign parent. A
// window with a parent goes on top of its siblings and draws into the root's surface; one without
// becomes a root with its own surface. The returned handle can already be dead if the window was
// destroyed during WM_CREATE.
THandle TWindowManager::CreateWindow(const TCreateParams& params, TWindowProc proc) {
    TWindow* parent = nullptr;
    if (params.Parent) {
        parent = Find(params.Parent);
        if (!parent) return 0;
    } else if ((params.Style & WS_CHILD) && !params.ForeignParent) {
        return 0;
    }
    Attach();
    // The loop's message window supplies the handle, and what is posted to that handle comes back
    // through Deliver, so posted and sent messages reach the same procedure.
    const THandle handle = FLoop->CreateMessageWindow([this](TMessage& m) { Deliver(m); });
    auto owned = std::make_unique<TWindow>();
    TWindow& w = *owned;
    w.Handle = handle;
    w.Bounds = params.Bounds;
    if (w.Bounds.Width() < 0) w.Bounds.Right = w.Bounds.Left;
    if (w.Bounds.Height() < 0) w.Bounds.Bottom = w.Bounds.Top;
    // WS_VISIBLE is held back until after WM_CREATE. If it were set here, ShowWindow below would
    // see no change and return without showing the surface, invalidating or sending WM_SHOWWINDOW.
    w.Style = params.Style & ~WS_VISIBLE;
    w.ExStyle = params.ExStyle;
    w.Text = params.Caption;
    w.Proc = std::move(proc);
    // Ownership moves into the map, but w stays valid: it refers to the heap object, which does
    // not move when the map grows.
    FWindows.emplace(handle, std::move(owned));
    if (parent) {
        w.Parent = parent;
        parent->Children.push_back(&w);
    } else {
        w.Foreign = params.ForeignParent;
        MakeSurface(w);
    }
    SendMessage(handle, WM_CREATE);
    // The WM_CREATE handler may have destroyed the window, so it is looked up again before it is
    // shown.
    if ((params.Style & WS_VISIBLE) && Find(handle)) ShowWindow(handle, true);
    return handle;
}

// Gives a window without a parent its surface and pixel buffer. It serves new roots as well as
// windows that become roots or change their foreign host, so it has to carry over state that the
// window and its descendants gathered earlier.
void TWindowManager::MakeSurface(TWindow& root) {
    root.Bounds = ClampedSize(root.Bounds);
    TSurfaceParams p;
    p.Bounds = root.Bounds;
    p.ForeignParent = root.Foreign;
    p.Title = root.Text;
    p.Decorated = (root.Style & (WS_CAPTION | WS_THICKFRAME)) != 0;
    p.TopMost = (root.ExStyle & WS_EX_TOPMOST) != 0;
    p.NoActivate = (root.ExStyle & WS_EX_NOACTIVATE) != 0;
    auto s = std::make_unique<TSurface>();
    s->Id = Backend().CreateSurface(p);
    s->Root = &root;
    s->Buffer.Resize(root.Bounds.Width(), root.Bounds.Height());
    root.Surface = s.get();
    FSurfaces.push_back(std::move(s));
    // What the tree asks of the surface.
    bool touch = false, files = false;
    // Touch and file dropping are switched per surface in the backend but asked for per window
    // here. The whole tree is walked, because a single descendant that wants them is enough.
    std::vector<TWindow*> stack{&root};
    while (!stack.empty()) {
        TWindow* w = stack.back();
        stack.pop_back();
        touch = touch || w->Touch;
        files = files || (w->ExStyle & WS_EX_ACCEPTFILES);
        stack.insert(stack.end(), w->Children.begin(), w->Children.end());
    }
    if (touch) Backend().SetSurfaceTouch(root.Surface->Id, true);
    if (files) Backend().SetSurfaceAcceptsFiles(root.Surface->Id, true);
    if (root.Style & WS_DISABLED) Backend().SetSurfaceEnabled(root.Surface->Id, false);
    // Matters for a window that was visible before it got this surface, as after SetParent or
    // SetForeignParent. For a new window the flag is still clear, and ShowWindow shows the surface
    // later.
    if (root.Style & WS_VISIBLE) Backend().ShowSurface(root.Surface->Id, true);
}

// Destroys the backend surface at once, while the record is only marked dead by its null Root. The
// active window is cleared without WM_ACTIVATE, since its surface no longer exists.
void TWindowManager::DropSurface(TWindow& root) {
    TSurface* s = root.Surface;
    if (!s) return;
    Backend().DestroySurface(s->Id);
    if (FActive == root.Handle) FActive = 0;
    s->Root = nullptr;
    root.Surface = nullptr;
    // The record stays until no procedure runs (a paint pass may be walking it).
    if (FDepth == 0)
        std::erase_if(FSurfaces, [](const std::unique_ptr<TSurface>& x) { return !x->Root; });
}

// Takes a window out of its parent's list, or drops its surface if it is a root. Its own children
// stay attached to it, so a whole subtree can be moved by unlinking its top window.
void TWindowManager::Unlink(TWindow& w) {
    if (w.Parent) {
        std::erase(w.Parent->Children, &w);
        w.Parent = nullptr;
    } else {
        DropSurface(w);
    }
}

void TWindowManager::DestroyWindow(THandle window) {
    TWindow* w = Find(window);
    if (!w) return;
    // The visible region has to be measured while the window is still linked and shown. The parent
    // and the siblings below it get that area to repaint; a root uncovers nothing that is painted
    // here.
    if (w->Parent && Showing(*w)) Expose(*w, VisibleRegion(*w));
    // The raised depth keeps the Sweep inside each SendMessage from freeing windows that
    // DestroyTree still refers to. Memory is released by the Sweep below, or by an outer one if a
    // procedure is still running.
    ++FDepth;
    DestroyTree(*w);
    --FDepth;
    Sweep();
}

// Destroys a window with its subtree. The loops over Children end because each recursive call
// unlinks its window from the list. WM_DESTROY arrives while the window can still be found and
// still has its parent, but after its children have gone.
void TWindowManager::DestroyTree(TWindow& w) {
    // Children first, the top-most first.
    while (!w.Children.empty()) DestroyTree(*w.Children.back());
    const THandle h = w.Handle;
    SendMessage(h, WM_DESTROY);
    // WM_DESTROY may have made children; they go too.
    while (!w.Children.empty()) DestroyTree(*w.Children.back());
    // Capture, focus, hover and the rest are dropped after WM_DESTROY, so a handler that sets them
    // again for this window does not leave a dead handle behind. The window gets no WM_KILLFOCUS
    // or WM_CAPTURECHANGED here.
    ReleaseCaptureOf(w);
    if (FFocus == h) FFocus = 0;
    if (FHover == h) FHover = 0;
    if (FActive == h) FActive = 0;
    if (FLastDownWindow == h) FLastDownWindow = 0;
    if (FSizeMove && FSizeMove->Window == &w) FSizeMove.reset();
    for (auto it = FContacts.begin(); it != FContacts.end();) it = it->second == h ? FContacts.erase(it) : ++it;
    // Tells callers that still hold a pointer to this window, such as PaintTree and HitTest, to
    // stop using it. They can read the flag because the object lives on in FDead while the depth
    // is above zero.
    w.Destroyed = true;
    Unlink(w);
    // What was posted to it is not delivered to anyone else.
    FLoop->RemoveMessages(h);
    FLoop->DestroyMessageWindow(h);
    auto it = FWindows.find(h);
    // The object is parked, not deleted: its own procedure may be further up the call stack, and
    // deleting it would destroy the function object that is being executed.
    FDead.push_back(std::move(it->second));
    FWindows.erase(it);
}

// Runs at the end of each outermost operation and does nothing at a greater depth. It frees the
// dead windows and surface records, and detaches from the loop when the last window is gone, so
// FLoop can be null after a call that ends here.
void TWindowManager::Sweep() {
    if (FDepth != 0) return;
    FDead.clear();
    std::erase_if(FSurfaces, [](const std::unique_ptr<TSurface>& x) { return !x->Root; });
    if (FWindows.empty() && !FKeepAttached) Detach();
}

bool TWindowManager::IsWindow(THandle window) const { return Find(window) != nullptr; }
size_t TWindowManager::WindowCount() const { return FWindows.size(); }

void TWindowManager::SetUserData(THandle window, void* data) {
    if (TWindow* w = Find(window)) w->UserData = data;
}

void* TWindowManager::UserData(THandle window) const {
    const TWindow* w = Find(window);
    return w ? w->UserData : nullptr;
}

std::u16string TWindowManager::Text(THandle window) const {
    const TWindow* w = Find(window);
    return w ? w->Text : std::u16string();
}

// Stores the text and, for a root, passes it on as the surface's title. The window itself gets no
// message about the change.
void TWindowManager::SetText(THandle window, const std::u16string& text) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Text = text;
    if (w->Surface) Backend().SetSurfaceTitle(w->Surface->Id, text);
}

// Gives 0 for an unknown window and for a root, including a root placed in a foreign window;
// ForeignParent answers for that one.
THandle TWindowManager::Parent(THandle window) const {
    const TWindow* w = Find(window);
    return w && w->Parent ? w->Parent->Handle : 0;
}

// Moves a window with its subtree under another parent, on top of the children there, or makes it
// a root when parent is 0. An unknown handle other than 0 as the new parent changes nothing. A
// former root loses its surface, and a window that becomes a root gets a new one.
void TWindowManager::SetParent(THandle window, THandle parent) {
    TWindow* w = Find(window);
    TWindow* p = Find(parent);
    if (!w || (parent && !p)) return;
    // Nothing to do if the parent stays the same. A root inside a foreign window goes on even with
    // parent 0, because it then leaves its host and becomes an ordinary top-level window.
    if (p == w->Parent && (p || !w->Foreign)) return;
    // A window linked below itself would form a ring, and the loops that climb Parent, such as
    // Root and Showing, would not end.
    for (const TWindow* a = p; a; a = a->Parent)
        if (a == w) return; // not into its own subtree
    if (w->Parent && Showing(*w)) Expose(*w, VisibleRegion(*w));
    const bool wasRoot = !w->Parent;
    Unlink(*w);
    w->Foreign = 0;
    if (p) {
        w->Style |= WS_CHILD;
        w->Parent = p;
        p->Children.push_back(w);
        if (wasRoot) w->Bounds = w->Bounds; // a root's place becomes a place in the parent
    } else {
        MakeSurface(*w);
    }
    // The pixels drawn at the old place are not carried over, so the window is painted afresh
    // wherever it is visible now.
    if (Showing(*w)) InvalidateDeep(*w, VisibleRegion(*w));
}

TNativeHandle TWindowManager::ForeignParent(THandle window) const {
    const TWindow* w = Find(window);
    return w ? w->Foreign : 0;
}

// Makes the window a root inside the given foreign window, or a plain root for 0. A surface gets
// its host when it is created, so the old surface is dropped and a new one made. The call does
// nothing for a root that already has this host and a surface.
void TWindowManager::SetForeignParent(THandle window, TNativeHandle foreign) {
    TWindow* w = Find(window);
    if (!w || (!w->Parent && w->Foreign == foreign && w->Surface)) return;
    if (w->Parent && Showing(*w)) Expose(*w, VisibleRegion(*w));
    Unlink(*w);
    w->Foreign = foreign;
    MakeSurface(*w);
    if (Showing(*w)) InvalidateDeep(*w, VisibleRegion(*w));
}

THandle TWindowManager::Root(THandle window) const {
    const TWindow* w = Find(window);
    if (!w) return 0;
    while (w->Parent) w = w->Parent;
    return w->Handle;
}

// Lists the direct children from the bottom-most to the top-most, the order in which they are
// painted. It is a copy, so the caller may create or destroy windows while going through it.
std::vector<THandle> TWindowManager::Children(THandle window) const {
    std::vector<THandle> list;
    if (const TWindow* w = Find(window))
        for (const TWindow* c : w->Children) list.push_back(c->Handle);
    return list;
}

// True for descendants at any depth. A window is not its own child, which is why callers that mean
// the whole subtree also compare the handles.
bool TWindowManager::IsChild(THandle ancestor, THandle window) const {
    const TWindow* w = Find(window);
    for (const TWindow* a = w ? w->Parent : nullptr; a; a = a->Parent)
        if (a->Handle == ancestor) return true;
    return false;
}

uint32_t TWindowManager::Style(THandle window) const {
    const TWindow* w = Find(window);
    return w ? w->Style : 0;
}

void TWindowManager::SetStyle(THandle window, uint32_t style) {
    TWindow* w = Find(window);
    if (!w) return;
    // Visibility and enabling have their own calls, which tell the window.
    const uint32_t kept = WS_VISIBLE | WS_DISABLED;
    // The two kept bits come from the current style whatever the caller passes: a style without
    // WS_VISIBLE does not hide a visible window, and one with WS_DISABLED does not disable it.
    w->Style = (style & ~kept) | (w->Style & kept);
}

uint32_t TWindowManager::ExStyle(THandle window) const {
    const TWindow* w = Find(window);
    return w ? w->ExStyle : 0;
}

void TWindowManager::SetExStyle(THandle window, uint32_t exStyle) {
    TWindow* w = Find(window);
    if (!w) return;
    const uint32_t old = w->ExStyle;
    w->ExStyle = exStyle;
    // The exclusive or leaves the bits that differ, so the backend is called only when the topmost
    // bit has really changed, and only for a root.
    if (w->Surface && ((old ^ exStyle) & WS_EX_TOPMOST))
        Backend().SetSurfaceTopMost(w->Surface->Id, (exStyle & WS_EX_TOPMOST) != 0);
}

void TWindowManager::Deliver(TMessage& message) { SendMessage(message); }

// Wraps the arguments in a message and calls the procedure directly, without going through the
// loop; the result is whatever the handler left in Result.
intptr_t TWindowManager::SendMessage(THandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
    TMessage m = MakeMessage(window, msg, wparam, lparam);
    return SendMessage(m);
}

// Calls the window's procedure, or the default one if it has none. A handler may destroy any
// window, this one included. Unless the caller has raised FDepth itself, the Sweep at the end may
// free them, so pointers taken before the call must be looked up again. An unknown window answers
// 0.
intptr_t TWindowManager::SendMessage(TMessage& message) {
    TWindow* w = Find(message.Window);
    if (!w) {
        message.Result = 0;
        return 0;
    }
    ++FDepth;
    if (w->Proc)
        w->Proc(message);
    else
        DefWindowProc(message);
    --FDepth;
    Sweep();
    return message.Result;
}

// Queues the message in the loop; it is dropped if the window does not exist now. If the window is
// destroyed before delivery, DestroyTree takes the message back out of the queue.
void TWindowManager::PostMessage(THandle window, uint32_t msg, uintptr_t wparam, intptr_t lparam) {
    if (FLoop && Find(window)) FLoop->PostMessage(MakeMessage(window, msg, wparam, lparam));
}

// The default procedure: what the window system does with a message no one handled.
//   WM_NCHITTEST                the client area everywhere
//   WM_SETCURSOR                the parent decides first; otherwise the arrow, or the sizing
//                               shape on a sizing border
//   WM_MOUSEWHEEL, WM_MOUSEHWHEEL, WM_CONTEXTMENU
//                               go on to the parent, whose answer becomes the Result
//   WM_RBUTTONUP, WM_NCRBUTTONUP, Shift+F10, the menu key
//                               WM_CONTEXTMENU (from the keyboard at (-1, -1))
//   WM_NCLBUTTONDOWN            on the caption or a sizing border of a top-level root: moving
//                               or sizing follows the pointer until the button is released
//   WM_ACTIVATE                 a window that is activated takes the focus unless something
//                               inside it has it
//   WM_CLOSE                    destroys the window
//   WM_TOUCH, WM_DROPFILES      the handle is closed
//   WM_MOUSEACTIVATE            activate (1); everything else answers 0
void TWindowManager::DefWindowProc(TMessage& m) {
    m.Result = 0;
    TWindow* w = Find(m.Window);
    if (!w) return;
    const THandle h = w->Handle;
    switch (m.Msg) {
    case WM_NCHITTEST: m.Result = HTCLIENT; return;
    case WM_MOUSEACTIVATE: m.Result = 1; return;
    case WM_SETCURSOR: {
        // The question climbs to the root before anyone answers, because each parent's default
        // procedure asks its own parent first. A nonzero answer means the cursor is settled and
        // stops the windows below from setting theirs. When nobody claims it, the window under the
        // pointer sets its shape last.
        if (w->Parent && SendMessage(w->Parent->Handle, WM_SETCURSOR, m.WParam, m.LParam) != 0) {
            m.Result = 1;
            return;
        }
        // The low word holds the hit-test code, as packed by RouteMouse. The cast through int16_t
        // restores the sign of negative codes.
        const intptr_t code = static_cast<int16_t>(m.LParam & 0xFFFF);
        TStandardCursor shape = TStandardCursor::Arrow;
        if (code == HTLEFT || code == HTRIGHT) shape = TStandardCursor::SizeWE;
        if (code == HTTOP || code == HTBOTTOM) shape = TStandardCursor::SizeNS;
        if (code == HTTOPLEFT || code == HTBOTTOMRIGHT) shape = TStandardCursor::SizeNWSE;
        if (code == HTTOPRIGHT || code == HTBOTTOMLEFT) shape = TStandardCursor::SizeNESW;
        Backend().SetCursorShape(Backend().StandardCursor(shape));
        return;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU:
        if (w->Parent) m.Result = SendMessage(w->Parent->Handle, m.Msg, m.WParam, m.LParam);
        return;
    case WM_RBUTTONUP:
        // A client message carries client coordinates while WM_CONTEXTMENU expects screen
        // coordinates, hence the conversion. WM_NCRBUTTONUP already comes with screen coordinates
        // and is passed on unchanged.
        SendMessage(h, WM_CONTEXTMENU, static_cast<uintptr_t>(h), PointToLParam(ClientToScreen(h, LParamToPoint(m.LParam))));
        return;
    case WM_NCRBUTTONUP: SendMessage(h, WM_CONTEXTMENU, static_cast<uintptr_t>(h), m.LParam); return;
    case WM_KEYUP:
        if (m.WParam == VK_APPS) SendMessage(h, WM_CONTEXTMENU, static_cast<uintptr_t>(h), MakeLParam(-1, -1));
        return;
    case WM_SYSKEYDOWN:
        if (m.WParam == VK_F10 && KeyDown(VK_SHIFT))
            SendMessage(h, WM_CONTEXTMENU, static_cast<uintptr_t>(h), MakeLParam(-1, -1));
        return;
    case WM_NCLBUTTONDOWN: {
        const intptr_t code = static_cast<intptr_t>(m.WParam);
        // The eight sizing codes are consecutive, from HTLEFT to HTBOTTOMRIGHT, so a range test
        // covers the edges and corners.
        const bool sizing = code >= HTLEFT && code <= HTBOTTOMRIGHT;
        if (w->Parent || w->Foreign || (code != HTCAPTION && !sizing)) return;
        // Remembers the pointer and the bounds at the start. TrackSizeMove works from these for
        // each new position, not from the last one, so changes made by a WM_MOVING or WM_SIZING
        // handler do not add up.
        FSizeMove = std::make_unique<TSizeMove>(TSizeMove{w, code, LParamToPoint(m.LParam), w->Bounds});
        SetCapture(h);
        FImplicitCapture = false;
        SendMessage(h, WM_ENTERSIZEMOVE);
        return;
    }
    case WM_ACTIVATE:
        // If a descendant already has the focus it keeps it; taking it back to the activated
        // window would move the caret out of, say, an edit field each time its window is
        // activated.
        if ((m.WParam & 0xFFFF) != WA_INACTIVE && FFocus != h && !IsChild(h, FFocus)) SetFocus(h);
        return;
    case WM_CLOSE: DestroyWindow(h); return;
    case WM_TOUCH: CloseTouchInputHandle(m.LParam); return;
    case WM_DROPFILES: DragFinish(static_cast<intptr_t>(m.WParam)); return;
    default: return;
    }
}

// [Geometry]

TPoint TWindowManager::ScreenOrigin(const TWindow& w) const {
    TPoint p{};
    const TWindow* c = &w;
    while (c->Parent) {
        p = p + c->Bounds.TopLeft();
        c = c->Parent;
    }
    // A root in a foreign window asks the backend where its surface lies on the screen. For other
    // roots Bounds is already in screen coordinates, as the last line uses it.
    if (c->Foreign && c->Surface) return p + Backend().SurfaceScreenOrigin(c->Surface->Id);
    return p + c->Bounds.TopLeft();
}

// Position within the root's surface. The root's own place is left out, as its top-left corner is
// (0, 0) there: a window at (5, 5) in a child at (10, 20) of the root gives (15, 25).
TPoint TWindowManager::SurfaceOrigin(const TWindow& w) const {
    TPoint p{};
    for (const TWindow* c = &w; c->Parent; c = c->Parent) p = p + c->Bounds.TopLeft();
    return p;
}

TWindowManager::TSurface* TWindowManager::SurfaceOf(const TWindow& w) const {
    const TWindow* c = &w;
    while (c->Parent) c = c->Parent;
    return c->Surface;
}

// A window is on show only if it and its whole chain of ancestors have WS_VISIBLE; the flag alone
// can be set inside a hidden parent.
bool TWindowManager::Showing(const TWindow& w) const {
    for (const TWindow* c = &w; c; c = c->Parent)
        if (!(c->Style & WS_VISIBLE)) return false;
    return true;
}

// Disabling a window also blocks its descendants, although their own styles do not change.
// IsEnabled, in contrast, looks at the window's own flag.
bool TWindowManager::Blocked(const TWindow& w) const {
    for (const TWindow* c = &w; c; c = c->Parent)
        if (c->Style & WS_DISABLED) return true;
    return false;
}

// The part of a window, in surface coordinates, that is inside its ancestors and not covered by
// windows stacked above it or above one of its ancestors. Its own children are not taken out, so
// their pixels count as part of it when it is moved. Visibility is not tested here; callers ask
// Showing first.
TRegion TWindowManager::VisibleRegion(const TWindow& w) const {
    const TPoint origin = SurfaceOrigin(w);
    TRegion r(TRect::FromSize(origin.X, origin.Y, w.Bounds.Width(), w.Bounds.Height()));
    for (const TWindow* c = &w; c->Parent && !r.IsEmpty(); c = c->Parent) {
        const TWindow& p = *c->Parent;
        const TPoint po = SurfaceOrigin(p);
        r.Intersect(TRect::FromSize(po.X, po.Y, p.Bounds.Width(), p.Bounds.Height()));
        // Siblings above cover it.
        auto it = std::find(p.Children.begin(), p.Children.end(), c);
        // Children are kept from bottom to top, so the entries after c are those above it.
        // Example: a 100 by 100 window with a visible sibling over its right 30 columns keeps the
        // left 70.
        for (++it; it != p.Children.end(); ++it) {
            const TWindow& s = **it;
            if (s.Style & WS_VISIBLE) r.Subtract(s.Bounds.Moved(po));
        }
    }
    return r;
}

TRect TWindowManager::Bounds(THandle window) const {
    const TWindow* w = Find(window);
    return w ? w->Bounds : TRect{};
}

// There is no separate frame area: the client rectangle is the whole of Bounds moved to (0, 0).
TRect TWindowManager::ClientRect(THandle window) const {
    const TWindow* w = Find(window);
    return w ? TRect{0, 0, w->Bounds.Width(), w->Bounds.Height()} : TRect{};
}

TRect TWindowManager::ScreenRect(THandle window) const {
    const TWindow* w = Find(window);
    if (!w) return {};
    const TPoint o = ScreenOrigin(*w);
    return TRect::FromSize(o.X, o.Y, w->Bounds.Width(), w->Bounds.Height());
}

TPoint TWindowManager::ClientToScreen(THandle window, TPoint p) const {
    const TWindow* w = Find(window);
    return w ? p + ScreenOrigin(*w) : p;
}

TPoint TWindowManager::ScreenToClient(THandle window, TPoint p) const {
    const TWindow* w = Find(window);
    return w ? p - ScreenOrigin(*w) : p;
}

bool TWindowManager::IsVisible(THandle window) const {
    const TWindow* w = Find(window);
    return w && Showing(*w);
}

bool TWindowManager::IsEnabled(THandle window) const {
    const TWindow* w = Find(window);
    return w && !(w->Style & WS_DISABLED);
}

void TWindowManager::EnableWindow(THandle window, bool enable) {
    TWindow* w = Find(window);
    // Returns if the window is already in the wanted state, so WM_ENABLE is sent only for a real
    // change.
    if (!w || ((w->Style & WS_DISABLED) == 0) == enable) return;
    if (enable) {
        w->Style &= ~WS_DISABLED;
    } else {
        w->Style |= WS_DISABLED;
        // A disabled window may not hold on to the pointer, nor may its descendants. The focus is
        // left where it is; RouteKey and RouteText drop the input while the window is blocked.
        ReleaseCaptureOf(*w);
    }
    if (w->Surface) Backend().SetSurfaceEnabled(w->Surface->Id, enable);
    SendMessage(window, WM_ENABLE, enable ? 1 : 0);
}

// Takes the capture away if the window or one of its descendants has it. Used when a window is
// destroyed, hidden or disabled. The observer is told, but no WM_CAPTURECHANGED is sent, unlike in
// ReleaseCapture.
void TWindowManager::ReleaseCaptureOf(const TWindow& w) {
    if (!FCapture) return;
    if (FCapture == w.Handle || IsChild(w.Handle, FCapture)) {
        const THandle old = FCapture;
        FCapture = 0;
        FImplicitCapture = false;
        Backend().SetCapture(0);
        TellCaptureLost(old, 0);
    }
}

void TWindowManager::TellCaptureLost(THandle lost, THandle taker) {
    if (FCaptureObserver) FCaptureObserver(lost, taker);
}

// Changes bounds, stacking and visibility in this order, as far as the flags allow, and then sends
// a single WM_WINDOWPOSCHANGED if something changed. Showing and hiding send their own
// WM_SHOWWINDOW before it.
void TWindowManager::SetWindowPos(THandle window, THandle insertAfter, const TRect& bounds, uint32_t flags) {
    TWindow* w = Find(window);
    if (!w) return;
    TRect nb = bounds;
    // Keeps the new size at the old place: for a window at (10, 10), bounds from (50, 50) to (150,
    // 150) are moved by -40 each way and become (10, 10) to (110, 110). SWP_NOSIZE then does the
    // reverse with the size.
    if (flags & SWP_NOMOVE) nb = nb.Moved(w->Bounds.Left - nb.Left, w->Bounds.Top - nb.Top);
    if (flags & SWP_NOSIZE) {
        nb.Right = nb.Left + w->Bounds.Width();
        nb.Bottom = nb.Top + w->Bounds.Height();
    }
    if (nb.Width() < 0) nb.Right = nb.Left;
    if (nb.Height() < 0) nb.Bottom = nb.Top;
    bool changed = false;
    if (nb != w->Bounds) {
        MoveWindow(*w, nb, flags);
        changed = true;
    }
    if (!(flags & SWP_NOZORDER) && (w = Find(window))) {
        // The order is copied beforehand and compared afterwards, because Restack may leave the
        // list as it was, and then neither a repaint nor a message is due. For a root no stacking
        // change is detected here.
        const std::vector<TWindow*> before = w->Parent ? w->Parent->Children : std::vector<TWindow*>{};
        Restack(*w, insertAfter);
        if (w->Parent && before != w->Parent->Children) {
            changed = true;
            if (Showing(*w) && !(flags & SWP_NOREDRAW)) InvalidateDeep(*w, VisibleRegion(*w));
        }
    }
    if (flags & SWP_SHOWWINDOW) {
        // Has to be worked out before ShowWindow, which changes the flag it reads.
        changed = changed || !(w->Style & WS_VISIBLE);
        ShowWindow(window, true);
    }
    if (flags & SWP_HIDEWINDOW) {
        changed = changed || (w->Style & WS_VISIBLE);
        ShowWindow(window, false);
    }
    // ShowWindow sends messages, so the window is looked up again. The structure passed on lives
    // on this stack frame: a handler must copy what it wants to keep.
    if (changed && (w = Find(window))) {
        TWindowPos pos{window, w->Bounds, flags};
        SendMessage(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
    }
}

// Applies new bounds and arranges the repainting. A root is moved by the backend and needs new
// pixels only when its size changes. A child moves within the shared buffer: pixels that stay
// valid are copied, newly visible parts are invalidated, and what it uncovers goes to the windows
// below.
void TWindowManager::MoveWindow(TWindow& w, const TRect& nb, uint32_t flags) {
    const TRect old = w.Bounds;
    const bool sameSize = old.Width() == nb.Width() && old.Height() == nb.Height();
    if (!w.Parent) {
        w.Bounds = ClampedSize(nb);
        if (w.Surface) {
            Backend().SetSurfaceBounds(w.Surface->Id, w.Bounds);
            if (!sameSize) {
                w.Surface->Buffer.Resize(w.Bounds.Width(), w.Bounds.Height());
                // The buffer was resized and the whole tree is to be painted again, so areas noted
                // for the old contents no longer need presenting on their own.
                w.Surface->PresentPending.Clear();
                InvalidateDeep(w, TRegion(TRect{0, 0, w.Bounds.Width(), w.Bounds.Height()}));
            }
        }
        return;
    }
    const bool showing = Showing(w);
    // Must be taken before Bounds changes; afterwards the old place can no longer be worked out
    // from the window.
    const TRegion oldVisible = showing ? VisibleRegion(w) : TRegion();
    w.Bounds = nb;
    if (!showing || (flags & SWP_NOREDRAW)) return;
    const TRegion newVisible = VisibleRegion(w);
    TRegion copied;
    TSurface* s = SurfaceOf(w);
    if (sameSize && !(flags & SWP_NOCOPYBITS) && s) {
        // The window system's copy of the window's pixels: what was visible before and is
        // visible at the new place needs no repaint.
        const TPoint d = nb.TopLeft() - old.TopLeft();
        copied = oldVisible;
        // Pixels its painter has still to paint again are not worth keeping. (Its own
        // pending parts move along with it, in its own coordinates.)
        TWindow& painter = Painter(w);
        if (&painter != &w && !painter.Update.IsEmpty()) {
            TRegion stale = painter.Update;
            stale.Offset(SurfaceOrigin(painter));
            copied.Subtract(stale);
        }
        // Moves the reusable area to the new place and keeps what is visible there. Example: a 100
        // wide window shifted 10 to the right, with its parent ending at its old right edge, keeps
        // 90 columns.
        copied.Offset(d);
        copied.Intersect(newVisible);
        if (!copied.IsEmpty()) {
            const TPixelBuffer buffer = s->Buffer.Buffer();
            // The source rectangle is saved first, because source and target usually overlap in
            // the one buffer and a direct copy could read pixels it has already overwritten.
            const TRect from = copied.Bounds().Moved(-d.X, -d.Y);
            const TPixelImage saved = TPixelImage::CopyOf(buffer, from);
            for (const TRect& r : copied.Rects())
                buffer.CopyFrom(saved.Buffer(), r.Moved(-d.X - from.Left, -d.Y - from.Top), r.Left, r.Top);
            // These pixels changed in the buffer without a paint message, so they are recorded to
            // reach the screen with the next present.
            s->PresentPending.Union(copied);
        }
    }
    // What is visible now but was not copied has to be painted. With SWP_NOCOPYBITS or a changed
    // size nothing was copied, so that is the whole visible region.
    TRegion fresh = newVisible;
    fresh.Subtract(copied);
    if (!fresh.IsEmpty()) InvalidateDeep(w, fresh);
    TRegion uncovered = oldVisible;
    uncovered.Subtract(newVisible);
    if (!uncovered.IsEmpty()) Expose(w, uncovered);
}

// Changes the order among siblings. Roots are not ordered here; for them only HWND_TOPMOST and
// HWND_NOTOPMOST have an effect, through the extended style.
void TWindowManager::Restack(TWindow& w, THandle insertAfter) {
    if (!w.Parent) {
        if (insertAfter == HWND_TOPMOST) SetExStyle(w.Handle, w.ExStyle | WS_EX_TOPMOST);
        if (insertAfter == HWND_NOTOPMOST) SetExStyle(w.Handle, w.ExStyle & ~WS_EX_TOPMOST);
        return;
    }
    std::vector<TWindow*>& list = w.Parent->Children;
    TWindow* after = insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM ? nullptr : Find(insertAfter);
    // A window cannot be placed relative to itself or to one with another parent; the order then
    // stays as it is.
    if (after && (after == &w || after->Parent != w.Parent)) return;
    // Removed first, so the position found below is right for the list without w. Inserting before
    // the sibling puts w just under it, as the list runs from bottom to top.
    std::erase(list, &w);
    if (insertAfter == HWND_BOTTOM) {
        list.insert(list.begin(), &w);
    } else if (after) {
        // Right below the given sibling.
        list.insert(std::find(list.begin(), list.end(), after), &w);
    } else {
        list.push_back(&w);
    }
}

// Sets or clears WS_VISIBLE and acts only on a real change. Showing invalidates what becomes
// visible, but gives neither the focus nor activation. Descendants keep their own flags and get no
// message.
void TWindowManager::ShowWindow(THandle window, bool show) {
    TWindow* w = Find(window);
    if (!w || ((w->Style & WS_VISIBLE) != 0) == show) return;
    if (show) {
        w->Style |= WS_VISIBLE;
        if (w->Surface) Backend().ShowSurface(w->Surface->Id, true);
        if (Showing(*w)) InvalidateDeep(*w, VisibleRegion(*w));
    } else {
        // Measured while the flag is still set, because Showing is false once it is cleared. For a
        // root the region stays empty, as no window here lies behind it.
        const TRegion region = Showing(*w) && w->Parent ? VisibleRegion(*w) : TRegion();
        w->Style &= ~WS_VISIBLE;
        if (w->Surface) Backend().ShowSurface(w->Surface->Id, false);
        if (!region.IsEmpty()) Expose(*w, region);
        ReleaseCaptureOf(*w);
        // Keys must not go on to a hidden window, so the focus is given up if it is in this
        // subtree. The handlers called from here may destroy the window; the message below goes by
        // handle, so that does no harm.
        if (FFocus && (FFocus == window || IsChild(window, FFocus))) SetFocus(0);
    }
    SendMessage(window, WM_SHOWWINDOW, show ? 1 : 0);
}

// [Painting]

void TWindowManager::MarkPending(TWindow& w) {
    // Pending belongs to the surface and tells the idle pass that some window in its tree has an
    // update region. It is a hint: validating a region does not clear it, and the pass then finds
    // nothing to paint.
    if (TSurface* s = SurfaceOf(w)) s->Pending = true;
    ++FInvalidations;
}

// Climbs past windows marked PaintedByParent to the one whose WM_PAINT produces the pixels. A root
// is its own painter even if marked.
TWindowManager::TWindow& TWindowManager::Painter(TWindow& w) const {
    TWindow* p = &w;
    while (p->PaintedByParent && p->Parent) p = p->Parent;
    return *p;
}

// Adds an area (surface coordinates) to the update region of whoever paints w's pixels there.
void TWindowManager::AddUpdate(TWindow& w, const TRegion& area) {
    TWindow& painter = Painter(w);
    const TPoint origin = SurfaceOrigin(painter);
    // Update regions are stored in the painter's client coordinates, so they move along with it.
    // The area is converted and cut to the painter's size, and nothing is marked if that leaves it
    // empty.
    TRegion client = area;
    client.Offset(-origin.X, -origin.Y);
    client.Intersect(TRect{0, 0, painter.Bounds.Width(), painter.Bounds.Height()});
    if (client.IsEmpty()) return;
    painter.Update.Union(client);
    MarkPending(painter);
}

// Invalidates an area in surface coordinates for a window and, with WS_CLIPCHILDREN, for its
// visible children too, since such a parent does not paint under them. Without that style the
// children need no entry: PaintTree repaints a child over whatever its parent has just painted.
void TWindowManager::InvalidateDeep(TWindow& w, const TRegion& area) {
    const TPoint origin = SurfaceOrigin(w);
    const TRect rect = TRect::FromSize(origin.X, origin.Y, w.Bounds.Width(), w.Bounds.Height());
    TRegion part = area;
    part.Intersect(rect);
    if (part.IsEmpty()) return;
    AddUpdate(w, part);
    if (w.Style & WS_CLIPCHILDREN)
        for (TWindow* c : w.Children)
            if (c->Style & WS_VISIBLE) InvalidateDeep(*c, part);
}

// The area is in surface coordinates and measured before the window moved, was hidden or was
// unlinked. The window itself is left out, so that it is not asked to repaint where it has just
// been.
void TWindowManager::Expose(TWindow& w, const TRegion& area) {
    // What w covered must be painted by what lies below it: its parent, and, where the
    // parent clips its children, the siblings there.
    TWindow* p = w.Parent;
    if (!p) return;
    const TPoint origin = SurfaceOrigin(*p);
    TRegion part = area;
    part.Intersect(TRect::FromSize(origin.X, origin.Y, p->Bounds.Width(), p->Bounds.Height()));
    if (part.IsEmpty()) return;
    AddUpdate(*p, part);
    if (p->Style & WS_CLIPCHILDREN)
        for (TWindow* c : p->Children)
            if (c != &w && (c->Style & WS_VISIBLE)) InvalidateDeep(*c, part);
}

// A null rectangle means the whole client area. Only this window's painter is marked; children
// that overlap are dealt with by PaintTree.
void TWindowManager::InvalidateRect(THandle window, const TRect* rect) {
    TWindow* w = Find(window);
    if (!w) return;
    const TRect client{0, 0, w->Bounds.Width(), w->Bounds.Height()};
    const TRect r = rect ? Intersection(*rect, client) : client;
    if (r.IsEmpty()) return;
    AddUpdate(*w, TRegion(r.Moved(SurfaceOrigin(*w))));
}

void TWindowManager::InvalidateRegion(THandle window, const TRegion& region) {
    TWindow* w = Find(window);
    if (!w || region.IsEmpty()) return;
    TRegion r = region;
    r.Intersect(TRect{0, 0, w->Bounds.Width(), w->Bounds.Height()});
    if (r.IsEmpty()) return;
    r.Offset(SurfaceOrigin(*w));
    AddUpdate(*w, r);
}

// Takes the area out of this window's own update region; null clears it all. For a window painted
// by its parent the pending area sits with the painter and is not touched.
void TWindowManager::ValidateRect(THandle window, const TRect* rect) {
    TWindow* w = Find(window);
    if (!w) return;
    if (rect)
        w->Update.Subtract(*rect);
    else
        w->Update.Clear();
}

void TWindowManager::ValidateRegion(THandle window, const TRegion& region) {
    if (TWindow* w = Find(window)) w->Update.Subtract(region);
}

TRegion TWindowManager::UpdateRegion(THandle window) const {
    const TWindow* w = Find(window);
    return w ? w->Update : TRegion();
}

// Counts copied or exposed pixels that still wait to be shown as well as windows that still have
// to paint.
bool TWindowManager::PaintPending() const {
    for (const auto& s : FSurfaces)
        if (s->Root && (s->Pending || !s->PresentPending.IsEmpty())) return true;
    return false;
}

// Goes by index and reads the size afresh each time, because a paint handler may create a root and
// make FSurfaces grow. The raised depth keeps dead records in the list, so the indexes hold during
// the walk.
void TWindowManager::PaintPass() {
    ++FDepth;
    for (size_t i = 0; i < FSurfaces.size(); ++i) {
        TSurface& s = *FSurfaces[i];
        if (s.Root && (s.Pending || !s.PresentPending.IsEmpty())) PaintSurface(s);
    }
    --FDepth;
    Sweep();
}

// Paints now instead of at idle time. The whole surface is painted, not just this window, because
// windows that overlap have to be drawn from the bottom up together.
void TWindowManager::UpdateWindow(THandle window) {
    TWindow* w = Find(window);
    TSurface* s = w ? SurfaceOf(*w) : nullptr;
    if (!s || (!s->Pending && s->PresentPending.IsEmpty())) return;
    ++FDepth;
    PaintSurface(*s);
    --FDepth;
    Sweep();
}

// Runs paint sweeps over the tree, gathers what was drawn and hands it to the backend in one
// Present. A hidden root just loses its Pending mark; the update regions stay with the windows.
void TWindowManager::PaintSurface(TSurface& s) {
    TRegion painted;
    if (Showing(*s.Root)) {
        ++FStats.SurfacePasses;
        const TRect all = s.Buffer.Buffer().Bounds();
        for (int sweep = 0; sweep < MaxSweeps && s.Pending && s.Root; ++sweep) {
            // Cleared before the sweep, so a handler that invalidates something sets it again and
            // causes another sweep.
            s.Pending = false;
            PaintTree(*s.Root, {}, all, s, painted);
        }
    } else {
        s.Pending = false;
    }
    // A paint handler may have destroyed the root or moved it under another window; there is then
    // no surface left to present.
    if (!s.Root) return;
    painted.Union(s.PresentPending);
    s.PresentPending.Clear();
    // A handler may also have resized the buffer, so the area is cut to its present size.
    painted.Intersect(s.Buffer.Buffer().Bounds());
    if (painted.IsEmpty()) return;
    Backend().Present(s.Id, s.Buffer.Buffer(), painted);
    ++FStats.Presents;
    FStats.PresentedPixels += painted.Area();
}

// Paints a window, then its children from the bottom up, so later ones draw over earlier ones.
// What it draws is its own update region plus whatever was painted beneath it, within the part its
// ancestors leave visible. Hidden windows are skipped and keep their update regions.
void TWindowManager::PaintTree(TWindow& w, TPoint origin, const TRect& parentVisible, TSurface& s, TRegion& painted) {
    if (w.Destroyed || !(w.Style & WS_VISIBLE)) return;
    const TRect rect = Intersection(TRect::FromSize(origin.X, origin.Y, w.Bounds.Width(), w.Bounds.Height()), parentVisible);
    TRegion area;
    if (!rect.IsEmpty()) {
        area = w.Update;
        area.Offset(origin);
        // What windows below painted here this pass lies under this window: it paints again.
        if (painted.Bounds().Intersects(rect)) {
            TRegion below = painted;
            below.Intersect(rect);
            area.Union(below);
        }
        area.Intersect(rect);
        // The window must leave its children's places alone, so they are cut out of the area it
        // may draw in. Without this style it paints over them, and they repaint on top.
        if (w.Style & WS_CLIPCHILDREN)
            for (const TWindow* c : w.Children)
                if (c->Style & WS_VISIBLE) area.Subtract(c->Bounds.Moved(origin));
    }
    // Cleared before the messages are sent. What the handler invalidates is then a new request,
    // kept for the next sweep instead of being wiped out after painting.
    w.Update.Clear();
    // A window painted by its parent gets no paint messages, but its children are still visited,
    // as they may paint for themselves.
    if (!area.IsEmpty() && !w.PaintedByParent) {
        const TPixelBuffer buffer = s.Buffer.Buffer();
        TDeviceContext erase(buffer, origin, area);
        SendMessage(w.Handle, WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&erase));
        // The handler may have destroyed the window. The object can still be read because the
        // callers hold FDepth above zero.
        if (w.Destroyed) return;
        TDeviceContext dc(buffer, origin, area);
        SendMessage(w.Handle, WM_PAINT, reinterpret_cast<uintptr_t>(&dc));
        ++FStats.PaintMessages;
        FStats.PaintedPixels += area.Area();
        // This is what makes the windows above repaint: if a parent paints columns 0 to 100, a
        // child on columns 10 to 30 finds that strip in painted and draws it again, even with an
        // empty update region of its own.
        painted.Union(area);
        if (w.Destroyed) return;
    }
    // Handlers may add or remove children during the walk, so it goes by index against the current
    // size; an iterator would become invalid.
    for (size_t i = 0; i < w.Children.size(); ++i) {
        TWindow& c = *w.Children[i];
        PaintTree(c, origin + c.Bounds.TopLeft(), rect, s, painted);
    }
}

// Shifts the pixels inside an area of the window by (dx, dy) and invalidates the strip left
// behind. Example: 100 rows scrolled by dy = -10 keep rows 10 to 100 as rows 0 to 90, and rows 90
// to 100 are painted again.
void TWindowManager::ScrollWindow(THandle window, int32_t dx, int32_t dy, const TRect& area) {
    TWindow* w = Find(window);
    if (!w || (dx == 0 && dy == 0)) return;
    const TRect a = Intersection(area, TRect{0, 0, w->Bounds.Width(), w->Bounds.Height()});
    if (a.IsEmpty()) return;
    // The pending part moves along.
    TRegion pending = w->Update;
    // Parts not yet painted hold stale pixels that are shifted with the rest, so their place in
    // the update region must shift too. What leaves the area is dropped.
    pending.Intersect(a);
    w->Update.Subtract(a);
    pending.Offset(dx, dy);
    pending.Intersect(a);
    w->Update.Union(pending);
    TSurface* s = SurfaceOf(*w);
    if (!s || !Showing(*w)) return;
    const TPoint origin = SurfaceOrigin(*w);
    TRegion inside = VisibleRegion(*w);
    // Limits the scroll to pixels that are really this window's on the surface; pixels of windows
    // above it are neither moved nor overwritten.
    inside.Intersect(a.Moved(origin));
    TRegion moved = inside;
    moved.Offset(dx, dy);
    moved.Intersect(inside);
    if (!moved.IsEmpty()) {
        const TPixelBuffer buffer = s->Buffer.Buffer();
        const TRect from = moved.Bounds().Moved(-dx, -dy);
        // Saved first for the same reason as in MoveWindow: the source and the target overlap for
        // a small scroll.
        const TPixelImage saved = TPixelImage::CopyOf(buffer, from);
        for (const TRect& r : moved.Rects())
            buffer.CopyFrom(saved.Buffer(), r.Moved(-dx - from.Left, -dy - from.Top), r.Left, r.Top);
        s->PresentPending.Union(moved);
    }
    TRegion uncovered = inside;
    uncovered.Subtract(moved);
    if (!uncovered.IsEmpty()) InvalidateDeep(*w, uncovered);
}

// Gives the buffer of the whole surface, shared by the root and its descendants; the window's own
// part starts at SurfaceOrigin. Empty for an unknown window.
TPixelBuffer TWindowManager::SurfaceBuffer(THandle window) const {
    const TWindow* w = Find(window);
    const TSurface* s = w ? SurfaceOf(*w) : nullptr;
    return s ? s->Buffer.Buffer() : TPixelBuffer{};
}

TSurfaceId TWindowManager::Surface(THandle window) const {
    const TWindow* w = Find(window);
    const TSurface* s = w ? SurfaceOf(*w) : nullptr;
    return s ? s->Id : 0;
}

// [Input]

void TWindowManager::Queue(TInputRecord record) {
    if (!FLoop) return;
    // Stamped on arrival, not when handled, so a slow handler does not stretch the time between
    // two clicks in the double-click test.
    record.Time = FLoop->Clock().NowMs();
    FInput.push_back(std::move(record));
    // Each record gets its own message, and ProcessInput takes one record per message, so other
    // messages in the loop get their turn between input events.
    FLoop->PostMessage(MakeMessage(FRouter, QM_INPUT));
}

// This and the next five methods are called by the backend. They only store a record, so no window
// procedure runs inside a backend callback; the routing happens later from the loop.
void TWindowManager::MouseInput(TSurfaceId surface, const TNativeMouse& input) {
    TInputRecord r;
    r.Kind = TInputRecord::TKind::Mouse;
    r.Surface = surface;
    r.Mouse = input;
    Queue(std::move(r));
}

void TWindowManager::KeyInput(TSurfaceId surface, const TNativeKey& input) {
    TInputRecord r;
    r.Kind = TInputRecord::TKind::Key;
    r.Surface = surface;
    r.Key = input;
    Queue(std::move(r));
}

void TWindowManager::TextInput(TSurfaceId surface, std::u16string_view text) {
    TInputRecord r;
    r.Kind = TInputRecord::TKind::Text;
    r.Surface = surface;
    // The view belongs to the caller, so the text is copied for the time it waits in the queue.
    // The touch contacts below are copied for the same reason.
    r.Text = std::u16string(text);
    Queue(std::move(r));
}

void TWindowManager::TouchInput(TSurfaceId surface, std::span<const TTouchInput> inputs) {
    TInputRecord r;
    r.Kind = TInputRecord::TKind::Touch;
    r.Surface = surface;
    r.Touch.assign(inputs.begin(), inputs.end());
    Queue(std::move(r));
}

void TWindowManager::FilesDropped(TSurfaceId surface, TPoint screenPos, std::vector<std::u16string> names) {
    TInputRecord r;
    r.Kind = TInputRecord::TKind::Drop;
    r.Surface = surface;
    r.Mouse.ScreenPos = screenPos;
    r.Files = std::move(names);
    Queue(std::move(r));
}

void TWindowManager::SurfaceChanged(TSurfaceId surface, TSurfaceEvent event, const TRect& rect) {
    TInputRecord r;
    r.Kind = TInputRecord::TKind::Surface;
    r.Surface = surface;
    r.Event = event;
    r.Rect = rect;
    Queue(std::move(r));
}

void TWindowManager::ProcessInput() {
    if (FInput.empty()) return;
    // The record leaves the queue before it is routed. A handler that runs the loop itself then
    // goes on with the next record instead of getting this one again.
    TInputRecord r = std::move(FInput.front());
    FInput.pop_front();
    FMessageTime = r.Time;
    // Keeps windows destroyed by a handler in memory for the whole routing, which is what lets the
    // Route methods hold TWindow pointers across messages.
    ++FDepth;
    switch (r.Kind) {
    case TInputRecord::TKind::Mouse: RouteMouse(r); break;
    case TInputRecord::TKind::Key: RouteKey(r); break;
    case TInputRecord::TKind::Text: RouteText(r); break;
    case TInputRecord::TKind::Touch: RouteTouch(r); break;
    case TInputRecord::TKind::Drop: RouteDrop(r); break;
    case TInputRecord::TKind::Surface: RouteSurface(r); break;
    }
    --FDepth;
    FExtraInfo = 0;
    Sweep();
}

// The application's filter sees input first and can consume it by returning true; the window then
// does not get the message.
void TWindowManager::SendInput(TMessage& m) {
    if (FHooks.Filter && FHooks.Filter(m)) return;
    SendMessage(m);
}

// Finds the window at a screen point, top-most child first, by asking each candidate with
// WM_NCHITTEST. origin is the screen position of w, and code receives the answer of the window
// that is returned. The caller must hold FDepth above zero, or the result could be freed by the
// Sweep in SendMessage.
TWindowManager::TWindow* TWindowManager::HitTest(TWindow& w, TPoint origin, TPoint p, intptr_t& code, bool skipDisabled) {
    for (size_t i = w.Children.size(); i-- > 0;) {
        if (i >= w.Children.size()) continue; // a hit test answer changed the tree
        TWindow& c = *w.Children[i];
        if (!(c.Style & WS_VISIBLE) || (skipDisabled && (c.Style & WS_DISABLED))) continue;
        const TPoint co = origin + c.Bounds.TopLeft();
        if (!TRect::FromSize(co.X, co.Y, c.Bounds.Width(), c.Bounds.Height()).Contains(p)) continue;
        // Null means that the child let the point through; the search goes on with the siblings
        // below it and at last with w itself.
        if (TWindow* hit = HitTest(c, co, p, code, skipDisabled)) return hit;
    }
    code = SendMessage(w.Handle, WM_NCHITTEST, 0, PointToLParam(p));
    if (code == HTTRANSPARENT || w.Destroyed) return nullptr;
    return &w;
}

THandle TWindowManager::WindowFromPoint(TPoint screenPos, bool skipDisabled) {
    TSurface* s = FindSurface(Backend().SurfaceAt(screenPos));
    // The backend names the surface at the point and only that one is searched. If its windows are
    // transparent there, the answer is 0 and not a root lying behind it.
    if (!s || !Showing(*s->Root) || (skipDisabled && (s->Root->Style & WS_DISABLED))) return 0;
    const TPoint origin = ScreenOrigin(*s->Root);
    const TRect r = TRect::FromSize(origin.X, origin.Y, s->Root->Bounds.Width(), s->Root->Bounds.Height());
    if (!r.Contains(screenPos)) return 0;
    intptr_t code = 0;
    ++FDepth;
    TWindow* hit = HitTest(*s->Root, origin, screenPos, code, skipDisabled);
    // The handle is read before the Sweep, which may free the window.
    const THandle h = hit ? hit->Handle : 0;
    --FDepth;
    Sweep();
    return h;
}

TPoint TWindowManager::CursorPos() const { return Backend().CursorPos(); }

std::vector<THandle> TWindowManager::Roots() const {
    std::vector<THandle> roots;
    for (const auto& s : FSurfaces)
        if (s->Root) roots.push_back(s->Root->Handle);
    return roots;
}

// Two bits in the style of the Win32 call: 0x8000 while the key is down and 0x0001 for its toggle
// state. A stored 0x81 gives 0x8001.
uint16_t TWindowManager::KeyState(uint16_t virtualKey) const {
    const uint8_t k = FKeys[virtualKey & 0xFF];
    return static_cast<uint16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

uintptr_t TWindowManager::MouseKeys() const {
    uintptr_t keys = 0;
    if (KeyDown(VK_LBUTTON)) keys |= MK_LBUTTON;
    if (KeyDown(VK_RBUTTON)) keys |= MK_RBUTTON;
    if (KeyDown(VK_MBUTTON)) keys |= MK_MBUTTON;
    if (KeyDown(VK_XBUTTON1)) keys |= MK_XBUTTON1;
    if (KeyDown(VK_XBUTTON2)) keys |= MK_XBUTTON2;
    if (KeyDown(VK_SHIFT)) keys |= MK_SHIFT;
    if (KeyDown(VK_CONTROL)) keys |= MK_CONTROL;
    return keys;
}

// Returns the previous holder; an unknown window changes nothing, and ReleaseCapture is the way to
// give the capture up. Since the capture is no longer implicit, releasing the mouse button does
// not end it.
THandle TWindowManager::SetCapture(THandle window) {
    const THandle old = FCapture;
    TWindow* w = Find(window);
    if (!w) return old;
    FCapture = window;
    FImplicitCapture = false;
    if (TSurface* s = SurfaceOf(*w)) Backend().SetCapture(s->Id);
    // The new state is in place before the old holder hears of it, so a handler that asks for the
    // capture sees the new owner.
    if (old && old != window) {
        TellCaptureLost(old, window);
        SendMessage(old, WM_CAPTURECHANGED, 0, static_cast<intptr_t>(window));
    }
    return old;
}

void TWindowManager::ReleaseCapture() {
    const THandle old = FCapture;
    if (!old) return;
    FCapture = 0;
    FImplicitCapture = false;
    Backend().SetCapture(0);
    TellCaptureLost(old, 0);
    SendMessage(old, WM_CAPTURECHANGED, 0, 0);
}

THandle TWindowManager::SetFocus(THandle window) {
    const THandle old = FFocus;
    if (window == old || (window && !Find(window))) return old;
    // Set before any message, so both windows see the new focus if they ask. If the WM_KILLFOCUS
    // handler moves the focus elsewhere, the test below fails and this window gets no WM_SETFOCUS.
    FFocus = window;
    if (old) SendMessage(old, WM_KILLFOCUS, static_cast<uintptr_t>(window));
    if (window && FFocus == window) {
        SendMessage(window, WM_SETFOCUS, static_cast<uintptr_t>(old));
        const THandle root = Root(window);
        // The focus pulls activation along: a focused window in an inactive root asks for that
        // root to be activated.
        if (root != FActive) SetActiveWindow(root);
    }
    return old;
}

// Only asks the backend. FActive changes later, when the backend reports the activation and
// RouteSurface calls Activate.
void TWindowManager::SetActiveWindow(THandle root) {
    TWindow* w = Find(root);
    if (w && w->Surface && Showing(*w)) Backend().ActivateSurface(w->Surface->Id);
}

// Records which root is active, null for none, and tells the windows in this order: the old one is
// deactivated, the roots learn of a change for the whole application, and the new one is
// activated.
void TWindowManager::Activate(TWindow* root) {
    const THandle now = root ? root->Handle : 0;
    const THandle old = FActive;
    if (now == old) return;
    FActive = now;
    const bool wasActive = FAppActive;
    FAppActive = now != 0;
    if (old) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<intptr_t>(now));
    if (wasActive != FAppActive) {
        // Handles are collected first, since a WM_ACTIVATEAPP handler may create or destroy roots
        // and change FSurfaces. A root that is gone by its turn is ignored by SendMessage.
        std::vector<THandle> roots;
        for (const auto& s : FSurfaces)
            if (s->Root) roots.push_back(s->Root->Handle);
        for (THandle r : roots) SendMessage(r, WM_ACTIVATEAPP, FAppActive ? 1 : 0);
        if (!FAppActive) SetFocus(0);
    }
    // A handler above may have changed the active window again; the message is then no longer true
    // and is left out.
    if (now && FActive == now) SendMessage(now, WM_ACTIVATE, WA_ACTIVE, static_cast<intptr_t>(old));
}

void TWindowManager::RouteMouse(TInputRecord& r) {
    const TNativeMouse& in = r.Mouse;
    FPointer = in.ScreenPos;
    FExtraInfo = in.ExtraInfo;
    static constexpr uint16_t ButtonKeys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};
    // The table is indexed by the value of TMouseButton, so its order and that of Downs and
    // NCDowns below must follow the enum.
    const uint16_t buttonKey = ButtonKeys[static_cast<size_t>(in.Button)];
    // Button state is kept up to date before any window is looked for, so MouseKeys is right even
    // when no window receives the event.
    if (in.Action == TMouseAction::Down) FKeys[buttonKey] |= 0x80;
    if (in.Action == TMouseAction::Up) FKeys[buttonKey] &= uint8_t(~0x80);
    TSurface* s = FindSurface(r.Surface);
    if (in.Action == TMouseAction::Leave) {
        TWindow* hover = Find(FHover);
        // Leaving counts only if the hover window is on the surface that was left, or there is
        // none. When the pointer has already moved on to another surface, a late Leave must not
        // clear the new hover window.
        if (!hover || !s || SurfaceOf(*hover) == s) {
            FHover = 0;
            if (FHooks.PointerMoved) FHooks.PointerMoved(0, in.ScreenPos);
        }
        return;
    }
    // The window under the pointer.
    TWindow* hit = nullptr;
    intptr_t code = HTNOWHERE;
    if (s && Showing(*s->Root) && !(s->Root->Style & WS_DISABLED)) {
        const TPoint origin = ScreenOrigin(*s->Root);
        if (TRect::FromSize(origin.X, origin.Y, s->Root->Bounds.Width(), s->Root->Bounds.Height()).Contains(in.ScreenPos))
            hit = HitTest(*s->Root, origin, in.ScreenPos, code);
    }
    FHover = hit ? hit->Handle : 0;
    if (FHooks.PointerMoved) FHooks.PointerMoved(FHover, in.ScreenPos);
    // While a window is being moved or sized, mouse events go to the tracking and not to windows.
    // Releasing the left button ends it.
    if (FSizeMove) {
        TrackSizeMove(in.ScreenPos, in.Action == TMouseAction::Up && in.Button == TMouseButton::Left);
        return;
    }
    // The hook may have destroyed the window, so it is looked up again by handle.
    hit = Find(FHover);
    TWindow* target = hit;
    intptr_t targetCode = code;
    const bool wheel = in.Action == TMouseAction::Wheel || in.Action == TMouseAction::HWheel;
    // The capture takes the event wherever the pointer is, except for the wheel, which goes to the
    // window under the pointer if there is one. The holder gets client messages, with coordinates
    // that can be negative or beyond its size.
    if (FCapture && !(wheel && hit)) {
        target = Find(FCapture);
        targetCode = HTCLIENT;
    }
    if (!target) return;
    const THandle th = target->Handle;
    const bool client = targetCode == HTCLIENT;
    const TPoint local = in.ScreenPos - ScreenOrigin(*target);
    TMessage m = MakeMessage(th, WM_MOUSEMOVE, MouseKeys(), client ? PointToLParam(local) : PointToLParam(in.ScreenPos));
    // Down, up and double-click messages of each button, client and non-client.
    static constexpr uint32_t Downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_XBUTTONDOWN, WM_XBUTTONDOWN};
    // Zero means no message: presses and releases of the X buttons outside a client area are
    // dropped.
    static constexpr uint32_t NCDowns[] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCMBUTTONDOWN, 0, 0};
    const size_t b = static_cast<size_t>(in.Button);
    const uintptr_t xbutton = in.Button == TMouseButton::X1 ? XBUTTON1 : in.Button == TMouseButton::X2 ? XBUTTON2 : 0;
    switch (in.Action) {
    case TMouseAction::Move:
        // The cursor is asked for on moves without a capture; during a drag the shape stays as the
        // holder set it.
        if (!FCapture) {
            SendMessage(th, WM_SETCURSOR, static_cast<uintptr_t>(th), (targetCode & 0xFFFF) | (intptr_t(WM_MOUSEMOVE) << 16));
            if (!Find(th)) return;
        }
        if (!client) {
            m.Msg = WM_NCMOUSEMOVE;
            m.WParam = static_cast<uintptr_t>(targetCode);
        }
        break;
    case TMouseAction::Down: {
        if (!client && !NCDowns[b]) return;
        const uint32_t down = client ? Downs[b] : NCDowns[b];
        const int32_t near = Backend().DoubleClickDistance();
        // A second press counts as a double-click if window, message and button match and it is
        // near enough in time and place. With a distance of 4, a press at X 100 followed by one at
        // 104 matches, and one at 105 does not.
        const bool twice = FLastDownWindow == th && FLastDownMsg == down && FLastDownButton == in.Button &&
                           r.Time - FLastDownTime <= Backend().DoubleClickMs() &&
                           std::abs(in.ScreenPos.X - FLastDownPos.X) <= near && std::abs(in.ScreenPos.Y - FLastDownPos.Y) <= near;
        if (twice) {
            // Forgetting the press makes the next one single again: three quick clicks give down,
            // double-click, down.
            FLastDownWindow = 0;
        } else {
            FLastDownWindow = th;
            FLastDownMsg = down;
            FLastDownButton = in.Button;
            FLastDownTime = r.Time;
            FLastDownPos = in.ScreenPos;
        }
        // A double-click message is its down message plus 2.
        m.Msg = down + (twice ? 2 : 0);
        if (client) {
            m.WParam |= xbutton << 16;
            // A press in a client area captures the mouse for that window, so a drag that leaves
            // it still delivers its moves and the release. The capture is marked implicit, to end
            // by itself below.
            if (!FCapture) {
                FCapture = th;
                FImplicitCapture = true;
                if (TSurface* ts = SurfaceOf(*target)) Backend().SetCapture(ts->Id);
            }
        } else {
            m.WParam = static_cast<uintptr_t>(targetCode);
        }
        break;
    }
    case TMouseAction::Up:
        if (client) {
            // An up message is its down message plus 1.
            m.Msg = Downs[b] + 1;
            m.WParam |= xbutton << 16;
        } else {
            if (!NCDowns[b]) return;
            m.Msg = NCDowns[b] + 1;
            m.WParam = static_cast<uintptr_t>(targetCode);
        }
        break;
    case TMouseAction::Wheel:
    case TMouseAction::HWheel:
        m.Msg = in.Action == TMouseAction::Wheel ? WM_MOUSEWHEEL : WM_MOUSEHWHEEL;
        // The wheel delta travels in the high word as 16 bits: -120 is stored as 0xFF88, and the
        // handler must read it back as signed. The coordinates are screen ones even for a client
        // hit.
        m.WParam = MouseKeys() | (static_cast<uintptr_t>(static_cast<uint16_t>(in.WheelDelta)) << 16);
        m.LParam = PointToLParam(in.ScreenPos);
        break;
    case TMouseAction::Leave: return;
    }
    if (!FCapture && Blocked(*target)) return;
    SendInput(m);
    // The implicit capture ends with the last button, so releasing one of two pressed buttons
    // keeps it. If the handler called SetCapture, the mark is gone and the capture stays. Only the
    // observer is told.
    if (in.Action == TMouseAction::Up && FImplicitCapture && !(MouseKeys() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2))) {
        const THandle old = FCapture;
        FCapture = 0;
        FImplicitCapture = false;
        Backend().SetCapture(0);
        TellCaptureLost(old, 0);
    }
}

// Works out the new bounds from the start of the drag, lets the window adjust them and applies
// them. end is true for the release of the left button, whose position still counts.
void TWindowManager::TrackSizeMove(TPoint p, bool end) {
    TWindow* w = FSizeMove->Window;
    if (w->Destroyed) {
        FSizeMove.reset();
        return;
    }
    const TPoint d = p - FSizeMove->Start;
    const intptr_t code = FSizeMove->Code;
    TRect b = FSizeMove->StartBounds;
    uintptr_t edge = 0;
    if (code == HTCAPTION) {
        b = b.Moved(d);
    } else {
        const bool left = code == HTLEFT || code == HTTOPLEFT || code == HTBOTTOMLEFT;
        const bool right = code == HTRIGHT || code == HTTOPRIGHT || code == HTBOTTOMRIGHT;
        const bool top = code == HTTOP || code == HTTOPLEFT || code == HTTOPRIGHT;
        const bool bottom = code == HTBOTTOM || code == HTBOTTOMLEFT || code == HTBOTTOMRIGHT;
        // The opposite edge stays fixed and at least one pixel remains: with Left 100 and Right
        // 300, dragging the left edge by 250 gives 299, not 350.
        if (left) b.Left = std::min(b.Left + d.X, b.Right - 1);
        if (right) b.Right = std::max(b.Right + d.X, b.Left + 1);
        if (top) b.Top = std::min(b.Top + d.Y, b.Bottom - 1);
        if (bottom) b.Bottom = std::max(b.Bottom + d.Y, b.Top + 1);
        edge = top ? (left ? WMSZ_TOPLEFT : right ? WMSZ_TOPRIGHT : WMSZ_TOP)
                   : bottom ? (left ? WMSZ_BOTTOMLEFT : right ? WMSZ_BOTTOMRIGHT : WMSZ_BOTTOM)
                            : (left ? WMSZ_LEFT : WMSZ_RIGHT);
    }
    const THandle h = w->Handle;
    // The handler gets a pointer to b and may change it, for instance to keep a minimum size;
    // SetWindowPos then uses the changed rectangle.
    SendMessage(h, code == HTCAPTION ? WM_MOVING : WM_SIZING, edge, reinterpret_cast<intptr_t>(&b));
    if (Find(h)) SetWindowPos(h, 0, b, SWP_NOZORDER | SWP_NOACTIVATE);
    if (end) {
        // Cleared before WM_EXITSIZEMOVE, so that a handler finds the drag over. The capture taken
        // in DefWindowProc is given back last, if the window still has it.
        FSizeMove.reset();
        SendMessage(h, WM_EXITSIZEMOVE);
        if (FCapture == h) ReleaseCapture();
    }
}

void TWindowManager::RouteKey(TInputRecord& r) {
    const uint16_t vk = r.Key.VirtualKey & 0xFF;
    const bool down = r.Key.Down;
    // Read before the state is updated below; it tells a first press from a repeated one.
    const bool wasDown = (FKeys[vk] & 0x80) != 0;
    auto set = [this, down](uint16_t key) {
        if (down) {
            // The toggle bit flips on a first press and not on repeats, so holding Caps Lock down
            // switches it once.
            if (!(FKeys[key] & 0x80)) FKeys[key] ^= 0x01;
            FKeys[key] |= 0x80;
        } else {
            FKeys[key] &= uint8_t(~0x80);
        }
    };
    set(vk);
    // The left and right keys also count as the key they are both.
    if (vk == 0xA0 || vk == 0xA1) set(VK_SHIFT);
    if (vk == 0xA2 || vk == 0xA3) set(VK_CONTROL);
    if (vk == 0xA4 || vk == 0xA5) set(VK_MENU);
    const bool alt = KeyDown(VK_MENU);
    // Alt makes a key a system key, but not together with Ctrl, since that pair is how AltGr
    // arrives. Alt itself and F10 are system keys in either case.
    const bool sys = (alt && !KeyDown(VK_CONTROL)) || vk == VK_MENU || vk == VK_F10 || vk == 0xA4 || vk == 0xA5;
    // Without a focused window the active root gets the keys. The key state was already updated,
    // so it stays right when nobody receives the message.
    TWindow* target = Find(FFocus ? FFocus : FActive);
    if (!target || Blocked(*target)) return;
    // Builds the Win32 key data: repeat count 1, scan code in bits 16 to 23, Alt in bit 29,
    // previously down in bit 30, release in bit 31. For scan code 0x1E without Alt, the first
    // press gives 0x001E0001, a repeat 0x401E0001 and the release 0xC01E0001.
    intptr_t data = 1 | (intptr_t(r.Key.ScanCode & 0xFF) << 16) | (alt ? intptr_t(1) << 29 : 0);
    if (down ? wasDown : true) data |= intptr_t(1) << 30;
    if (!down) data |= intptr_t(1) << 31;
    const uint32_t msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    TMessage m = MakeMessage(target->Handle, msg, vk, static_cast<intptr_t>(static_cast<uint32_t>(data)));
    SendInput(m);
}

void TWindowManager::RouteText(TInputRecord& r) {
    const bool sys = KeyDown(VK_MENU) && !KeyDown(VK_CONTROL);
    // One message per UTF-16 unit, so a character outside the basic plane arrives as two messages.
    // The target is looked up for each, because a handler may move the focus or destroy the window
    // halfway.
    for (char16_t unit : r.Text) {
        TWindow* target = Find(FFocus ? FFocus : FActive);
        if (!target || Blocked(*target)) return;
        TMessage m = MakeMessage(target->Handle, sys ? WM_SYSCHAR : WM_CHAR, unit, 1);
        SendInput(m);
    }
}

// Sorts the contacts of one batch by window and sends each window a single WM_TOUCH with its
// share. A contact stays with the window it went down on until it is lifted, wherever it moves.
// Contacts over windows that did not register for touch may act as the mouse.
void TWindowManager::RouteTouch(TInputRecord& r) {
    TSurface* s = FindSurface(r.Surface);
    std::vector<std::pair<THandle, std::vector<TTouchInput>>> groups;
    for (const TTouchInput& in : r.Touch) {
        const TPoint at{Hundredths(in.X), Hundredths(in.Y)};
        THandle target = 0;
        bool known = false;
        if (auto it = FContacts.find(in.ID); it != FContacts.end()) {
            target = it->second;
            known = true;
        } else if (in.Flags & (TOUCHEVENTF_DOWN | TOUCHEVENTF_INRANGE)) {
            if (s && Showing(*s->Root) && !(s->Root->Style & WS_DISABLED)) {
                const TPoint origin = ScreenOrigin(*s->Root);
                intptr_t code = 0;
                TWindow* hit = TRect::FromSize(origin.X, origin.Y, s->Root->Bounds.Width(), s->Root->Bounds.Height()).Contains(at)
                                   ? HitTest(*s->Root, origin, at, code)
                                   : nullptr;
                while (hit && !hit->Touch) hit = hit->Parent;
                // The window under the contact or its nearest ancestor registered for touch, or 0
                // if there is none.
                target = hit ? hit->Handle : 0;
            }
            // A target of 0 is stored as well: the contact then stays a mouse contact until it is
            // lifted, even if it slides over a touch window.
            if (in.Flags & TOUCHEVENTF_DOWN) FContacts[in.ID] = target;
            known = (in.Flags & TOUCHEVENTF_DOWN) != 0 || target != 0;
        }
        // The target was read above, so the final event is still delivered although the contact is
        // forgotten here.
        if (in.Flags & TOUCHEVENTF_UP) FContacts.erase(in.ID);
        if (!known) continue;
        if (target) {
            auto g = std::find_if(groups.begin(), groups.end(), [target](const auto& x) { return x.first == target; });
            if (g == groups.end()) {
                groups.push_back({target, {}});
                g = groups.end() - 1;
            }
            g->second.push_back(in);
        } else if (in.Flags & TOUCHEVENTF_PRIMARY) {
            // No window under the contact asked for touch: the primary contact is the mouse.
            TInputRecord mouse;
            mouse.Surface = r.Surface;
            mouse.Time = r.Time;
            mouse.Mouse.ScreenPos = at;
            // The signature lets handlers recognise mouse messages that come from touch or pen;
            // the touch bit separates the two.
            mouse.Mouse.ExtraInfo = MI_WP_SIGNATURE | ((in.Flags & TOUCHEVENTF_PEN) ? 0u : MI_TOUCH_BIT);
            // A move is sent first, so the hover window and the cursor are up to date at the new
            // place before the press or release follows.
            mouse.Mouse.Action = TMouseAction::Move;
            RouteMouse(mouse);
            if (in.Flags & (TOUCHEVENTF_DOWN | TOUCHEVENTF_UP)) {
                mouse.Mouse.Action = (in.Flags & TOUCHEVENTF_DOWN) ? TMouseAction::Down : TMouseAction::Up;
                RouteMouse(mouse);
            }
        }
    }
    for (auto& [target, inputs] : groups) {
        // A mouse message or an earlier WM_TOUCH may have destroyed this window in the meantime.
        if (!Find(target)) continue;
        const intptr_t handle = FNextTouchHandle++;
        // Taken before the contacts are moved into FTouchInputs, which leaves the vector here
        // without them.
        const uintptr_t count = inputs.size();
        FTouchInputs[handle] = std::move(inputs);
        TMessage m = MakeMessage(target, WM_TOUCH, count, handle);
        SendInput(m);
        FTouchInputs.erase(handle);
    }
}

void TWindowManager::RouteDrop(TInputRecord& r) {
    TSurface* s = FindSurface(r.Surface);
    if (!s || !Showing(*s->Root) || (s->Root->Style & WS_DISABLED)) return;
    const TPoint at = r.Mouse.ScreenPos;
    const TPoint origin = ScreenOrigin(*s->Root);
    if (!TRect::FromSize(origin.X, origin.Y, s->Root->Bounds.Width(), s->Root->Bounds.Height()).Contains(at)) return;
    intptr_t code = 0;
    TWindow* hit = HitTest(*s->Root, origin, at, code);
    while (hit && !(hit->ExStyle & WS_EX_ACCEPTFILES)) hit = hit->Parent;
    if (!hit) return;
    const intptr_t drop = FNextDrop++;
    // The drop point is stored relative to the window that accepts the files, which may be an
    // ancestor of the one that was hit. The names can be queried while WM_DROPFILES is handled;
    // afterwards the handle is gone.
    FDrops[drop] = TDrop{hit->Handle, at - ScreenOrigin(*hit), std::move(r.Files)};
    TMessage m = MakeMessage(hit->Handle, WM_DROPFILES, static_cast<uintptr_t>(drop), 0);
    SendInput(m);
    FDrops.erase(drop);
}

void TWindowManager::RouteSurface(TInputRecord& r) {
    TSurface* s = FindSurface(r.Surface);
    if (!s) return;
    TWindow& root = *s->Root;
    switch (r.Event) {
    // The close button only asks: the window is destroyed by DefWindowProc, so a procedure that
    // handles WM_CLOSE itself can refuse.
    case TSurfaceEvent::CloseRequest: SendMessage(root.Handle, WM_CLOSE); return;
    case TSurfaceEvent::Activated: Activate(&root); return;
    case TSurfaceEvent::Deactivated:
        // When activation moves between two roots and the new one is reported first, FActive has
        // already changed, and the late report for the old root is ignored.
        if (FActive == root.Handle) Activate(nullptr);
        return;
    case TSurfaceEvent::Exposed:
        // The buffer still holds the pixels, so the area is only presented again and no window has
        // to paint.
        s->PresentPending.Union(Intersection(r.Rect, s->Buffer.Buffer().Bounds()));
        return;
    case TSurfaceEvent::Moved: {
        const TRect b = ClampedSize(r.Rect);
        // Bounds that are already known need no action, such as those set by MoveWindow and then
        // reported back by the backend.
        if (b == root.Bounds) return;
        const bool sameSize = b.Width() == root.Bounds.Width() && b.Height() == root.Bounds.Height();
        root.Bounds = b;
        if (!sameSize) {
            // Same steps as for a root in MoveWindow, but without a call to the backend, which is
            // where the change came from.
            s->Buffer.Resize(b.Width(), b.Height());
            s->PresentPending.Clear();
            InvalidateDeep(root, TRegion(TRect{0, 0, b.Width(), b.Height()}));
        }
        TWindowPos pos{root.Handle, b, SWP_NOZORDER | SWP_NOACTIVATE | (sameSize ? SWP_NOSIZE : 0u)};
        SendMessage(root.Handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&pos));
        return;
    }
    }
}

// Touch and files.

void TWindowManager::RegisterTouchWindow(THandle window, uint32_t) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Touch = true;
    // Touch is switched on for the whole surface; RouteTouch then decides which windows receive
    // it.
    if (TSurface* s = SurfaceOf(*w)) Backend().SetSurfaceTouch(s->Id, true);
}

void TWindowManager::UnregisterTouchWindow(THandle window) {
    TWindow* w = Find(window);
    if (!w) return;
    w->Touch = false;
    TSurface* s = SurfaceOf(*w);
    if (!s) return;
    // The surface keeps delivering touch while some window in its tree is still registered, so the
    // tree is searched before it is switched off.
    bool any = false;
    std::vector<TWindow*> stack{s->Root};
    while (!stack.empty() && !any) {
        TWindow* c = stack.back();
        stack.pop_back();
        any = c->Touch;
        stack.insert(stack.end(), c->Children.begin(), c->Children.end());
    }
    if (!any) Backend().SetSurfaceTouch(s->Id, false);
}

void TWindowManager::RegisterTouchHitTestingWindow(THandle window, uint32_t value) {
    if (TWindow* w = Find(window)) w->TouchHitTesting = value != 0;
}

bool TWindowManager::TouchHitTesting(THandle window) const {
    const TWindow* w = Find(window);
    return w && w->TouchHitTesting;
}

void TWindowManager::SetGesturesBlocked(THandle window, bool blocked) {
    if (TWindow* w = Find(window)) w->GesturesBlocked = blocked;
}

bool TWindowManager::GesturesBlocked(THandle window) const {
    const TWindow* w = Find(window);
    return w && w->GesturesBlocked;
}

void TWindowManager::SetPaintedByParent(THandle window, bool on) {
    TWindow* w = Find(window);
    if (!w || w->PaintedByParent == on) return;
    // What it had to paint is its painter's now (or its own again).
    TRegion pending = w->Update;
    // AddUpdate expects surface coordinates, while the update region is kept in client ones.
    pending.Offset(SurfaceOrigin(*w));
    w->Update.Clear();
    // Has to change before AddUpdate, because Painter follows this flag to decide who receives the
    // area.
    w->PaintedByParent = on;
    if (!pending.IsEmpty()) AddUpdate(*w, pending);
    if (Showing(*w)) InvalidateDeep(*w, VisibleRegion(*w));
}

bool TWindowManager::PaintedByParent(THandle window) const {
    const TWindow* w = Find(window);
    return w && w->PaintedByParent;
}

bool TWindowManager::IsTouchWindow(THandle window) const {
    const TWindow* w = Find(window);
    return w && w->Touch;
}

// Fails for a handle whose WM_TOUCH has ended, for a null buffer and for a size other than that of
// TTouchInput. Copies no more contacts than there are: asking for 5 when 2 exist fills 2 and still
// succeeds.
bool TWindowManager::GetTouchInputInfo(intptr_t touchInput, uint32_t count, TTouchInput* inputs, int32_t size) const {
    auto it = FTouchInputs.find(touchInput);
    if (it == FTouchInputs.end() || !inputs || size != static_cast<int32_t>(sizeof(TTouchInput))) return false;
    const size_t n = std::min<size_t>(count, it->second.size());
    std::copy_n(it->second.begin(), n, inputs);
    return true;
}

void TWindowManager::CloseTouchInputHandle(intptr_t) {
    // The inputs live while their WM_TOUCH runs; closing earlier changes nothing.
}

// Physical and logical coordinates are the same here, so the point comes back unchanged.
TPoint TWindowManager::PhysicalToLogicalPoint(THandle, TPoint p) const { return p; }

void TWindowManager::DragAcceptFiles(THandle window, bool accept) {
    TWindow* w = Find(window);
    if (!w) return;
    if (accept)
        w->ExStyle |= WS_EX_ACCEPTFILES;
    else
        w->ExStyle &= ~WS_EX_ACCEPTFILES;
    TSurface* s = SurfaceOf(*w);
    if (!s) return;
    // The surface accepts files as long as one window in the tree does, so the answer is worked
    // out again over the whole tree after each change.
    bool any = false;
    std::vector<TWindow*> stack{s->Root};
    while (!stack.empty() && !any) {
        TWindow* c = stack.back();
        stack.pop_back();
        any = (c->ExStyle & WS_EX_ACCEPTFILES) != 0;
        stack.insert(stack.end(), c->Children.begin(), c->Children.end());
    }
    Backend().SetSurfaceAcceptsFiles(s->Id, any);
}

uint32_t TWindowManager::DragQueryFileCount(intptr_t drop) const {
    auto it = FDrops.find(drop);
    return it == FDrops.end() ? 0 : static_cast<uint32_t>(it->second.Names.size());
}

// An index past the end and a finished drop both give an empty string.
std::u16string TWindowManager::DragQueryFile(intptr_t drop, uint32_t index) const {
    auto it = FDrops.find(drop);
    if (it == FDrops.end() || index >= it->second.Names.size()) return {};
    return it->second.Names[index];
}

TPoint TWindowManager::DragQueryPoint(intptr_t drop) const {
    auto it = FDrops.find(drop);
    return it == FDrops.end() ? TPoint{} : it->second.ClientPos;
}

// Ends the drop early; queries then find nothing. RouteDrop erases the same number again after the
// message, which has no effect if it is already gone.
void TWindowManager::DragFinish(intptr_t drop) { FDrops.erase(drop); }

// The one manager of the process, made on the first call. It connects to the loop later, with the
// first window or KeepAttached.
TWindowManager& WindowManager() {
    static TWindowManager manager;
    return manager;
}

} // namespace quillon::platform
