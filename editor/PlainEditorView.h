// The editor of an instance while the toolkit editor is not there yet: it keeps every value
// the engine shows (knob looks and values, selectors, check boxes, page names, the patch
// list) so all behaviour is observable, and stands in for the main panel with a window
// handle, a design size and a colour, so the host can parent and snapshot it.
//
// Owned by the instance (created hidden with it, freed with it); used on the instance's
// user-interface thread only (the thread that created it). Selector setters clamp to the
// selector's range like the real controls; with TNotify::Yes a changed value is reported
// to the engine's handlers. Has no settings dialog: RunCtrlDialog answers false unless a
// dialog runner is installed (tests install one). Knob looks are kept as the engine gives
// them; at 96 pixels per inch the design sizes are the sizes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/interface/EditorActions.h"
#include "editor/interface/EditorView.h"
#include "toolkit/gfx/Forward.h"

namespace quillon::editor {

// The patch selector's entry for line index of the instrument list.
std::u16string ComposePatchEntry(int index, const std::u16string& line);

class TPlainEditorView final : public TEditorView {
public:
    // Design size and colour of the main panel, in pixels at 96 pixels per inch.
    static constexpr int32_t PanelWidth = 558;
    static constexpr int32_t PanelHeight = 389;
    static constexpr int32_t PanelColor = 3880753;

    TPlainEditorView();

    void SetActions(TEditorActions* actions) { FActions = actions; }

    // The patch selector's entries from the instrument list (composed with the display
    // codes) and the raw lines, which the engine names the patch values with. Set once,
    // when the instance is made.
    void SetInstrumentNames(std::vector<std::u16string> lines);
    const std::vector<std::u16string>& InstrumentNames() const { return FInstrumentNames; }
    const std::vector<std::u16string>& PatchEntries() const { return FPatchEntries; }
    // The patch selector's range: 0 to the number of entries - 1 (0 when empty).
    int32_t PatchMin() const { return 0; }
    int32_t PatchMax() const;
    // Item flag 4 starts a new column of the drop-down list.
    int32_t PatchItemFlags(int index) const { return index % 32 == 1 ? 4 : 0; }

    // The main panel: its window handle (never 0) and the host window it is parented into.
    intptr_t PanelHandle() const { return FPanelHandle; }
    intptr_t PanelParent() const { return FParent; }
    bool PanelVisible() const { return FParent != 0; }
    void ParentPanel(intptr_t hostWindow) { FParent = hostWindow; }

    // Paints the panel into a 32-bit bitmap, its top-left corner at the bitmap's drawing
    // origin, within the bitmap's clip.
    void PaintPanel(toolkit::gfx::TDIB& dib) const;

    // What the engine showed; read by the frame and by tests.
    const TKnobLook& KnobLook(int slot) const { return FKnobs.at(slot - 1).Look; }
    // The pixel height of a knob's name label: its design height by the main display metrics.
    int32_t LabelFontPixels(int slot) const;
    const std::u16string& ValueText(int slot) const { return FKnobs.at(slot - 1).ValueText; }
    int32_t Patch() const { return FPatch; }
    int32_t ChannelSelector() const { return FChannel; }
    int32_t PortSelector() const { return FPort; }
    bool SendPanVolBox() const { return FSendPanVol; }
    bool MapColToChanBox() const { return FMapColToChan; }
    int32_t PageIndex() const { return FPageIndex; }
    const std::vector<std::u16string>& PageNames() const { return FPageNames; }
    int32_t BankMSBSelector() const { return FBankMSB; }
    int32_t BankLSBSelector() const { return FBankLSB; }

    // The settings dialog until the real one exists.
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
    struct TKnob {
        TKnobLook Look;
        int32_t Value = 0;
        std::u16string ValueText = u"0";
    };

    TEditorActions* FActions = nullptr;
    std::array<TKnob, 9> FKnobs{};
    std::vector<std::u16string> FInstrumentNames;
    std::vector<std::u16string> FPatchEntries;
    int32_t FPatch = 0;
    // Design values of the selectors and boxes, overwritten by the engine at once.
    int32_t FChannel = 10;
    int32_t FPort = 0;
    int32_t FBankMSB = -1;
    int32_t FBankLSB = -1;
    bool FSendPanVol = true;
    bool FMapColToChan = false;
    std::vector<std::u16string> FPageNames;
    int32_t FPageIndex = 0;
    intptr_t FPanelHandle = 0;
    intptr_t FParent = 0;
};

} // namespace quillon::editor
