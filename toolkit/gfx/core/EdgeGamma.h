// The edge gamma tables of the fractional-edge fills: table g, entry j is the nearest
// integer to 256 * (j / 256)^p with p = 1, 5/6, 2/3 and 1/2 for g = 0..3. They sharpen the
// partial coverage of fractional edges. Built on first use from our own pow, so they are the
// same everywhere; read-only afterwards, any thread once built (the first call is on the UI
// thread when the toolkit loads).
#pragma once

#include <array>
#include <cstdint>

namespace quillon::toolkit::gfx {

inline constexpr int32_t EdgeGammaCount = 4;

// g outside 0..3 is taken as the nearest table.
const std::array<int32_t, 257>& EdgeGammaTable(int32_t g);

} // namespace quillon::toolkit::gfx
