// Display codes: characters U+E400..U+E5FF that change how the text after them is shown.
//
// Two classes, each with one state that the layout carries along the text; a code sets
// the state of its class until the next code of that class (the text edit keeps the
// latest code of each class per block so that drawing can start mid-text). Codes take no
// room and are never drawn. What they mean:
//
//   class A, U+E400..U+E4FF: tone
//     U+E400, U+E4FF      normal
//     U+E401..U+E40F      dimmed: the text's alpha times (16 - n) / 16 for U+E400 + n
//     U+E410              the accelerator style: the text is underlined
//     others              normal
//
//   class B, U+E500..U+E5FF: columns
//     U+E5FF              normal
//     U+E5A0..U+E5AF      a number column: the text up to the next U+0002 is right-aligned
//                         in a column (n + 3) digit widths wide, for U+E5A0 + n; the text
//                         of the column and after it is dimmed to 9/16 alpha until the
//                         class changes again
//     others              normal
//
//   U+0002                ends a number column (no room, not drawn); elsewhere ignored.
//                         The spaces after it, up to the next class B code, are the
//                         column's gutter and take a third of their width.
//
// So a General MIDI patch entry, U+E5A0 "12" U+0002 U+2001 " " U+2001 U+E5FF "Name", shows a
// dimmed "12" right-aligned in a three-digit column, a gap of 0.75 em and a third of a
// space, and the name in full tone.
// Pure functions, any thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon::toolkit::gfx {

constexpr char32_t DisplayCodeFirst = 0xE400;
constexpr char32_t DisplayCodeLast = 0xE5FF;
constexpr char32_t DisplayCodeClassB = 0xE500;
constexpr char32_t ColumnEnd = 0x0002;

constexpr bool IsDisplayCode(char32_t ch) {
    return ch >= DisplayCodeFirst && ch <= DisplayCodeLast;
}

// The states of both classes: the code last seen of each (0 = none seen, normal).
struct TDisplayState {
    char16_t ClassA = 0;
    char16_t ClassB = 0;
    bool operator==(const TDisplayState&) const = default;
};

// Applies a code to the state.
void ApplyDisplayCode(TDisplayState& state, char32_t code);

// The state in force at unit index of the text (before the unit there), for a text that
// begins in start: the latest code of each class among the units before it. An index past
// the end gives the state after the text.
TDisplayState DisplayStateAt(std::u16string_view text, size_t index, TDisplayState start = {});

// The alpha factor in 1/16 (16 = full) that a state gives its text.
int DisplayAlpha16(const TDisplayState& state);

// Whether a state underlines its text.
constexpr bool DisplayUnderline(const TDisplayState& state) {
    return state.ClassA == 0xE410;
}

// The column width in digits that a class B code opens, 0 when it opens none.
int DisplayColumnDigits(char32_t code);

} // namespace quillon::toolkit::gfx
