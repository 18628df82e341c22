// The editor's view as an instance's engine writes it, from any thread.
//
// Owned by the instance, which gives it to the engine as the engine's view. It wraps the
// instance's real view, which belongs to the user-interface thread: the thread that
// created the instance (and so this object). On that thread every call first delivers
// what is pending, then goes straight to the view. On any other thread a write is queued
// instead, without change notification (the engine made the change; no handler has to
// run), and OnQueued is called once the queue holds it, outside the queue's lock. The
// view is never touched there. Deliver() hands the queue to the view; the instance calls
// it on the user-interface thread from the framework's idle time and from every
// user-interface entry point before that reads or writes the view.
//
// OnQueued wakes the user-interface thread: the instance sets it to post a message to that
// thread's event loop whose handler runs Deliver() (TEventLoop::PostMessage is safe from any
// thread). It is set before another thread can reach the instance and not changed after.
//
// Pending writes merge per control: a write replaces the last pending write to the same
// control when that is of the same kind (a knob's value after its value, not after its
// look). So automation queues at most one value per knob whatever its rate, and the order
// in which one control received different writes is kept; different controls do not
// depend on each other.
//
// Reads: KnobValue and LabelColor answer the view on the user-interface thread and 0
// elsewhere; RunCtrlDialog answers false elsewhere. The engine reads the view only from
// user-interface entry points.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "editor/interface/EditorView.h"
#include "platform/system/ThreadId.h"

namespace quillon::plugin {

class TViewHandOff final : public editor::TEditorView {
public:
    explicit TViewHandOff(editor::TEditorView& view) : FView(view) {}

    std::function<void()> OnQueued;

    bool OnUiThread() const { return platform::CurrentThreadId() == FUiThread; }
    // User-interface thread: writes what is pending, in order. Elsewhere: nothing.
    void Deliver();
    // How many writes wait (any thread; for tests and diagnostics).
    size_t Pending() const;

    // TEditorView
    void SetKnobLook(int slot, const editor::TKnobLook& look) override;
    void SetKnobValue(int slot, int32_t value, const std::u16string& valueText) override;
    int32_t KnobValue(int slot) const override;
    int32_t LabelColor(int slot) const override;
    void SetPatch(int32_t value) override;
    void SetChannelSelector(int32_t value, editor::TNotify notify) override;
    void SetPortSelector(int32_t value, editor::TNotify notify) override;
    void SetBankSelectors(int32_t msb, int32_t lsb) override;
    void SetOptionBoxes(bool sendPanVolPitch, bool mapColorToChannel) override;
    void SetPageNames(const std::vector<std::u16string>& names) override;
    void SetPageIndex(int32_t index, editor::TNotify notify) override;
    bool RunCtrlDialog(int ctrl, editor::TCtrlDialogFields& fields) override;

private:
    // The controls a write goes to (a knob slot is one control for its look and value, the
    // page selector for its names and index), and the kinds of writes.
    enum class TControl : uint8_t { Knob, Patch, Channel, Port, Bank, Options, Pages };
    enum class TKind : uint8_t { Look, Value, Patch, Channel, Port, Bank, Options, PageNames, PageIndex };
    using TWrite = std::function<void(editor::TEditorView&)>;
    struct TPending {
        TControl Control;
        int Slot;
        TKind Kind;
        TWrite Write;
    };

    // On the user-interface thread: delivers, then writes (without making a TWrite, so a
    // write there allocates nothing). Elsewhere: queues.
    template <typename TFn>
    void Write(TControl control, int slot, TKind kind, TFn&& write) {
        if (OnUiThread()) {
            Deliver();
            write(FView);
        } else {
            Queue(control, slot, kind, TWrite(std::forward<TFn>(write)));
        }
    }
    void Queue(TControl control, int slot, TKind kind, TWrite write);

    editor::TEditorView& FView;
    const platform::TThreadId FUiThread = platform::CurrentThreadId();
    mutable std::mutex FLock;
    std::vector<TPending> FQueue;
    std::atomic<bool> FHasPending{false};
};

} // namespace quillon::plugin
