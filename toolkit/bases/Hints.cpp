/*
 * Feeds the application the hint of the control under the cursor, picks the editor a hint goes
 * through and builds progress texts. HintTrackerTask wraps TrackHintControl for the animation
 * timer, and PickHintOwner asks OwnsControl about the shown editors, latest first. No state is
 * kept here between calls.
 */
#include "toolkit/bases/Hints.h"

#include <algorithm>

#include "platform/window/Application.h"
#include "platform/window/Backend.h"
#include "platform/window/WinControl.h"
#include "platform/window/WindowManager.h"

namespace quillon::toolkit::gfx {

using namespace platform;

namespace {
void RunTracker(void*) { TrackHintControl(); }
} // namespace

void TrackHintControl() {
    if (CaptureControl() || WindowManager().Capture()) return;
    TControl* c = FindControlAtPoint(Backend().CursorPos(), true);
    if (!c) return;
    TApplication& app = Application();
    app.SetHintControl(c);
    app.SetHint(c->Hint());
}

TAnimTask HintTrackerTask() { return {&RunTracker, nullptr}; }

bool OwnsControl(const THintOwner& owner, const TControl& control) {
    if (!owner.Form) return false;
    if (control.Owner() == owner.Form) return true;
    if (!owner.Window) return false;
    const TWinControl* w = control.AsWinControl() ? control.AsWinControl() : control.Parent();
    // Without an allocated window there is nothing to compare, so the control counts as not owned.
    if (!w || !w->HandleAllocated()) return false;
    const THandle h = w->HandleIfAllocated();
    return h == owner.Window || WindowManager().IsChild(owner.Window, h);
}

int32_t PickHintOwner(const TControl* hintControl, std::span<const THintOwner> shown) {
    if (shown.empty()) return -1;
    if (hintControl)
        for (size_t i = shown.size(); i-- > 0;)
            if (OwnsControl(shown[i], *hintControl)) return int32_t(i);
    // Reached with a null control or one nobody owns; the first editor is the fallback.
    return 0;
}

char16_t ProgressLetter(int64_t position, int64_t total) {
    if (total <= 0) return u'a';
    position = std::clamp<int64_t>(position, 0, total);
    // A wide product: position x 20 does not fit 64 bits for positions beyond 2^63 / 20.
    __extension__ using TWide = __int128;
    // Division truncates: 50 of 100 gives step 10, 'k'. Only a full total reaches step 20, 'u',
    // and the clamp keeps other letters out.
    const int64_t step = static_cast<int64_t>(static_cast<TWide>(position) * 20 / total);
    return char16_t(u'a' + step);
}

std::u16string ProgressHintText(std::u16string_view caption, int64_t position, int64_t total) {
    if (total <= 0) return std::u16string(caption);
    std::u16string text = u"^.";
    text += ProgressLetter(position, total);
    text += caption;
    return text;
}

} // namespace quillon::toolkit::gfx
