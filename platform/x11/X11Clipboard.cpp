// The CLIPBOARD selection, as its owner and as a requester.
//
// Owner: SetClipboardText keeps the text and takes the selection with the utility window;
// requests for TARGETS, UTF8_STRING, STRING (Latin-1, '?' for what it lacks) and TEXT are
// answered from the kept text until another client takes the selection (SelectionClear).
// Requester: ClipboardText answers our own text while we own it; otherwise it converts the
// selection to UTF8_STRING (then STRING when the owner has no UTF-8) into a property of the
// utility window and waits for the SelectionNotify, up to one second, answering selection
// requests meanwhile and keeping every other event for the event pump. An owner that answers
// in pieces (INCR), refuses, or does not answer gives no text.
#include "platform/x11/X11Connection.h"

#include <chrono>

#include <poll.h>

#include "platform/system/TextCodec.h"

#include <X11/Xatom.h>

namespace quillon::platform {

void TX11Connection::AnswerSelectionRequest(const XSelectionRequestEvent& request) {
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    // Old clients name no property: the target is the property then.
    const Atom property = request.property != None ? request.property : request.target;
    if (request.selection == Clipboard && request.owner == Utility && Owned) {
        if (request.target == Targets) {
            const Atom targets[] = {Targets, Utf8String, XA_STRING, Text};
            XChangeProperty(Dpy, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 4);
            reply.property = property;
        } else if (request.target == Utf8String || request.target == Text) {
            XChangeProperty(Dpy, request.requestor, property, Utf8String, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(Owned->data()), static_cast<int>(Owned->size()));
            reply.property = property;
        } else if (request.target == XA_STRING) {
            const std::string latin1 = ToLatin1(Utf8ToUtf16(*Owned));
            XChangeProperty(Dpy, request.requestor, property, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
            reply.property = property;
        }
    }
    XSendEvent(Dpy, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(Dpy);
}

bool TX11Backend::SetClipboardText(std::u16string_view text) {
    TX11Connection& x = *X;
    x.Owned = Utf16ToUtf8(text);
    XSetSelectionOwner(x.Dpy, x.Clipboard, x.Utility, x.LastTime ? x.LastTime : CurrentTime);
    if (XGetSelectionOwner(x.Dpy, x.Clipboard) != x.Utility) {
        x.Owned.reset();
        return false;
    }
    return true;
}

namespace {

struct TSelectionWait {
    Window Utility;
};

Bool IsSelectionEvent(Display*, XEvent* e, XPointer arg) {
    const auto* wait = reinterpret_cast<const TSelectionWait*>(arg);
    return (e->type == SelectionNotify && e->xselection.requestor == wait->Utility) || e->type == SelectionRequest;
}

// Converts the clipboard to target and waits for the owner's answer: the bytes and their
// type, or nothing.
std::optional<std::pair<std::string, Atom>> Convert(TX11Connection& x, Atom target) {
    XDeleteProperty(x.Dpy, x.Utility, x.TransferProperty);
    XConvertSelection(x.Dpy, x.Clipboard, target, x.TransferProperty, x.Utility, x.LastTime ? x.LastTime : CurrentTime);
    XFlush(x.Dpy);
    TSelectionWait wait{x.Utility};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        XEvent e;
        while (XCheckIfEvent(x.Dpy, &e, &IsSelectionEvent, reinterpret_cast<XPointer>(&wait))) {
            if (e.type == SelectionRequest) {
                x.AnswerSelectionRequest(e.xselectionrequest);
                continue;
            }
            if (e.xselection.property == None) return std::nullopt;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            std::optional<std::pair<std::string, Atom>> result;
            // At most 16 MB of text: an owner offering more gives what fits.
            if (XGetWindowProperty(x.Dpy, x.Utility, x.TransferProperty, 0, 0x400000, True, AnyPropertyType, &type,
                                   &format, &items, &after, &data) == Success &&
                data) {
                if (format == 8 && type != x.Incr) result.emplace(std::string(reinterpret_cast<char*>(data), items), type);
                XFree(data);
            }
            return result;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd fd{ConnectionNumber(x.Dpy), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left.count()));
        XEventsQueued(x.Dpy, QueuedAfterReading);
    }
}

} // namespace

std::optional<std::u16string> TX11Backend::ClipboardText() const {
    TX11Connection& x = *X;
    const Window owner = XGetSelectionOwner(x.Dpy, x.Clipboard);
    if (owner == None) return std::nullopt;
    if (owner == x.Utility && x.Owned) return Utf8ToUtf16(*x.Owned);
    if (auto utf8 = Convert(x, x.Utf8String); utf8 && utf8->second == x.Utf8String) return Utf8ToUtf16(utf8->first);
    if (auto latin1 = Convert(x, XA_STRING); latin1 && latin1->second == XA_STRING) return FromLatin1(latin1->first);
    return std::nullopt;
}

} // namespace quillon::platform
