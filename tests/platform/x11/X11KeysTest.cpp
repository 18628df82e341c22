// The keyboard's symbols in the framework's terms, for the keys a US keyboard has and the
// symbols other layouts type (Latin-1, the Unicode range, the keypad).
#include <gtest/gtest.h>

#include "platform/x11/X11Keys.h"

#include <X11/keysym.h>

namespace quillon::test {
namespace {

using namespace platform;

TEST(X11Keys, KeysymsBecomeVirtualKeysAndCharacters) {
    const struct {
        unsigned long Keysym;
        uint16_t VirtualKey;
        char32_t Character;
    } cases[] = {
        {XK_a, 'A', U'a'},
        {XK_Q, 'Q', U'Q'},
        {XK_7, '7', U'7'},
        {XK_space, 0x20, U' '},
        {XK_Return, 0x0D, 13},
        {XK_KP_Enter, 0x0D, 13},
        {XK_BackSpace, 0x08, 8},
        {XK_Tab, 0x09, 9},
        {XK_ISO_Left_Tab, 0x09, 9}, // Shift+Tab
        {XK_Escape, 0x1B, 27},
        {XK_Shift_R, 0x10, 0},
        {XK_Control_L, 0x11, 0},
        {XK_Alt_L, 0x12, 0},
        {XK_F1, 0x70, 0},
        {XK_F12, 0x7B, 0},
        {XK_KP_Home, 0x24, 0},
        {XK_KP_3, 0x63, U'3'},
        {XK_KP_Add, 0x6B, U'+'},
        {XK_Delete, 0x2E, 0},
        {XK_minus, 0xBD, U'-'},
        {XK_bracketleft, 0xDB, U'['},
        {XK_eacute, 0, U'\u00E9'},      // a layout's own letter: text, no virtual key
        {XK_EuroSign, 0, U'\u20AC'},
        {0x01002713, 0, U'\u2713'},     // a symbol of the Unicode range
        {0x0101F600, 0, U'\U0001F600'}, // beyond 16 bits
        {XK_dead_acute, 0, 0},          // a dead key types nothing by itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeysymToVirtualKey(c.Keysym), c.VirtualKey) << std::hex << c.Keysym;
        EXPECT_EQ(KeysymToCharacter(c.Keysym), c.Character) << std::hex << c.Keysym;
    }
}

} // namespace
} // namespace quillon::test
