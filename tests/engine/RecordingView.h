// A recording fake of the editor for the engine's tests: it keeps every value the engine
// shows, clamps selectors and knobs like the controls do, and with TNotify::Yes reports a
// changed value to the engine's handlers, as a user's change would. It also counts the
// writes, so a test sees what the engine wrote and how often. One thread.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/interface/EditorActions.h"
#include "editor/interface/EditorView.h"

namespace quillon::test {

class TRecordingView final : public editor::TEditorView {
public:
    // One knob as last written. ValueText is stored beside Value and never derived from it, so the
    // two can disagree after a clamp.
    struct TKnob {
        editor::TKnobLook Look;
        int32_t Value = 0;
        std::u16string ValueText = u"0";
    };

    TRecordingView() {
        for (TKnob& k : Knobs) k.Look.LabelText = u"-";
    }

    // The view keeps a plain pointer and does not own it, so the actions object must outlive its
    // use here. While it is null, TNotify::Yes reports nothing.
    void SetActions(editor::TEditorActions* actions) { FActions = actions; }

    // Slots are 1-based and Knobs is 0-based. Unlike the setters, which ignore a bad slot, at()
    // throws std::out_of_range for slot 0 or 10, so a test with a wrong slot fails loudly.
    const editor::TKnobLook& KnobLook(int slot) const { return Knobs.at(slot - 1).Look; }
    const std::u16string& ValueText(int slot) const { return Knobs.at(slot - 1).ValueText; }

    void SetKnobLook(int slot, const editor::TKnobLook& look) override {
        // Counted before the slot check, so a write to an ignored slot still shows in Writes.
        ++Writes;
        if (slot < 1 || slot > 9) return;
        TKnob& k = Knobs[slot - 1];
        k.Look = look;
        // std::clamp is undefined when its low bound is above its high one, hence the std::min.
        // With Min 5 and Max 3 the range becomes 3 to 3 and the value 3.
        k.Value = std::clamp(k.Value, std::min(look.Min, look.Max), look.Max);
    }
    void SetKnobValue(int slot, int32_t value, const std::u16string& valueText) override {
        ++Writes;
        if (slot < 1 || slot > 9) return;
        TKnob& k = Knobs[slot - 1];
        // The range comes from the last look, so a new range has to be set before a value that
        // needs it.
        k.Value = std::clamp(value, std::min(k.Look.Min, k.Look.Max), k.Look.Max);
        k.ValueText = valueText;
    }
    int32_t KnobValue(int slot) const override { return slot >= 1 && slot <= 9 ? Knobs[slot - 1].Value : 0; }
    int32_t LabelColor(int slot) const override {
        return slot >= 1 && slot <= 9 ? Knobs[slot - 1].Look.LabelColor : 0;
    }
    void SetPatch(int32_t value) override {
        ++Writes;
        Patch = value;
    }
    void SetChannelSelector(int32_t value, editor::TNotify notify) override {
        ++Writes;
        value = std::clamp(value, 1, 16);
        const bool changed = value != Channel;
        // Stored before the handler runs, so a handler that writes the same value back finds no
        // change and the calls do not loop.
        Channel = value;
        if (changed && notify == editor::TNotify::Yes && FActions) FActions->ChannelChanged(value);
    }
    void SetPortSelector(int32_t value, editor::TNotify notify) override {
        ++Writes;
        value = std::clamp(value, 0, 255);
        const bool changed = value != Port;
        Port = value;
        if (changed && notify == editor::TNotify::Yes && FActions) FActions->PortChanged(value);
    }
    void SetBankSelectors(int32_t msb, int32_t lsb) override {
        // Bank values are stored unclamped and reported to no handler, so -1 stays -1.
        ++Writes;
        BankMSB = msb, BankLSB = lsb;
    }
    void SetOptionBoxes(bool sendPanVolPitch, bool mapColorToChannel) override {
        ++Writes;
        SendPanVolBox = sendPanVolPitch, MapColToChanBox = mapColorToChannel;
    }
    void SetPageNames(const std::vector<std::u16string>& names) override {
        ++Writes;
        PageNames = names;
    }
    void SetPageIndex(int32_t index, editor::TNotify notify) override {
        ++Writes;
        index = std::clamp(index, 0, 7);
        const bool changed = index != PageIndex;
        PageIndex = index;
        if (changed && notify == editor::TNotify::Yes && FActions) FActions->PageChanged(index);
    }
    bool RunCtrlDialog(int ctrl, editor::TCtrlDialogFields& fields) override {
        // With no runner set this returns false and leaves the fields as they were.
        return DialogRunner ? DialogRunner(ctrl, fields) : false;
    }

    std::array<TKnob, 9> Knobs{};
    int32_t Patch = 0;
    int32_t Channel = 10; // design values, overwritten by the engine at once
    int32_t Port = 0;
    int32_t BankMSB = -1;
    int32_t BankLSB = -1;
    bool SendPanVolBox = true;
    bool MapColToChanBox = false;
    std::vector<std::u16string> PageNames;
    int32_t PageIndex = 0;
    // Nothing here resets the count, so a test zeroes it or compares two readings.
    int Writes = 0;
    std::function<bool(int ctrl, editor::TCtrlDialogFields& fields)> DialogRunner;

private:
    editor::TEditorActions* FActions = nullptr;
};

} // namespace quillon::test
