// TSynthEditorForm: the plugin's editor, one per instance, made hidden with it and kept for
// its whole life. The host never sees the form: ShowInWindow takes the main panel
// (SynthPanel) out of the form into the host's window, HideFromWindow puts it back.
//
// Layout. The components are built from the layout table (EditorLayout.h), owned by the form
// and parented to SynthPanel or PageBox, then given their settings by kind and by name; the
// whole construction runs as one load (BeginLoading .. EndLoading), as a form file would.
// When the main display metrics are not 96 PPI, the panel takes them and is scaled by
// PPI / 96 (the form itself is never scaled: it is never shown).
//
// The control table (ControlTable): entry 0 the page selector, 1-9 the knobs of slots 1-9,
// 10-18 their name labels, 19-27 their value labels.
//
// Two directions, never mixed:
//   - the engine writes through TEditorView (this class implements it): every setter writes
//     the control without firing its change event, unless it takes a TNotify and is given
//     TNotify::Yes, when the control notifies exactly as a user change would (and only when
//     the value changed);
//   - the user's changes fire the controls' events, whose handlers (below) call the
//     engine's TEditorActions.
//
//   control                  event          action
//   PatchSelect              change         PatchChanged(value)
//   Knob1..9                 change         KnobChanged(tag, value)
//   NameLabel1..9            mouse down     LabelMouseDown(tag, button)
//   ChanSelect               change/release ChannelChanged(value) / ChannelReleased()
//   PortSelect               change         PortChanged(value)
//   Bank*Select, PortSelect  release        BankOrPortReleased(msb, lsb)
//   SendPanVolBox,           click          OptionBoxClicked(source, both boxes)
//   MapColToChanBox
//   ResetBtn / DisableAllBtn click          ResetClicked() / DeactivateAllClicked()
//   PageSelect               change         PageChanged(value)
//   PageSelect               accept edit    the entry takes PageRenameAccepted(index, text)
//   NamePageBtn              click          PageSelect's rename
//   MultiTouchBtn            click          touch mode 7 (down) or 0 on PageBox, knobs, names
//
// The knobs and the patch selector use the library's knob menu (SynthResModule.h) as their
// context menu; the menu asks the form for the parameter of a component (KnobParamIndex)
// and for the host's entries (FillParamMenu, through the TParamMenuHost the instance sets).
//
// Owned by its instance; user-interface thread only. The actions, the module and the menu
// host must outlive the form.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/EditorLayout.h"
#include "editor/KnobSlot.h"
#include "editor/interface/EditorActions.h"
#include "editor/interface/EditorView.h"
#include "platform/window/Handles.h"
#include "platform/window/MenuItem.h"
#include "toolkit/controls/Forward.h"
#include "toolkit/gfx/Forward.h"
#include "toolkit/windows/Forward.h"
#include "toolkit/windows/forms/WPForm.h"

namespace quillon::editor {

class TParamMenuHost;
class TSynthResModule;

class TSynthEditorForm final : public toolkit::windows::TWPForm, public TEditorView {
public:
    static constexpr int32_t ClientWidth = 653;
    static constexpr int32_t ClientHeight = 492;
    static constexpr int32_t ControlTableSize = 28;

    // instrumentNames: the lines of the instrument list; PatchSelect's entries are composed
    // from them (ComposePatchEntry).
    TSynthEditorForm(TEditorActions& actions, TSynthResModule& module, std::vector<std::u16string> instrumentNames);
    ~TSynthEditorForm() override;

    toolkit::windows::TWPControlForm& SynthPanel() const { return *FSynthPanel; }
    // The control table (see above).
    platform::TControl& ControlTable(int index) const { return *FControlTable.at(size_t(index)); }
    const TKnobSlot& Slot(int slot) const { return FSlots.at(size_t(slot - 1)); }
    const std::vector<std::u16string>& InstrumentNames() const { return FInstrumentNames; }

    toolkit::controls::TVectorDigiWheel& ChanSelect() const { return *FChanSelect; }
    toolkit::controls::TVectorDigiWheel& PortSelect() const { return *FPortSelect; }
    toolkit::controls::TVectorDigiWheel& BankMSBSelect() const { return *FBankMSBSelect; }
    toolkit::controls::TVectorDigiWheel& BankLSBSelect() const { return *FBankLSBSelect; }
    toolkit::controls::TQuickCombo& PatchSelect() const { return *FPatchSelect; }
    toolkit::controls::TQuickCombo& PageSelect() const { return *FPageSelect; }
    toolkit::controls::TVectorCheckBox& SendPanVolBox() const { return *FSendPanVolBox; }
    toolkit::controls::TVectorCheckBox& MapColToChanBox() const { return *FMapColToChanBox; }
    toolkit::controls::TCustomVectorPanel& PageBox() const { return *FPageBox; }
    toolkit::controls::TQuickBtn& MultiTouchBtn() const { return *FMultiTouchBtn; }

    // The panel in a host window (any native window handle; 0 does nothing) and back in its
    // form. Showing first takes the main display metrics again (a PPI changed since the last
    // layout scales the panel anew). PanelHandle is the panel's own window handle.
    void ShowInWindow(platform::TNativeHandle hostWindow);
    void HideFromWindow();
    intptr_t PanelHandle();
    int32_t PanelColor() const;
    // Paints the panel into a 32-bit bitmap at (0, 0), as the host's snapshot asks.
    void PaintPanel(toolkit::gfx::TDIB& dib);

    // The knob menu's side (SynthResModule.h).
    void SetParamMenuHost(TParamMenuHost* host) { FMenuHost = host; }
    // The parameter a knob menu component stands for: tag + the page's offset for a knob
    // (tag 1 and up), the tag itself for the patch selector (0).
    int32_t KnobParamIndex(int32_t tag) const;
    // Keeps the first keepCount items of menu, removes the rest and appends the host's entries
    // for param, each clicking onClick with its entry number as tag. A separator at keepCount
    // - 1 shows exactly when entries follow it.
    void FillParamMenu(platform::TMenuItem& menu, int32_t param, int32_t keepCount, const platform::TNotifyEvent& onClick);
    void ParamMenuEntryChosen(int32_t param, int32_t tag);
    void ConfigureCtrl(int32_t ctrl);

    // The settings dialog until the real one exists (RunCtrlDialog answers false without it).
    std::function<bool(int ctrl, TCtrlDialogFields& fields)> DialogRunner;

    // TEditorView
    void SetKnobLook(int slot, const TKnobLook& look) override;
    void SetKnobValue(int slot, int32_t value, const std::u16string& valueText) override;
    int32_t KnobValue(int slot) const override;
    int32_t LabelColor(int slot) const override;
    void SetPatch(int32_t value) override;
    void SetChannelSelector(int32_t value, TNotify notify) override;
    void SetPortSelector(int32_t value, TNotify notify) override;
    void SetBankSelectors(int32_t msb, int32_t lsb) override;
    void SetOptionBoxes(bool sendPanVolPitch, bool mapColorToChannel) override;
    void SetPageNames(const std::vector<std::u16string>& names) override;
    void SetPageIndex(int32_t index, TNotify notify) override;
    bool RunCtrlDialog(int ctrl, TCtrlDialogFields& fields) override;

private:
    void Build();
    void ApplySettings();
    void WireHandlers();
    // Takes the main display metrics; true when the panel was scaled to a new PPI.
    bool AdoptPanelMetrics();
    template <class T>
    T& Named(std::u16string_view name) const;

    TEditorActions& FActions;
    TSynthResModule& FModule;
    TParamMenuHost* FMenuHost = nullptr;
    std::vector<std::u16string> FInstrumentNames;

    toolkit::windows::TWPControlForm* FSynthPanel = nullptr;
    toolkit::controls::TCustomVectorPanel* FPageBox = nullptr;
    toolkit::controls::TVectorDigiWheel* FChanSelect = nullptr;
    toolkit::controls::TVectorDigiWheel* FBankMSBSelect = nullptr;
    toolkit::controls::TVectorDigiWheel* FBankLSBSelect = nullptr;
    toolkit::controls::TVectorDigiWheel* FPortSelect = nullptr;
    toolkit::controls::TQuickCombo* FPatchSelect = nullptr;
    toolkit::controls::TQuickCombo* FPageSelect = nullptr;
    toolkit::controls::TVectorCheckBox* FSendPanVolBox = nullptr;
    toolkit::controls::TVectorCheckBox* FMapColToChanBox = nullptr;
    toolkit::controls::TQuickBtn* FMultiTouchBtn = nullptr;
    int32_t FLaidOutPPI = 96;
    std::array<TKnobSlot, 9> FSlots{};
    std::array<platform::TControl*, ControlTableSize> FControlTable{};
};

} // namespace quillon::editor
