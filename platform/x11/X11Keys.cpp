/*
 * Two stateless lookups turn one keysym into the two things a key event reports. Dispatch passes
 * the keysym of the key's unshifted level to the virtual key lookup, while TextOf passes the one
 * XLookupString found with the modifiers applied to the character lookup. The results are
 * independent: a key may have a code and no character, or a character and no code.
 */
#include "platform/x11/X11Keys.h"

#include "platform/window/Messages.h"

#include <X11/keysym.h>

namespace quillon::platform {

uint16_t KeysymToVirtualKey(unsigned long k) {
    // Both cases of a letter give one code: XK_c and XK_C both become 'C'.
    if (k >= XK_a && k <= XK_z) return static_cast<uint16_t>('A' + (k - XK_a));
    if (k >= XK_A && k <= XK_Z) return static_cast<uint16_t>(k);
    if (k >= XK_0 && k <= XK_9) return static_cast<uint16_t>(k);
    // Both ranges are contiguous, so the offset carries over: XK_F5 is 4 past XK_F1 and gives
    // VK_F1 + 4.
    if (k >= XK_F1 && k <= XK_F24) return static_cast<uint16_t>(VK_F1 + (k - XK_F1));
    if (k >= XK_KP_0 && k <= XK_KP_9) return static_cast<uint16_t>(VK_NUMPAD0 + (k - XK_KP_0));
    switch (k) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab: case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return VK_MENU;
    case XK_Pause: return 0x13;
    case XK_Caps_Lock: return 0x14;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    // Keypad navigation symbols share the codes of the main keys; only the scan code still tells
    // the two apart.
    case XK_Prior: case XK_KP_Prior: return VK_PRIOR;
    case XK_Next: case XK_KP_Next: return VK_NEXT;
    case XK_End: case XK_KP_End: return VK_END;
    case XK_Home: case XK_KP_Home: return VK_HOME;
    case XK_Left: case XK_KP_Left: return VK_LEFT;
    case XK_Up: case XK_KP_Up: return VK_UP;
    case XK_Right: case XK_KP_Right: return VK_RIGHT;
    case XK_Down: case XK_KP_Down: return VK_DOWN;
    case XK_Print: return 0x2C;
    case XK_Insert: case XK_KP_Insert: return VK_INSERT;
    case XK_Delete: case XK_KP_Delete: return VK_DELETE;
    case XK_Super_L: return 0x5B;
    case XK_Super_R: return 0x5C;
    case XK_Menu: return VK_APPS;
    case XK_KP_Multiply: return 0x6A;
    case XK_KP_Add: return 0x6B;
    case XK_KP_Separator: return 0x6C;
    case XK_KP_Subtract: return 0x6D;
    case XK_KP_Decimal: return 0x6E;
    case XK_KP_Divide: return 0x6F;
    case XK_Num_Lock: return 0x90;
    case XK_Scroll_Lock: return 0x91;
    // The punctuation keys of a US keyboard, by their unshifted symbol.
    case XK_semicolon: return 0xBA;
    case XK_equal: return 0xBB;
    case XK_comma: return 0xBC;
    case XK_minus: return 0xBD;
    case XK_period: return 0xBE;
    case XK_slash: return 0xBF;
    case XK_grave: return 0xC0;
    case XK_bracketleft: return 0xDB;
    case XK_backslash: return 0xDC;
    case XK_bracketright: return 0xDD;
    case XK_apostrophe: return 0xDE;
    case XK_less: return 0xE2;
    // Dispatch sends no KeyInput for 0, but a press can still send its text.
    default: return 0;
    }
}

char32_t KeysymToCharacter(unsigned long k) {
    switch (k) {
    case XK_BackSpace: return 8;
    // Shift+Tab commonly arrives as XK_ISO_Left_Tab, since the modifiers are applied here.
    case XK_Tab: case XK_ISO_Left_Tab: return 9;
    case XK_Return: case XK_KP_Enter: return 13;
    case XK_Escape: return 27;
    case XK_KP_Space: return ' ';
    case XK_KP_Equal: return '=';
    case XK_KP_Multiply: return '*';
    case XK_KP_Add: return '+';
    case XK_KP_Separator: return ',';
    case XK_KP_Subtract: return '-';
    case XK_KP_Decimal: return '.';
    case XK_KP_Divide: return '/';
    default: break;
    }
    // Keypad digits have keysyms of their own outside the Latin-1 ranges: XK_KP_7 becomes '7'.
    if (k >= XK_KP_0 && k <= XK_KP_9) return static_cast<char32_t>('0' + (k - XK_KP_0));
    // Latin-1 keysyms are their characters; Unicode keysyms carry theirs below 0x01000000.
    if ((k >= 0x20 && k <= 0x7E) || (k >= 0xA0 && k <= 0xFF)) return static_cast<char32_t>(k);
    // For example 0x0101F600 gives 0x1F600, which TextOf then splits into a surrogate pair.
    if (k >= 0x01000100 && k <= 0x0110FFFF) return static_cast<char32_t>(k - 0x01000000);
    if (k == XK_EuroSign) return 0x20AC;
    return 0;
}

} // namespace quillon::platform
