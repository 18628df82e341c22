/*
 * Builds timer tasks as plain values; callers register and remove them.
 */
#include "plugin/TickRegistry.h"

#include "plugin/TavrinPlugBase.h"
#include "toolkit/bases/Hints.h"

namespace quillon::plugin {
namespace {

// The cast needs the exact pointer type EditorTickTask stores.
void RunEditorTick(void* instance) { static_cast<TTavrinPlugBase*>(instance)->EditorTick(); }

} // namespace

toolkit::gfx::TAnimTask HintTrackerTask() { return toolkit::gfx::HintTrackerTask(); }

// Rebuilding it for the same instance gives an equal task, so lookups match.
toolkit::gfx::TAnimTask EditorTickTask(TTavrinPlugBase* instance) { return {&RunEditorTick, instance}; }

} // namespace quillon::plugin
