// Forward declarations of the headless backend: every class and struct its headers define
// (tests/layers holds it to them).
#pragma once

namespace quillon::platform {
class THeadlessBackend;
} // namespace quillon::platform
