// The option set, access modes and events of the text edit (TQuickCustomMemo). Plain values;
// any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace quillon::platform {
class TComponent;
}

namespace quillon::toolkit::windows {

enum class TQuickMemoAccessMode : uint8_t { qmFull, qmReadOnly, qmViewOnly };
using enum TQuickMemoAccessMode;

// TQuickMemoOptions: 13 flags, bit 0 first.
using TQuickMemoOptions = uint32_t;
constexpr TQuickMemoOptions qmSingleLine = 1u << 0;        // one line; Enter accepts
constexpr TQuickMemoOptions qmWordBreak = 1u << 1;         // lines break between words
constexpr TQuickMemoOptions qmCharBreak = 1u << 2;         // lines break anywhere
constexpr TQuickMemoOptions qmFillWidth = 1u << 3;         // in view mode broken lines are justified
constexpr TQuickMemoOptions qmAutoYOffset = 1u << 4;       // stored only
constexpr TQuickMemoOptions qmPassword = 1u << 5;          // shown as bullets, never copied
constexpr TQuickMemoOptions qmNumerical = 1u << 6;         // digits, space, "+", ",", "-", "." only
constexpr TQuickMemoOptions qmNoZoom = 1u << 7;            // no zoom by keys, wheel, pinch or menu
constexpr TQuickMemoOptions qmUseTab = 1u << 8;            // Tab inserts a tab instead of moving on
constexpr TQuickMemoOptions qmNoUnfocus = 1u << 9;         // Escape and Enter keep the focus
constexpr TQuickMemoOptions qmNoUnfocusOnAccept = 1u << 10; // Enter accepts (OnExit) and keeps it
constexpr TQuickMemoOptions qmVFadeOut = 1u << 11;         // the text fades out at the top and bottom
constexpr TQuickMemoOptions qmHFadeOut = 1u << 12;         // ... and at the left and right

// The access state: what the edit lets the user do now.
enum class TMemoAccess : uint8_t { Editing = 0, ReadOnlyView = 1, DisplayOnly = 2 };

// The selection mode of a mouse drag.
enum class TMemoSelectMode : uint8_t { None = 0, Chars = 1, Words = 2, CtrlWords = 3 };

class TQuickCustomMemo;
// Lets the owner change the text that is shown (the edited text stays as it is; the
// shown text must keep its length, so carets and selection still fit).
using TOnGetDisplayText = std::function<void(TQuickCustomMemo& sender, std::u16string& text)>;

} // namespace quillon::toolkit::windows
