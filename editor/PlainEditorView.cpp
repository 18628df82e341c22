/*
 * Holds the editor's state in plain members with no controls behind them: setters clamp and store,
 * getters read back. The channel, port and page setters also call FActions, but only if the
 * clamped value differs from the stored one, the caller asked for notification and actions are
 * set. The patch and page ranges follow the lengths of their lists, so a list must be set before a
 * selection in it can hold.
 */
#include "editor/PlainEditorView.h"

#include <algorithm>
#include <atomic>

#include "platform/system/NumberFormat.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::editor {
namespace {

// Window handles of stand-in panels: unique within the process and never 0.
intptr_t NewPanelHandle() {
    // The counter is atomic, so views made on different threads still get different handles; the
    // first is 0x51001.
    static std::atomic<intptr_t> next{0x51000};
    return next.fetch_add(1) + 1;
}

} // namespace

// KnobLook uses at(), so a slot outside 1 to 9 throws here, whereas the slot setters ignore it.
int32_t TPlainEditorView::LabelFontPixels(int slot) const {
    return toolkit::gfx::MainMetrics().ScaleInt(KnobLook(slot).LabelFontHeight);
}

std::u16string ComposePatchEntry(int index, const std::u16string& line) {
    if (index == 0) return line;
    // Display codes the font object interprets: a number column, then the name.
    return u"\uE5A0" + platform::FormatInt16(index) + u"\u0002\u2001 \u2001\uE5FF" + line;
}

// The speeds and fill colours repeat those of SetUpSlotKnob, so change both together.
TPlainEditorView::TPlainEditorView() : FPanelHandle(NewPanelHandle()) {
    for (TKnob& k : FKnobs) {
        k.Look.LabelText = u"-";
        k.Look.DefaultValue = 0;
        k.Look.MoveSpeed = 16;
        k.Look.SlowMotionDiv = 4;
        k.Look.FillColor = 3188991;
        k.Look.FillPressedColor = 3243775;
    }
}

void TPlainEditorView::SetInstrumentNames(std::vector<std::u16string> lines) {
    FInstrumentNames = std::move(lines);
    FPatchEntries.clear();
    // Reads the member, since lines has been moved from.
    for (size_t i = 0; i < FInstrumentNames.size(); ++i)
        FPatchEntries.push_back(ComposePatchEntry(static_cast<int>(i), FInstrumentNames[i]));
    // A shorter list could leave the selection past its end: patch 100 with ten entries becomes 9,
    // and with none 0.
    FPatch = std::clamp(FPatch, PatchMin(), PatchMax());
}

void TPlainEditorView::PaintPanel(toolkit::gfx::TDIB& dib) const {
    dib.FillRect({0, 0, PanelWidth, PanelHeight}, toolkit::gfx::ToPixelColour(platform::TColor{PanelColor}));
}

void TPlainEditorView::SetKnobLook(int slot, const TKnobLook& look) {
    if (slot < 1 || slot > 9) return;
    TKnob& k = FKnobs[slot - 1];
    k.Look = look;
    // std::clamp needs its lower bound not above the upper. Taking the smaller of Min and Max
    // ensures that: Min 10 with Max 5 pins the value to 5. ValueText stays as it was.
    k.Value = std::clamp(k.Value, std::min(look.Min, look.Max), look.Max);
}

void TPlainEditorView::SetKnobValue(int slot, int32_t value, const std::u16string& valueText) {
    if (slot < 1 || slot > 9) return;
    TKnob& k = FKnobs[slot - 1];
    // The text is stored as given, even when the value is clamped.
    k.Value = std::clamp(value, std::min(k.Look.Min, k.Look.Max), k.Look.Max);
    k.ValueText = valueText;
}

// An invalid slot answers 0, which looks the same as a knob standing at 0.
int32_t TPlainEditorView::KnobValue(int slot) const {
    return slot >= 1 && slot <= 9 ? FKnobs[slot - 1].Value : 0;
}

int32_t TPlainEditorView::LabelColor(int slot) const {
    return slot >= 1 && slot <= 9 ? FKnobs[slot - 1].Look.LabelColor : 0;
}

void TPlainEditorView::SetPatch(int32_t value) { FPatch = std::clamp(value, PatchMin(), PatchMax()); }

int32_t TPlainEditorView::PatchMax() const {
    return FPatchEntries.empty() ? 0 : static_cast<int32_t>(FPatchEntries.size()) - 1;
}

void TPlainEditorView::SetChannelSelector(int32_t value, TNotify notify) {
    value = std::clamp(value, 1, 16);
    const bool changed = value != FChannel;
    // Stored before the report, so a handler that reads the selector sees the new value. The
    // comparison uses the clamped value: 20 sent to a selector already at 16 reports nothing.
    FChannel = value;
    if (changed && notify == TNotify::Yes && FActions) FActions->ChannelChanged(value);
}

void TPlainEditorView::SetPortSelector(int32_t value, TNotify notify) {
    value = std::clamp(value, 0, 255);
    const bool changed = value != FPort;
    FPort = value;
    if (changed && notify == TNotify::Yes && FActions) FActions->PortChanged(value);
}

// Both accept -1, their initial value, besides 0 to 127, and neither change is reported.
void TPlainEditorView::SetBankSelectors(int32_t msb, int32_t lsb) {
    FBankMSB = std::clamp(msb, -1, 127);
    FBankLSB = std::clamp(lsb, -1, 127);
}

void TPlainEditorView::SetOptionBoxes(bool sendPanVolPitch, bool mapColorToChannel) {
    FSendPanVol = sendPanVolPitch;
    FMapColToChan = mapColorToChannel;
}

void TPlainEditorView::SetPageNames(const std::vector<std::u16string>& names) {
    FPageNames = names;
    // The index may move here without a PageChanged call. An empty list leaves it untouched, since
    // there is no last page to clamp to.
    if (!FPageNames.empty()) FPageIndex = std::clamp(FPageIndex, 0, static_cast<int32_t>(FPageNames.size()) - 1);
}

void TPlainEditorView::SetPageIndex(int32_t index, TNotify notify) {
    // Without page names only index 0 is possible, so call SetPageNames first.
    const int32_t last = FPageNames.empty() ? 0 : static_cast<int32_t>(FPageNames.size()) - 1;
    index = std::clamp(index, 0, last);
    const bool changed = index != FPageIndex;
    FPageIndex = index;
    if (changed && notify == TNotify::Yes && FActions) FActions->PageChanged(index);
}

// Without a runner the fields are left unchanged.
bool TPlainEditorView::RunCtrlDialog(int ctrl, TCtrlDialogFields& fields) {
    return DialogRunner ? DialogRunner(ctrl, fields) : false;
}

} // namespace quillon::editor
