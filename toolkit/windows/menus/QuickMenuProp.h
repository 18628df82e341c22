// TQuickMenuProp: the appearance of one menu level (six fonts, colours, opacity and metrics),
// and the process-wide default record and effect level.
//
// Fonts: [0] items (preset P_Normal, or P_NormalLight from scale 2 on); [1] default items
// ([0] with Weight 0.5); [2] titled separators ([0] with Weight 0.2, XSpacing 0.5); [3] shortcut
// texts ([0] with Italic 0.75, Aspect 0.97, Weight 0.25); [4] the fixed glyphs and the glyph
// before a caption, and [5] an item's own gutter glyph (P_KVGlyphs).
//
// Colours come from a base B and a highlight H (FillColours, the standard derivation), or from
// one colour A and H (ColoredMenuProp, which buttons and combos with their own record use; it
// also sets the opacity to 236 and the inner margins to 0). With s the popup metrics' Scale
// (at least 0.8181818) and x = max(s, 1), SetScale fills the metrics, each rounded to the
// nearest integer: font heights 11 s, 11 s, 9 s, max(8.8 s, min(11 s, 14)), 16 x, 9 x; the
// gutter width is the height of font [4], the item height PaddedHeight(font [0]), the
// titled-separator height PaddedHeight(font [2]); inner margins 2 s; border max(2, 1.4 x); the
// column gap 0.6 x; text margin 3 x; separator line max(1, 0.45 x) with 3 x above and below;
// shortcut gap 22 x; glyph area 8 x.
//
// PaddedHeight(f) = a + ((round(3.125 m) - a) | 1), a = round(m), m the cap height the font's
// object reports (the float at offset 16 of its metrics record): an odd padding, so a
// caption centred in the item sits on whole pixels.
//
// DefaultMenuProp is made and filled when first asked for and filled again from scratch
// whenever the input device type is applied (RefreshDefaultMenuProp, installed as the shared
// settings' hook by RegisterPopupMenus); a menu window takes its own copy when it is created.
// User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/window/Color.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::toolkit::windows {

struct TQuickMenuColours {
    platform::TColor ItemBack{0};
    platform::TColor Frame{0};
    platform::TColor ItemText{0};
    platform::TColor HighlightBack{0};
    platform::TColor HighlightText{0};
    platform::TColor DisabledText{0};
    platform::TColor Separator{0};      // lines, and the titled separators' background
    platform::TColor SeparatorText{0};  // the titled separators' text
};

struct TQuickMenuMetrics {
    float Scale = 1;         // s
    float X = 1;             // x = max(s, 1)
    int32_t GutterWidth = 16;
    int32_t ItemHeight = 0;
    int32_t TitleHeight = 0;
    int32_t InnerLeft = 2, InnerTop = 2, InnerRight = 2, InnerBottom = 2;
    int32_t Border = 2;
    int32_t ColumnGap = 1;   // 0.6 x
    int32_t TextMargin = 3;
    int32_t LineThickness = 1;
    int32_t LineSpace = 3;   // above and below a separator line
    int32_t ShortcutGap = 22;
    int32_t GlyphArea = 8;
};

class TQuickMenuProp {
public:
    static constexpr uint32_t StandardBack = 13091513;
    static constexpr uint32_t StandardHighlight = 7695454;

    TQuickMenuProp();
    TQuickMenuProp(const TQuickMenuProp& other);
    TQuickMenuProp& operator=(const TQuickMenuProp& other);

    gfx::TQuickFont& Font(int32_t index) const { return *FFonts[static_cast<size_t>(index)]; }
    TQuickMenuColours Colours;
    TQuickMenuMetrics Metrics;
    int32_t Opacity = 255;
    int32_t TranslucencyStep = 40;
    bool Leftwards = false; // the submenu direction flag
    int32_t MinWidth = 0;
    platform::TColor Base{StandardBack};
    platform::TColor Highlight{StandardHighlight};

    // The fonts and metrics for a scale (see above).
    void SetScale(float scale);
    void FillColours(platform::TColor base, platform::TColor highlight);
    // The one-colour derivation (also opacity 236 and no inner margins).
    void ColoredMenuProp(platform::TColor single, platform::TColor highlight);
    // The scroll bar's colours.
    platform::TColor ScrollBarColour() const;
    platform::TColor ScrollBarTextColour() const { return Highlight; }

private:
    std::array<std::unique_ptr<gfx::TQuickFont>, 6> FFonts;
};

int32_t PaddedHeight(gfx::TQuickFont& font);

// The process-wide default record, filled on first use.
TQuickMenuProp& DefaultMenuProp();
// Fills the default record again from scratch: fonts and metrics from PopupMetrics, the
// standard colours, opacity 255 (251 while the effect level is above 0).
void RefreshDefaultMenuProp();
// Drops the default record (the toolkit's stop); the next use fills a new one.
void FreeDefaultMenuProp();

// 0 with "Menu transparency" off or "Fancy animations" at 0 or below; otherwise 2 when the
// display reports compositor timing (a compositing desktop), 1 when it reports none.
int32_t MenuEffectLevel();
// The "Fancy animations" level the menus follow.
int32_t MenuFancyLevel();

// The fade of a chosen item in milliseconds (1152 by default); negative switches it off.
int32_t MenuFadeMs();
void SetMenuFadeMs(int32_t ms);

} // namespace quillon::toolkit::windows
