/*
 * Serves lookup tables that bend a coverage of 0..256 by a power, filling all of them together on
 * the first request.
 */
#include "toolkit/gfx/core/EdgeGamma.h"

#include "platform/system/Rounding.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::gfx {

namespace {

struct TEdgeGammaTables {
    std::array<std::array<int32_t, 257>, EdgeGammaCount> Tables{};
    TEdgeGammaTables() {
        static constexpr double Powers[EdgeGammaCount] = {1.0, 0.8333333333333334, 0.6666666666666666, 0.5};
        // The ends stay fixed at 0 and 256, while j = 64 in the last table becomes 256 *
        // sqrt(0.25) = 128.
        for (int32_t g = 0; g < EdgeGammaCount; ++g)
            for (int32_t j = 0; j <= 256; ++j)
                Tables[size_t(g)][size_t(j)] = platform::RoundHalfEven(256.0 * PowF64(j / 256.0, Powers[g]));
    }
};

} // namespace

const std::array<int32_t, 257>& EdgeGammaTable(int32_t g) {
    static const TEdgeGammaTables tables;
    return tables.Tables[size_t(g < 0 ? 0 : (g >= EdgeGammaCount ? EdgeGammaCount - 1 : g))];
}

} // namespace quillon::toolkit::gfx
