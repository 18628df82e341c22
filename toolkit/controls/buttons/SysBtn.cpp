/*
 * Turns clicks into window commands for the form the button belongs to. Click and DblClick find
 * that form through OwnerForm and, without one, send nothing; the inherited handlers run either
 * way. The value given to SetSysCommand steers each path: it picks the command, admits double
 * clicks and, for scMaximize and scCaptionize, makes the release re-read the hover.
 */
#include "toolkit/controls/buttons/SysBtn.h"

#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "toolkit/controls/buttons/SysCommands.h"

namespace quillon::toolkit::controls {

using platform::TForm;

TSysBtn::TSysBtn(platform::TComponent* owner) : TQuickBtn(owner) {
    SetOptions2(Options2() & ~tbStayDown);
    // FSysCommand already holds scSystemMenu; the call is made for its other effect, turning
    // csDoubleClicks on.
    SetSysCommand(scSystemMenu);
}

void TSysBtn::SetSysCommand(TSysCommand value) {
    FSysCommand = value;
    // Only the system-menu button takes double clicks (they close the form).
    const uint32_t style = ControlStyle();
    SetControlStyle(value == scSystemMenu ? style | platform::csDoubleClicks : style & ~platform::csDoubleClicks);
}

TForm* TSysBtn::OwnerForm() const {
    if (auto* form = dynamic_cast<TForm*>(Owner())) return form;
    return platform::GetParentForm(const_cast<TSysBtn*>(this));
}

void TSysBtn::PerformCommand() {
    TForm* form = OwnerForm();
    if (!form) return;
    switch (FSysCommand) {
    case scMinimize: form->Perform(platform::WM_SYSCOMMAND, SC_MINIMIZE); break;
    case scMaximize:
        form->Perform(platform::WM_SYSCOMMAND, form->WindowState() == platform::wsMaximized ? SC_RESTORE : SC_MAXIMIZE);
        break;
    case scCaptionize: form->Perform(platform::WM_SYSCOMMAND, SC_CAPTIONIZE); break;
    case scHelp:
        // Posted rather than performed, so the form takes it up after this click has been handled.
        if (form->HandleAllocated()) platform::WindowManager().PostMessage(form->Handle(), platform::WM_SYSCOMMAND, SC_CONTEXTHELP);
        break;
    case scClose: form->Close(); break;
    case scModalOk: form->SetModalResult(platform::mrOk); break;
    case scNone:
    case scSystemMenu: break;
    }
}

void TSysBtn::Click() {
    PerformCommand();
    TQuickBtn::Click();
}

void TSysBtn::DblClick() {
    // The inherited step comes first here, while Click puts the command first.
    TQuickBtn::DblClick();
    if (FSysCommand != scSystemMenu) return;
    if (TForm* form = OwnerForm()) form->Close();
}

void TSysBtn::MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) {
    TQuickBtn::MouseUp(button, shift, x, y);
    // A right release outside the button sends nothing.
    if (button == platform::mbRight && FSysCommand == scCaptionize && ClientRect().Contains({x, y})) {
        if (TForm* form = OwnerForm()) form->Perform(platform::WM_SYSCOMMAND, SC_CAPTIONIZE, ScNoAnimation);
    }
    if (FSysCommand == scMaximize || FSysCommand == scCaptionize) RereadHover();
}

// The form moved or changed size under the pointer: the hover follows where the cursor is now.
void TSysBtn::RereadHover() {
    // A hidden or unparented button has no place on screen to test the cursor against.
    if (!Parent() || !Showing()) {
        SetHovered(false);
        return;
    }
    const platform::TPoint p = ScreenToClient(platform::Screen().CursorPos());
    SetHovered(ClientRect().Contains(p));
}

} // namespace quillon::toolkit::controls
