// TWPControlForm: the container a form uses as its client panel, which can be taken out of
// its form and placed into a foreign window (a host's) and put back.
//
// It is a paint root (it paints every toolkit control inside it, also while it sits in a
// foreign window, where no toolkit form is around it). PlaceIntoWindow remembers the parent it
// had (its form), leaves it and becomes a window inside the foreign one, shown; ReturnToForm
// hides it, leaves the foreign window and goes back into the remembered parent (nothing when
// it is not placed). Freeing the remembered parent while placed is heard of (free
// notification), and ReturnToForm then only leaves the foreign window.
//
// Owned by its owner component (usually its form). User-interface thread only.
#pragma once

#include "platform/window/Handles.h"
#include "toolkit/windows/forms/WPControl.h"

namespace quillon::toolkit::windows {

class TWPControlForm : public TWPControl {
public:
    explicit TWPControlForm(platform::TComponent* owner = nullptr);

    void PlaceIntoWindow(platform::TNativeHandle window);
    void ReturnToForm();
    // Whether it sits in a foreign window now.
    bool Placed() const { return FPlaced; }
    // The parent it goes back to.
    platform::TWinControl* HomeParent() const { return FHome; }

protected:
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

private:
    platform::TWinControl* FHome = nullptr;
    bool FPlaced = false;
};

} // namespace quillon::toolkit::windows
