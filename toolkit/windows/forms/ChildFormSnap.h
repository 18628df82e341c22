// The snapping of child forms (wpSnapChildren): when a container changes size, every visible,
// not maximised child form (TCustomWPForm) that touched its right or bottom edge follows that
// edge; child forms that touched the left or top edge keep their place. A child form with
// wpSnapHResize that touched both the left and the right edge is stretched instead (its right
// edge follows, its left stays), and one with wpSnapVResize likewise between the top and the
// bottom. "Touched" counts a form reaching past the edge too. Sizes are the container's
// client sizes before and after. User-interface thread only.
#pragma once

#include "platform/window/Rect.h"
#include "platform/window/WinControl.h"

namespace quillon::toolkit::windows {

void SnapChildForms(platform::TWinControl& container, platform::TPoint oldSize, platform::TPoint newSize);

} // namespace quillon::toolkit::windows
