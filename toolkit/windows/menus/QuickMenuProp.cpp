/*
 * Builds the appearance records that menu windows draw with, and keeps one process-wide default. A
 * record is filled in two steps: SetScale derives fonts and metrics from a scale, then FillColours
 * or ColoredMenuProp derives the colours. The default is made on first use from the popup metrics'
 * scale and the standard colours, and replaced as a whole on each refresh. The effect level read
 * from the shared settings decides its opacity.
 */
#include "toolkit/windows/menus/QuickMenuProp.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/Backend.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::toolkit::windows {

using platform::RoundHalfEven;
using platform::TColor;

namespace {

// A plain pointer, freed by FreeDefaultMenuProp (the menus' unregistering): no destructor at
// exit, which a library unloaded and loaded again would otherwise have to register each time.
TQuickMenuProp*& DefaultSlot() {
    static TQuickMenuProp* prop = nullptr;
    return prop;
}

int32_t& FadeMs() {
    static int32_t ms = 1152;
    return ms;
}

} // namespace

TQuickMenuProp::TQuickMenuProp() {
    for (auto& font : FFonts) font = std::make_unique<gfx::TQuickFont>();
}

// The default constructor runs first because the assignment copies into existing font objects and
// would otherwise dereference null pointers.
TQuickMenuProp::TQuickMenuProp(const TQuickMenuProp& other) : TQuickMenuProp() { *this = other; }

TQuickMenuProp& TQuickMenuProp::operator=(const TQuickMenuProp& other) {
    if (this == &other) return *this;
    // Copies font contents, not pointers, so each record keeps its own six fonts and references
    // from Font stay valid.
    for (size_t i = 0; i < FFonts.size(); ++i) FFonts[i]->Assign(*other.FFonts[i]);
    Colours = other.Colours;
    Metrics = other.Metrics;
    Opacity = other.Opacity;
    TranslucencyStep = other.TranslucencyStep;
    Leftwards = other.Leftwards;
    MinWidth = other.MinWidth;
    Base = other.Base;
    Highlight = other.Highlight;
    return *this;
}

int32_t PaddedHeight(gfx::TQuickFont& font) {
    gfx::TFontMetricsRecord record;
    font.FontObject().Metrics(record);
    const double m = record.CapHeight;
    const int32_t a = RoundHalfEven(m);
    // With a cap height of 12, a is 12 and 37.5 rounds to the even 38; the padding 26 becomes 27
    // through the | 1, giving a height of 39.
    return a + ((RoundHalfEven(2.5 * 1.25 * m) - a) | 1);
}

void TQuickMenuProp::SetScale(float scale) {
    // A scale of 0.5 gives s = 0.818 and x = 1: text may shrink a little below its normal size,
    // while glyphs and gutter do not.
    const float s = std::max(scale, 0.8181818f);
    const float x = std::max(s, 1.0f);
    TQuickMenuMetrics& m = Metrics;
    m.Scale = s;
    m.X = x;
    gfx::TQuickFont& items = Font(0);
    items.SetName(s >= 2 ? "P_NormalLight" : "P_Normal");
    items.SetHeight(float(RoundHalfEven(11.0 * s)));
    // Fonts 1 to 3 start as copies of font 0, so its name and height must be set before these
    // lines.
    Font(1).Assign(items);
    Font(1).SetWeight(0.5f);
    Font(2).Assign(items);
    Font(2).SetWeight(0.2f);
    Font(2).SetXSpacing(0.5);
    Font(2).SetHeight(float(RoundHalfEven(9.0 * s)));
    Font(3).Assign(items);
    Font(3).SetItalic(0.75f);
    Font(3).SetAspect(0.97f);
    Font(3).SetWeight(0.25f);
    // At s = 1 this is max(8.8, 11) = 11, at s = 1.5 max(13.2, 14) = 14, and at s = 2 max(17.6,
    // 14), rounded to 18.
    Font(3).SetHeight(float(RoundHalfEven(std::max(8.8 * s, std::min<double>(items.Height(), 14)))));
    Font(4).SetName("P_KVGlyphs");
    Font(4).SetHeight(float(RoundHalfEven(16.0 * x)));
    Font(5).SetName("P_KVGlyphs");
    Font(5).SetHeight(float(RoundHalfEven(9.0 * x)));
    m.GutterWidth = RoundHalfEven(Font(4).Height());
    m.ItemHeight = PaddedHeight(items);
    m.TitleHeight = PaddedHeight(Font(2));
    m.InnerLeft = m.InnerTop = m.InnerRight = m.InnerBottom = RoundHalfEven(2.0 * s);
    m.Border = RoundHalfEven(std::max(2.0, 1.4 * x));
    m.ColumnGap = RoundHalfEven(0.6 * x);
    m.TextMargin = RoundHalfEven(3.0 * x);
    m.LineThickness = RoundHalfEven(std::max(1.0, 0.45 * x));
    m.LineSpace = RoundHalfEven(3.0 * x);
    m.ShortcutGap = RoundHalfEven(22.0 * x);
    m.GlyphArea = RoundHalfEven(8.0 * x);
}

void TQuickMenuProp::FillColours(TColor base, TColor highlight) {
    Base = base;
    Highlight = highlight;
    TQuickMenuColours& c = Colours;
    c.ItemBack = base;
    c.Frame = gfx::ShiftColour(base, -168);
    c.ItemText = TColor{0};
    c.HighlightBack = highlight;
    c.HighlightText = gfx::ShiftColour(highlight, 136);
    c.DisabledText = gfx::BlendColour(highlight, base, 110);
    c.Separator = gfx::BlendColour(highlight, base, 110);
    c.SeparatorText = gfx::ShiftColour(c.Separator, 68);
}

void TQuickMenuProp::ColoredMenuProp(TColor single, TColor highlight) {
    Base = single;
    Highlight = highlight;
    const int32_t l = int32_t(gfx::Luminance(single));
    // A luminance of 100 gives d = -68, so the disabled text shifts by -44 and the separator by
    // -48; from 196 up d stays at -164.
    const int32_t d = std::max(32 - l, -164);
    TQuickMenuColours& c = Colours;
    c.ItemBack = gfx::ShiftColour(single, d);
    c.Frame = gfx::ShiftColour(single, 16 - l);
    c.ItemText = gfx::ShiftColour(single, 16);
    c.HighlightBack = highlight;
    c.HighlightText = gfx::ShiftColour(highlight, 152);
    c.DisabledText = gfx::ShiftColour(single, d + 24);
    c.Separator = gfx::ShiftColour(single, d + 20);
    c.SeparatorText = gfx::ShiftColour(single, d + 112);
    Opacity = 236;
    // SetScale writes these margins too, so it has to run before this method, not after it.
    Metrics.InnerLeft = Metrics.InnerTop = Metrics.InnerRight = Metrics.InnerBottom = 0;
}

TColor TQuickMenuProp::ScrollBarColour() const { return gfx::BlendColour(Colours.Separator, Colours.ItemBack, 128); }

TQuickMenuProp& DefaultMenuProp() {
    if (!DefaultSlot()) RefreshDefaultMenuProp();
    return *DefaultSlot();
}

void RefreshDefaultMenuProp() {
    auto prop = std::make_unique<TQuickMenuProp>();
    prop->SetScale(gfx::PopupMetrics().Scale);
    prop->FillColours(TColor{TQuickMenuProp::StandardBack}, TColor{TQuickMenuProp::StandardHighlight});
    prop->Opacity = MenuEffectLevel() > 0 ? 251 : 255;
    // The new record is complete before the old one goes. References obtained earlier from
    // DefaultMenuProp dangle from here on, so whoever keeps the appearance must copy it.
    delete DefaultSlot();
    DefaultSlot() = prop.release();
}

void FreeDefaultMenuProp() {
    delete DefaultSlot();
    DefaultSlot() = nullptr;
}

int32_t MenuFancyLevel() { return gfx::SharedSettings().FancyAnimations; }

int32_t MenuEffectLevel() {
    const gfx::TSharedSettings& s = gfx::SharedSettings();
    if (!s.MenuTransparency || s.FancyAnimations <= 0) return 0;
    return platform::Backend().CompositorTiming() ? 2 : 1;
}

int32_t MenuFadeMs() { return FadeMs(); }
void SetMenuFadeMs(int32_t ms) { FadeMs() = ms; }

} // namespace quillon::toolkit::windows
