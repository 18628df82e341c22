#include "plugin/PlugInfo.h"

namespace quillon::plugin {
namespace {
constexpr const char* PlugName = "Quillon";
} // namespace

// LongName and ShortName share one text.
const QPlugInfo PlugInfo = {1, PlugName, PlugName, QPlugInfoFlags, QPlugNumParams, {}};

static_assert(sizeof(QPlugInfo) == 28 + 8 * 4, "packed record");
static_assert(QPlugInfoFlags == ((1 << 4) | (1 << 6) | (1 << 14) | (1 << 21) | (1 << 22)),
              "capability bits 4, 6, 14, 21 and 22");

} // namespace quillon::plugin
