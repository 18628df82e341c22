// Hints: the control under the mouse gives its hint to the application, and the hint goes to
// whoever shows it (the plugin frame hands it to the host's hint bar).
//
// TrackHintControl is a task of the shared animation timer (HintTrackerTask); whoever shows
// hints runs it while they are shown (the plugin frame: while any editor is shown). Each
// frame: while any control or window holds the mouse capture nothing happens (a control being
// dragged keeps its hint); otherwise the control under the cursor, disabled ones included,
// becomes the application's hint control and its whole Hint the application's hint text. The
// application calls its hint-change handler (OnHint) only when the text changes, so passing
// between controls with the same hint sends nothing; where no control is, the last hint stays.
//
// Routing: PickHintOwner answers which of several shown editors a hint goes through: the last
// one (in the order they were shown) that owns the hint control, else the first. An editor
// owns a control when it has a form and the control's owner is that form, or it has a window
// and the control's window (the control itself when windowed, else its parent) is that window
// or inside it. Only the long part of a hint leaves (GetLongHint, platform/window/Application.h).
//
// Progress hints: ProgressHintText makes the text of a progress report, "^." + a letter 'a'..'u'
// for the share done + the caption, or the caption alone without a total.
//
// User-interface thread only (the animation timer runs its tasks there).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/window/Control.h"
#include "toolkit/runtime/SharedAnimTimer.h"

namespace quillon::toolkit::gfx {

// One frame of the tracker.
void TrackHintControl();
// The tracker as a task of the shared animation timer (its object is nullptr).
TAnimTask HintTrackerTask();

// An editor as the hint routing sees it.
struct THintOwner {
    const platform::TComponent* Form = nullptr; // its form, or nullptr
    platform::THandle Window = 0;               // its window, or 0
};
bool OwnsControl(const THintOwner& owner, const platform::TControl& control);
// The index of the editor among the shown ones that the hint of the control goes through
// (the control may be nullptr); -1 when none is shown.
int32_t PickHintOwner(const platform::TControl* hintControl, std::span<const THintOwner> shown);

// The progress letter of position in 0..total: 'a' + position x 20 div total (position clamped).
char16_t ProgressLetter(int64_t position, int64_t total);
// "^." + the letter + caption, or the caption alone when total is 0 or below.
std::u16string ProgressHintText(std::u16string_view caption, int64_t position, int64_t total);

} // namespace quillon::toolkit::gfx
