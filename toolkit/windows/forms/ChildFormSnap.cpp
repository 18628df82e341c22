/*
 * Moves or stretches child forms after their container changed size, treating each axis alone: a
 * far edge that reached the old end travels by the same distance as that end.
 */
#include "toolkit/windows/forms/ChildFormSnap.h"

#include <vector>

#include "toolkit/windows/forms/CustomWPForm.h"

namespace quillon::toolkit::windows {

using namespace platform;

void SnapChildForms(TWinControl& container, TPoint oldSize, TPoint newSize) {
    if (oldSize.X == newSize.X && oldSize.Y == newSize.Y) return;
    // The list is complete before the first SetBounds, so the loop does not depend on the
    // container's child order staying put.
    std::vector<TCustomWPForm*> forms;
    for (int32_t i = 0; i < container.ControlCount(); ++i) {
        auto* form = dynamic_cast<TCustomWPForm*>(container.Controls(i));
        if (form && form->Visible() && !form->Maximized()) forms.push_back(form);
    }
    for (TCustomWPForm* form : forms) {
        TRect b = form->BoundsRect();
        // One axis: the far edge follows, moving the form or (stretching) only its far side.
        auto follow = [](int32_t& nearEdge, int32_t& farEdge, int32_t oldEnd, int32_t newEnd, bool stretch) {
            if (farEdge < oldEnd) return;
            const int32_t d = newEnd - oldEnd;
            // With the width going from 400 to 500, a form at 300..400 moves to 400..500, while a
            // stretching one at 0..400 becomes 0..500.
            if (!(stretch && nearEdge <= 0)) nearEdge += d;
            farEdge += d;
        };
        follow(b.Left, b.Right, oldSize.X, newSize.X, form->HasOption(wpSnapHResize));
        follow(b.Top, b.Bottom, oldSize.Y, newSize.Y, form->HasOption(wpSnapVResize));
        if (b != form->BoundsRect()) form->SetBounds(b.Left, b.Top, b.Width(), b.Height());
    }
}

} // namespace quillon::toolkit::windows
