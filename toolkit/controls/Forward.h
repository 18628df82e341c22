// Forward declarations of the toolkit's controls layer (its classes land with the toolkit).
#pragma once

namespace quillon::toolkit::controls {
} // namespace quillon::toolkit::controls
