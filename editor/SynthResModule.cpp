/*
 * Provides one popup menu shared by the editor's knobs and patch selector. Each opening has the
 * owning form append the host's entries for the control concerned, and each click finds that
 * control again through the menu's PopupComponent, so no target is stored here.
 */
#include "editor/SynthResModule.h"

#include "editor/SynthEditorForm.h"
#include "toolkit/controls/buttons/QuickBtn.h"
#include "toolkit/controls/wheel/CustomSelector.h"
#include "toolkit/windows/menus/QuickMenuItem.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::editor {

using namespace platform;
using toolkit::windows::TQuickMenuItem;
using toolkit::windows::TQuickPopupMenu;

// The design items the host's entries follow.
constexpr int32_t DesignItemCount = 3;

TSynthResModule::TSynthResModule() = default;

TSynthResModule::~TSynthResModule() = default;

TQuickPopupMenu& TSynthResModule::WheelMenu() {
    if (FWheelMenu) return *FWheelMenu;
    FWheelMenu = std::make_unique<TQuickPopupMenu>();
    FWheelMenu->SetName(u"WheelMenu");
    auto add = [this](const char16_t* name, const char16_t* caption) {
        auto* item = new TQuickMenuItem();
        item->SetName(name);
        item->SetCaption(caption);
        FWheelMenu->Items().Add(item);
        return item;
    };
    // The order matters: the separator must be last of the three, at index DesignItemCount - 1,
    // where Popup and FillParamMenu expect it.
    FResetMenu = add(u"ResetMenu", u"&Reset");
    FConfigMenu = add(u"ConfigMenu", u"&Configure...");
    add(u"HostSeparator", u"-");
    FResetMenu->OnClick = [this](TComponent&) { ResetClick(); };
    FConfigMenu->OnClick = [this](TComponent&) { ConfigClick(); };
    FWheelMenu->OnPopup = [this](TComponent&) { Popup(); };
    return *FWheelMenu;
}

// Goes by owner, not parent, so it still finds the form while the panel sits in a host window.
// component is set even when the result is null.
TSynthEditorForm* TSynthResModule::OwningEditor(TComponent*& component) const {
    component = FWheelMenu ? FWheelMenu->PopupComponent() : nullptr;
    return component ? dynamic_cast<TSynthEditorForm*>(component->Owner()) : nullptr;
}

void TSynthResModule::Popup() {
    TComponent* component = nullptr;
    TSynthEditorForm* editor = OwningEditor(component);
    const int32_t tag = component ? int32_t(component->Tag()) : 0;
    // Tag 0, the patch selector or no component, has nothing to configure.
    FConfigMenu->SetVisible(tag >= 1);
    // A menu opened for no editor's control keeps no host entries from an earlier opening.
    if (!editor) {
        while (FWheelMenu->Items().Count() > DesignItemCount) FWheelMenu->Items().Delete(FWheelMenu->Items().Count() - 1);
        FWheelMenu->Items().Items(DesignItemCount - 1)->SetVisible(false);
        return;
    }
    editor->FillParamMenu(FWheelMenu->Items(), editor->KnobParamIndex(tag), DesignItemCount,
                          [this](TComponent& item) { HostEntryClick(item); });
}

void TSynthResModule::ResetClick() {
    TComponent* component = nullptr;
    OwningEditor(component);
    if (auto* button = dynamic_cast<toolkit::controls::TQuickBtn*>(component)) {
        // Notifies, so the engine hears of the reset.
        button->SetValueEx(0, true);
    } else if (auto* selector = dynamic_cast<toolkit::controls::TCustomSelector*>(component)) {
        selector->ResetToDefault();
    }
}

void TSynthResModule::ConfigClick() {
    TComponent* component = nullptr;
    // Controls count from 0, parameters of knobs from 1: parameter 21 is control 20.
    if (TSynthEditorForm* editor = OwningEditor(component))
        editor->ConfigureCtrl(editor->KnobParamIndex(int32_t(component->Tag())) - 1);
}

// The item's tag is the host's entry number set by FillParamMenu.
void TSynthResModule::HostEntryClick(TComponent& item) {
    TComponent* component = nullptr;
    if (TSynthEditorForm* editor = OwningEditor(component))
        editor->ParamMenuEntryChosen(editor->KnobParamIndex(int32_t(component->Tag())), int32_t(item.Tag()));
}

} // namespace quillon::editor
