// The component: the base of everything the window framework builds forms from.
//
// Ownership. A component made with an owner is on its owner's component list, and the owner
// deletes it when the owner is deleted (the last made first). A component may also be deleted
// directly at any time; it then leaves its owner's list. A component without owner belongs to
// whoever made it (a std::unique_ptr, usually).
//
// Free notification. A component that keeps a reference to another it does not own calls
// other->FreeNotification(this); when the other is deleted, this one's
// Notification(other, opRemove) runs before the memory goes, and it drops its reference. The
// request works both ways: whichever of the two dies first, the other hears of it.
// RemoveFreeNotification ends it. An owner also hears of every component joining (opInsert)
// and leaving (opRemove) it, except while the owner itself is being deleted. The removal is
// told while the component is being destroyed, when the destructors of its subclasses have
// already run: the one told compares the pointer and calls nothing on it.
//
// Loading. BeginLoading marks a component and everything it owns as loading (csLoading):
// components made meanwhile with a loading owner start loading too. EndLoading calls Loaded on
// each owned component that is still loading, in the order they were made, then on the owner;
// Loaded clears csLoading, and subclasses finish there what loading postponed (alignment,
// parent fonts and colours).
//
// Destruction. When deletion starts, csDestroying is set (derived destructors have run by
// then, so nothing may call their overrides). User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::platform {

// ComponentState bits.
constexpr uint32_t csLoading = 0x0001;
constexpr uint32_t csDestroying = 0x0002;
constexpr uint32_t csDesigning = 0x0004;
constexpr uint32_t csUpdating = 0x0008;

enum class TOperation : uint8_t { opInsert, opRemove };
using enum TOperation;

class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    int32_t ComponentCount() const { return static_cast<int32_t>(FComponents.size()); }
    TComponent* Components(int32_t index) const;
    // The owned component of that name (names compare exactly), or nullptr.
    TComponent* FindComponent(std::u16string_view name) const;
    // Moves the component (not owned by this one) onto this one's list.
    void InsertComponent(TComponent* component);
    // Takes it off this one's list without deleting it; it then has no owner.
    void RemoveComponent(TComponent* component);
    // Deletes every owned component, the last made first.
    void DestroyComponents();

    const std::u16string& Name() const { return FName; }
    virtual void SetName(const std::u16string& name) { FName = name; }
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t tag) { FTag = tag; }

    uint32_t ComponentState() const { return FComponentState; }
    bool Loading() const { return (FComponentState & csLoading) != 0; }
    bool Destroying() const { return (FComponentState & csDestroying) != 0; }
    void BeginLoading();
    void EndLoading();

    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

protected:
    // Another component is being deleted (opRemove) or joined this one as owner (opInsert).
    virtual void Notification(TComponent* component, TOperation operation);
    // Loading is over; the base clears csLoading.
    virtual void Loaded();
    void SetComponentState(uint32_t state) { FComponentState = state; }

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void SetLoadingDeep();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::u16string FName;
    intptr_t FTag = 0;
    uint32_t FComponentState = 0;
};

} // namespace quillon::platform
