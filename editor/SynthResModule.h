// The module shared by all instances of the library: created with the first instance, freed
// when the library unloads. It holds the General MIDI drum names and the knob menu
// (WheelMenu) that every knob of every editor and the patch selectors use as their context
// menu.
//
// WheelMenu holds "&Reset", "&Configure..." and a separator, then the host's entries for the
// parameter of the control that opened it, rebuilt on every opening:
//   opening        "&Configure..." shows for tags 1 and up (a knob, not the patch selector);
//                  the editor that owns the control fills the host's entries for
//                  KnobParamIndex(tag); the separator shows exactly when entries follow
//   "&Reset"       a plain button's value goes to 0 with notification; a value selector's
//                  ResetToDefault (the default with notification, then its release)
//   "&Configure..."  the owning editor's ConfigureCtrl(KnobParamIndex(tag) - 1)
//   a host entry   the owning editor reports entry tag chosen for KnobParamIndex(tag)
// The menu is made on first use, on the user-interface thread (an instance made on another
// thread never asks for it); the drum names are plain data any thread may read once loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/Forward.h"
#include "toolkit/windows/Forward.h"

namespace quillon::editor {

class TSynthEditorForm;

class TSynthResModule {
public:
    TSynthResModule();
    ~TSynthResModule();

    // Line k names note 27 + k; empty when the list could not be read.
    std::vector<std::u16string> DrumNames;

    // The knob menu, made on first use.
    toolkit::windows::TQuickPopupMenu& WheelMenu();
    platform::TMenuItem* ResetMenu() const { return FResetMenu; }
    platform::TMenuItem* ConfigMenu() const { return FConfigMenu; }

private:
    void Popup();
    void ResetClick();
    void ConfigClick();
    void HostEntryClick(platform::TComponent& item);
    // The editor that owns the component the menu opened for, or nullptr.
    TSynthEditorForm* OwningEditor(platform::TComponent*& component) const;

    std::unique_ptr<toolkit::windows::TQuickPopupMenu> FWheelMenu;
    platform::TMenuItem* FResetMenu = nullptr;
    platform::TMenuItem* FConfigMenu = nullptr;
};

} // namespace quillon::editor
