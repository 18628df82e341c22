// The system caret: the one caret of the user-interface thread's windows, as the window
// system keeps it. Accessibility tools (magnifiers, screen readers) follow its position to
// find where text is being edited, so an edit that draws its own caret still places the
// system's, made invisible: it is never shown, only created, moved and destroyed.
//
// One caret exists at most; creating one replaces any other. DestroySystemCaret only
// destroys the caret of the window given, so a window that lost the caret to another
// cannot take that one away. Positions are the window's client coordinates.
// User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window/Handles.h"
#include "platform/window/Rect.h"

namespace quillon::platform {

struct TSystemCaretState {
    THandle Window = 0; // 0: no caret
    TRect Bounds;       // client coordinates of Window
    bool Shown = false; // always false: the toolkit's carets are invisible
};

void CreateSystemCaret(THandle window, int32_t width, int32_t height);
// Moves the caret of the window; false when it holds none.
bool SetSystemCaretPos(THandle window, int32_t x, int32_t y);
// Destroys the caret when the window holds it.
bool DestroySystemCaret(THandle window);
const TSystemCaretState& SystemCaret();

} // namespace quillon::platform
