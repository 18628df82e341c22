// TQuickPopupMenuWindow: one level of an open popup menu, a borderless stay-on-top glass form
// that lays out, paints and animates the visible items of one menu item (its parent item).
//
// Owned by its menu (TQuickPopupMenu keeps the stack of open windows), which makes it, lays it
// out, feeds it the highlight changes of its loop and closes it; a window fading out its
// chosen item leaves the menu and frees itself when the fade is over. User-interface thread
// only.
//
// Layout (LayOut). The work area of the monitor holding the opening point, less 1 pixel left,
// top and right and 12 at the bottom, bounds the window (the work area is not moved by the
// border width first: that would push a window at the edge half its frame off the screen). Items are measured (lines 2 x 3 x + thickness high; titled separators
// PaddedHeight(font [2]) high; items the item height, their caption plus any shortcut and
// its gap, plus twice the text margin and 1 wide; OnMeasureItem may change both) and stacked
// into columns: a new column starts before an item with a break flag or one that would pass
// the bottom, with a gap of the border width (mbBreak) or 0.6 x (bar break, or out of height)
// plus the inner margins. Columns widen by the gutter, the arrow column and the caption-glyph
// column; the last one takes up what is missing to the record's MinWidth. Wider than the work
// area, or more than one column under poSingleColumn, shows the scroll bar below the items
// (range 0 to content width less window width). Placement moves the window left for a
// leftward opening or a left alignment, up for a top alignment, centres it when asked, and
// then keeps it inside the bounds.
//
// The scroll bar (ScrollBar, a TNumBar owned and parented by the window, made the first time
// it is needed) shows below the
// items when layout says so (ScrollBarShown), with the range 0 .. content width less window
// width, line size 50 and page size 200, the knob min(track / 4 + 2, 128) long. Every change
// of the bar sets the scroll offset (ScrollPos) to its displayed position and repaints the
// item area, so the items glide, overshoot elastically and coast with it. Keys and the
// initial highlight glide a new highlight into view (ScrollTo), the wheel steps the bar by
// lines (WheelScroll), SetScrollPos jumps.
//
// Painting, the paint steps (s the record's scale, x = max(s, 1)):
//   1. while the chosen item fades, only its snapshot;
//   2. the frame (border wide, frame colour), the item background inside it, the column gaps
//      in the frame colour, then every visible item meeting the clip (shifted by the scroll
//      position);
//   3. the item's colours (highlight with the hover blend above "Fancy animations" 2, disabled,
//      titled separators), its background filled when it differs;
//   4. the text area: less the gutter (3 x hidden) and the arrow column (8 x hidden);
//   5. owner-drawn items through their events; lines; titled separators; items with their
//      opening fade f = W x 0.4 x e^2 and caption offset g = hover - (f > 0 ? sqrt(f) x 5 s : 0):
//      the glyph before the caption, the caption, the shortcut;
//   6. the gutter glyph (grip, own glyph, radio ring and dot, check mark or empty box);
//   7. the submenu arrow, moved by the arrow level;
//   8. everything scaled by the opacity (TBaseGlassForm).
//
// Animation: one task on the shared animation timer from the showing on, with the opening
// level W (1 when created above "Fancy animations" 2) shrinking by FadeFactor(200 ms) per
// frame, the arrow levels by FadeFactor(750 ms), the highlighted item's hover offset rising to
// 1.75 s by FadeFactor(750 ms) and the others' falling by FadeFactor(300 ms), and the opacity
// gliding to its goal (effect level 2: FadeFactor(400 ms) rising, FadeFactor(1800 ms)
// falling). The fade of a chosen item: a snapshot of the item, the window cut to the item's
// rectangle and transparent to the mouse, its opacity round((5001^(1 - n x interval / T) - 1)
// x A / 5000) on even frame counts n (T the fade length, A the opacity it started at), freed
// below 1.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/MenuItem.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/windows/forms/BaseGlassForm.h"
#include "toolkit/windows/menus/MenuTypes.h"
#include "toolkit/windows/menus/QuickMenuProp.h"

namespace quillon::toolkit::controls {
class TNumBar;
}

namespace quillon::toolkit::windows {

class TQuickPopupMenu;

// One laid-out item of a window.
struct TMenuItemLayout {
    platform::TMenuItem* Item = nullptr;
    platform::TRect Bounds;        // client coordinates at scroll position 0
    int32_t Column = 0;
    double Arrow = 0;              // the arrow level
    double Hover = 0;              // the hover offset
    TQuickMenuItemFlags Flags = 0;
    bool Selectable = false;
    uint8_t Separator = 0;         // 0 item, 1 line, 2 titled
};

struct TMenuColumn {
    int32_t First = 0;  // index of its first layout record
    int32_t Width = 0;
    int32_t Gap = 0;    // before it (0 for the first)
    int32_t Left = 0;   // client x at scroll position 0
};

// Where a highlight change came from.
enum class TMenuChange : uint8_t { mcMouse, mcKeys, mcWheel, mcOpening };
using enum TMenuChange;

// How a window is placed at its point.
struct TMenuPlacement {
    bool Leftwards = false;  // its right edge at the point
    bool Centred = false;
    bool AlignLeft = false;  // a top-level window of a menu aligned to the left
    bool AlignTop = false;   // ... to the top
};

class TQuickPopupMenuWindow : public TBaseGlassForm {
public:
    TQuickPopupMenuWindow(TQuickPopupMenu& menu, platform::TMenuItem& parentItem, int32_t level,
                          const TQuickMenuProp& prop);
    ~TQuickPopupMenuWindow() override;

    TQuickPopupMenu* Menu() const { return FMenu; }
    // The menu let the window go (it closed, or fades its chosen item on its own).
    void DetachFromMenu() { FMenu = nullptr; }
    platform::TMenuItem& ParentItem() const { return *FParentItem; }
    int32_t Level() const { return FLevel; }
    TQuickMenuProp& Prop() { return FProp; }
    const TQuickMenuProp& Prop() const { return FProp; }

    const std::vector<TMenuItemLayout>& Items() const { return FItems; }
    const std::vector<TMenuColumn>& Columns() const { return FColumns; }
    int32_t ContentWidth() const { return FContentWidth; }
    int32_t Highlighted() const { return FHighlight; }
    platform::TMenuItem* HighlightedItem() const;
    int32_t IndexOf(const platform::TMenuItem* item) const;
    // The layout record under a client point (-1 for none).
    int32_t ItemAt(platform::TPoint client) const;
    // An item's rectangle in client and in screen coordinates at the current scroll position.
    platform::TRect ItemRect(int32_t index) const;
    platform::TRect ItemScreenRect(int32_t index) const;
    bool GutterShown() const { return FGutterShown; }
    bool ArrowsShown() const { return FArrowsShown; }
    int32_t CaptionGlyphWidth() const { return FCaptionGlyphWidth; }

    // Lays the items out and places the window at a screen point (see above).
    void LayOut(platform::TPoint at, const TMenuPlacement& placement);
    // Moves the laid-out window to a point, kept inside its bounds.
    void Place(platform::TPoint at, const TMenuPlacement& placement);
    // The highlight (-1 for none).
    void SetHighlight(int32_t index, TMenuChange change);
    // The next selectable item from index by step (wrapping), -1 when there is none.
    int32_t NextSelectable(int32_t from, int32_t step) const;

    // The scroll bar (see above).
    // The bar, made when a layout first shows it (nullptr before).
    controls::TNumBar* ScrollBar() const { return FScrollBar; }
    bool ScrollBarShown() const { return FScrollShown; }
    int32_t ScrollBarHeight() const { return FScrollHeight; }
    int32_t ScrollBarArrowLength() const { return FScrollArrows; }
    int32_t ScrollRange() const { return FScrollRange; }
    int32_t ScrollLineSize() const { return 50; }
    int32_t ScrollPageSize() const { return 200; }
    // The scroll offset the items are shown at (the bar's displayed position).
    int32_t ScrollPos() const { return FScrollPos; }
    // Moves the bar to pos (limited to the range) at once, or gliding.
    void SetScrollPos(int32_t pos);
    void ScrollTo(int32_t pos);
    // A wheel turn over the window: the bar steps by a line per 120 and springs back at the ends.
    void WheelScroll(int32_t wheelDelta);
    // The bar's throw or glide stops where it is shown (a press on the items).
    void StopScrolling();
    platform::TRect ScrollBarRect() const;

    // Opacity: the goal the translucency rules give, reached at once or over time.
    void SetOpacityGoal(int32_t opacity, bool glide);
    int32_t OpacityGoal() const { return FOpacityGoal; }
    double OpeningLevel() const { return FOpening; }
    void SetOpeningLevel(double level) { FOpening = level; }
    // An item's submenu opened: its arrow bounces.
    void StartArrow(int32_t index);
    bool Animating() const;
    // Registers the window's step on the shared animation timer (once shown) when it is not.
    void EnsureAnimating();

    // The fade of the chosen item: the window leaves its menu and frees itself at the end.
    bool StartFade(int32_t index);
    bool Fading() const { return FFading; }
    // The fade's frame counter n.
    int32_t FadeFrame() const { return FFadeFrames; }
    int32_t FadeStartOpacity() const { return FFadeStart; }
    // A picture of one item as it is painted now (a drag image).
    gfx::TDIB ItemImage(int32_t index);

    const std::u16string& WindowHint() const { return FHint; }
    void WndProc(platform::TMessage& message) override;

protected:
    void Paint() override;

private:
    void Measure(int32_t index, int32_t& width, int32_t& height);
    void PaintItem(gfx::TDIB& t, int32_t index, const platform::TRect& r);
    void Step();
    void ScrollIntoView(int32_t index);
    void InvalidateItem(int32_t index);
    void ScrollBarChanged();
    controls::TNumBar& MakeScrollBar();

    TQuickPopupMenu* FMenu;
    platform::TMenuItem* FParentItem;
    int32_t FLevel;
    TQuickMenuProp FProp;
    std::vector<TMenuItemLayout> FItems;
    std::vector<TMenuColumn> FColumns;
    std::vector<int32_t> FAnimated;
    int32_t FHighlight = -1;
    bool FGutterShown = true;
    bool FArrowsShown = true;
    int32_t FCaptionGlyphWidth = 0;
    int32_t FContentWidth = 0;
    platform::TRect FArea;      // the bounds: left, top and the available width and height
    bool FScrollShown = false;
    int32_t FScrollHeight = 17;
    int32_t FScrollArrows = 23;
    int32_t FScrollRange = 0;
    int32_t FScrollPos = 0;
    controls::TNumBar* FScrollBar = nullptr; // owned as a component
    double FOpening = 0;
    double FOpacityNow = 255;
    int32_t FOpacityGoal = 255;
    bool FGlide = false;
    bool FAnimating = false;
    bool FFading = false;
    gfx::TDIB FSnapshot;
    int32_t FFadeFrames = 0;
    int32_t FFadeStart = 255;
    std::u16string FHint;
};

} // namespace quillon::toolkit::windows
