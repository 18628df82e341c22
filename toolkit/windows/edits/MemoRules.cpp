#include "toolkit/windows/edits/MemoRules.h"

#include <cmath>

#include "platform/system/Rounding.h"
#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::toolkit::windows {

gfx::TTextFlags MemoTextFlags(TQuickMemoOptions options, controls::TAlignment alignment, bool viewMode) {
    gfx::TTextFlags flags = gfx::tfNoPrefix;
    if (alignment == controls::taRightJustify) flags |= gfx::tfRight;
    if (alignment == controls::taCenter) flags |= gfx::tfCenter;
    if (options & qmSingleLine) {
        flags |= gfx::tfSingleLine | gfx::tfVCenter;
    } else {
        if (options & qmWordBreak)
            flags |= gfx::tfWordBreak;
        else if (options & qmCharBreak)
            flags |= gfx::tfCharBreak;
        // Justifying widens broken lines only, so without breaking it changes nothing.
        if ((options & qmFillWidth) && viewMode) flags |= gfx::tfFillWidth | gfx::tfFillLetters;
    }
    if (!viewMode) flags |= gfx::tfCaretLayout;
    return flags;
}

bool MemoAcceptsChar(char16_t c, TQuickMemoOptions options) {
    if (c < 0x20 || c == 0x7F) return false;
    if (!(options & qmNumerical)) return true;
    return (c >= u'0' && c <= u'9') || c == u' ' || c == u'+' || c == u',' || c == u'-' || c == u'.';
}

bool IsMemoBlank(char16_t c) { return c == u' ' || c == u'\t' || (c >= 0x2000 && c <= 0x200A) || c == 0xA0; }

bool IsMemoWordChar(char16_t c) {
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_') return true;
    // Beyond ASCII: letters of every script count, punctuation and symbols do not.
    if (c < 0xC0) return false;
    if (c == 0xD7 || c == 0xF7) return false;
    if (c >= 0x2000 && c <= 0x2BFF) return false; // punctuation, symbols, arrows, shapes
    if (c >= 0x3000 && c <= 0x303F) return false; // CJK punctuation
    if (c >= 0xE000 && c <= 0xF8FF) return false; // private use (display codes)
    if (c >= 0xFE30 && c <= 0xFE4F) return false;
    if (c >= 0xFF00 && c <= 0xFF0F) return false;
    return true;
}

namespace {

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

// 0 blank, 1 word character, 2 line break, 3 other (each a word of its own).
int Kind(char16_t c) {
    if (IsBreak(c)) return 2;
    if (IsMemoBlank(c)) return 0;
    return IsMemoWordChar(c) ? 1 : 3;
}

} // namespace

size_t WordStart(std::u16string_view text, size_t index) {
    if (index > text.size()) index = text.size();
    if (index == text.size()) {
        if (index == 0) return 0;
        --index;
    }
    const int k = Kind(text[index]);
    if (k >= 2) return index;
    while (index > 0 && Kind(text[index - 1]) == k) --index;
    return index;
}

size_t WordEnd(std::u16string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    const int k = Kind(text[index]);
    if (k == 2) return text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n' ? index + 2 : index + 1;
    if (k == 3) return index + 1;
    while (index < text.size() && Kind(text[index]) == k) ++index;
    return index;
}

size_t CtrlWordStart(std::u16string_view text, size_t index) {
    size_t start = WordStart(text, index);
    // On blanks after a word, the word they follow.
    if (start < text.size() && Kind(text[start]) == 0 && start > 0 && Kind(text[start - 1]) != 2)
        start = WordStart(text, start - 1);
    return start;
}

size_t CtrlWordEnd(std::u16string_view text, size_t index) {
    size_t end = WordEnd(text, CtrlWordStart(text, index));
    while (end < text.size() && Kind(text[end]) == 0) ++end;
    return end;
}

size_t PrevWordStop(std::u16string_view text, size_t index) {
    if (index > text.size()) index = text.size();
    while (index > 0 && Kind(text[index - 1]) == 0) --index;
    if (index == 0) return 0;
    return WordStart(text, index - 1);
}

size_t NextWordStop(std::u16string_view text, size_t index) {
    if (index >= text.size()) return text.size();
    size_t end = WordEnd(text, index);
    if (Kind(text[index]) == 2) return end;
    while (end < text.size() && Kind(text[end]) == 0) ++end;
    return end;
}

int32_t CaretBlinkOpacity(int64_t ms) {
    const double v = gfx::CosPiF64(static_cast<double>(ms - 100) / 400.0);
    const double a = std::fabs(v);
    const double shaped = 1 - (1 - a) * (1 - a) * (1 - a);
    const double sign = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
    return 16 * platform::RoundHalfEven(16 * (0.5 + 0.5 * sign * shaped));
}

} // namespace quillon::toolkit::windows
