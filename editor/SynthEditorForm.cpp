/*
 * Builds the editor's panel from the layout table and carries traffic both ways between its
 * controls and the engine. Build makes and registers the controls, ApplySettings gives single
 * controls their ranges, looks and menus, and WireHandlers then ties their events to FActions. The
 * view setters run the other way and write control values, mostly without notification. FSlots and
 * FControlTable, filled from the tags in Build, are how later calls reach a slot's controls. The
 * current page in FPageSelect turns a knob's tag into a parameter index, and FLaidOutPPI records
 * the scale the panel stands at.
 */
#include "editor/SynthEditorForm.h"

#include <algorithm>

#include "editor/ParamMenuHost.h"
#include "editor/PlainEditorView.h"
#include "editor/SynthResModule.h"
#include "platform/system/StringList.h"
#include "platform/window/PixelBuffer.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/controls/buttons/QuickBtn.h"
#include "toolkit/controls/buttons/SysBtn.h"
#include "toolkit/controls/buttons/VectorCheckBox.h"
#include "toolkit/controls/combos/QuickCombo.h"
#include "toolkit/controls/digits/VectorDigiWheel.h"
#include "toolkit/controls/knob/VectorWheel.h"
#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/controls/panels/CustomVectorPanel.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/forms/WPControlForm.h"
#include "toolkit/windows/menus/QuickMenuItem.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::editor {

using namespace platform;
using namespace toolkit::controls;
using toolkit::windows::TWPControlForm;

namespace {

// The colours of the editor's texts (BGR).
constexpr int32_t FieldLabelColor = 12828601;
constexpr int32_t DigitColor = 11201279;
constexpr int32_t ComboTextColor = 0xE6E2DC;
constexpr int32_t ButtonTextColor = 0xE6E2DC;
constexpr int32_t BoxTextColor = 12828601;
// The touch options the multi-touch switch gives: on, no press-and-hold, touch keyboard.
constexpr uint32_t MultiTouchMode = toolkit::gfx::tmOn | toolkit::gfx::tmNoPressAndHold | toolkit::gfx::tmTouchKeyboard;

// Runs for the FieldLabel kind; the name and value labels of the slots get their looks from the
// SetUpSlot functions instead.
void SetUpFieldLabel(TQuickLabel& label) {
    label.SetAlignment(taRightJustify);
    label.SetOptions(loAutoWidth | loVCenter | loTransparent | loNoClicks | loNoMoveUp);
    label.QuickFont().SetName("P_NormalBold");
    label.QuickFont().SetColor(FieldLabelColor);
}

// What the three digit wheels of the top row share.
void SetUpDigitWheel(TVectorDigiWheel& wheel) {
    wheel.SetStyle(VDWS_Simple);
    wheel.SetArrowStyle(VDWA_Hollow);
    wheel.SetColor(TColor{4406386});
    wheel.SetBorderStyleEx(bsxSingle | bsxOpaque | bsxMiter);
    wheel.SetAllCorners(BC_Cushion_Light_H);
    wheel.SetFXWhen(FX_OnOver);
    wheel.SetSlowMotionDiv(4);
    wheel.QuickFont().SetName("P_DigitWheel");
    wheel.QuickFont().SetColor(DigitColor);
}

// PatchSelect's settings; PageSelect takes them too.
void SetUpCombo(TQuickCombo& combo) {
    combo.SetStyle(FS_SoberCombo);
    combo.SetColor(TColor{3091238});
    combo.SetOptions(tbOnOver | tbHasDownGlyph | tbAutoSize | tbBorder | tbTransparent | tbOwnPopupProp |
                     tbFlatCornersOnPopup | tbDownArrow);
    combo.SetBorderStyleEx(bsxSingle);
    combo.SetAllCorners(BC_Rounded_Light);
    combo.SetTextAlign(ttaLeft);
    combo.QuickFont().SetName("P_NormalBold");
    combo.QuickFont().SetColor(ComboTextColor);
}

// Takes the common base class, so ApplySettings can use it for TSysBtn and TQuickBtn alike. It
// writes no options, which lets the caller add its own before or after.
void SetUpButton(TCustomQuickBtn& button, TBtnFrameStyle style, int32_t colour, const char* font) {
    button.SetStyle(style);
    button.SetColor(TColor{colour});
    button.SetFXType(FX_Color);
    button.SetFXWhen(FX_OnOver);
    button.QuickFont().SetName(font);
    button.QuickFont().SetColor(ButtonTextColor);
}

// One component of the layout table, made, owned by the form and placed on its parent.
TControl* Make(TComponent* owner, const TLayoutEntry& e) {
    // The class chosen here must agree with the static casts in Build, which switch on the same
    // Kind. A new kind needs a case here, because Build uses the result without testing it for
    // null.
    switch (e.Kind) {
    case TPartKind::FieldLabel:
    case TPartKind::NameLabel:
    case TPartKind::ValueLabel: return new TQuickLabel(owner);
    case TPartKind::DigitWheel: return new TVectorDigiWheel(owner);
    case TPartKind::Combo: return new TQuickCombo(owner);
    case TPartKind::VectorPanel: return new TCustomVectorPanel(owner);
    case TPartKind::SysButton: return new TSysBtn(owner);
    case TPartKind::CheckBox: return new TVectorCheckBox(owner);
    case TPartKind::GlyphButton: return new TQuickBtn(owner);
    case TPartKind::Knob: return new TVectorWheel(owner);
    }
    return nullptr;
}

// Unqualified TMouseButton is the editor's own enum, the parameter is the platform's. Whatever is
// neither right nor middle becomes Left, so callers filter the buttons first.
TMouseButton EditorButton(platform::TMouseButton button) {
    return button == mbRight ? TMouseButton::Right : button == mbMiddle ? TMouseButton::Middle : TMouseButton::Left;
}

} // namespace

TSynthEditorForm::TSynthEditorForm(TEditorActions& actions, TSynthResModule& module,
                                   std::vector<std::u16string> instrumentNames)
    : TWPForm(nullptr), FActions(actions), FModule(module), FInstrumentNames(std::move(instrumentNames)) {
    SetName(u"SynthEditorForm");
    SetCaption(u"SynthForm");
    SetColor(clBlack);
    SetBounds(0, 0, ClientWidth, ClientHeight);
    // The load spans Build and ApplySettings, so the controls are created and given their first
    // values as one unit.
    BeginLoading();
    Build();
    ApplySettings();
    EndLoading();
    // Wired after the settings, so the starting values written by ApplySettings call none of the
    // actions.
    WireHandlers();
    // Comes last because it scales what is already placed: the layout table's bounds have to be in
    // the controls by now.
    AdoptPanelMetrics();
}

TSynthEditorForm::~TSynthEditorForm() {
    // The panel may sit in a host window: it goes back first, so it is freed as a child.
    if (FSynthPanel) FSynthPanel->ReturnToForm();
}

// Precondition: the layout has a component of this name and its class is T or derived from it. The
// cast result is dereferenced at once, so renaming an entry in the table means changing the names
// used here too.
template <class T>
T& TSynthEditorForm::Named(std::u16string_view name) const {
    return *dynamic_cast<T*>(FindComponent(name));
}

void TSynthEditorForm::Build() {
    FSynthPanel = new TWPControlForm(this);
    // Made and named before the loop, since table entries find their parent by name and may ask
    // for SynthPanel.
    FSynthPanel->SetName(u"SynthPanel");
    FSynthPanel->SetBounds(0, 0, SynthPanelWidth, SynthPanelHeight);
    FSynthPanel->SetColor(TColor{SynthPanelColor});
    FSynthPanel->SetOptions(toolkit::windows::wpPlainBackground);
    FSynthPanel->SetNoFlicker(false);
    FSynthPanel->SetParent(this);

    for (const TLayoutEntry& e : EditorLayout()) {
        TControl* control = Make(this, e);
        control->SetName(e.Name);
        control->SetTag(e.Tag);
        // The parent is looked up while the table is still being worked through, so an entry for a
        // container must stand before the entries placed in it.
        control->SetParent(dynamic_cast<TWinControl*>(FindComponent(e.Parent)));
        // Design bounds at 96 PPI; AdoptPanelMetrics scales them later together with the panel.
        control->SetBounds(e.Left, e.Top, e.Width, e.Height);
        control->SetHint(e.Hint);
        // Every component has its own font, as a form file stores it (a font set while
        // loading keeps the parent-font flag).
        control->SetParentFont(false);
        // Caption must point to a string, if only an empty one; an empty one leaves the control's
        // caption untouched.
        if (*e.Caption) control->SetCaption(e.Caption);
        switch (e.Kind) {
        case TPartKind::FieldLabel: SetUpFieldLabel(*static_cast<TQuickLabel*>(control)); break;
        case TPartKind::DigitWheel: SetUpDigitWheel(*static_cast<TVectorDigiWheel*>(control)); break;
        case TPartKind::Combo: SetUpCombo(*static_cast<TQuickCombo*>(control)); break;
        case TPartKind::Knob:
            SetUpSlotKnob(*static_cast<TVectorWheel*>(control));
            // Knob tags run from 1 to 9: tag 1 goes to FSlots[0] and to control table entry 1.
            FSlots[size_t(e.Tag - 1)].Knob = static_cast<TVectorWheel*>(control);
            FControlTable[size_t(e.Tag)] = control;
            break;
        case TPartKind::NameLabel:
            SetUpSlotNameLabel(*static_cast<TQuickLabel*>(control));
            // Name labels carry the same tags 1 to 9 as the knobs, so tag 3 goes to FSlots[2] and
            // to table entry 12.
            FSlots[size_t(e.Tag - 1)].Name = static_cast<TQuickLabel*>(control);
            FControlTable[size_t(e.Tag + 9)] = control;
            break;
        case TPartKind::ValueLabel:
            SetUpSlotValueLabel(*static_cast<TQuickLabel*>(control));
            // Value labels carry tags 10 to 18, hence the different slot offset: tag 12 also goes
            // to FSlots[2], and to table entry 21.
            FSlots[size_t(e.Tag - 10)].Value = static_cast<TQuickLabel*>(control);
            FControlTable[size_t(e.Tag + 9)] = control;
            break;
        // Panels, buttons and check boxes have no shared settings by kind; ApplySettings looks
        // after them one by one.
        default: break;
        }
    }
    // Plain pointers kept to spare later name lookups; the form owns the components, so nothing
    // here is to be deleted through them.
    FPageBox = &Named<TCustomVectorPanel>(u"PageBox");
    FChanSelect = &Named<TVectorDigiWheel>(u"ChanSelect");
    FBankMSBSelect = &Named<TVectorDigiWheel>(u"BankMSBSelect");
    FBankLSBSelect = &Named<TVectorDigiWheel>(u"BankLSBSelect");
    FPortSelect = &Named<TVectorDigiWheel>(u"PortSelect");
    FPatchSelect = &Named<TQuickCombo>(u"PatchSelect");
    FPageSelect = &Named<TQuickCombo>(u"PageSelect");
    FSendPanVolBox = &Named<TVectorCheckBox>(u"SendPanVolBox");
    FMapColToChanBox = &Named<TVectorCheckBox>(u"MapColToChanBox");
    FMultiTouchBtn = &Named<TQuickBtn>(u"MultiTouchBtn");
    FControlTable[0] = FPageSelect;
}

// The settings that belong to one component, after the table's shared ones.
void TSynthEditorForm::ApplySettings() {
    // The range is set before the value, so 10 is written when 1 to 16 already applies. The
    // starting value 10 and the default 1 differ on purpose of use: one is shown first, the other
    // is what a return to default gives.
    TVectorDigiWheel& chan = *FChanSelect;
    chan.SetOptions(wwSmoothing | wwIncMode);
    chan.SetMin(1);
    chan.SetMax(16);
    chan.SetDefaultValue(1);
    chan.SetValue(10);
    chan.SetMoveSpeed(2);
    // The wheels cover the MIDI data values 0 to 127 plus one position below them, -1, which is
    // both the start and the default. The engine receives -1 as it is.
    for (TVectorDigiWheel* bank : {FBankMSBSelect, FBankLSBSelect}) {
        bank->SetMin(-1);
        bank->SetMax(127);
        bank->SetDefaultValue(-1);
        bank->SetValue(-1);
        bank->SetMoveSpeed(4);
    }
    TVectorDigiWheel& port = *FPortSelect;
    port.SetMin(0);
    port.SetMax(255);
    port.SetDefaultValue(0);
    port.SetValue(0);
    port.SetMoveSpeed(4);

    // The patch selector: the instrument list's lines, composed with the display codes; a new
    // column of the list at every index whose remainder by 32 is 1; "&Reset" gives patch 0.
    TStringList patches;
    // Entries are added in list order, so the combo's value is also the index into
    // FInstrumentNames.
    for (size_t i = 0; i < FInstrumentNames.size(); ++i) patches.Add(ComposePatchEntry(int(i), FInstrumentNames[i]));
    FPatchSelect->SetItems(patches);
    FPatchSelect->SetDefaultValue(0);
    // Breaks fall at 1, 33, 65 and so on: entry 0 stands alone in the first column and each full
    // column after it holds 32. The flag is OR-ed in to keep those already set.
    FPatchSelect->OnGetItemFlags = [](TQuickCombo&, int32_t index, uint32_t& flags) {
        if (index % 32 == 1) flags |= cifBarBreak;
    };
    // The first call creates the menu; the knobs below get the same object. With ten controls
    // sharing it, the module tells them apart by the component the menu was opened for.
    FPatchSelect->SetPopupMenu(&FModule.WheelMenu());
    for (const TKnobSlot& slot : FSlots) slot.Knob->SetPopupMenu(&FModule.WheelMenu());

    // The page selector joins the rename button: rounded on the left only.
    FPageSelect->SetOptions(FPageSelect->Options() | tbCanEdit);
    FPageSelect->SetCorner(1, BC_Square);
    FPageSelect->SetCorner(2, BC_Square);

    TCustomVectorPanel& box = *FPageBox;
    box.SetColor(TColor{4209718});
    box.SetBorderStyle(bsColorSingle);
    box.SetStyle(psSober);
    box.SetAlpha(128);

    // With scNone the buttons carry no system command; their work comes from the click handlers
    // set in WireHandlers.
    for (const char16_t* name : {u"ResetBtn", u"DisableAllBtn"}) {
        auto& button = Named<TSysBtn>(name);
        button.SetSysCommand(scNone);
        SetUpButton(button, FS_Sober, 3354410, "P_NormalBold");
    }
    for (TVectorCheckBox* box2 : {FSendPanVolBox, FMapColToChanBox}) {
        // OR-ed onto the present options, since a plain assignment would drop the ones the control
        // already has.
        box2->SetOptions(box2->Options() | tbDirectClick);
        box2->SetFXType(FX_Blend);
        box2->QuickFont().SetName("P_Normal");
        box2->QuickFont().SetColor(BoxTextColor);
    }
    FSendPanVolBox->SetChecked(true);

    auto& rename = Named<TQuickBtn>(u"NamePageBtn");
    SetUpButton(rename, FS_Sober, 3354410, "P_KVGlyphs");
    rename.SetCorner(1, BC_Drop_H);
    rename.SetCorner(2, BC_Drop_H);
    rename.SetOptions2(0);

    // A switch-style button: its Down state, read in the click handler, decides whether touch mode
    // goes on or off.
    TQuickBtn& touch = *FMultiTouchBtn;
    SetUpButton(touch, FS_SoberOutlineSwitch, 5681657, "P_KVGlyphs");
    touch.SetOptions(touch.Options() | tbDirectClick | tbBorder);
    touch.SetBorderStyleEx(bsxSingle);
    touch.SetAllCorners(BC_Rounded_Medium);
}

// The lambdas capture this and control pointers. The form owns those controls, so the pointers
// hold as long as the handlers can run; FActions has to live as long too.
void TSynthEditorForm::WireHandlers() {
    FPatchSelect->OnChange = [this](TComponent&) { FActions.PatchChanged(FPatchSelect->Value()); };
    for (const TKnobSlot& slot : FSlots) {
        TVectorWheel* knob = slot.Knob;
        // Reports the knob's tag, which is the slot from 1 to 9 and not the parameter index; the
        // page is not added here.
        knob->OnChange = [this, knob](TComponent&) { FActions.KnobChanged(int(knob->Tag()), knob->Value()); };
        TQuickLabel* name = slot.Name;
        name->OnMouseDown = [this, name](TComponent&, platform::TMouseButton button, TShiftState, int32_t, int32_t) {
            // Other buttons stop here, before EditorButton could turn an unknown one into Left.
            if (button != mbLeft && button != mbRight) return;
            FActions.LabelMouseDown(int(name->Tag()), EditorButton(button));
        };
    }
    FChanSelect->OnChange = [this](TComponent&) { FActions.ChannelChanged(FChanSelect->Value()); };
    FChanSelect->OnRelease = [this](TComponent&) { FActions.ChannelReleased(); };
    FPortSelect->OnChange = [this](TComponent&) { FActions.PortChanged(FPortSelect->Value()); };
    // One handler for three wheels. It sends both bank values whichever wheel was let go, the port
    // wheel included; the port itself has already gone out through PortChanged. The bank wheels
    // have no change handler, so their values reach the engine on release.
    const TNotifyEvent bankRelease = [this](TComponent&) {
        FActions.BankOrPortReleased(FBankMSBSelect->Value(), FBankLSBSelect->Value());
    };
    FBankMSBSelect->OnRelease = bankRelease;
    FBankLSBSelect->OnRelease = bankRelease;
    FPortSelect->OnRelease = bankRelease;
    const TNotifyEvent boxClick = [this](TComponent& sender) {
        // The sender's address tells which box was clicked; the action gets that and the state of
        // both boxes.
        const TOptionBox source = &sender == FSendPanVolBox ? TOptionBox::SendPanVolPitch : TOptionBox::MapColorToChannel;
        FActions.OptionBoxClicked(source, FSendPanVolBox->Checked(), FMapColToChanBox->Checked());
    };
    FSendPanVolBox->OnClick = boxClick;
    FMapColToChanBox->OnClick = boxClick;
    Named<TSysBtn>(u"ResetBtn").OnClick = [this](TComponent&) { FActions.ResetClicked(); };
    Named<TSysBtn>(u"DisableAllBtn").OnClick = [this](TComponent&) { FActions.DeactivateAllClicked(); };
    FPageSelect->OnChange = [this](TComponent&) { FActions.PageChanged(FPageSelect->Value()); };
    // The text is passed by reference and overwritten, so the entry shows what the engine
    // returned, which may differ from what was typed.
    FPageSelect->OnAcceptEdit = [this](TQuickCombo& combo, std::u16string& text) {
        text = FActions.PageRenameAccepted(combo.Value(), text);
    };
    Named<TQuickBtn>(u"NamePageBtn").OnClick = [this](TComponent&) { FPageSelect->ShowNameDialog(); };
    FMultiTouchBtn->OnClick = [this](TComponent&) {
        const uint32_t mode = FMultiTouchBtn->Down() ? MultiTouchMode : 0;
        toolkit::gfx::SetTouchMode(*FPageBox, mode);
        // Entries 1 to 18 are the knobs and the name labels. The page selector (0) and the value
        // labels (19 to 27) keep their touch mode.
        for (int i = 1; i <= 18; ++i) toolkit::gfx::SetTouchMode(ControlTable(i), mode);
    };
}

// Scales from the last layout's PPI rather than from 96, so calls can follow one another: going
// from 96 to 144 scales by 144/96, then going to 192 scales by 192/144. FLaidOutPPI must be
// updated with every scaling, or the next call would apply the factor again.
bool TSynthEditorForm::AdoptPanelMetrics() {
    // The canvases may hold the main record already (they take their form's); what decides
    // the scaling is the PPI the panel is laid out for, the design's 96 at first.
    const toolkit::gfx::TDispMetrics& main = toolkit::gfx::MainMetrics();
    toolkit::gfx::SetMetrics(*FSynthPanel, main);
    if (main.PPI == FLaidOutPPI) return false;
    FSynthPanel->ScaleBy(main.PPI, FLaidOutPPI);
    FLaidOutPPI = main.PPI;
    return true;
}

// ---------------------------------------------------------------------------------------
// The panel in the host's window.

void TSynthEditorForm::ShowInWindow(TNativeHandle hostWindow) {
    if (!hostWindow) return;
    // The display's PPI may have changed since the panel was laid out: it is scaled anew, and
    // the engine writes the shown page again so the looks it scales (the name labels' font
    // heights) follow.
    if (AdoptPanelMetrics()) FActions.PageChanged(FPageSelect->Value());
    // Placed after the scaling, so the host's window receives the panel at its final size.
    FSynthPanel->PlaceIntoWindow(hostWindow);
}

void TSynthEditorForm::HideFromWindow() { FSynthPanel->ReturnToForm(); }

intptr_t TSynthEditorForm::PanelHandle() { return FSynthPanel->Handle(); }

int32_t TSynthEditorForm::PanelColor() const { return int32_t(ColorBits(FSynthPanel->Color())); }

void TSynthEditorForm::PaintPanel(toolkit::gfx::TDIB& dib) {
    // The buffer is described by the bitmap's own bits and stride, so dib must have its pixels
    // allocated and be large enough for what the caller wants to see.
    FSynthPanel->PaintTo(TPixelBuffer{dib.Bits(), dib.Width(), dib.Height(), dib.Stride()}, 0, 0);
}

// ---------------------------------------------------------------------------------------
// The knob menu's side.

int32_t TSynthEditorForm::KnobParamIndex(int32_t tag) const {
    // Nine parameters to a page, pages counted from 0: knob 3 on page 2 is 3 + 2 * 9 = 21. Tag 0,
    // the patch selector, stays 0 on every page. The page is read at the time of the call.
    return tag > 0 ? tag + FPageSelect->Value() * 9 : tag;
}

// Called at each opening of the knob menu, so entries from the last opening are removed first,
// from the end backwards, which leaves the indexes of the kept items alone. A negative keepCount
// counts as 0.
void TSynthEditorForm::FillParamMenu(TMenuItem& menu, int32_t param, int32_t keepCount, const TNotifyEvent& onClick) {
    while (menu.Count() > std::max(0, keepCount)) menu.Delete(menu.Count() - 1);
    int32_t added = 0;
    if (FMenuHost) {
        // Entry numbers are asked for from 0 upwards until the host returns none, so a gap in its
        // numbering would end the list.
        for (int32_t id = 0;; ++id) {
            const std::optional<THostMenuEntry> entry = FMenuHost->ParamMenuEntry(param, id);
            if (!entry) break;
            auto* item = new toolkit::windows::TQuickMenuItem();
            item->SetCaption(entry->Caption);
            // The tag carries the host's entry number back to ParamMenuEntryChosen when the item
            // is clicked.
            item->SetTag(id);
            item->SetChecked(entry->Checked);
            item->SetEnabled(entry->Enabled);
            item->OnClick = onClick;
            menu.Add(item);
            ++added;
        }
    }
    // The separator before the host's entries shows exactly when entries follow it (hiding it
    // once for good would leave it hidden for a later parameter that has entries).
    if (keepCount > 0 && keepCount <= menu.Count()) {
        // With keepCount 3 this is item 2. The IsLine test leaves an ordinary item in that place
        // visible, even when no entries follow.
        TMenuItem* last = menu.Items(keepCount - 1);
        if (last->IsLine()) last->SetVisible(added > 0);
    }
}

void TSynthEditorForm::ParamMenuEntryChosen(int32_t param, int32_t tag) {
    // Without a menu host the choice is dropped; ConfigureCtrl does the same.
    if (FMenuHost) FMenuHost->ParamMenuEntryChosen(param, tag);
}

void TSynthEditorForm::ConfigureCtrl(int32_t ctrl) {
    if (FMenuHost) FMenuHost->ConfigureCtrl(ctrl);
}

// ---------------------------------------------------------------------------------------
// TEditorView: the engine's writes, without change notification unless asked.

void TSynthEditorForm::SetKnobLook(int slot, const TKnobLook& look) {
    // Slots count from 1 in the view interface and from 0 in FSlots. A slot outside 1 to 9 is
    // ignored here and in SetKnobValue.
    if (slot < 1 || slot > 9) return;
    ApplyKnobLook(FSlots[size_t(slot - 1)], look);
}

void TSynthEditorForm::SetKnobValue(int slot, int32_t value, const std::u16string& valueText) {
    if (slot < 1 || slot > 9) return;
    ShowKnobValue(FSlots[size_t(slot - 1)], value, valueText);
}

int32_t TSynthEditorForm::KnobValue(int slot) const {
    // An unknown slot gives 0, which a caller cannot tell from a knob standing at 0.
    return slot < 1 || slot > 9 ? 0 : FSlots[size_t(slot - 1)].Knob->Value();
}

int32_t TSynthEditorForm::LabelColor(int slot) const {
    return slot < 1 || slot > 9 ? 0 : FSlots[size_t(slot - 1)].Name->QuickFont().Color();
}

// Written without notification, so the engine's own patch change does not come back to it as
// PatchChanged.
void TSynthEditorForm::SetPatch(int32_t value) { FPatchSelect->SetValueEx(value, false); }

void TSynthEditorForm::SetChannelSelector(int32_t value, TNotify notify) {
    // With TNotify::Yes the change handler runs, so the engine must expect ChannelChanged in
    // answer to its own call.
    FChanSelect->SetValueEx(value, notify == TNotify::Yes);
}

void TSynthEditorForm::SetPortSelector(int32_t value, TNotify notify) {
    FPortSelect->SetValueEx(value, notify == TNotify::Yes);
}

void TSynthEditorForm::SetBankSelectors(int32_t msb, int32_t lsb) {
    // These are also the values the next release of a bank or port wheel sends, so they have to
    // follow the engine's state.
    FBankMSBSelect->SetValueEx(msb, false);
    FBankLSBSelect->SetValueEx(lsb, false);
}

void TSynthEditorForm::SetOptionBoxes(bool sendPanVolPitch, bool mapColorToChannel) {
    // Both are written together because a click on either box reports the two states.
    FSendPanVolBox->SetChecked(sendPanVolPitch);
    FMapColToChanBox->SetChecked(mapColorToChannel);
}

void TSynthEditorForm::SetPageNames(const std::vector<std::u16string>& names) {
    TStringList items;
    for (const std::u16string& name : names) items.Add(name);
    // Taken before SetItems, because replacing the list may disturb the selection; it is put back
    // without notification, so renaming pages does not look like a page change.
    const int32_t value = FPageSelect->Value();
    FPageSelect->SetItems(items);
    FPageSelect->SetValueEx(value, false);
}

void TSynthEditorForm::SetPageIndex(int32_t index, TNotify notify) {
    FPageSelect->SetValueEx(index, notify == TNotify::Yes);
}

bool TSynthEditorForm::RunCtrlDialog(int ctrl, TCtrlDialogFields& fields) {
    // The fields go by reference, so what the runner edits is seen by the caller.
    return DialogRunner ? DialogRunner(ctrl, fields) : false;
}

} // namespace quillon::editor
