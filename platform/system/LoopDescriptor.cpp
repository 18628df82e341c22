/*
 * On Linux an eventfd sits inside an epoll set: a wake adds one to its counter, which makes the
 * set readable, and a drain takes the counter back to zero. The constructor puts its waker into
 * the loop and the destructor hands back the one it replaced. On Windows the members do nothing
 * and the descriptor stays -1.
 */
#include "platform/system/LoopDescriptor.h"

#include <cstdint>

#include "platform/system/EventLoop.h"

#ifndef _WIN32
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#endif

namespace quillon::platform {

class TLoopDescriptor::TWaker final : public TLoopWaker {
public:
    explicit TWaker(int fd) : FFd(fd) {}
    void Wake() override {
#ifndef _WIN32
        const uint64_t one = 1;
        // A full counter is readable already; nothing else can fail here.
        [[maybe_unused]] const ssize_t written = write(FFd, &one, sizeof one);
#endif
    }

private:
    int FFd;
};

#ifdef _WIN32

TLoopDescriptor::TLoopDescriptor(TEventLoop& loop) : FLoop(loop) {}
TLoopDescriptor::~TLoopDescriptor() = default;
bool TLoopDescriptor::Watch(int) { return false; }
void TLoopDescriptor::Drain() {}

#else

TLoopDescriptor::TLoopDescriptor(TEventLoop& loop) : FLoop(loop) {
    FEvent = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    FSet = epoll_create1(EPOLL_CLOEXEC);
    if (FEvent < 0 || FSet < 0 || !Watch(FEvent)) {
        if (FEvent >= 0) close(FEvent);
        if (FSet >= 0) close(FSet);
        // With both at -1 and no waker, Watch refuses, Drain returns at once and the destructor
        // has nothing to undo.
        FEvent = FSet = -1;
        return;
    }
    FWaker = new TWaker(FEvent);
    FReplaced = FLoop.SetWaker(FWaker);
    // What is queued already is work too.
    if (FLoop.PendingMessages() != 0) FWaker->Wake();
}

TLoopDescriptor::~TLoopDescriptor() {
    if (!FWaker) return;
    // The loop must let go of the waker before it is deleted and its descriptor closed.
    FLoop.SetWaker(FReplaced);
    delete FWaker;
    close(FSet);
    close(FEvent);
}

bool TLoopDescriptor::Watch(int fd) {
    if (FSet < 0 || fd < 0) return false;
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = fd;
    return epoll_ctl(FSet, EPOLL_CTL_ADD, fd, &e) == 0;
}

void TLoopDescriptor::Drain() {
    if (FEvent < 0) return;
    uint64_t count = 0;
    // One read takes the whole count, however many wakes came before; at zero it fails at once
    // instead of blocking.
    [[maybe_unused]] const ssize_t read = ::read(FEvent, &count, sizeof count);
}

#endif

} // namespace quillon::platform
