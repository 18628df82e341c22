// Keys of the X keyboard in the framework's terms: a key's virtual key (VK_*, letters and
// digits as their upper-case ASCII codes) from the keysym of its unshifted level, and the
// character a keysym types. Plain functions, any thread.
#pragma once

#include <cstdint>

namespace quillon::platform {

// 0 for a keysym that has no virtual key. Both Shift, Control and Alt keys answer the
// generic VK_SHIFT, VK_CONTROL and VK_MENU, as the window system's key messages carry them.
uint16_t KeysymToVirtualKey(unsigned long keysym);
// The UTF-32 character, 0 for none. Backspace, Tab, Enter and Escape type their control
// characters (8, 9, 13, 27), as the framework's character messages expect.
char32_t KeysymToCharacter(unsigned long keysym);

} // namespace quillon::platform
