/*
 * Runs display codes through HintBarText from one table and compares what comes back with the text
 * a hint bar should show. A failing row prints its code and the rest still run.
 */
#include "host/HintText.h"

#include <gtest/gtest.h>

using namespace quillon::host;

// Every form of display code the plugin writes, and what our hint bar makes of it.
TEST(HintTextTest, CodesShowAsAHintBarShowsThem) {
    struct TCase {
        const char* Hint;
        const char* Shown;
    };
    // A ^^key^text pair puts the key behind the text in brackets, so "^^Escape^Close" gives "Close
    // (Escape)". A key with brackets of its own gets no second pair, and an empty text leaves the
    // key alone. A pair that is not closed shows as plain text, and a caret at the end disappears.
    const TCase cases[] = {
        {"^b^aGeneral MIDI patch", "General MIDI patch"},
        {"^b^aModulation - CC #1 - Chan #3", "Modulation - CC #1 - Chan #3"},
        {"^^Escape^Close", "Close (Escape)"},
        {"^^Decimal^Controller number", "Controller number (Decimal)"},
        {"^^F2 / F3^Select color", "Select color (F2 / F3)"},
        {"^dPage of controllers", "Page of controllers"},
        {"^d^^F2 / F3^Select color 2 (Shift + right click to copy color 1)",
         "Select color 2 (Shift + right click to copy color 1) (F2 / F3)"},
        {"^d^^(click to deactivate)^", "(click to deactivate)"},
        {"^d^^(click to activate)^", "(click to activate)"},
        {"^b^a^d^^(right click to configure) ^Unassigned", "Unassigned (right click to configure)"},
        {"^d^^(right click to configure)^Unassigned", "Unassigned (right click to configure)"},
        {"^.kLoading instruments", "Loading instruments"},
        {"Reset all controllers (CC #121) and everything", "Reset all controllers (CC #121) and everything"},
        {"", ""},
        {"Trailing ^", "Trailing "},
        {"^zUnknown code", "Unknown code"},
        {"^^open pair", "open pair"},
        {"^.", ""},
        {"Caf\xC3\xA9 ^b\xE2\x99\xAA", "Caf\xC3\xA9 \xE2\x99\xAA"},
    };
    for (const TCase& c : cases) EXPECT_EQ(HintBarText(c.Hint), c.Shown) << c.Hint;
}
