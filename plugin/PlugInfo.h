// The plugin info record of this library, read by the host.
#pragma once

#include "plugin/HostInterface.h"

namespace quillon::plugin {

extern const QPlugInfo PlugInfo;

} // namespace quillon::plugin
