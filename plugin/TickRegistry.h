// The frame's tasks on the shared animation timer: the module-wide hint tracker while any
// editor is shown, and each shown editor's EditorTick.
//
// A task is identified by its code and object (toolkit/runtime/SharedAnimTimer.h): the hint
// tracker's object is nullptr, an editor tick's object its instance, so removing every task
// of an instance (RemoveAnimTasksOf) never takes the tracker. User-interface thread only.
#pragma once

#include "toolkit/runtime/SharedAnimTimer.h"

namespace quillon::plugin {

class TTavrinPlugBase;

// TrackHintControl: finds the control under the mouse for the hint bar (toolkit/bases/Hints.h).
toolkit::gfx::TAnimTask HintTrackerTask();
// Calls the instance's EditorTick (operation slot 23) once a frame.
toolkit::gfx::TAnimTask EditorTickTask(TTavrinPlugBase* instance);

} // namespace quillon::plugin
