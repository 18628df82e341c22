// The text edit's rules that need no control: the text flags, the character filter, word
// steps and the caret's blink. Pure functions; any thread.
//
// Words. A word character is a letter, a digit or "_"; a word is a run of them, and every
// other character that is not a blank is a word of its own. Blanks are spaces, tabs and the
// typographic spaces U+2000..U+200A.
//   WordStart / WordEnd   the word (or run of blanks) around an index: double-click selection
//   CtrlWordStart/End     the same with the blanks after a word taken with it, as Ctrl+click
//                         and Ctrl+arrow steps go: from word start to word start
//   PrevWordStop          Ctrl+Left and Ctrl+Backspace: back over blanks, then over the word
//   NextWordStop          Ctrl+Right and Ctrl+Delete: over the word, then over the blanks
// Line breaks (CR, LF) are words of their own, so a word step never crosses two lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/windows/edits/MemoTypes.h"
#include "toolkit/controls/labels/QuickLabel.h"

namespace quillon::toolkit::windows {

// $8000, the alignment, single line $18, or the breaking and $6000 for justified view text;
// $4000000 while editable.
gfx::TTextFlags MemoTextFlags(TQuickMemoOptions options, controls::TAlignment alignment, bool viewMode);

// Whether a typed character goes in: no control characters; with qmNumerical only digits,
// space, "+", ",", "-" and ".".
bool MemoAcceptsChar(char16_t c, TQuickMemoOptions options);

bool IsMemoBlank(char16_t c);
bool IsMemoWordChar(char16_t c);
size_t WordStart(std::u16string_view text, size_t index);
size_t WordEnd(std::u16string_view text, size_t index);
size_t CtrlWordStart(std::u16string_view text, size_t index);
size_t CtrlWordEnd(std::u16string_view text, size_t index);
size_t PrevWordStop(std::u16string_view text, size_t index);
size_t NextWordStop(std::u16string_view text, size_t index);

// The caret's opacity t ms after the blink clock restarted: v = cos((t - 100) x pi / 400),
// 16 x round(16 x (0.5 + 0.5 x sign(v) x (1 - (1 - |v|)^3))), 0..256 in steps of 16.
int32_t CaretBlinkOpacity(int64_t ms);

} // namespace quillon::toolkit::windows
