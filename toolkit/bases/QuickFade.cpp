#include "toolkit/bases/QuickFade.h"

#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/runtime/Animation.h"

namespace quillon::toolkit::gfx {

namespace {
constexpr double FadeOutMs = 600;
constexpr double FadeBackMs = 300;
constexpr double FadedEnough = 0.9935897435897436; // 1 - 1/156
constexpr double NormalEnough = -0.00641025641025641; // -1/156
} // namespace

int32_t FadeAlpha(float level) { return 256 - platform::RoundHalfEven(std::fabs(double(level)) * 156.0); }

bool StepFadeLevel(float& level) {
    if (level >= 0) {
        level = float((double(level) - 1.0) * FadeFactor(FadeOutMs) + 1.0);
        if (double(level) >= FadedEnough) {
            level = 1;
            return true;
        }
        return false;
    }
    level = float(double(level) * FadeFactor(FadeBackMs));
    if (double(level) >= NormalEnough) {
        level = 0;
        return true;
    }
    return false;
}

bool StartFadeLevel(float& level, bool on) {
    const float magnitude = std::fabs(level);
    // A fade back from the normal look, or towards a faded look already reached, has no way
    // to go (and a level of -0 would otherwise count as heading for the faded look).
    if ((!on && magnitude == 0) || (on && magnitude == 1)) {
        level = on ? 1.0f : 0.0f;
        return false;
    }
    level = on ? magnitude : -magnitude;
    return true;
}

} // namespace quillon::toolkit::gfx
