// The MIDI engine of one plugin instance.
//
// Owned by the instance (TTestPlug), which constructs it, attaches the editor view and
// forwards the host's calls to it. The engine turns parameter changes, voices and channel
// events into MIDI message words sent through TEngineHost, keeps the 72 controllers and
// the instance's settings, and tells the editor what to show through TEditorView. It
// implements the editor's handlers (TEditorActions), so the editor acts on it only through
// those.
//
// Threads: the engine takes no locks. The host may call the voice, event, parameter and
// state operations from whichever thread it drives the plugin on, but never two at once;
// editor handlers arrive on the user-interface thread. The one bracketed change is
// ApplyCtrlSettings, which holds the host's lock while it rewrites a controller.
//
// Sections of MidiEngine.cpp: [controllers] model and activation, [midi] controller
// output, [voices] notes and channel messages, [params] host parameters and the knob
// looks, [editor] the editor's handlers. The state chunk's load sequence is in
// MidiEngineState.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/CtrlDialogFields.h"
#include "editor/EditorActions.h"
#include "editor/EditorView.h"
#include "engine/EngineHost.h"
#include "engine/MIDICtrl.h"
#include "engine/StateChunk.h"

namespace quillon::engine {

// Colour values (BGR) of the knob labels and fills by controller state.
enum : int32_t {
    clUnassignedGlyph = 2894115,
    clUnassignedFill = 11249569,
    clDeactivated = 12828601,
    clActive = 3188991,
};
extern const std::array<int32_t, 4> CtrlLabelColors;

// The glyph that labels an unassigned controller.
constexpr char16_t UnassignedGlyph = 0xF468;

// One live voice, owned by the engine's voice list from StartVoice to FreeVoice.
struct TVoiceRec {
    int64_t HostVoiceTag = 0;
    int32_t NoteWord = 0; // the note's word without status and velocity
};

// The module-wide controller clipboard of the settings dialog's Copy and Paste: all zero
// until the first Copy.
TMIDICtrl& CtrlClipboard();
void ResetCtrlClipboard();

// The channel selector's value (1-16) for a channel index, whatever a chunk held.
int32_t ChannelSelectorValue(int32_t channel);

// The settings dialog's loading and storing rules.
editor::TCtrlDialogFields LoadCtrlIntoDialog(const TMIDICtrl& ctrl,
                                             const editor::TCtrlDialogFields& current);
// Stores the fields into ctrl (its NeedsRefresh is left as it is).
void StoreDialogIntoCtrl(const editor::TCtrlDialogFields& fields, TMIDICtrl& ctrl);

class TMidiEngine final : public editor::TEditorActions {
public:
    explicit TMidiEngine(TEngineHost& host);

    // Instance construction, in the instance's order (see TTestPlug).
    void InitSettings(int32_t midiChannel);      // fields and defaults, UpdateMidiBase, reset
    void AttachView(editor::TEditorView& view);  // the editor exists from here on
    // The module-wide drum list, which outlives every instance.
    void AttachDrumNames(const std::vector<std::u16string>& names) { FDrumNames = &names; }
    void InitParamValuesFromKnobs();             // the knob design values fill every page
    void SetDefaultPageNames();                  // "Page 1" to "Page 8"

    // [controllers]
    void ResetAllCtrls();
    void SetCtrlActive(int c, bool active);
    void DeactivateAll();
    void ConfigureCtrl(int c);
    // The engine's part of a settings dialog closed with OK for controller c.
    void ApplyCtrlSettings(int c, const editor::TCtrlDialogFields& fields);

    // [midi]
    void SendCtrl(int c);
    void ReleaseCtrlNotes();
    void UpdateMidiBase();

    // [voices] StartVoice answers the voice handle; the handles of the other two must come
    // from StartVoice of this engine, anything else is ignored.
    TVoiceRec* StartVoice(float pitchCents, int64_t hostVoiceTag);
    void ReleaseVoice(TVoiceRec* voice);
    void FreeVoice(TVoiceRec* voice);
    int32_t HandleEvent(int32_t eventId, int32_t value, int32_t flags);
    void SendPan();
    void SendVolume();
    void SendPitch();
    void SendPanVolPitchValues();
    void SendBank();
    void SendProgram();
    void SendResetControllers();
    void ResendAll();
    void SetMidiChannel(int32_t channel);
    void SetHoldCtrlNotes(int32_t hold);

    // [params]
    int32_t ProcessParameter(int32_t index, int32_t value, int32_t flags);
    // Writes the text for the item into buffer (capacity bytes including the zero, at least
    // 1) in Windows-1252; answers false and leaves the buffer untouched when there is none.
    bool GetItemName(int32_t section, int32_t index, int32_t value, char* buffer,
                     size_t capacity) const;
    void UpdateKnob(int c);
    void UpdatePage();
    int32_t KnobParamIndex(int32_t tag) const { return tag > 0 ? tag + PageOffset : tag; }

    // State chunk (MidiEngineState.cpp).
    TStateRecord StateRecord() const;
    bool SaveState(TByteSink& sink) const;
    TStateLoadResult LoadState(TByteSource& source);

    // [editor] handlers
    void ChannelChanged(int32_t selectorValue) override;
    void ChannelReleased() override;
    void PortChanged(int32_t selectorValue) override;
    void BankOrPortReleased(int32_t bankMSB, int32_t bankLSB) override;
    void OptionBoxClicked(editor::TOptionBox source, bool sendPanVolPitch,
                          bool mapColorToChannel) override;
    void ResetClicked() override;
    void DeactivateAllClicked() override;
    void PatchChanged(int32_t value) override;
    void KnobChanged(int slot, int32_t value) override;
    void LabelMouseDown(int slot, editor::TMouseButton button) override;
    void PageChanged(int32_t index) override;
    std::u16string PageRenameAccepted(int32_t index, const std::u16string& text) override;

    // The engine's fields, in declaration order; read by the frame and by tests.
    int32_t MidiChannel = 0;
    int32_t SpareSetting = -1;
    int32_t BankMSB = -1;
    int32_t BankLSB = -1;
    int32_t PageIndex = 0;
    int32_t PortNumber = 0;
    bool SendPanVolPitch = false;
    bool MapColorToChannel = false;
    std::array<int32_t, NumParams> ParamValues{};
    std::array<TMIDICtrl, NumCtrls> Ctrls{};
    std::array<int32_t, NumCtrls> LastNotes{};
    int32_t PageOffset = 0;
    int32_t MidiBase = 0;
    std::vector<std::unique_ptr<TVoiceRec>> Voices;
    int32_t PanValue = -1;
    int32_t VolumeValue = -1;
    int32_t PitchBend = -1;
    int32_t HoldCtrlNotes = 0;

private:
    // The base word of a controller: its channel override or MidiBase, on PortNumber.
    int32_t CtrlBase(const TMIDICtrl& r) const;
    void SendWord(int32_t base, int32_t status, int32_t data1, int32_t data2);
    void SendControlChange(int32_t base, int32_t controller, int32_t value);
    void ReapplyAllParams();
    bool OnShownPage(int c) const { return c / KnobsPerPage == PageIndex; }

    TEngineHost& FHost;
    const std::vector<std::u16string>* FDrumNames = nullptr;
    editor::TEditorView* FView = nullptr;
};

} // namespace quillon::engine
