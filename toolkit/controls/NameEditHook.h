// The combo's in-place rename asks for the new name through this hook: the name edit dialog
// lives in the editor, above the toolkit, and the editor installs the hook when it starts.
// Without a hook a rename asks nothing and changes nothing. User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/window/Control.h"
#include "platform/window/Rect.h"

namespace quillon::toolkit::controls {

struct TNameEditRequest {
    platform::TControl* Owner = nullptr; // the control being renamed
    platform::TPoint At;                 // where the dialog opens, in screen coordinates
    std::u16string Title;                // the dialog's title, such as "Name"
};

// Shows the dialog with Text in it; true with the accepted text in Text, false (Text as it
// was) when the user cancels.
using TNameEditHook = std::function<bool(const TNameEditRequest& request, std::u16string& text)>;
void SetNameEditHook(TNameEditHook hook);
// Asks through the hook; false without one.
bool EditName(const TNameEditRequest& request, std::u16string& text);

} // namespace quillon::toolkit::controls
