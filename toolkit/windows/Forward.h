// Forward declarations of the toolkit's windows layer (its classes land with the toolkit).
#pragma once

namespace quillon::toolkit::windows {
} // namespace quillon::toolkit::windows
