// The shared animation timer: one frame clock for every animation of the process.
//
// Animated controls, the hint tracker and the plugin base register small step tasks with
// it; it calls each task once per display frame on the user-interface thread, in the order
// they were added. A task may add or remove tasks (itself included) while it is called:
// removed tasks are not called again, added ones are first called on the next frame.
//
// It runs only while it has tasks: the first AddTask starts its frame timer (a
// TQuickTimer in QT_Video mode with NoOverflow, so frames follow the vertical blank where
// the compositor tells it, and a late user-interface thread gets one frame, not a burst),
// and removing the last task stops it, so nothing wakes while nothing animates.
//
// FrameCount and FrameTime describe the frame being run: FrameTime is the milliseconds since
// the previous frame (since the start for the first), FrameCount the frame intervals that
// stands for (1 when frames come on time, 3 for a step that stands for three). So an
// animation that moves by FrameTime stays exact however late its frames come.
//
// The object is handed out by AcquireSharedAnimTimer and given back with Release; the last
// Release frees it. Its operations keep the slot order of the font-cache library's object;
// the unnamed slots only hold that order. User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillon::toolkit::gfx {

// A task: code called with its object as its only argument; identified by both.
// Of<&T::Method>(object) makes one from a member function without arguments.
struct TAnimTask {
    using TCode = void (*)(void* object);
    TCode Code = nullptr;
    void* Object = nullptr;

    bool operator==(const TAnimTask&) const = default;

    template <auto Method, class T>
    static TAnimTask Of(T* object) {
        return {[](void* o) { (static_cast<T*>(o)->*Method)(); }, object};
    }
};

class TSharedAnimTimer {
public:
    virtual void UnusedSlot0() {}
    virtual int32_t FrameCount() = 0;
    virtual int32_t FrameTime() = 0;
    virtual void UnusedSlot3() {}
    virtual void SetFrameInterval(int32_t ms) = 0;
    virtual void Release() = 0;
    virtual void UnusedSlot6() {}
    virtual void UnusedSlot7() {}
    // 0: not added (no code); 1: added; 2: already there, not added again.
    virtual int32_t AddTask(const TAnimTask* task) = 0;
    virtual bool RemoveTask(const TAnimTask* task) = 0;
    virtual bool RemoveTasksOf(const void* object) = 0;
    // Slots of our own, after the library's.
    virtual bool HasTask(const TAnimTask* task) = 0;
    virtual size_t TaskCount() = 0;
    virtual bool Running() = 0; // whether its frame timer ticks
    virtual int32_t FrameInterval() = 0;

protected:
    ~TSharedAnimTimer() = default;
};

// The process's timer, made on the first call; every call needs one Release. The frame
// interval starts at ms.
TSharedAnimTimer* AcquireSharedAnimTimer(int32_t frameIntervalMs = 16);

} // namespace quillon::toolkit::gfx
