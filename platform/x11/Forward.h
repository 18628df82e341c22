// Forward declarations of the X11 backend: every class and struct its headers define
// (tests/layers holds it to them).
#pragma once

namespace quillon::platform {
class TX11Backend;
struct TX11Connection;
struct TX11Facts;
struct TX11OpenResult;
struct TX11Surface;
} // namespace quillon::platform
