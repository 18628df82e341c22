// Forward declarations of the toolkit's gfx layer (its classes land with the toolkit).
#pragma once

namespace quillon::toolkit::gfx {
} // namespace quillon::toolkit::gfx
