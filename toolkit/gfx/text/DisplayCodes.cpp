/*
 * Steps a two-class display state over text one unit at a time and turns a state into a column
 * width or an alpha factor.
 */
#include "toolkit/gfx/text/DisplayCodes.h"

namespace quillon::toolkit::gfx {

void ApplyDisplayCode(TDisplayState& state, char32_t code) {
    if (!IsDisplayCode(code))
        return;
    if (code < DisplayCodeClassB)
        state.ClassA = static_cast<char16_t>(code);
    else
        state.ClassB = static_cast<char16_t>(code);
}

TDisplayState DisplayStateAt(std::u16string_view text, size_t index, TDisplayState start) {
    const size_t end = index < text.size() ? index : text.size();
    for (size_t i = 0; i < end; ++i)
        ApplyDisplayCode(start, text[i]);
    return start;
}

int DisplayColumnDigits(char32_t code) {
    if (code >= 0xE5A0 && code <= 0xE5AF)
        return static_cast<int>(code - 0xE5A0) + 3;
    return 0;
}

int DisplayAlpha16(const TDisplayState& state) {
    int alpha = 16;
    if (state.ClassA > 0xE400 && state.ClassA <= 0xE40F)
        alpha = 16 - (state.ClassA - 0xE400);
    // A column's dimming multiplies the tone's in whole numbers, rounding down: U+E408 alone gives
    // 8, and with a column open 8 * 9 / 16 = 4.
    if (DisplayColumnDigits(state.ClassB) > 0)
        alpha = alpha * 9 / 16;
    return alpha;
}

} // namespace quillon::toolkit::gfx
