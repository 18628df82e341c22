// The MIDI engine of one plugin instance.
//
// Owned by the instance (TTestPlug), which constructs it, attaches the editor view and the
// name lists, and forwards the host's calls to it. The engine turns parameter changes,
// voices and channel events into MIDI message words sent through TEngineHost, keeps the 72
// controllers, the instance's settings and the page names, and tells the editor what to
// show through TEditorView. It implements the editor's handlers (TEditorActions), so the
// editor acts on it only through those.
//
// Threads. The engine takes no locks. The host's operations (voices, events, parameters,
// state, names, resend, the hold and channel messages) may come on any thread the host
// chooses, but never two at once; the editor's handlers, ConfigureCtrl and the
// construction steps come on the user-interface thread, the thread that created the
// instance. The engine writes the view from whichever thread it runs on: the instance
// gives it a view that hands writes from other threads over to the user-interface thread
// (plugin/ViewHandOff.h), and the engine reads nothing from the view outside the
// user-interface entry points (KnobValue at construction, LabelColor on a label click).
// Every entry point below says whether the host may call it from its audio thread: those
// marked "any thread" may.
//
// Order: InitSettings, AttachView, AttachNameLists, InitParamValuesFromKnobs, then the
// instance's construction steps (see TTestPlug); everything else after that.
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

#include "editor/interface/CtrlDialogFields.h"
#include "editor/interface/EditorActions.h"
#include "editor/interface/EditorView.h"
#include "engine/Codes.h"
#include "engine/EngineHost.h"
#include "engine/VoiceList.h"
#include "model/MIDICtrl.h"
#include "model/Settings.h"
#include "model/StateChunk.h"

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

// The module-wide controller clipboard of the settings dialog's Copy and Paste: all zero
// until the first Copy. User-interface thread.
model::TMIDICtrl& CtrlClipboard();
void ResetCtrlClipboard();

// The channel selector's value (1-16) for a channel index, whatever a chunk held.
int32_t ChannelSelectorValue(int32_t channel);
// The port selector's value (0-255) for a port number, whatever a chunk held.
int32_t PortSelectorValue(int32_t port);

// The settings dialog's loading and storing rules (with the limits of model/CtrlLimits.h).
editor::TCtrlDialogFields LoadCtrlIntoDialog(const model::TMIDICtrl& ctrl,
                                             const editor::TCtrlDialogFields& current);
// Stores the fields into ctrl (its NeedsRefresh is left as it is).
void StoreDialogIntoCtrl(const editor::TCtrlDialogFields& fields, model::TMIDICtrl& ctrl);

class TMidiEngine final : public editor::TEditorActions {
public:
    using TNames = std::vector<std::u16string>;

    explicit TMidiEngine(TEngineHost& host);

    // Instance construction, in the instance's order (see TTestPlug). User-interface thread.
    void InitSettings(int32_t midiChannel);      // fields and defaults, MidiBase, reset
    void AttachView(editor::TEditorView& view);  // the editor exists from here on
    // The instrument list (the editor's, which fills the patch selector) and the drum list
    // (the library's). Both outlive the engine and do not change after this call, so any
    // thread may read them.
    void AttachNameLists(const TNames& instruments, const TNames& drums);
    void InitParamValuesFromKnobs();             // the knob design values fill every page
    void SetDefaultPageNames();                  // "Page 1" to "Page 8"

    // The settings. Each setter recomputes what derives from its field (MidiBase from the
    // channel and the port, PageOffset from the page index) and sends nothing. Any thread.
    const model::TSettings& Settings() const { return FSettings; }
    int32_t MidiChannel() const { return FSettings.MidiChannel; }
    int32_t PortNumber() const { return FSettings.PortNumber; }
    int32_t PageIndex() const { return FSettings.PageIndex; }
    bool SendPanVolPitch() const { return FSettings.SendPanVolPitch; }
    bool MapColorToChannel() const { return FSettings.MapColorToChannel; }
    int32_t MidiBase() const { return FMidiBase; }     // PortNumber x 2^24 + MidiChannel
    int32_t PageOffset() const { return FPageOffset; } // PageIndex x 9
    // MidiChannel := channel, shown in the editor's channel selector without notification.
    void SetMidiChannel(int32_t channel);
    void SetPortNumber(int32_t port);
    void SetBank(int32_t msb, int32_t lsb);
    void SetOptions(bool sendPanVolPitch, bool mapColorToChannel);
    // The page index within the eight pages (the page selector holds no other).
    void SetPageIndex(int32_t index);
    const std::array<std::u16string, model::NumPages>& PageNames() const { return FPageNames; }
    // The patch selector's range: 0 to the number of instrument lines - 1 (0 without any).
    int32_t PatchMin() const { return 0; }
    int32_t PatchMax() const;

    // [controllers] User-interface thread (editor events).
    void ResetAllCtrls(); // any thread
    void SetCtrlActive(int c, bool active);
    void DeactivateAll();
    void ConfigureCtrl(int c);
    // The engine's part of a settings dialog closed with OK for controller c.
    void ApplyCtrlSettings(int c, const editor::TCtrlDialogFields& fields);

    // [midi] Any thread.
    void SendCtrl(int c);
    void ReleaseCtrlNotes();

    // [voices] Any thread. StartVoice answers the voice handle; the handles of the other
    // two must come from StartVoice of this engine, anything else is ignored.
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
    void SetHoldCtrlNotes(int32_t hold);
    // The host sets the channel or port selector with change notification (plugin message
    // 16): when the clamped value differs from what the selector shows, the selector shows
    // it and its change handler runs. Any thread.
    void SelectChannel(int32_t selectorValue);
    void SelectPort(int32_t selectorValue);

    // [params] Any thread.
    int32_t ProcessParameter(int32_t index, int32_t value, int32_t flags);
    // Writes the text for the item into buffer (capacity bytes including the zero, at least
    // 1) in Windows-1252; answers false and leaves the buffer untouched when there is none.
    bool GetItemName(int32_t section, int32_t index, int32_t value, char* buffer,
                     size_t capacity) const;
    void UpdateKnob(int c);
    void UpdatePage();
    int32_t KnobParamIndex(int32_t tag) const { return tag > 0 ? tag + FPageOffset : tag; }

    // State chunk (MidiEngineState.cpp). Any thread.
    model::TStateRecord StateRecord() const;
    bool SaveState(model::TByteSink& sink) const;
    model::TStateLoadResult LoadState(model::TByteSource& source);

    // [editor] handlers. User-interface thread.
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

    // The engine's other fields; read by the frame and by tests.
    std::array<int32_t, model::NumParams> ParamValues{};
    std::array<model::TMIDICtrl, model::NumCtrls> Ctrls{};
    std::array<int32_t, model::NumCtrls> LastNotes{};
    TVoiceList Voices;
    int32_t PanValue = -1;
    int32_t VolumeValue = -1;
    int32_t PitchBend = -1;
    int32_t HoldCtrlNotes = 0;

private:
    // The channel without the editor (the selector is where the change came from).
    void AssignChannel(int32_t channel);
    // All settings at once (a state load), with what derives from them; the page index
    // within the eight pages (a stored index outside them shows the nearest).
    void AssignSettings(const model::TSettings& settings);
    void UpdateMidiBase();
    void ShowPageNames();
    // The base word of a controller: its channel override or MidiBase, on PortNumber.
    int32_t CtrlBase(const model::TMIDICtrl& r) const;
    void SendWord(int32_t base, int32_t status, int32_t data1, int32_t data2);
    void SendControlChange(int32_t base, int32_t controller, int32_t value);
    void ReapplyAllParams();
    bool OnShownPage(int c) const { return c / model::KnobsPerPage == FSettings.PageIndex; }

    TEngineHost& FHost;
    model::TSettings FSettings;
    int32_t FPageOffset = 0;
    int32_t FMidiBase = 0;
    std::array<std::u16string, model::NumPages> FPageNames{};
    const TNames* FInstrumentNames = nullptr;
    const TNames* FDrumNames = nullptr;
    editor::TEditorView* FView = nullptr;
};

} // namespace quillon::engine
