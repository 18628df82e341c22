/*
 * Turns a chosen item into a posted WM_COMMAND and back into a click: PostClick gets the message
 * window from Window(), which creates it on first use and sets FLoop with it, and the window's
 * handler passes the low word of WParam to DispatchCommand.
 */
#include "platform/window/PopupMenuBase.h"

#include "platform/system/EventLoop.h"
#include "platform/system/MainLoop.h"

namespace quillon::platform {

TPopupMenuBase::TPopupMenuBase(TComponent* owner) : TComponent(owner), FItems(std::make_unique<TMenuItem>()) {
    FItems->FMenu = this;
}

TPopupMenuBase::~TPopupMenuBase() {
    SetComponentState(ComponentState() | csDestroying);
    // The window's handler holds this, so queued commands are removed before the window goes; if
    // Window() never ran there is nothing to undo.
    if (FLoop && FWindow) {
        FLoop->RemoveMessages(FWindow);
        FLoop->DestroyMessageWindow(FWindow);
    }
}

void TPopupMenuBase::SetPopupComponent(TComponent* component) {
    FPopupComponent = component;
    if (component) component->FreeNotification(this);
}

void TPopupMenuBase::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenuBase::Popup(int32_t x, int32_t y) {
    FPopupPoint = {x, y};
    DoPopup();
}

void TPopupMenuBase::DoPopup() {
    if (OnPopup) OnPopup(*this);
}

intptr_t TPopupMenuBase::Window() {
    if (!FWindow) {
        FLoop = &MainLoop();
        FWindow = FLoop->CreateMessageWindow([this](TMessage& m) {
            if (m.Msg == WM_COMMAND) m.Result = DispatchCommand(static_cast<uint16_t>(m.WParam & 0xFFFF)) ? 0 : 1;
        });
    }
    return FWindow;
}

void TPopupMenuBase::PostClick(const TMenuItem& item) {
    // Id 0 means no command, and another menu's item is refused because its id would be looked up
    // among the wrong items.
    if (item.Menu() != this || !item.Command()) return;
    TMessage m;
    m.Window = Window();
    m.Msg = WM_COMMAND;
    m.WParam = item.Command();
    FLoop->PostMessage(m);
}

bool TPopupMenuBase::DispatchCommand(uint16_t command) {
    TMenuItem* item = FItems->FindCommand(command);
    if (!item || item == FItems.get()) return false;
    item->Click();
    return true;
}

} // namespace quillon::platform
