// The CLIPBOARD selection between the framework and another client, both ways, and the
// pointer as the server shows it: warped, hidden, in the shape of a cursor made from an
// image (read back through XFixes), and grabbed for a capture.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/window/Clipboard.h"
#include "platform/window/Form.h"
#include "tests/platform/window/PlainControls.h"
#include "tests/platform/x11/X11Fixture.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

namespace quillon::test {
namespace {

using namespace platform;

class TX11Clipboard : public TX11Test {};

// Another application on its own connection and thread: it asks for the clipboard, or owns
// it and answers with what it has.
class TOtherClient {
public:
    TOtherClient() : Dpy(XOpenDisplay(TXvfb::Shared().Display.c_str())) {
        Window = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 1, 1, 0, 0, 0);
        Clipboard = XInternAtom(Dpy, "CLIPBOARD", False);
        Utf8 = XInternAtom(Dpy, "UTF8_STRING", False);
        Property = XInternAtom(Dpy, "OTHER_CLIENT", False);
    }
    ~TOtherClient() {
        XDestroyWindow(Dpy, Window);
        XCloseDisplay(Dpy);
    }

    // Asks for the clipboard as target; the text, or "(none)".
    std::string Request(Atom target) {
        XConvertSelection(Dpy, Clipboard, target, Property, Window, CurrentTime);
        XFlush(Dpy);
        for (;;) {
            XEvent e;
            XNextEvent(Dpy, &e);
            if (e.type != SelectionNotify) continue;
            if (e.xselection.property == None) return "(none)";
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(Dpy, Window, Property, 0, 65536, True, AnyPropertyType, &type, &format, &items, &after,
                               &data);
            std::string text = data ? std::string(reinterpret_cast<char*>(data), items) : "";
            if (data) XFree(data);
            return text;
        }
    }

    // Owns the clipboard and answers requests for the targets it offers until stopped.
    void Own(std::string text, Atom type, std::atomic<bool>& stop) {
        XSetSelectionOwner(Dpy, Clipboard, Window, CurrentTime);
        XSync(Dpy, False);
        while (!stop) {
            while (XPending(Dpy)) {
                XEvent e;
                XNextEvent(Dpy, &e);
                if (e.type != SelectionRequest) continue;
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XSelectionEvent reply{};
                reply.type = SelectionNotify;
                reply.requestor = r.requestor;
                reply.selection = r.selection;
                reply.target = r.target;
                reply.time = r.time;
                reply.property = None;
                if (r.target == type) {
                    XChangeProperty(Dpy, r.requestor, r.property, type, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
                    reply.property = r.property;
                }
                XSendEvent(Dpy, r.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
                XFlush(Dpy);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Display* Dpy;
    ::Window Window;
    Atom Clipboard, Utf8, Property;
};

TEST_F(TX11Clipboard, OurTextReachesAnotherClientInItsEncoding) {
    ASSERT_TRUE(Clipboard().SetAsText(u"Gr\u00FC\u00DFe \u2713"));
    EXPECT_EQ(Clipboard().AsText(), u"Gr\u00FC\u00DFe \u2713") << "we own it: our own text";
    TOtherClient other;
    const struct {
        Atom Target;
        std::string Expected;
    } cases[] = {
        {other.Utf8, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93"},
        {XA_STRING, "Gr\xFC\xDF" "e ?"},             // Latin-1, '?' for what it lacks
        {XInternAtom(other.Dpy, "image/png", False), "(none)"}, // refused
    };
    for (const auto& c : cases) {
        std::string answer;
        std::atomic<bool> done{false};
        std::thread asker([&] {
            answer = other.Request(c.Target);
            done = true;
        });
        // We answer from our event pump while the other client waits.
        while (!done) X11().WaitForEvents(Loop, 5);
        asker.join();
        EXPECT_EQ(answer, c.Expected);
    }
}

TEST_F(TX11Clipboard, AnotherClientsTextReachesUs) {
    TOtherClient other;
    const struct {
        std::string Text;
        Atom Type;
        std::optional<std::u16string> Expected;
    } cases[] = {
        {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93", other.Utf8, u"Gr\u00FC\u00DFe \u2713"},
        {"Gr\xFC\xDF" "e", XA_STRING, u"Gr\u00FC\u00DFe"}, // an owner that has only Latin-1
        {"", other.Utf8, u""},
    };
    for (const auto& c : cases) {
        std::atomic<bool> stop{false};
        std::thread owner([&] { other.Own(c.Text, c.Type, stop); });
        // Until the other client owns it, we may still see the last owner's text.
        while (XGetSelectionOwner(Peer(), other.Clipboard) != other.Window) std::this_thread::yield();
        Settle();
        EXPECT_EQ(X11().ClipboardText(), c.Expected);
        stop = true;
        owner.join();
    }
}

// The pointer's image as the server shows it now.
struct TShownCursor {
    int Width = 0, Height = 0, HotX = 0, HotY = 0;
    std::vector<uint32_t> Pixels; // ARGB, premultiplied
};

TShownCursor ShownCursor(Display* dpy) {
    static const bool versionAsked = [dpy] {
        int major = 5, minor = 0;
        return XFixesQueryVersion(dpy, &major, &minor) != 0;
    }();
    TShownCursor shown;
    if (!versionAsked) return shown;
    if (XFixesCursorImage* image = XFixesGetCursorImage(dpy)) {
        shown.Width = image->width;
        shown.Height = image->height;
        shown.HotX = image->xhot;
        shown.HotY = image->yhot;
        for (int i = 0; i < image->width * image->height; ++i) shown.Pixels.push_back(static_cast<uint32_t>(image->pixels[i]));
        XFree(image);
    }
    return shown;
}

TEST_F(TX11Clipboard, ThePointerWarpsHidesAndTakesMadeShapes) {
    TEventLog log;
    TForm form;
    form.SetBounds(100, 100, 200, 150);
    auto* box = new TPlainBox(&form, &log, "box");
    box->SetBounds(0, 0, 200, 150);
    box->SetParent(&form);
    form.Show();
    Settle();

    Screen().SetCursorPos({150, 160});
    Settle();
    EXPECT_EQ(X11().CursorPos(), (TPoint{150, 160}));
    EXPECT_EQ(LinesOf(log, {"box move"}), (TEventLog{"box move 50,60"})) << "a warp is a move like any other";

    // A made cursor: its pixels and hot spot as given.
    TPixelImage image(8, 6);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x) image.Buffer().Row(y)[x] = (x + y) % 2 ? 0xFF2040C0u : 0x80000000u | uint32_t(x * 16);
    const TCursorHandle made = X11().CreateCursor(image.Buffer(), {3, 4});
    ASSERT_NE(made, 0);
    X11().SetCursorShape(made);
    XSync(Peer(), False);
    X11().Sync();
    TShownCursor shown = ShownCursor(Peer());
    EXPECT_EQ(shown.Width, 8);
    EXPECT_EQ(shown.Height, 6);
    EXPECT_EQ(shown.HotX, 3);
    EXPECT_EQ(shown.HotY, 4);
    std::vector<uint32_t> given;
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 8; ++x) given.push_back(image.Pixel(x, y));
    EXPECT_EQ(shown.Pixels, given);

    // Hidden: nothing of the pointer shows, over our window and, while captured, anywhere.
    X11().SetCursorShape(0);
    X11().Sync();
    shown = ShownCursor(Peer());
    EXPECT_TRUE(std::all_of(shown.Pixels.begin(), shown.Pixels.end(), [](uint32_t p) { return p == 0; }));
    X11().SetCapture(WindowManager().Surface(form.Handle()));
    X11().SetCursorPos({600, 500});
    Settle();
    shown = ShownCursor(Peer());
    EXPECT_FALSE(shown.Pixels.empty());
    EXPECT_TRUE(std::all_of(shown.Pixels.begin(), shown.Pixels.end(), [](uint32_t p) { return p == 0; }))
        << "outside our window during the capture";
    log.clear();
    X11().SetCursorPos({160, 170}); // the relocation back to the press point
    Settle();
    EXPECT_EQ(LinesOf(log, {"box move"}), (TEventLog{"box move 60,70"}));
    X11().SetCapture(0);

    // Shown again in a standard shape.
    X11().SetCursorShape(X11().StandardCursor(TStandardCursor::Arrow));
    X11().Sync();
    shown = ShownCursor(Peer());
    EXPECT_TRUE(std::any_of(shown.Pixels.begin(), shown.Pixels.end(), [](uint32_t p) { return p != 0; }));
    X11().DestroyCursor(made);
    form.Hide();
    Settle();
}

} // namespace
} // namespace quillon::test
