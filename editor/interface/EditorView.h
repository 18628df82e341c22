// The editor as the MIDI engine sees it.
//
// The engine never draws: it computes what the editor must show and hands it over through
// this interface, which the editor implements (a plain record-keeping view until the
// toolkit editor exists; tests use a recording fake). Every setter here writes a control
// WITHOUT change notification unless it takes a TNotify and is given TNotify::Yes; with
// notification the control calls the matching handler of TEditorActions, exactly as a user
// change would, and only when the value really changed. The engine itself always writes
// with TNotify::No; notification is for the editor's own user-level changes.
//
// Threads: a view belongs to the user-interface thread, the thread that created its
// instance, and is called on that thread only. An instance whose engine runs on another
// thread hands the engine's writes over to the user-interface thread (plugin/ViewHandOff.h)
// instead of calling the view. The engine reads nothing from the view that another thread
// could need: the instrument names, the patch range and the page names are the engine's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/interface/CtrlDialogFields.h"

namespace quillon::editor {

enum class TNotify { No, Yes };

// Font presets the engine asks for on a knob's name label.
enum class TLabelFont { NormalBold, KVGlyphs };

// The complete look of one knob slot, as UpdateKnob computes it.
struct TKnobLook {
    std::u16string LabelText;
    TLabelFont LabelFont = TLabelFont::NormalBold;
    // In design pixels (96 per inch); the editor scales it by the knobs' display metrics.
    int32_t LabelFontHeight = 11;
    int32_t LabelColor = 0;
    std::u16string LabelHint;
    std::u16string KnobHint;
    int32_t FillColor = 0;
    int32_t FillPressedColor = 0;
    int32_t Min = 0;
    int32_t Max = 127;
    int32_t DefaultValue = 0;
    int32_t MoveSpeed = 1;
    int32_t SlowMotionDiv = 4;
    int32_t RulerBigSteps = 0;
    int32_t RulerSmallSteps = 0;
    bool ShowDisabled = false;  // the knob shows the disabled look
    bool ValueLabelVisible = false;

    bool operator==(const TKnobLook&) const = default;
};

class TEditorView {
public:
    virtual ~TEditorView() = default;

    // Knob slots are 1-9 on the shown page.
    virtual void SetKnobLook(int slot, const TKnobLook& look) = 0;
    // Sets the knob (clamped to its range) and shows text in its value label.
    virtual void SetKnobValue(int slot, int32_t value, const std::u16string& valueText) = 0;
    // The knob's value now (the design values fill the parameters of a new instance).
    virtual int32_t KnobValue(int slot) const = 0;
    // The label colour a knob's name label shows now (the label-click rule reads it).
    virtual int32_t LabelColor(int slot) const = 0;

    // The patch selector, whose entries are the instrument list's lines as the editor
    // composed them.
    virtual void SetPatch(int32_t value) = 0;

    // The top-row selectors and the two check boxes.
    virtual void SetChannelSelector(int32_t value, TNotify notify) = 0; // 1-16
    virtual void SetPortSelector(int32_t value, TNotify notify) = 0;    // 0-255
    virtual void SetBankSelectors(int32_t msb, int32_t lsb) = 0;        // -1 = none
    virtual void SetOptionBoxes(bool sendPanVolPitch, bool mapColorToChannel) = 0;

    // The page selector: eight named entries and the shown index.
    virtual void SetPageNames(const std::vector<std::u16string>& names) = 0;
    virtual void SetPageIndex(int32_t index, TNotify notify) = 0;

    // Runs the controller settings dialog for controller ctrl, modally, on fields; answers
    // true when it closed with OK (fields then hold what the user accepted).
    virtual bool RunCtrlDialog(int ctrl, TCtrlDialogFields& fields) = 0;
};

} // namespace quillon::editor
