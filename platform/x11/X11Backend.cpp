// The X11 backend: opening the connection, screen facts, surfaces, presenting, the pointer
// and waiting. Events are in X11Events.cpp, the clipboard in X11Clipboard.cpp.
//
// [Open]     the connection, the visual, the utility window, the wake descriptor
// [Facts]    monitors, work areas, PPI, refresh rate
// [Surfaces] windows and their properties
// [Present]  MIT-SHM and XPutImage
// [Pointer]  cursors, position, capture
// [Wait]     polling the connection and the wake descriptor
#include "platform/x11/X11Connection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include "platform/system/TextCodec.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xresource.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrandr.h>

namespace quillon::platform {

// [Open]

namespace {

// Xlib has one error handler for the whole process, so this state is shared by every connection
// the backend opens. Ours lists the displays whose errors are counted and dropped; Previous is the
// handler that was set before, which still gets the errors of other displays. Lock guards the list
// and the installation, while Count is atomic so that it can be read without the lock.
struct TErrorTrap {
    std::mutex Lock;
    std::vector<Display*> Ours;
    XErrorHandler Previous = nullptr;
    bool Installed = false;
    std::atomic<uint64_t> Count{0};
};

// A function-local static is built on first use, so the trap exists before the first connection
// needs it, whatever the order of static initialisation.
TErrorTrap& Trap() {
    static TErrorTrap trap;
    return trap;
}

// An error on one of our displays, or on any display when no earlier handler is known, is only
// counted. Others go to the earlier handler.
int OnXError(Display* dpy, XErrorEvent* error) {
    TErrorTrap& trap = Trap();
    {
        std::lock_guard<std::mutex> lock(trap.Lock);
        if (std::find(trap.Ours.begin(), trap.Ours.end(), dpy) != trap.Ours.end() || !trap.Previous) {
            // Requests on windows that went away meanwhile (a host's window destroyed under
            // us, a grab refused) are not worth ending a host's process for.
            trap.Count.fetch_add(1, std::memory_order_relaxed);
            return 0;
        }
    }
    // The lock is released by now, so a foreign handler runs without holding it and may take as
    // long as it likes.
    return trap.Previous(dpy, error);
}

} // namespace

// Each connection adds its display, but the handler is set only for the first one. Setting it
// again would store OnXError itself as Previous, and a foreign display's error would then call it
// without end. It stays installed when the last display goes; OnXError then simply passes errors
// on.
void InstallX11ErrorHandler(Display* dpy) {
    TErrorTrap& trap = Trap();
    std::lock_guard<std::mutex> lock(trap.Lock);
    trap.Ours.push_back(dpy);
    if (!trap.Installed) {
        trap.Previous = XSetErrorHandler(&OnXError);
        trap.Installed = true;
    }
}

// From here on, errors of this display count as foreign. XCloseDisplay still handles outstanding
// replies, so the destructor calls this only after closing.
void ForgetX11ErrorHandler(Display* dpy) {
    TErrorTrap& trap = Trap();
    std::lock_guard<std::mutex> lock(trap.Lock);
    std::erase(trap.Ours, dpy);
}

// Only a difference between two readings means something. EnsureShm reads the count, sends its
// request, waits with XSync so that an error has arrived, and reads again.
uint64_t X11ErrorCount() { return Trap().Count.load(std::memory_order_relaxed); }

std::u16string FromLatin1(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    // The step through unsigned char matters where char is signed: the byte 0xE9 would otherwise
    // be widened as a negative number and come out as 0xFFE9 instead of U+00E9.
    for (char c : text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    return out;
}

std::string ToLatin1(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    // Code units from 0x100 up have no Latin-1 byte and become a question mark. U+00E9 turns into
    // the byte 0xE9 and U+20AC into one question mark, while a character outside the BMP gives
    // two, one for each surrogate.
    for (char16_t c : text) out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    return out;
}

// Adds one to the eventfd counter, which makes the descriptor readable and ends the poll in
// WaitForEvents. Several calls before that wait add up in one counter, and a single read clears
// them all. No Xlib call is made here.
void TX11Connection::Wake() {
    const uint64_t one = 1;
    // A full counter already wakes the poll; nothing else can go wrong here.
    [[maybe_unused]] const ssize_t written = write(WakeFd, &one, sizeof one);
}

// The pointer leads into the Surfaces map itself, so it must not be used after the surface has
// been erased. Unknown ids give null, and the callers take that as nothing to do.
TX11Surface* TX11Connection::Find(TSurfaceId id) {
    auto it = Surfaces.find(id);
    return it == Surfaces.end() ? nullptr : &it->second;
}

const TX11Surface* TX11Connection::Find(TSurfaceId id) const {
    auto it = Surfaces.find(id);
    return it == Surfaces.end() ? nullptr : &it->second;
}

// Zero stands for a window that is not one of our surfaces; SurfaceAt relies on this to tell
// foreign windows apart.
TSurfaceId TX11Connection::SurfaceOf(Window w) const {
    auto it = ByWindow.find(w);
    return it == ByWindow.end() ? 0 : it->second;
}

// Fills a TX11Connection step by step and hands it to the backend only when everything needed is
// there. Each failing path sets Error, leaves Backend empty and closes the display if it was
// opened. Missing RandR or MIT-SHM is no failure: the facts and the present path have fallbacks.
TX11OpenResult TX11Backend::Open(const char* displayName) {
    TX11OpenResult result;
    Display* dpy = XOpenDisplay(displayName);
    if (!dpy) {
        const char* name = displayName ? displayName : std::getenv("DISPLAY");
        result.Error = std::string("cannot open the X display ") + (name && *name ? name : "(DISPLAY is not set)");
        return result;
    }
    auto x = std::make_unique<TX11Connection>();
    x->Dpy = dpy;
    InstallX11ErrorHandler(dpy);
    x->ScreenNumber = DefaultScreen(dpy);
    x->Root = RootWindow(dpy, x->ScreenNumber);
    x->Vis = DefaultVisual(dpy, x->ScreenNumber);
    x->Depth = DefaultDepth(dpy, x->ScreenNumber);
    x->Colors = DefaultColormap(dpy, x->ScreenNumber);
    x->Gc = DefaultGC(dpy, x->ScreenNumber);
    // Present builds pixel values straight from the visual's red, green and blue masks, which only
    // a TrueColor visual supports without allocating colours.
    if (x->Vis->c_class != TrueColor || x->Depth < 15) {
        result.Error = "the X screen's default visual is not true colour";
        ForgetX11ErrorHandler(dpy);
        XCloseDisplay(dpy);
        return result;
    }
    int formats = 0;
    if (XPixmapFormatValues* f = XListPixmapFormats(dpy, &formats)) {
        // DirectPixels means that a buffer's 32-bit pixels can go to the server unchanged: 32 bits
        // for each pixel at the screen's depth, red in bits 16 to 23, green in 8 to 15, blue in 0
        // to 7, and least significant byte first. If any of these differs, Present converts pixel
        // by pixel.
        for (int i = 0; i < formats; ++i)
            if (f[i].depth == x->Depth && f[i].bits_per_pixel == 32)
                x->DirectPixels = x->Vis->red_mask == 0xFF0000 && x->Vis->green_mask == 0xFF00 &&
                                  x->Vis->blue_mask == 0xFF && ImageByteOrder(dpy) == LSBFirst;
        XFree(f);
    }
    int major = 0, minor = 0;
    Bool pixmaps = False;
    // The shared memory path copies rows as they are, so it is offered only together with
    // DirectPixels. The query tells that the server has the extension, not that it can reach our
    // memory; EnsureShm finds that out at the first attach.
    x->HaveShm = x->DirectPixels && XShmQueryVersion(dpy, &major, &minor, &pixmaps);
    x->Path = x->HaveShm ? TX11PresentPath::Shm : TX11PresentPath::PutImage;
    // Non-blocking, because WaitForEvents reads the descriptor after every wait, also when nobody
    // has written to it; a blocking read would hang there.
    x->WakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (x->WakeFd < 0) {
        result.Error = "cannot make the loop's wake descriptor";
        ForgetX11ErrorHandler(dpy);
        XCloseDisplay(dpy);
        return result;
    }

    // Passing False creates atoms that do not exist yet, so each field holds a usable atom even
    // when no window manager is running.
    auto atom = [dpy](const char* name) { return XInternAtom(dpy, name, False); };
    x->WmProtocols = atom("WM_PROTOCOLS");
    x->WmDeleteWindow = atom("WM_DELETE_WINDOW");
    x->WmState = atom("WM_STATE");
    x->NetWmState = atom("_NET_WM_STATE");
    x->NetWmStateAbove = atom("_NET_WM_STATE_ABOVE");
    x->NetWmName = atom("_NET_WM_NAME");
    x->NetActiveWindow = atom("_NET_ACTIVE_WINDOW");
    x->NetWorkArea = atom("_NET_WORKAREA");
    x->NetCurrentDesktop = atom("_NET_CURRENT_DESKTOP");
    x->NetWmWindowType = atom("_NET_WM_WINDOW_TYPE");
    x->NetWmWindowTypeDialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
    x->MotifHints = atom("_MOTIF_WM_HINTS");
    x->Utf8String = atom("UTF8_STRING");
    x->Clipboard = atom("CLIPBOARD");
    x->Targets = atom("TARGETS");
    x->Text = atom("TEXT");
    x->Incr = atom("INCR");
    x->TransferProperty = atom("QUILLON_SELECTION");

    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = PropertyChangeMask;
    x->Utility = XCreateWindow(dpy, x->Root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent,
                               CWOverrideRedirect | CWEventMask, &attributes);
    // The root's properties (the work area) and the screens' changes.
    XSelectInput(dpy, x->Root, PropertyChangeMask);
    int randrError = 0;
    int randrEvent = 0;
    if (XRRQueryExtension(dpy, &randrEvent, &randrError)) {
        x->RandrEvent = randrEvent;
        XRRSelectInput(dpy, x->Root, RRScreenChangeNotifyMask);
    }
    // A held key sends presses only, so a release is a release.
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(dpy, True, &detectable);
    x->Shape = 1; // the arrow (StandardCursor)
    // Has to come after the atoms and the RandR query, since it reads the root's properties
    // through those atoms and asks for monitors only when RandrEvent is set.
    x->ReadFacts();
    result.Backend.reset(new TX11Backend(std::move(x)));
    return result;
}

TX11Backend::TX11Backend(std::unique_ptr<TX11Connection> connection) : X(std::move(connection)) {}

// Server objects go first, while the connection is open. The display is forgotten only after
// closing, so errors that arrive during the close are still counted and dropped.
TX11Backend::~TX11Backend() {
    Display* dpy = X->Dpy;
    for (auto& [id, s] : X->Surfaces) {
        X->FreeShm(s);
        XDestroyWindow(dpy, s.Xid);
    }
    for (auto& [handle, cursor] : X->Cursors) XFreeCursor(dpy, cursor);
    for (auto& [shape, cursor] : X->Standard) XFreeCursor(dpy, cursor);
    if (X->Blank) XFreeCursor(dpy, X->Blank);
    XDestroyWindow(dpy, X->Utility);
    XCloseDisplay(dpy);
    ForgetX11ErrorHandler(dpy);
    close(X->WakeFd);
}

int TX11Backend::ConnectionFd() const { return ConnectionNumber(X->Dpy); }

// Waits until the server has handled all requests sent so far. Passing False keeps the events that
// arrive meanwhile in the queue.
void TX11Backend::Sync() { XSync(X->Dpy, False); }

// [Facts]

namespace {

// Pixels for each inch, from a length in pixels and one in millimetres: 1920 pixels over 508 mm
// give 1920 * 25.4 / 508 = 96. Some screens report no physical size, and then the result is 0 for
// unknown.
int32_t RoundPPI(double pixels, double millimetres) {
    if (millimetres <= 0 || pixels <= 0) return 0;
    return static_cast<int32_t>(std::lround(pixels * 25.4 / millimetres));
}

} // namespace

// Gathers everything into a local TX11Facts and swaps it in at the end. The server round trips
// therefore run without FactsLock, and the getters see either the old facts or the new ones, never
// a mixture. The result holds at least one monitor, with the primary one first.
void TX11Connection::ReadFacts() {
    TX11Facts facts;
    const int width = DisplayWidth(Dpy, ScreenNumber);
    const int height = DisplayHeight(Dpy, ScreenNumber);
    // The PPI: Xft.dpi, which the desktop's toolkits scale by, else the screen's size.
    int32_t ppi = 0;
    // The resources as the root holds them now (Xlib's copy is the one of the time we
    // connected).
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Dpy, Root, XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING, &type, &format, &items,
                           &after, &data) == Success &&
        data) {
        // The text counts only as 8-bit data. The copy is made before XFree because the property's
        // buffer belongs to Xlib.
        const std::string resources(reinterpret_cast<char*>(data), format == 8 ? items : 0);
        XFree(data);
        data = nullptr;
        XrmInitialize();
        if (XrmDatabase db = XrmGetStringDatabase(resources.c_str())) {
            char* kind = nullptr;
            XrmValue value{};
            if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &kind, &value) && value.addr) {
                // The value points into the database, so it is read before XrmDestroyDatabase.
                // Text that is not a number gives 0 from atof, falls outside 24 to 1200 and leaves
                // ppi at 0, which selects the next source.
                const double dpi = std::atof(value.addr);
                if (dpi >= 24 && dpi <= 1200) ppi = static_cast<int32_t>(std::lround(dpi));
            }
            XrmDestroyDatabase(db);
        }
    }
    const int32_t screenPPI = RoundPPI(width, DisplayWidthMM(Dpy, ScreenNumber));
    // Without a usable Xft.dpi the screen's physical density is taken if it lies in the same
    // range, otherwise 96. An unknown size gives 0 from RoundPPI and so ends at 96 as well.
    if (ppi == 0) ppi = screenPPI >= 24 && screenPPI <= 1200 ? screenPPI : 96;
    facts.PPI = ppi;

    if (RandrEvent >= 0) {
        int count = 0;
        if (XRRMonitorInfo* monitors = XRRGetMonitors(Dpy, Root, True, &count)) {
            for (int i = 0; i < count; ++i) {
                const XRRMonitorInfo& m = monitors[i];
                TMonitorFacts f;
                f.Bounds = TRect::FromSize(m.x, m.y, m.width, m.height);
                // Each monitor gets the one scaling PPI chosen above. Its own physical density
                // goes only into RawPPIX and RawPPIY, which may be 0.
                f.PPI = ppi;
                f.RawPPIX = RoundPPI(m.width, m.mwidth);
                f.RawPPIY = RoundPPI(m.height, m.mheight);
                f.Primary = m.primary != 0;
                // The primary monitor is put at the front, whatever its place in the server's
                // list, while the others keep their order.
                if (f.Primary)
                    facts.Monitors.insert(facts.Monitors.begin(), f);
                else
                    facts.Monitors.push_back(f);
            }
            XRRFreeMonitors(monitors);
        }
        if (XRRScreenConfiguration* config = XRRGetScreenInfo(Dpy, Root)) {
            const short rate = XRRConfigCurrentRate(config);
            if (rate > 0) facts.RefreshHz = rate;
            XRRFreeScreenConfigInfo(config);
        }
    }
    // Without RandR, or when it lists nothing, the whole screen becomes a single monitor. Desktop
    // and the line that marks the first monitor as primary call front(), so the list must not stay
    // empty.
    if (facts.Monitors.empty()) {
        TMonitorFacts f;
        f.Bounds = {0, 0, width, height};
        f.PPI = ppi;
        f.RawPPIX = screenPPI;
        f.RawPPIY = RoundPPI(height, DisplayHeightMM(Dpy, ScreenNumber));
        facts.Monitors.push_back(f);
    }
    facts.Monitors.front().Primary = true;

    // The work area of the current desktop, where a window manager sets one.
    std::optional<TRect> workArea;
    long desktop = 0;
    if (XGetWindowProperty(Dpy, Root, NetCurrentDesktop, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        // Xlib delivers 32-bit property items as an array of long, even where long has 64 bits.
        // Reading them as int32_t would take the wrong halves on such systems.
        if (format == 32 && items == 1) desktop = reinterpret_cast<long*>(data)[0];
        XFree(data);
        data = nullptr;
    }
    if (XGetWindowProperty(Dpy, Root, NetWorkArea, 0, 1024, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        const long* v = reinterpret_cast<long*>(data);
        // The property holds four numbers (x, y, width, height) for each desktop. Desktop 2 starts
        // at index 8 and needs (2 + 1) * 4 = 12 items; with fewer, no work area is taken and the
        // monitors keep their full bounds.
        if (format == 32 && desktop >= 0 && items >= static_cast<unsigned long>(desktop + 1) * 4)
            workArea = TRect::FromSize(static_cast<int32_t>(v[desktop * 4]), static_cast<int32_t>(v[desktop * 4 + 1]),
                                       static_cast<int32_t>(v[desktop * 4 + 2]), static_cast<int32_t>(v[desktop * 4 + 3]));
        XFree(data);
    }
    // The window manager gives one rectangle for the whole desktop, so each monitor takes its own
    // part of it. With two monitors of 1920 x 1080 side by side and a work area of 3840 x 1040 at
    // the origin, each gets 1920 x 1040. A monitor that the rectangle does not touch keeps its
    // bounds.
    for (TMonitorFacts& m : facts.Monitors) {
        m.WorkArea = m.Bounds;
        if (workArea) {
            const TRect inside = Intersection(m.Bounds, *workArea);
            if (!inside.IsEmpty()) m.WorkArea = inside;
        }
    }
    std::lock_guard<std::mutex> lock(FactsLock);
    Facts = std::move(facts);
}

int32_t TX11Backend::ScreenPPI() const {
    std::lock_guard<std::mutex> lock(X->FactsLock);
    return X->Facts.PPI;
}

// Returns a copy made under the lock, so the caller may keep it while ReadFacts replaces the
// facts.
std::vector<TMonitorFacts> TX11Backend::Monitors() const {
    std::lock_guard<std::mutex> lock(X->FactsLock);
    return X->Facts.Monitors;
}

// The smallest rectangle around all monitors. Starting from the first one, not from an empty
// rectangle, keeps the origin out of the result when no monitor lies there.
TRect TX11Backend::Desktop() const {
    std::lock_guard<std::mutex> lock(X->FactsLock);
    TRect all = X->Facts.Monitors.front().Bounds;
    for (const TMonitorFacts& m : X->Facts.Monitors) all = UnionBounds(all, m.Bounds);
    return all;
}

int32_t TX11Backend::DisplayRefreshHz() const {
    std::lock_guard<std::mutex> lock(X->FactsLock);
    return X->Facts.RefreshHz;
}

// [Surfaces]

namespace {

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
struct TMotifHints {
    unsigned long Flags;
    unsigned long Functions;
    unsigned long Decorations;
    long InputMode;
    unsigned long State;
};

void SetUtf8Property(TX11Connection& x, Window w, Atom property, std::u16string_view text) {
    const std::string utf8 = Utf16ToUtf8(text);
    XChangeProperty(x.Dpy, w, property, x.Utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

// Sets the title twice: WM_NAME in Latin-1 for window managers that know only the old property,
// where other characters show as question marks, and _NET_WM_NAME in UTF-8 with the full text.
void SetTitle(TX11Connection& x, Window w, std::u16string_view title) {
    const std::string latin1 = ToLatin1(title);
    XChangeProperty(x.Dpy, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
    SetUtf8Property(x, w, x.NetWmName, title);
}

// The top-level window a window lies in: itself for a child of the root, else the ancestor
// that is the root's child (a host's frame or top-level window).
Window TopLevelOf(TX11Connection& x, Window w) {
    // Climbs from parent to parent. The limit of 64 steps bounds the server round trips, and 0
    // comes back when a query fails, for example because the window has gone. Only the parent is
    // needed, so the list of children is freed at once.
    for (int depth = 0; depth < 64 && w; ++depth) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(x.Dpy, w, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || !parent) return w;
        w = parent;
    }
    return w;
}

// Asks the window manager to change the state of a window that is already mapped. The message goes
// to the root with the substructure masks, which is where the manager listens. The first number is
// 1 to add and 0 to remove; the fourth says that the request comes from a normal application.
void SendNetWmState(TX11Connection& x, Window w, bool add, Atom state) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = x.NetWmState;
    e.xclient.format = 32;
    e.xclient.data.l[0] = add ? 1 : 0;
    e.xclient.data.l[1] = static_cast<long>(state);
    e.xclient.data.l[3] = 1;
    XSendEvent(x.Dpy, x.Root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

} // namespace

// Creates the window but does not map it; ShowSurface does that. A surface with a ForeignParent
// lives inside another application's window, so the title, the hints and the window manager's
// properties are set only for top-level ones.
TSurfaceId TX11Backend::CreateSurface(const TSurfaceParams& params) {
    TX11Connection& x = *X;
    const TSurfaceId id = x.NextSurface++;
    TX11Surface& s = x.Surfaces[id];
    s.Params = params;
    s.Bounds = params.Bounds;
    s.TopMost = params.TopMost;
    const Window parent = params.ForeignParent ? static_cast<Window>(params.ForeignParent) : x.Root;
    XSetWindowAttributes a{};
    a.background_pixmap = None; // what is not presented yet keeps what was there, no flash
    a.border_pixel = 0;
    a.colormap = x.Colors;
    a.bit_gravity = NorthWestGravity;
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                   LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | StructureNotifyMask;
    // Only a top-level surface that has no decorations and takes no activation, such as a popup,
    // goes past the window manager. Any other top-level surface stays under its control.
    a.override_redirect = !params.ForeignParent && !params.Decorated && params.NoActivate ? True : False;
    // X refuses a window of zero width or height, so an empty rectangle becomes one pixel here and
    // in SetSurfaceBounds. The Bounds field keeps the size that was asked for.
    const unsigned w = static_cast<unsigned>(std::max(1, params.Bounds.Width()));
    const unsigned h = static_cast<unsigned>(std::max(1, params.Bounds.Height()));
    s.Xid = XCreateWindow(x.Dpy, parent, params.Bounds.Left, params.Bounds.Top, w, h, 0, x.Depth, InputOutput, x.Vis,
                          CWBackPixmap | CWBorderPixel | CWColormap | CWBitGravity | CWEventMask | CWOverrideRedirect, &a);
    // The reverse map must follow Surfaces in creation and destruction, since SurfaceOf finds a
    // surface by its window through it.
    x.ByWindow[s.Xid] = id;
    if (!params.ForeignParent) {
        XSetWMProtocols(x.Dpy, s.Xid, &x.WmDeleteWindow, 1);
        SetTitle(x, s.Xid, params.Title);
        // Where we put it: the window manager keeps the place and size we ask for.
        XSizeHints* size = XAllocSizeHints();
        size->flags = USPosition | PPosition | USSize | PSize;
        size->x = params.Bounds.Left;
        size->y = params.Bounds.Top;
        size->width = static_cast<int>(w);
        size->height = static_cast<int>(h);
        XSetWMNormalHints(x.Dpy, s.Xid, size);
        XFree(size);
        XWMHints* hints = XAllocWMHints();
        hints->flags = InputHint | StateHint;
        hints->input = params.NoActivate ? False : True;
        hints->initial_state = NormalState;
        XSetWMHints(x.Dpy, s.Xid, hints);
        XFree(hints);
        if (!params.Decorated) {
            const TMotifHints motif{2, 0, 0, 0, 0}; // decorations given, none
            XChangeProperty(x.Dpy, s.Xid, x.MotifHints, x.MotifHints, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&motif), 5);
        }
        if (params.TopMost)
            XChangeProperty(x.Dpy, s.Xid, x.NetWmState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&x.NetWmStateAbove), 1);
    }
    // The new window takes the current shape, because SetCursorShape reaches only the surfaces
    // that exist when it is called.
    XDefineCursor(x.Dpy, s.Xid, x.CursorFor(x.Shape));
    return id;
}

// The server lets go first, and XSync waits until it has, before our side unmaps the memory. The
// image's data pointer is cleared because those bytes belong to the segment and are given back by
// shmdt. Calling this for a surface without a shared image does nothing.
void TX11Connection::FreeShm(TX11Surface& s) {
    if (!s.ShmImage) return;
    XShmDetach(Dpy, &s.Shm);
    XSync(Dpy, False);
    s.ShmImage->data = nullptr;
    XDestroyImage(s.ShmImage);
    shmdt(s.Shm.shmaddr);
    s.ShmImage = nullptr;
    s.Shm = {};
}

void TX11Backend::DestroySurface(TSurfaceId surface) {
    TX11Connection& x = *X;
    TX11Surface* s = x.Find(surface);
    if (!s) return;
    // The grab is released while the window and its map entry still exist. SetCapture(0) finds no
    // surface for the id 0 and so takes its releasing branch.
    if (x.Capture == surface) SetCapture(0);
    x.FreeShm(*s);
    XDestroyWindow(x.Dpy, s->Xid);
    XFlush(x.Dpy);
    // The window's entry goes first because its key is read through s, which dangles as soon as
    // the surface is erased.
    x.ByWindow.erase(s->Xid);
    x.Surfaces.erase(surface);
    if (x.Active == surface) x.Active = 0;
}

void TX11Backend::SetSurfaceBounds(TSurfaceId surface, const TRect& bounds) {
    TX11Surface* s = X->Find(surface);
    if (!s || bounds == s->Bounds) return;
    s->Bounds = bounds;
    // Remembers the bounds that were requested, in order. Once there are more than 64 the oldest
    // is dropped, so the list cannot grow without limit.
    s->Asked.push_back(bounds);
    if (s->Asked.size() > 64) s->Asked.pop_front();
    XMoveResizeWindow(X->Dpy, s->Xid, bounds.Left, bounds.Top, static_cast<unsigned>(std::max(1, bounds.Width())),
                      static_cast<unsigned>(std::max(1, bounds.Height())));
    XFlush(X->Dpy);
}

// Showing sets the dialog hints before mapping, so a window manager finds them when it handles the
// map request. Then it raises the window, restores the order of the top-most ones and asks for the
// focus.
void TX11Backend::ShowSurface(TSurfaceId surface, bool visible) {
    TX11Connection& x = *X;
    TX11Surface* s = x.Find(surface);
    if (!s || s->Visible == visible) return;
    s->Visible = visible;
    if (!visible) {
        if (x.Capture == surface) SetCapture(0);
        XUnmapWindow(x.Dpy, s->Xid);
        XFlush(x.Dpy);
        return;
    }
    if (!s->Params.ForeignParent && s->Params.Decorated) {
        // A dialog: transient for the top-level window of the surface that has the activation.
        const TX11Surface* owner = x.Find(x.Active);
        if (owner && owner != s) {
            // The active surface may lie deep inside a host's window, while the transient hint
            // should name a top-level window, so the tree is climbed first. If that fails, the
            // dialog is mapped without a new hint.
            const Window top = TopLevelOf(x, owner->Xid);
            if (top) {
                XSetTransientForHint(x.Dpy, s->Xid, top);
                XChangeProperty(x.Dpy, s->Xid, x.NetWmWindowType, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&x.NetWmWindowTypeDialog), 1);
            }
        } else {
            // A hint left from an earlier showing would tie the dialog to an owner that no longer
            // applies.
            XDeleteProperty(x.Dpy, s->Xid, XA_WM_TRANSIENT_FOR);
        }
    }
    s->Order = x.NextOrder++;
    XMapRaised(x.Dpy, s->Xid);
    // XMapRaised has put this window above everything, so the visible top-most surfaces are raised
    // again to stay over it.
    if (!s->Params.TopMost)
        for (auto& [id, other] : x.Surfaces)
            if (other.TopMost && other.Visible && &other != s) XRaiseWindow(x.Dpy, other.Xid);
    if (!s->Params.NoActivate) {
        // The server refuses the focus for a window that is not viewable yet, which can happen
        // while a window manager is still handling the map. OnXError counts such an error and goes
        // on, and the flag keeps the note that the focus was wanted.
        s->FocusOnMap = true;
        XSetInputFocus(x.Dpy, s->Xid, RevertToParent, CurrentTime);
    }
    XFlush(x.Dpy);
}

void TX11Backend::SetSurfaceTopMost(TSurfaceId surface, bool topMost) {
    TX11Surface* s = X->Find(surface);
    if (!s || s->TopMost == topMost) return;
    s->TopMost = topMost;
    if (s->Params.ForeignParent) return;
    // A mapped window's state belongs to the window manager and is changed by a message to it. For
    // an unmapped one the property is written directly, and the manager reads it at the next map.
    if (s->Visible) {
        SendNetWmState(*X, s->Xid, topMost, X->NetWmStateAbove);
        if (topMost) XRaiseWindow(X->Dpy, s->Xid);
    } else if (topMost) {
        XChangeProperty(X->Dpy, s->Xid, X->NetWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&X->NetWmStateAbove), 1);
    } else {
        XDeleteProperty(X->Dpy, s->Xid, X->NetWmState);
    }
    XFlush(X->Dpy);
}

void TX11Backend::SetSurfaceTitle(TSurfaceId surface, std::u16string_view title) {
    TX11Surface* s = X->Find(surface);
    if (!s) return;
    s->Params.Title = std::u16string(title);
    if (!s->Params.ForeignParent) SetTitle(*X, s->Xid, title);
}

void TX11Backend::SetSurfaceEnabled(TSurfaceId surface, bool enabled) {
    if (TX11Surface* s = X->Find(surface)) s->Enabled = enabled;
}

void TX11Backend::ActivateSurface(TSurfaceId surface) {
    TX11Connection& x = *X;
    TX11Surface* s = x.Find(surface);
    if (!s) return;
    // A hidden surface still moves up in the activation order, although nothing is sent to the
    // server for it.
    s->Order = x.NextOrder++;
    if (!s->Visible) return;
    if (!s->Params.ForeignParent) {
        XRaiseWindow(x.Dpy, s->Xid);
        if (!s->TopMost)
            for (auto& [id, other] : x.Surfaces)
                if (other.TopMost && other.Visible) XRaiseWindow(x.Dpy, other.Xid);
    }
    if (!s->Params.NoActivate && s->Enabled) {
        // The time of the last event lets the server ignore this request if the focus has changed
        // since then. CurrentTime stands in until an event has given a time.
        XSetInputFocus(x.Dpy, s->Xid, RevertToParent, x.LastTime ? x.LastTime : CurrentTime);
        if (!s->Params.ForeignParent) {
            // A window manager that keeps the focus to itself is asked to activate it.
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = s->Xid;
            e.xclient.message_type = x.NetActiveWindow;
            e.xclient.format = 32;
            e.xclient.data.l[0] = 1; // from an application
            e.xclient.data.l[1] = static_cast<long>(x.LastTime);
            XSendEvent(x.Dpy, x.Root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        }
    }
    XFlush(x.Dpy);
}

// Bounds of a top-level surface are already screen coordinates. With a foreign parent they are
// relative to that window, so the server is asked where the surface's origin lies on the root; if
// it cannot say, the bounds' corner is returned.
TPoint TX11Backend::SurfaceScreenOrigin(TSurfaceId surface) const {
    const TX11Surface* s = X->Find(surface);
    if (!s) return {};
    if (!s->Params.ForeignParent) return s->Bounds.TopLeft();
    int rx = 0, ry = 0;
    Window child = 0;
    if (!XTranslateCoordinates(X->Dpy, s->Xid, X->Root, 0, 0, &rx, &ry, &child)) return s->Bounds.TopLeft();
    return {rx, ry};
}

TSurfaceId TX11Backend::SurfaceAt(TPoint screenPos) const {
    // Down the window tree under the point, keeping the deepest window of ours: windows of
    // other applications above ours hide them.
    Window w = X->Root;
    TSurfaceId found = 0;
    for (int depth = 0; depth < 64; ++depth) {
        int cx = 0, cy = 0;
        Window child = 0;
        // The coordinates are translated from the root to w, and child is the mapped child of w
        // under the point. No child means that w is the deepest window there, and the descent
        // ends.
        if (!XTranslateCoordinates(X->Dpy, X->Root, w, screenPos.X, screenPos.Y, &cx, &cy, &child) || !child) break;
        w = child;
        if (const TSurfaceId id = X->SurfaceOf(w)) {
            const TX11Surface* s = X->Find(id);
            // Each level replaces the result of the one above. Going from a host's frame to our
            // surface sets found to its id; a foreign window inside our surface then sets it back
            // to 0.
            found = s && s->Visible ? id : 0;
        } else if (found) {
            found = 0; // a foreign window inside ours is not ours
        }
    }
    return found;
}

TNativeHandle TX11Backend::SurfaceNativeHandle(TSurfaceId surface) const {
    const TX11Surface* s = X->Find(surface);
    return s ? static_cast<TNativeHandle>(s->Xid) : 0;
}

// [Present]

void TX11Backend::SetPresentPath(TX11PresentPath path) {
    // A request for shared memory without support selects XPutImage, so Path is Shm only while
    // HaveShm is true.
    X->Path = path == TX11PresentPath::Shm && X->HaveShm ? path : TX11PresentPath::PutImage;
}

TX11PresentPath TX11Backend::PresentPath() const { return X->Path; }

bool TX11Backend::ShmAvailable() const { return X->HaveShm; }

namespace {

// A shared image of the buffer's size for the surface; false when the server cannot attach
// it (a display on another machine), which turns MIT-SHM off for good.
bool EnsureShm(TX11Connection& x, TX11Surface& s, int32_t width, int32_t height) {
    // The image is reused as long as the size stays the same. After a change of size the new
    // segment does not hold the earlier picture; that is harmless because Present copies each
    // rectangle into it before sending just that rectangle.
    if (s.ShmImage && s.ShmImage->width == width && s.ShmImage->height == height) return true;
    x.FreeShm(s);
    // The image keeps the address of s.Shm and XShmPutImage reads the segment from there, so the
    // surface must stay at its place in memory while the image lives.
    XImage* image = XShmCreateImage(x.Dpy, x.Vis, static_cast<unsigned>(x.Depth), ZPixmap, nullptr, &s.Shm,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return false;
    const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
    s.Shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (s.Shm.shmid < 0) {
        XDestroyImage(image);
        s.Shm = {};
        return false;
    }
    s.Shm.shmaddr = static_cast<char*>(shmat(s.Shm.shmid, nullptr, 0));
    // Marked for removal now: it goes when both sides have let go, even if we crash.
    shmctl(s.Shm.shmid, IPC_RMID, nullptr);
    if (s.Shm.shmaddr == reinterpret_cast<char*>(-1)) {
        XDestroyImage(image);
        s.Shm = {};
        return false;
    }
    image->data = s.Shm.shmaddr;
    s.Shm.readOnly = True;
    // A refused attach is reported as an X error, not as a return value. XSync brings that error
    // in, and a changed count then means failure: the image and our mapping are released and the
    // caller falls back.
    const uint64_t errors = X11ErrorCount();
    XShmAttach(x.Dpy, &s.Shm);
    XSync(x.Dpy, False);
    if (X11ErrorCount() != errors) {
        image->data = nullptr;
        XDestroyImage(image);
        shmdt(s.Shm.shmaddr);
        s.Shm = {};
        return false;
    }
    s.ShmImage = image;
    return true;
}

// Fits an 8-bit colour value into the visual's mask by finding the mask's lowest bit and its
// width. With the mask 0xF800 the shift is 11 and the width 5, so 255 becomes 255 >> 3 = 31 and
// then 31 << 11 = 0xF800. A 10-bit channel shifts the value left by 2 instead.
uint32_t Channel(uint32_t value, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    int bits = 0;
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    return (bits >= 8 ? value << (bits - 8) : value >> (8 - bits)) << shift;
}

} // namespace

// Sends only the changed rectangles, clipped to the buffer so that no row is read outside it.
// Three ways follow: the shared image, an image laid over the buffer, or a converted copy of each
// rectangle.
void TX11Backend::Present(TSurfaceId surface, const TPixelBuffer& pixels, const TRegion& changed) {
    TX11Connection& x = *X;
    TX11Surface* s = x.Find(surface);
    if (!s || pixels.IsEmpty()) return;
    TRegion shown = changed;
    shown.Intersect(pixels.Bounds());
    if (shown.IsEmpty()) return;
    if (x.Path == TX11PresentPath::Shm && EnsureShm(x, *s, pixels.Width, pixels.Height)) {
        XImage* image = s->ShmImage;
        for (const TRect& r : shown.Rects()) {
            for (int32_t y = r.Top; y < r.Bottom; ++y)
                std::memcpy(image->data + ptrdiff_t(y) * image->bytes_per_line + ptrdiff_t(r.Left) * 4,
                            pixels.Row(y) + r.Left, size_t(r.Width()) * 4);
            XShmPutImage(x.Dpy, s->Xid, x.Gc, image, r.Left, r.Top, r.Left, r.Top, static_cast<unsigned>(r.Width()),
                         static_cast<unsigned>(r.Height()), False);
        }
        // The server reads the shared image when it handles the requests: wait for that, so
        // the next present may write into it.
        XSync(x.Dpy, False);
        return;
    }
    // Reached with the Shm path only when EnsureShm has failed. Clearing HaveShm too keeps
    // SetPresentPath from choosing shared memory again, and this same call goes on with XPutImage,
    // so the frame is not lost.
    if (x.Path == TX11PresentPath::Shm) x.Path = TX11PresentPath::PutImage, x.HaveShm = false;
    if (x.DirectPixels) {
        // An image over the buffer itself: XPutImage copies the rectangle into its request.
        XImage* image = XCreateImage(x.Dpy, x.Vis, static_cast<unsigned>(x.Depth), ZPixmap, 0,
                                     reinterpret_cast<char*>(pixels.Bits), static_cast<unsigned>(pixels.Width),
                                     static_cast<unsigned>(pixels.Height), 32, pixels.Stride);
        if (!image) return;
        for (const TRect& r : shown.Rects())
            XPutImage(x.Dpy, s->Xid, x.Gc, image, r.Left, r.Top, r.Left, r.Top, static_cast<unsigned>(r.Width()),
                      static_cast<unsigned>(r.Height()));
        // XDestroyImage frees the data an image points to. These pixels belong to the caller, so
        // the pointer is cleared first.
        image->data = nullptr;
        XDestroyImage(image);
    } else {
        // Another pixel layout: each rectangle converted through the visual's masks.
        for (const TRect& r : shown.Rects()) {
            XImage* image = XCreateImage(x.Dpy, x.Vis, static_cast<unsigned>(x.Depth), ZPixmap, 0, nullptr,
                                         static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
            if (!image) return;
            // Allocated with malloc because XDestroyImage releases it with the image. The row
            // length is the one Xlib computed for this depth, which need not be 4 bytes for each
            // pixel.
            image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * size_t(r.Height())));
            if (!image->data) {
                XDestroyImage(image);
                return;
            }
            for (int32_t y = r.Top; y < r.Bottom; ++y) {
                const uint32_t* row = pixels.Row(y);
                for (int32_t px = r.Left; px < r.Right; ++px) {
                    const uint32_t p = row[px];
                    const unsigned long value = Channel((p >> 16) & 0xFF, x.Vis->red_mask) |
                                                Channel((p >> 8) & 0xFF, x.Vis->green_mask) |
                                                Channel(p & 0xFF, x.Vis->blue_mask);
                    // The image covers just the rectangle, so its own top left corner is pixel 0,
                    // 0: for a rectangle starting at 100, 50 the buffer's pixel 103, 52 goes to 3,
                    // 2. XPutPixel takes care of the server's byte order and pixel size.
                    XPutPixel(image, px - r.Left, y - r.Top, value);
                }
            }
            XPutImage(x.Dpy, s->Xid, x.Gc, image, 0, 0, r.Left, r.Top, static_cast<unsigned>(r.Width()),
                      static_cast<unsigned>(r.Height()));
            XDestroyImage(image);
        }
    }
    XFlush(x.Dpy);
}

// [Pointer]

namespace {

// Theme is the name looked up in the user's cursor theme, Font the glyph of the standard cursor
// font that CursorFor uses when the theme has no such cursor.
struct TShapeNames {
    const char* Theme;
    unsigned Font;
};

TShapeNames NamesOf(TStandardCursor shape) {
    switch (shape) {
    case TStandardCursor::Arrow: return {"left_ptr", XC_left_ptr};
    case TStandardCursor::IBeam: return {"xterm", XC_xterm};
    case TStandardCursor::Cross: return {"crosshair", XC_crosshair};
    case TStandardCursor::Wait: return {"watch", XC_watch};
    // The cursor font has no arrow with a watch, so the fallback is the plain watch. The No shape
    // below likewise falls back to the X-shaped glyph.
    case TStandardCursor::AppStart: return {"left_ptr_watch", XC_watch};
    case TStandardCursor::Hand: return {"hand2", XC_hand2};
    case TStandardCursor::Help: return {"question_arrow", XC_question_arrow};
    case TStandardCursor::No: return {"crossed_circle", XC_X_cursor};
    case TStandardCursor::SizeAll: return {"fleur", XC_fleur};
    case TStandardCursor::SizeNS: return {"sb_v_double_arrow", XC_sb_v_double_arrow};
    case TStandardCursor::SizeWE: return {"sb_h_double_arrow", XC_sb_h_double_arrow};
    case TStandardCursor::SizeNWSE: return {"bottom_right_corner", XC_bottom_right_corner};
    case TStandardCursor::SizeNESW: return {"bottom_left_corner", XC_bottom_left_corner};
    case TStandardCursor::UpArrow: return {"sb_up_arrow", XC_sb_up_arrow};
    }
    return {"left_ptr", XC_left_ptr};
}

constexpr TCursorHandle StandardBase = 1;
// Handle 0 is the invisible cursor, and the standard shapes follow from StandardBase up. UpArrow
// has to stay the last shape in the enumeration: one after it would lie outside this range and
// CursorFor would not treat it as standard.
constexpr TCursorHandle StandardCount = static_cast<TCursorHandle>(TStandardCursor::UpArrow) + 1;

} // namespace

// Turns a handle into a server cursor. The blank and the standard ones are made at first use and
// kept until the backend is destroyed, so callers must not free the result.
Cursor TX11Connection::CursorFor(TCursorHandle handle) {
    if (handle == 0) {
        if (!Blank) {
            // The invisible cursor: one transparent pixel.
            if (XcursorImage* image = XcursorImageCreate(1, 1)) {
                // XcursorImageCreate leaves the hot spot unset; one outside the image makes
                // the server refuse the cursor.
                image->xhot = 0;
                image->yhot = 0;
                image->pixels[0] = 0;
                Blank = XcursorImageLoadCursor(Dpy, image);
                XcursorImageDestroy(image);
            }
        }
        return Blank;
    }
    if (handle >= StandardBase && handle < StandardBase + StandardCount) {
        const auto shape = static_cast<TStandardCursor>(handle - StandardBase);
        auto it = Standard.find(shape);
        if (it != Standard.end()) return it->second;
        const TShapeNames names = NamesOf(shape);
        Cursor c = XcursorLibraryLoadCursor(Dpy, names.Theme);
        if (!c) c = XCreateFontCursor(Dpy, names.Font);
        Standard[shape] = c;
        return c;
    }
    auto it = Cursors.find(handle);
    // An unknown handle, such as one already destroyed, shows the first standard shape. The
    // recursion ends there because StandardBase lies in the standard range.
    return it == Cursors.end() ? CursorFor(StandardBase) : it->second;
}

TCursorHandle TX11Backend::StandardCursor(TStandardCursor shape) {
    return StandardBase + static_cast<TCursorHandle>(shape);
}

TCursorHandle TX11Backend::CreateCursor(const TPixelBuffer& image, TPoint hotSpot) {
    if (image.IsEmpty()) return 0;
    XcursorImage* x = XcursorImageCreate(image.Width, image.Height);
    if (!x) return 0;
    // The hot spot is kept inside the image, as the server refuses a cursor whose hot spot lies
    // outside: in an image 32 pixels wide, 40 becomes 31.
    x->xhot = static_cast<XcursorDim>(std::clamp(hotSpot.X, 0, image.Width - 1));
    x->yhot = static_cast<XcursorDim>(std::clamp(hotSpot.Y, 0, image.Height - 1));
    // Copied row by row because the buffer's rows may be longer than its width, while the Xcursor
    // image holds them without gaps.
    for (int32_t y = 0; y < image.Height; ++y)
        std::memcpy(x->pixels + ptrdiff_t(y) * image.Width, image.Row(y), size_t(image.Width) * 4);
    const Cursor cursor = XcursorImageLoadCursor(X->Dpy, x);
    XcursorImageDestroy(x);
    if (!cursor) return 0;
    const TCursorHandle handle = X->NextCursor++;
    X->Cursors[handle] = cursor;
    return handle;
}

void TX11Backend::DestroyCursor(TCursorHandle cursor) {
    auto it = X->Cursors.find(cursor);
    if (it == X->Cursors.end()) return;
    // The shape in use is replaced by the arrow before its cursor is freed, so that Shape does not
    // keep a handle that is gone. Standard handles are not in Cursors and return above.
    if (X->Shape == cursor) SetCursorShape(StandardCursor(TStandardCursor::Arrow));
    XFreeCursor(X->Dpy, it->second);
    X->Cursors.erase(it);
}

void TX11Backend::SetCursorShape(TCursorHandle cursor) {
    TX11Connection& x = *X;
    x.Shape = cursor;
    const Cursor c = x.CursorFor(cursor);
    for (auto& [id, s] : x.Surfaces) XDefineCursor(x.Dpy, s.Xid, c);
    // During a grab the pointer shows the cursor given with the grab and not that of the window,
    // so defining it on the windows is not enough.
    if (x.Capture)
        XChangeActivePointerGrab(x.Dpy, ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                                            LeaveWindowMask,
                                 c, CurrentTime);
    XFlush(x.Dpy);
}

TCursorHandle TX11Backend::ShownCursor() const { return X->Shape; }

TPoint TX11Backend::CursorPos() const {
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    // False means that the pointer is on another screen of the display; the default point is
    // returned then.
    if (!XQueryPointer(X->Dpy, X->Root, &root, &child, &rx, &ry, &wx, &wy, &mask)) return {};
    return {rx, ry};
}

void TX11Backend::SetCursorPos(TPoint screenPos) {
    XWarpPointer(X->Dpy, None, X->Root, 0, 0, 0, 0, screenPos.X, screenPos.Y);
    XFlush(X->Dpy);
}

// An id without a surface, usually 0, releases the capture. Otherwise the pointer is grabbed with
// owner events on, so events over our other windows are still reported to those windows, and
// events elsewhere go to the capturing one.
void TX11Backend::SetCapture(TSurfaceId surface) {
    TX11Connection& x = *X;
    const TX11Surface* s = x.Find(surface);
    if (!s) {
        if (x.Capture) XUngrabPointer(x.Dpy, CurrentTime);
        x.Capture = 0;
        XFlush(x.Dpy);
        return;
    }
    const int grabbed = XGrabPointer(x.Dpy, s->Xid, True,
                                     ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                                         LeaveWindowMask,
                                     GrabModeAsync, GrabModeAsync, None, x.CursorFor(x.Shape), CurrentTime);
    // The server may refuse, for example when another client holds the pointer or the window is
    // not viewable. Capture then becomes 0, so it names a surface only while the grab was granted.
    x.Capture = grabbed == GrabSuccess ? surface : 0;
}

// [Wait]

void TX11Backend::SetInputSink(TInputSink* sink) { X->Sink = sink; }

// XPending also sends our buffered requests and reads what has arrived, so events that come in
// during dispatching are handled in the same batch. FinishBatch runs once at the end, even when
// there was no event.
void TX11Backend::DispatchPending() {
    TX11Connection& x = *X;
    while (XPending(x.Dpy) > 0) {
        XEvent event;
        XNextEvent(x.Dpy, &event);
        x.Dispatch(event);
    }
    x.FinishBatch();
}

// Handles what is there, sleeps until the connection or the wake descriptor has something or the
// limit runs out, and then handles what came. With a virtual loop it never sleeps. The result is
// true in each case.
bool TX11Backend::WaitForEvents(TEventLoop& loop, int64_t maxWaitMs) {
    TX11Connection& x = *X;
    DispatchPending();
    if (loop.IsVirtual()) return true;
    // The waker goes in before the limit is read: a post after the check writes the
    // descriptor, one before it makes the limit 0.
    TLoopWaker* const other = loop.SetWaker(&x);
    const int64_t limit = loop.WaitLimitMs(maxWaitMs);
    // Events that Xlib has already read into its queue no longer make the socket readable, so
    // polling with some queued could sleep over them. This check also flushes our requests, whose
    // answers the poll may be waiting for.
    if (limit != 0 && XEventsQueued(x.Dpy, QueuedAfterFlush) == 0) {
        pollfd fds[2] = {{ConnectionNumber(x.Dpy), POLLIN, 0}, {x.WakeFd, POLLIN, 0}};
        // A negative limit waits without end. Others are capped at 1 << 30 ms, about 12 days,
        // since poll takes an int.
        const int timeout = limit < 0 ? -1 : static_cast<int>(std::min<int64_t>(limit, 1 << 30));
        poll(fds, 2, timeout);
    }
    // The waker that was there (a host's descriptor) hears of what was posted meanwhile.
    loop.SetWaker(other);
    if (other && loop.PendingMessages() != 0) other->Wake();
    uint64_t count = 0;
    // Clears the counter, so that a wake already noticed does not end the next wait at once. When
    // nobody has written, the read just fails without blocking.
    [[maybe_unused]] const ssize_t read = ::read(x.WakeFd, &count, sizeof count);
    DispatchPending();
    return true;
}

} // namespace quillon::platform
