#include "plugin/TickRegistry.h"

#include "plugin/TavrinPlugBase.h"

namespace quillon::plugin {
namespace {

void TrackHintControl(void*) {}

void RunEditorTick(void* instance) { static_cast<TTavrinPlugBase*>(instance)->EditorTick(); }

} // namespace

toolkit::gfx::TAnimTask HintTrackerTask() { return {&TrackHintControl, nullptr}; }

toolkit::gfx::TAnimTask EditorTickTask(TTavrinPlugBase* instance) { return {&RunEditorTick, instance}; }

} // namespace quillon::plugin
