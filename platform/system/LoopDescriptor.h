// A file descriptor that becomes readable when an event loop has work, for a host that runs
// its own loop and drives ours from it (Linux; on Windows the host's message loop already
// delivers our windows' messages, and Valid() is false).
//
// While it lives it is the loop's waker (TEventLoop::SetWaker): every post, a timer
// thread's tick among them, makes it readable. Watch adds another descriptor to it (the X
// connection of the backend in use), so the host polls one descriptor for everything. The
// descriptor is an epoll set holding an eventfd and what was watched. Drain, then run the
// loop: what is posted after the drain makes it readable again.
//
// Made and destroyed on the loop's thread, before the loop ends; Drain on that thread.
#pragma once

namespace quillon::platform {

class TEventLoop;
class TLoopWaker;

class TLoopDescriptor {
public:
    explicit TLoopDescriptor(TEventLoop& loop);
    ~TLoopDescriptor();
    TLoopDescriptor(const TLoopDescriptor&) = delete;
    TLoopDescriptor& operator=(const TLoopDescriptor&) = delete;

    bool Valid() const { return FSet >= 0; }
    // The descriptor to poll for reading; -1 when there is none.
    int Fd() const { return FSet; }
    // Makes the descriptor readable whenever fd is; answers false when it cannot.
    bool Watch(int fd);
    // Takes the posts' signal back.
    void Drain();

private:
    class TWaker;
    TEventLoop& FLoop;
    TWaker* FWaker = nullptr;
    TLoopWaker* FReplaced = nullptr;
    int FSet = -1;
    int FEvent = -1;
};

} // namespace quillon::platform
