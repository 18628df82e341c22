/*
 * Each setter captures its arguments by value in a closure and gives it to Write, which runs it at
 * once on the constructing thread or passes it to Queue on another. Queue and Deliver share FQueue
 * under FLock, and FHasPending lets Deliver skip the lock when nothing waits. The getters and
 * RunCtrlDialog call Deliver first, so on that thread they act on a view that already has the
 * queued writes.
 */
#include "plugin/ViewHandOff.h"

#include <algorithm>
#include <utility>

namespace quillon::plugin {

using editor::TNotify;

void TViewHandOff::Queue(TControl control, int slot, TKind kind, TWrite write) {
    {
        const std::lock_guard<std::mutex> lock(FLock);
        // The search runs from the newest entry back, since merging into an older one would
        // reorder a control's writes. Value, look, value for one knob stay three entries; a fourth
        // write, again a value, overwrites the third in place.
        const auto last = std::find_if(FQueue.rbegin(), FQueue.rend(), [&](const TPending& p) {
            return p.Control == control && p.Slot == slot;
        });
        if (last != FQueue.rend() && last->Kind == kind)
            last->Write = std::move(write);
        else
            FQueue.push_back({control, slot, kind, std::move(write)});
        // Stored under the lock, so the clearing in Deliver cannot wipe out the mark of an entry
        // pushed after its swap.
        FHasPending.store(true, std::memory_order_release);
    }
    if (OnQueued) OnQueued();
}

void TViewHandOff::Deliver() {
    // A write queued just after this check is not lost: its flag stays set for the next Deliver.
    if (!OnUiThread() || !FHasPending.load(std::memory_order_acquire)) return;
    std::vector<TPending> pending;
    {
        const std::lock_guard<std::mutex> lock(FLock);
        // The queue is emptied by swapping so that the writes below run without the lock. A write
        // that leads back into this object would otherwise deadlock on the non-recursive mutex,
        // and queuing threads would wait for the view.
        pending.swap(FQueue);
        FHasPending.store(false, std::memory_order_relaxed);
    }
    for (TPending& p : pending) p.Write(FView);
}

size_t TViewHandOff::Pending() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FQueue.size();
}

void TViewHandOff::SetKnobLook(int slot, const editor::TKnobLook& look) {
    Write(TControl::Knob, slot, TKind::Look,
          [slot, look](editor::TEditorView& v) { v.SetKnobLook(slot, look); });
}

void TViewHandOff::SetKnobValue(int slot, int32_t value, const std::u16string& valueText) {
    Write(TControl::Knob, slot, TKind::Value,
          [slot, value, valueText](editor::TEditorView& v) { v.SetKnobValue(slot, value, valueText); });
}

int32_t TViewHandOff::KnobValue(int slot) const {
    if (!OnUiThread()) return 0;
    // Delivering changes the queue and the view, which this const getter has to allow to return
    // the newest value.
    const_cast<TViewHandOff*>(this)->Deliver();
    return FView.KnobValue(slot);
}

int32_t TViewHandOff::LabelColor(int slot) const {
    if (!OnUiThread()) return 0;
    const_cast<TViewHandOff*>(this)->Deliver();
    return FView.LabelColor(slot);
}

void TViewHandOff::SetPatch(int32_t value) {
    Write(TControl::Patch, 0, TKind::Patch, [value](editor::TEditorView& v) { v.SetPatch(value); });
}

void TViewHandOff::SetChannelSelector(int32_t value, TNotify notify) {
    // Decided here, not inside the closure: a queued closure runs later on the user-interface
    // thread, where the same test would pass and notify.
    if (!OnUiThread()) notify = TNotify::No;
    Write(TControl::Channel, 0, TKind::Channel,
          [value, notify](editor::TEditorView& v) { v.SetChannelSelector(value, notify); });
}

void TViewHandOff::SetPortSelector(int32_t value, TNotify notify) {
    if (!OnUiThread()) notify = TNotify::No;
    Write(TControl::Port, 0, TKind::Port,
          [value, notify](editor::TEditorView& v) { v.SetPortSelector(value, notify); });
}

void TViewHandOff::SetBankSelectors(int32_t msb, int32_t lsb) {
    Write(TControl::Bank, 0, TKind::Bank,
          [msb, lsb](editor::TEditorView& v) { v.SetBankSelectors(msb, lsb); });
}

void TViewHandOff::SetOptionBoxes(bool sendPanVolPitch, bool mapColorToChannel) {
    Write(TControl::Options, 0, TKind::Options, [sendPanVolPitch, mapColorToChannel](editor::TEditorView& v) {
        v.SetOptionBoxes(sendPanVolPitch, mapColorToChannel);
    });
}

void TViewHandOff::SetPageNames(const std::vector<std::u16string>& names) {
    Write(TControl::Pages, 0, TKind::PageNames, [names](editor::TEditorView& v) { v.SetPageNames(names); });
}

void TViewHandOff::SetPageIndex(int32_t index, TNotify notify) {
    if (!OnUiThread()) notify = TNotify::No;
    Write(TControl::Pages, 0, TKind::PageIndex,
          [index, notify](editor::TEditorView& v) { v.SetPageIndex(index, notify); });
}

bool TViewHandOff::RunCtrlDialog(int ctrl, editor::TCtrlDialogFields& fields) {
    if (!OnUiThread()) return false;
    Deliver();
    return FView.RunCtrlDialog(ctrl, fields);
}

} // namespace quillon::plugin
