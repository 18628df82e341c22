// The X11 backend's windows as the server and other clients see them: a framework form's
// pixels on the screen equal its composed buffer byte for byte (RGB), through MIT-SHM and
// XPutImage, after an Expose too; menus are override-redirect, dialogs transient-for their
// owner, a panel placed into a host's window is that window's child; the monitors, work
// area and PPI follow what the server and the desktop say; timer ticks wake the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <poll.h>

#include "platform/system/LoopDescriptor.h"
#include "platform/system/TimerQueue.h"
#include "platform/window/Form.h"
#include "tests/platform/window/PlainControls.h"
#include "tests/platform/x11/X11Fixture.h"

#include <X11/Xatom.h>

namespace quillon::test {
namespace {

using namespace platform;

// A 240 x 160 form at (100, 80): a background, two boxes, a windowed panel with a box in it.
class TPictureForm : public TForm {
public:
    TPictureForm() {
        SetBounds(100, 80, 240, 160);
        SetBorderStyle(bsNone);
        SetColor(TColor{0x3B3731});
        Red = new TPlainBox(this);
        Red->SetBounds(10, 10, 60, 40);
        Red->SetColor(TColor{0x2020E0});
        Red->SetParent(this);
        Green = new TPlainBox(this);
        Green->SetBounds(80, 10, 60, 40);
        Green->SetColor(TColor{0x30C040});
        Green->SetParent(this);
        Panel = new TPlainPanel(this);
        Panel->SetBounds(10, 60, 220, 90);
        Panel->SetColor(TColor{0x605850});
        Panel->SetParent(this);
        Dot = new TPlainBox(this);
        Dot->SetBounds(5, 5, 17, 13);
        Dot->SetColor(TColor{0xF0C040});
        Dot->SetParent(Panel);
    }
    TPlainBox* Red;
    TPlainBox* Green;
    TPlainPanel* Panel;
    TPlainBox* Dot;
};

class TX11Window : public TX11Test {};

TEST_F(TX11Window, TheScreenShowsTheComposedBufferThroughEitherPresentPath) {
    const struct {
        const char* Name;
        TX11PresentPath Path;
    } paths[] = {{"MIT-SHM", TX11PresentPath::Shm}, {"XPutImage", TX11PresentPath::PutImage}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.Name);
        if (path.Path == TX11PresentPath::Shm && !X11().ShmAvailable()) {
            ADD_FAILURE() << "Xvfb on this machine offers no MIT-SHM";
            continue;
        }
        X11().SetPresentPath(path.Path);
        EXPECT_EQ(X11().PresentPath(), path.Path);
        TPictureForm form;
        form.Show();
        Settle();
        const TRect onScreen = TRect::FromSize(100, 80, 240, 160);
        const std::vector<uint32_t> composed = ComposedPixels(form.Handle());
        ASSERT_EQ(composed.size(), 240u * 160u);
        EXPECT_EQ(composed[0], 0x31373Bu) << "the form's own colour, as 0x00RRGGBB";
        EXPECT_TRUE(ScreenPixels(onScreen) == composed) << "shown after mapping";

        // A change presents its rectangle only; the screen follows.
        form.Dot->SetColor(TColor{0x101010});
        form.Dot->Invalidate();
        Settle();
        EXPECT_TRUE(ScreenPixels(onScreen) == ComposedPixels(form.Handle())) << "after a change";

        // Another client's window covers part of it and goes: the Expose brings it back.
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0xFF00FF;
        const Window cover = XCreateWindow(Peer(), DefaultRootWindow(Peer()), 150, 100, 120, 90, 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(Peer(), cover);
        XSync(Peer(), False);
        EXPECT_EQ(ScreenPixels(TRect::FromSize(160, 110, 1, 1))[0], 0xFF00FFu) << "the cover is on top";
        XDestroyWindow(Peer(), cover);
        Settle();
        EXPECT_TRUE(ScreenPixels(onScreen) == ComposedPixels(form.Handle())) << "after the Expose";
    }
}

// What kind of X window each kind of surface is.
TEST_F(TX11Window, MenusAreOverrideRedirectDialogsTransientAndHostedPanelsChildrenOfTheHost) {
    TPictureForm main;
    main.Show();
    Settle();
    const Window mainWindow = static_cast<Window>(X11().SurfaceNativeHandle(WindowManager().Surface(main.Handle())));
    ASSERT_NE(mainWindow, 0u);
    EXPECT_TRUE(WindowManager().ApplicationActive()) << "a shown form takes the focus";

    TForm menu;
    menu.SetBorderStyle(bsNone);
    menu.SetNoActivate(true);
    menu.SetBounds(120, 100, 80, 60);
    menu.Show();
    TForm dialog;
    dialog.SetBorderStyle(bsDialog);
    dialog.SetCaption(u"Settings");
    dialog.SetBounds(200, 150, 160, 100);
    dialog.Show();
    Settle();
    const auto windowOf = [](TForm& f) {
        return static_cast<Window>(Backend().SurfaceNativeHandle(WindowManager().Surface(f.Handle())));
    };
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(Peer(), windowOf(menu), &attributes));
    EXPECT_TRUE(attributes.override_redirect) << "a menu";
    EXPECT_EQ(attributes.map_state, IsViewable);
    ASSERT_TRUE(XGetWindowAttributes(Peer(), mainWindow, &attributes));
    EXPECT_FALSE(attributes.override_redirect) << "a form";
    Window owner = 0;
    EXPECT_TRUE(XGetTransientForHint(Peer(), windowOf(dialog), &owner));
    EXPECT_EQ(owner, mainWindow) << "the dialog belongs to the form that was active";
    EXPECT_FALSE(XGetTransientForHint(Peer(), mainWindow, &owner));
    XTextProperty title{};
    ASSERT_TRUE(XGetWMName(Peer(), windowOf(dialog), &title));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(title.value), title.nitems), "Settings");
    XFree(title.value);

    // A host's window, and our panel placed into it with its window id.
    XSetWindowAttributes a{};
    a.background_pixel = 0x000080;
    const Window host = XCreateWindow(Peer(), DefaultRootWindow(Peer()), 400, 300, 300, 200, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWBackPixel, &a);
    XMapWindow(Peer(), host);
    XSync(Peer(), False);
    TPlainPanel editor(nullptr);
    editor.SetColor(TColor{0x4080C0});
    editor.SetBounds(10, 20, 100, 50);
    editor.SetParentWindow(static_cast<TNativeHandle>(host));
    editor.Show();
    Settle();
    const Window editorWindow = static_cast<Window>(X11().SurfaceNativeHandle(WindowManager().Surface(editor.Handle())));
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(Peer(), editorWindow, &root, &parent, &children, &count));
    if (children) XFree(children);
    EXPECT_EQ(parent, host);
    EXPECT_EQ(X11().SurfaceScreenOrigin(WindowManager().Surface(editor.Handle())), (TPoint{410, 320}));
    EXPECT_TRUE(ScreenPixels(TRect::FromSize(410, 320, 100, 50)) == ComposedPixels(editor.Handle()));
    EXPECT_EQ(X11().SurfaceAt({415, 325}), WindowManager().Surface(editor.Handle()));
    EXPECT_EQ(X11().SurfaceAt({405, 305}), 0) << "the host's own part";
    // The host moves its window: the panel goes along.
    XMoveWindow(Peer(), host, 420, 310);
    Settle();
    EXPECT_EQ(X11().SurfaceScreenOrigin(WindowManager().Surface(editor.Handle())), (TPoint{430, 330}));
    editor.SetParentWindow(0);
    XDestroyWindow(Peer(), host);
    Settle();
}

// Moves asked in a row keep the last one when the server's answers come in late; a move
// the system makes (another client, as a window manager would) reaches the form.
TEST_F(TX11Window, TheFormFollowsMovesOfTheSystemButNotTheLateAnswersToItsOwn) {
    class TCountingForm : public TPictureForm {
    public:
        int Moves = 0;

    protected:
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_WINDOWPOSCHANGED) ++Moves;
            TPictureForm::WndProc(m);
        }
    } form;
    form.Show();
    Settle();
    form.SetBounds(110, 90, 240, 160);
    form.SetBounds(130, 95, 250, 170);
    form.SetBounds(150, 100, 240, 160);
    form.Moves = 0;
    Settle();
    EXPECT_EQ(form.BoundsRect(), (TRect{150, 100, 390, 260}));
    EXPECT_EQ(form.Moves, 0) << "the server's answers to our own moves move nothing";
    const Window window = static_cast<Window>(X11().SurfaceNativeHandle(WindowManager().Surface(form.Handle())));
    XWindowAttributes a{};
    ASSERT_TRUE(XGetWindowAttributes(Peer(), window, &a));
    EXPECT_EQ((TRect::FromSize(a.x, a.y, a.width, a.height)), (TRect{150, 100, 390, 260}));

    XMoveResizeWindow(Peer(), window, 300, 200, 200, 120);
    Settle();
    EXPECT_EQ(form.BoundsRect(), (TRect{300, 200, 500, 320}));
    EXPECT_EQ(form.Moves, 1);
    EXPECT_TRUE(ScreenPixels(TRect::FromSize(300, 200, 200, 120)) == ComposedPixels(form.Handle()))
        << "painted afresh at its new size";
}

// The monitors and their PPI as the server gives them, the work area and Xft.dpi as a
// desktop sets them on the root window; each change reaches the backend as it happens.
TEST_F(TX11Window, MonitorsWorkAreaAndPPIFollowTheServerAndTheDesktop) {
    const Window root = DefaultRootWindow(Peer());
    const Atom workArea = XInternAtom(Peer(), "_NET_WORKAREA", False);
    auto setResources = [&](const std::string& text) {
        XChangeProperty(Peer(), root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        Settle();
    };
    XDeleteProperty(Peer(), root, XA_RESOURCE_MANAGER);
    XDeleteProperty(Peer(), root, workArea);
    Settle();
    std::vector<TMonitorFacts> monitors = X11().Monitors();
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(monitors[0].Bounds, (TRect{0, 0, 1024, 768}));
    EXPECT_EQ(monitors[0].WorkArea, monitors[0].Bounds) << "no desktop sets a work area";
    EXPECT_TRUE(monitors[0].Primary);
    EXPECT_EQ(X11().ScreenPPI(), 96) << "the screen's size in millimetres (Xvfb -dpi 96)";
    EXPECT_EQ(monitors[0].RawPPIX, 96);
    EXPECT_EQ(X11().Desktop(), (TRect{0, 0, 1024, 768}));
    EXPECT_EQ(Screen().WorkAreaRect(), (TRect{0, 0, 1024, 768}));

    const struct {
        const char* Resources;
        int32_t PPI;
    } cases[] = {
        {"Xft.dpi:\t144\n", 144},
        {"Xft.antialias:\t1\nXft.dpi:\t120.4\n", 120},
        {"*background:\tgrey\n", 96}, // no Xft.dpi: the screen's size again
        {"Xft.dpi:\t0\n", 96},        // nonsense is ignored
    };
    for (const auto& c : cases) {
        setResources(c.Resources);
        EXPECT_EQ(X11().ScreenPPI(), c.PPI) << c.Resources;
        EXPECT_EQ(X11().Monitors()[0].PPI, c.PPI) << c.Resources;
    }

    const long area[] = {0, 24, 1024, 704, 0, 0, 1024, 768};
    XChangeProperty(Peer(), root, workArea, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(area),
                    8);
    Settle();
    EXPECT_EQ(X11().Monitors()[0].WorkArea, (TRect{0, 24, 1024, 728})) << "the current desktop's (the first)";
    XDeleteProperty(Peer(), root, workArea);
    XDeleteProperty(Peer(), root, XA_RESOURCE_MANAGER);
    Settle();
    EXPECT_EQ(X11().Monitors()[0].WorkArea, (TRect{0, 0, 1024, 768}));
}

// A loop waiting in the backend's poll wakes for a tick that a timer thread posts.
TEST_F(TX11Window, ATimerTickWakesTheWait) {
    int ticks = 0;
    Loop.SetMessageHandler([&](TMessage& m) { ticks += m.Msg == 0x7777 ? 1 : 0; });
    const uint32_t timer = Loop.SystemTimers().CreateTimer(
        20, 0, [](void* loop) { static_cast<TEventLoop*>(loop)->PostMessage({0, 0x7777, 0, 0}); }, &Loop);
    const auto start = std::chrono::steady_clock::now();
    while (Loop.PendingMessages() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
        X11().WaitForEvents(Loop, 60000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60))
        << "the wait slept through the tick until its limit";
    Loop.ProcessMessages();
    EXPECT_EQ(ticks, 1);
    Loop.SystemTimers().DeleteTimer(timer);
    Loop.SetMessageHandler(nullptr);
}

// A host that drives the loop from its own (the descriptor of the loop, with the X
// connection watched in it) still hears of posts after the backend waited with its own waker.
TEST_F(TX11Window, AHostsDescriptorHearsOfPostsAfterTheBackendsOwnWait) {
    TLoopDescriptor descriptor(Loop);
    ASSERT_TRUE(descriptor.Valid());
    ASSERT_TRUE(descriptor.Watch(X11().ConnectionFd()));
    X11().WaitForEvents(Loop, 0);
    descriptor.Drain();
    pollfd quiet{descriptor.Fd(), POLLIN, 0};
    EXPECT_EQ(poll(&quiet, 1, 0), 0);
    std::thread poster([this] { Loop.PostMessage({0, 0x7778, 0, 0}); });
    poster.join();
    pollfd woken{descriptor.Fd(), POLLIN, 0};
    EXPECT_EQ(poll(&woken, 1, 30000), 1);
    Loop.ProcessMessages();
}

} // namespace
} // namespace quillon::test
