// The instance's operation table as the host calls it.
//
// One static table of noexcept functions, one per slot, built the way the reference host
// builds its host object: each function finds the instance behind the head, guards its
// call once (an exception ends that call with the slot's fallback answer, so nothing
// crosses the binary interface) and forwards to the class chain. The unsupported slots do
// nothing. The offsets of every slot are checked at compile time in plugin/HostInterface.h.
// Threads: those of the operations (plugin/HostInterface.h, [instance]).
#pragma once

#include "plugin/HostInterface.h"

namespace quillon::plugin {

const QPlugVTable& OperationTable();

} // namespace quillon::plugin
