/*
 * Keeps one caret record in a function-local static: creating overwrites it, while moving and
 * destroying first check that the given window holds it.
 */
#include "platform/window/SystemCaret.h"

namespace quillon::platform {

namespace {
TSystemCaretState& State() {
    static TSystemCaretState state;
    return state;
}
} // namespace

void CreateSystemCaret(THandle window, int32_t width, int32_t height) {
    TSystemCaretState& s = State();
    s.Window = window;
    s.Bounds = TRect::FromSize(0, 0, width, height);
    s.Shown = false;
}

bool SetSystemCaretPos(THandle window, int32_t x, int32_t y) {
    TSystemCaretState& s = State();
    // Window 0 marks "no caret", so without the first test a zero handle would match the empty
    // record and report success.
    if (!window || s.Window != window) return false;
    s.Bounds = TRect::FromSize(x, y, s.Bounds.Width(), s.Bounds.Height());
    return true;
}

bool DestroySystemCaret(THandle window) {
    TSystemCaretState& s = State();
    if (!window || s.Window != window) return false;
    s = {};
    return true;
}

const TSystemCaretState& SystemCaret() { return State(); }

} // namespace quillon::platform
