/*
 * Keeps two kinds of links between components: owner lists, which decide who deletes whom, and
 * free-notification lists, which are held on both sides. The destructor goes through the free
 * notifications first, then the owned components, and leaves its own owner last. The loading bit
 * spreads down the ownership tree and is cleared from the innermost components upwards.
 */
#include "platform/window/Component.h"

#include <algorithm>

namespace quillon::platform {

TComponent::TComponent(TComponent* owner) {
    if (owner) {
        if (owner->Loading()) FComponentState |= csLoading;
        // At this point the new component is only a TComponent, so an owner hearing of opInsert
        // must not yet use it as its derived class.
        owner->Insert(this);
    }
}

TComponent::~TComponent() {
    FComponentState |= csDestroying;
    // Those that asked hear of the end first, while this object still has its members.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // The other side forgets this object before it is told, so its own destructor cannot later
        // call back into freed memory.
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->Remove(this);
}

TComponent* TComponent::Components(int32_t index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return FComponents[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(std::u16string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (c->FName == name) return c;
    return nullptr;
}

void TComponent::Insert(TComponent* component) {
    FComponents.push_back(component);
    component->FOwner = this;
    Notification(component, opInsert);
}

void TComponent::Remove(TComponent* component) {
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it == FComponents.end()) return;
    FComponents.erase(it);
    component->FOwner = nullptr;
    // The component is already off the list and without owner here, so a Notification override
    // sees the final state.
    if (!Destroying()) Notification(component, opRemove);
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->FOwner == this) return;
    if (component->FOwner) component->FOwner->Remove(component);
    Insert(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (component && component->FOwner == this) Remove(component);
}

void TComponent::DestroyComponents() {
    // Each deletion takes the component off the list; one that deletes others (a parent
    // deleting its children) takes them off too.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        // With the owner cleared, the component's destructor does not go through Remove for an
        // entry that is already gone.
        last->FOwner = nullptr;
        delete last;
    }
}

void TComponent::SetLoadingDeep() {
    FComponentState |= csLoading;
    for (TComponent* c : FComponents) c->SetLoadingDeep();
}

void TComponent::BeginLoading() { SetLoadingDeep(); }

void TComponent::EndLoading() {
    // A Loaded may make or delete components; the list is walked by index and re-read.
    for (size_t i = 0; i < FComponents.size(); ++i) {
        TComponent* c = FComponents[i];
        // A component with components of its own finishes those first and then itself, inside the
        // nested call.
        if (!c->FComponents.empty()) c->EndLoading();
        else if (c->Loading()) c->Loaded();
    }
    if (Loading()) Loaded();
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Each side is entered once, however often the request is repeated, so an ending is told once.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    std::erase(FFreeNotifies, component);
    std::erase(component->FFreeNotifies, this);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::Loaded() { FComponentState &= ~csLoading; }

} // namespace quillon::platform
