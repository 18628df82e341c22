/*
 * Lays out, animates and paints one window of an open menu. LayOut turns the parent item's visible
 * children into FItems and FColumns, sizes and places the window and sets up the scroll bar, so it
 * has to run before painting, hit tests or highlighting have anything to work on. Item bounds are
 * kept unscrolled, and ItemRect subtracts the scroll offset for painting and hit testing alike.
 * Highlight, arrow, opening and opacity changes set goals that Step approaches frame by frame
 * until all are at rest. StartFade cuts the window off from its menu, after which Step ends it.
 */
#include "toolkit/windows/menus/QuickPopupMenuWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/Application.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/windows/menus/QuickMenuItem.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::toolkit::windows {

using namespace platform;
using gfx::ToPixelColour;

namespace {

// Step snaps an animated value to its goal once it is nearer than this. The values shrink by a
// factor and would otherwise take very long to meet the exact comparisons that let the animation
// stop.
constexpr double Rest = 1.0 / 1024;

bool HasVisibleChildren(const TMenuItem& item) {
    for (int32_t i = 0; i < item.Count(); ++i)
        if (item.Items(i)->Visible()) return true;
    return false;
}

// Gives 1 for a plain line, 2 for a titled separator such as "-Colours", whose leading dash is cut
// off when measuring and drawing, and 0 for an ordinary item.
uint8_t SeparatorKind(const TMenuItem& item) {
    if (item.IsLine()) return 1;
    if (item.Caption().size() > 1 && item.Caption()[0] == u'-') return 2;
    return 0;
}

// The upper 16 bits of the image index hold a character drawn before the caption, the lower 16 the
// gutter glyph. 0x00410007 gives 0x0041 here and leaves 7 for the gutter; -1 (no image) has 0xFFFF
// in its upper half and gives 0.
char16_t CaptionGlyph(const TMenuItem& item) {
    const uint32_t index = static_cast<uint32_t>(ItemImageIndex(item));
    const uint32_t high = index >> 16;
    // 0 is no character either: an own glyph alone leaves the high half empty.
    return high == 0xFFFF || high == 0 ? 0 : static_cast<char16_t>(high);
}

} // namespace

// The window keeps plain pointers to the menu and the parent item, so both must outlive their use
// here. The record goes into FProp, and metrics and colours are read from there from now on. The
// item list stays empty until LayOut.
TQuickPopupMenuWindow::TQuickPopupMenuWindow(TQuickPopupMenu& menu, TMenuItem& parentItem, int32_t level,
                                             const TQuickMenuProp& prop)
    : TBaseGlassForm(nullptr), FMenu(&menu), FParentItem(&parentItem), FLevel(level), FProp(prop) {
    SetFormStyle(fsStayOnTop);
    SetMetricsKind(fmPopup);
    AdoptMetrics();
    SetColor(FProp.Colours.ItemBack);
    SetOpacity(255);
}

// The bar is made the first time a layout shows it: most menus never need it, and each one
// would cost a window.
controls::TNumBar& TQuickPopupMenuWindow::MakeScrollBar() {
    using namespace controls;
    if (FScrollBar) return *FScrollBar;
    FScrollBar = new TNumBar(this);
    TNumBar& bar = *FScrollBar;
    bar.SetVisible(false);
    bar.SetParent(this);
    bar.SetBorderStyle(bsNone);
    bar.SetOptions(nbInteger | nbElastic | nbAutoElastic | nbSlideKnob | nbUpdateOnChange | nbPaint_Arrows |
                   nbPaint_Handle);
    bar.SetLineSizeInt(50);
    bar.SetPageSizeInt(100);
    bar.SetMoveSpeed(32);
    bar.SetSmoothingTime(350);
    bar.SetInertiaTime(1500);
    bar.SetArrowsWidth(23);
    bar.SetStyle(ssSimpleOpaque);
    bar.SetBtnStyle(FS_VectorTransparent);
    bar.QuickFont().SetName("P_Normal");
    // The knob is a quarter of the track plus 2, at most 128: a track of 400 gives 102, one of 600
    // would give 152 and gets 128.
    bar.OnSetKnobWidth = [this](TComponent&, int32_t& width) {
        width = std::min(FScrollBar->TrackLength() / 4 + 2, 128);
    };
    bar.OnChange = [this](TComponent&) { ScrollBarChanged(); };
    return bar;
}

// The animation task holds a plain pointer to this window, so it must go before the window does,
// or the next frame would call Step on freed memory.
TQuickPopupMenuWindow::~TQuickPopupMenuWindow() { gfx::RemoveAnimTasksOf(this); }

TMenuItem* TQuickPopupMenuWindow::HighlightedItem() const {
    return FHighlight >= 0 ? FItems[static_cast<size_t>(FHighlight)].Item : nullptr;
}

int32_t TQuickPopupMenuWindow::IndexOf(const TMenuItem* item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Item == item) return static_cast<int32_t>(i);
    return -1;
}

// Moves the stored bounds by the scroll offset: an item at 300 with the window scrolled by 120 is
// at 180 in the client area. An index out of range gives an empty rectangle, which lets callers
// pass -1.
TRect TQuickPopupMenuWindow::ItemRect(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(FItems.size())) return {};
    return FItems[static_cast<size_t>(index)].Bounds.Moved(-FScrollPos, 0);
}

TRect TQuickPopupMenuWindow::ItemScreenRect(int32_t index) const {
    return ItemRect(index).Moved(ClientOrigin());
}

// The frame is tested first because a scrolled column can run on beneath the left or right border,
// where a hit must not count. A fading window has no items to hit.
int32_t TQuickPopupMenuWindow::ItemAt(TPoint client) const {
    if (FFading) return -1;
    const int32_t b = FProp.Metrics.Border;
    if (client.X < b || client.X >= Width() - b) return -1;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (ItemRect(static_cast<int32_t>(i)).Contains(client)) return static_cast<int32_t>(i);
    return -1;
}

// The width covers the text, its margins and the shortcut only; LayOut adds the gutter, arrow and
// caption glyph space per column. A plain line reports width 0 so that it never widens its column.
// OnMeasureItem runs last and may replace both results.
void TQuickPopupMenuWindow::Measure(int32_t index, int32_t& width, int32_t& height) {
    TMenuItemLayout& l = FItems[static_cast<size_t>(index)];
    const TQuickMenuMetrics& m = FProp.Metrics;
    const TMenuItem& item = *l.Item;
    if (l.Separator == 1) {
        width = 0;
        height = 2 * m.LineSpace + m.LineThickness;
    } else if (l.Separator == 2) {
        const gfx::TTextSizeF size = FProp.Font(2).MeasureTextF(std::u16string_view(item.Caption()).substr(1), 0x8018);
        width = int32_t(std::ceil(size.Width)) + 2 * m.TextMargin + 1;
        height = m.TitleHeight;
    } else {
        const uint32_t flags = (l.Flags & qmfNormalCaption) ? 0x8018 : 0x18;
        const gfx::TTextSizeF size = FProp.Font(item.Default() ? 1 : 0).MeasureTextF(item.Caption(), flags);
        width = int32_t(std::ceil(size.Width));
        if (item.ShortCut()) {
            const gfx::TTextSizeF sc = FProp.Font(3).MeasureTextF(ShortCutToText(item.ShortCut()), 0x8019);
            width += m.ShortcutGap + int32_t(std::ceil(sc.Width));
        }
        width += 2 * m.TextMargin + 1;
        height = m.ItemHeight;
    }
    if (item.OnMeasureItem) {
        TMenuItem& mutableItem = *l.Item;
        item.OnMeasureItem(mutableItem, QuickCanvas(), width, height);
    }
}

// Works in a fixed order: the available area, the visible items, the split into columns, the
// column widths and positions, the window size, the placement and then the bar. Highlight and
// scroll offset are reset, so indexes held from an earlier layout no longer mean the same items.
void TQuickPopupMenuWindow::LayOut(TPoint at, const TMenuPlacement& placement) {
    const TQuickMenuMetrics& m = FProp.Metrics;
    const float s = m.Scale, x = m.X;
    const int32_t b = m.Border;
    const TQuickPopupOptions options = FMenu ? FMenu->Options() : poMenuDefaults;

    // The bounds.
    const TMonitorFacts monitor = Screen().MonitorFromPoint(at);
    // The work area itself, not moved by the border width: moved, a window at the right or
    // bottom edge would lose part of its frame past the screen.
    const TRect work = monitor.WorkArea;
    FArea = {work.Left + 1, work.Top + 1, work.Right - 1, work.Bottom - 12};
    const int32_t itemHeightAvailable = FArea.Height() - 2 * b;
    // Setting the lowest bit makes the size odd. At scale 1.5 the height is 25.5, rounded to 26,
    // then 27.
    FScrollHeight = platform::RoundHalfEven(17.0 * s) | 1;
    FScrollArrows = platform::RoundHalfEven(23.0 * s) | 1;
    FScrollShown = false;
    FScrollPos = 0;
    if (FScrollBar) {
        FScrollBar->FinishGlide();
        FScrollBar->StopThrow();
    }

    // The visible items.
    FItems.clear();
    FColumns.clear();
    // FAnimated holds indexes into FItems, which Step uses without a range check, so the two lists
    // must be emptied together.
    FAnimated.clear();
    FHighlight = -1;
    bool gutterNeeded = false, arrowsNeeded = false;
    FCaptionGlyphWidth = 0;
    for (int32_t i = 0; i < FParentItem->Count(); ++i) {
        TMenuItem* item = FParentItem->Items(i);
        const TQuickMenuItemFlags flags = ItemFlags(*item);
        // Items flagged qmfHideIfChild appear at the top level and are left out in submenus.
        if (!item->Visible() || (FLevel > 0 && (flags & qmfHideIfChild))) continue;
        TMenuItemLayout l;
        l.Item = item;
        l.Flags = flags;
        l.Separator = SeparatorKind(*item);
        l.Selectable = l.Separator == 0 && item->Enabled();
        FItems.push_back(l);
        // One item with a check, radio or image property is enough to keep the gutter for the
        // whole window; poHideGutter works only when there is none.
        if (item->Checked() || item->RadioItem() || item->AutoCheck() || ItemImageIndex(*item) != -1) gutterNeeded = true;
        if (HasVisibleChildren(*item)) arrowsNeeded = true;
        if (const char16_t glyph = CaptionGlyph(*item)) {
            const std::u16string text(1, glyph);
            const int32_t w = int32_t(std::ceil(FProp.Font(4).MeasureTextF(text, 0x8018).Width));
            FCaptionGlyphWidth = std::max(FCaptionGlyphWidth, w);
        }
    }
    if (FCaptionGlyphWidth > 0) FCaptionGlyphWidth += m.GlyphArea;
    FGutterShown = !(options & poHideGutter) || gutterNeeded;
    FArrowsShown = !(options & poHideSubArrows) || arrowsNeeded;

    // Columns.
    const int32_t limit = itemHeightAvailable - FScrollHeight;
    int32_t columnHeight = m.InnerTop + m.InnerBottom;
    int32_t highest = columnHeight;
    std::vector<int32_t> heights(FItems.size()), columnHeights;
    for (size_t i = 0; i < FItems.size(); ++i) {
        int32_t w = 0, h = 0;
        Measure(static_cast<int32_t>(i), w, h);
        heights[i] = h;
        const TMenuBreak brk = FItems[i].Item->Break();
        // With margins of 4, items of 22 and a limit of 100, four items bring the column to 92;
        // the fifth would make 114 and starts a new column.
        const bool full = columnHeight + h > limit;
        // The first item opens a column whatever its height, so an item taller than the limit
        // still gets a place. A break set on it adds no gap, as there is no column before it.
        if (FColumns.empty() || brk != mbNone || full) {
            TMenuColumn c;
            c.First = static_cast<int32_t>(i);
            if (!FColumns.empty()) {
                c.Gap = (brk == mbBreak ? b : m.ColumnGap) + m.InnerLeft + m.InnerRight;
                columnHeights.push_back(columnHeight);
            }
            FColumns.push_back(c);
            columnHeight = m.InnerTop + m.InnerBottom;
        }
        FItems[i].Column = static_cast<int32_t>(FColumns.size()) - 1;
        // columnHeight already counts the bottom margin, so it is taken off to find the item's
        // top; the first item of a column lands at border plus InnerTop. Left and right stay 0
        // until the column widths are final.
        FItems[i].Bounds = TRect::FromSize(0, b + columnHeight - m.InnerBottom, 0, h);
        FColumns.back().Width = std::max(FColumns.back().Width, w);
        columnHeight += h;
        highest = std::max(highest, columnHeight);
    }
    const int32_t extra = (FGutterShown ? m.GutterWidth : platform::RoundHalfEven(3.0 * x)) +
                          (FArrowsShown ? m.GutterWidth : platform::RoundHalfEven(8.0 * x)) + FCaptionGlyphWidth;
    int32_t widest = 0;
    FContentWidth = 2 * b + m.InnerLeft + m.InnerRight;
    for (TMenuColumn& c : FColumns) {
        c.Width += extra;
        widest = std::max(widest, c.Width);
        FContentWidth += c.Width + c.Gap;
    }
    // A menu narrower than MinWidth gives the whole shortfall to its last column: a content width
    // of 90 with a minimum of 120 widens that column by 30.
    if (!FColumns.empty() && FContentWidth < FProp.MinWidth) {
        FColumns.back().Width += FProp.MinWidth - FContentWidth;
        widest = std::max(widest, FColumns.back().Width);
        FContentWidth = FProp.MinWidth;
    }
    int32_t left = b + m.InnerLeft;
    for (TMenuColumn& c : FColumns) {
        left += c.Gap;
        c.Left = left;
        left += c.Width;
    }
    for (TMenuItemLayout& l : FItems) {
        const TMenuColumn& c = FColumns[static_cast<size_t>(l.Column)];
        l.Bounds.Left = c.Left;
        l.Bounds.Right = c.Left + c.Width;
    }

    int32_t width = std::min(FContentWidth, FArea.Width());
    if (options & poSingleColumn) width = widest + 2 * b + m.InnerLeft + m.InnerRight;
    int32_t height = highest + 2 * b;
    // The bar appears only with several columns, when they do not fit or when poSingleColumn
    // narrows the window to its widest column. A content width of 900 in a window of 600 gives a
    // range of 300. The height grows by one pixel less than the bar, which therefore overlaps the
    // last row of the item area.
    if (FColumns.size() > 1 && (width < FContentWidth || (options & poSingleColumn))) {
        FScrollShown = true;
        FScrollRange = std::max(0, FContentWidth - width);
        height += FScrollHeight - 1;
    } else {
        FScrollRange = 0;
    }
    // The size must be set before Place, which reads it back through Width and Height.
    SetBounds(Left(), Top(), width, height);
    Place(at, placement);
    // The bar in its place, with the window's range and steps and the record's colours (which
    // OnOpenWindow may have changed).
    if (FScrollShown) {
        controls::TNumBar& bar = MakeScrollBar();
        bar.SetColor(FProp.ScrollBarColour());
        bar.QuickFont().SetColor(ColorValue(FProp.ScrollBarTextColour()));
        const TRect r = ScrollBarRect();
        bar.SetArrowsWidth(FScrollArrows);
        bar.SetBounds(r.Left, r.Top, r.Width(), r.Height());
        bar.SetRange(0, FScrollRange, 0);
        bar.SetLineSizeInt(ScrollLineSize());
        bar.SetPageSizeInt(ScrollPageSize());
        bar.SetPositionInt(0);
    }
    // A bar made by an earlier layout is kept and merely hidden when this one does not need it.
    if (FScrollBar) FScrollBar->SetVisible(FScrollShown);
    Invalidate();
}

// Turns the requested point into a window position. With a width of 200 and the point at x 500,
// Leftwards gives 301, so the last pixel column lies on the point, while AlignLeft gives 300 and
// ends just before it.
void TQuickPopupMenuWindow::Place(TPoint at, const TMenuPlacement& placement) {
    int32_t x = at.X, y = at.Y;
    const int32_t w = Width(), h = Height();
    if (placement.Leftwards) x -= w - 1;
    if (placement.Centred) {
        x -= w / 2;
        y -= h / 2;
    }
    if (placement.AlignLeft) x -= w;
    if (placement.AlignTop) y -= h;
    // The right and bottom limits come first and the left and top ones last, so a window larger
    // than the area keeps its top left corner on the screen.
    x = std::min(x, FArea.Left + FArea.Width() - w);
    x = std::max(x, FArea.Left);
    y = std::min(y, FArea.Top + FArea.Height() - h);
    y = std::max(y, FArea.Top);
    SetBounds(x, y, w, h);
}

// Walks in steps, wrapping round, and tries at most as many times as there are items, so a menu
// with nothing selectable ends with -1. With 10 items, a step of 8 from item 5 gives 13 and so
// item 3.
int32_t TQuickPopupMenuWindow::NextSelectable(int32_t from, int32_t step) const {
    const int32_t n = static_cast<int32_t>(FItems.size());
    if (n == 0) return -1;
    int32_t i = from;
    // Without a highlight the walk starts just outside the list: a step of 1 first tries item 0, a
    // step of -1 the last item.
    if (i < 0) i = step > 0 ? -1 : n;
    for (int32_t k = 0; k < n; ++k) {
        // The second addition and remainder are needed because % keeps the sign in C++: from 1 by
        // -8 among 10 items is -7, which becomes 3.
        i = ((i + step) % n + n) % n;
        if (FItems[static_cast<size_t>(i)].Selectable) return i;
    }
    return -1;
}

void TQuickPopupMenuWindow::InvalidateItem(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(FItems.size())) return;
    const TRect r = ItemRect(index);
    InvalidateRect(r);
}

// An index past the end means no highlight, as -1 does, and setting the same index again does
// nothing, so the menu hears of real changes only.
void TQuickPopupMenuWindow::SetHighlight(int32_t index, TMenuChange change) {
    if (index >= static_cast<int32_t>(FItems.size())) index = -1;
    if (index == FHighlight) return;
    const int32_t old = FHighlight;
    FHighlight = index;
    InvalidateItem(old);
    InvalidateItem(index);
    if (MenuFancyLevel() > 1) {
        // An index goes in once: Step advances each entry per frame, and a double entry would move
        // its item twice as fast.
        for (int32_t i : {old, index})
            if (i >= 0 && std::find(FAnimated.begin(), FAnimated.end(), i) == FAnimated.end()) FAnimated.push_back(i);
        EnsureAnimating();
    }
    // A highlight set by the mouse does not scroll, since that would pull the item away from under
    // the pointer.
    if (change != mcMouse && FScrollShown && index >= 0) ScrollIntoView(index);
    // The hint of the highlighted item goes to the window and, while shown, the application.
    const std::u16string hint = index >= 0 ? GetLongHint(FItems[static_cast<size_t>(index)].Item->Hint()) : std::u16string();
    if (FMenu) FMenu->HighlightChanged(*this, change);
    if (hint != FHint) {
        FHint = hint;
        if (Visible()) {
            TApplication& app = Application();
            app.SetHintControl(FMenu ? dynamic_cast<TControl*>(FMenu->PopupComponent()) : nullptr);
            app.SetHint(hint);
        }
    }
}

// Scrolls by the least amount that shows the item with its margins. With margin and border adding
// up to 4, a width of 500 and an offset of 100, an item ending at 700 needs 704 - 500 = 204.
void TQuickPopupMenuWindow::ScrollIntoView(int32_t index) {
    const TMenuItemLayout& l = FItems[static_cast<size_t>(index)];
    const int32_t m = FProp.Metrics.InnerLeft, b = FProp.Metrics.Border;
    // The item with its margins inside the frame (the bounds count the border and margin).
    int32_t pos = FScrollPos;
    if (pos > l.Bounds.Left - m - b) {
        pos = l.Bounds.Left - m - b;
    } else if (l.Bounds.Right + m + b > Width() + pos) {
        pos = l.Bounds.Right + m + b - Width();
    }
    ScrollTo(pos);
}

// Jumps without a glide, where ScrollTo glides. Both go through the bar and leave FScrollPos
// alone; it follows in ScrollBarChanged, so bar and items cannot drift apart.
void TQuickPopupMenuWindow::SetScrollPos(int32_t pos) {
    if (!FScrollShown) return;
    FScrollBar->MoveTo(std::clamp(pos, 0, FScrollRange), 0, controls::TScrollNotify::Yes, controls::TScrollGlide::No);
}

void TQuickPopupMenuWindow::ScrollTo(int32_t pos) {
    if (!FScrollShown) return;
    FScrollBar->MoveTo(std::clamp(pos, 0, FScrollRange), 0, controls::TScrollNotify::Yes, controls::TScrollGlide::Yes);
}

void TQuickPopupMenuWindow::WheelScroll(int32_t wheelDelta) {
    if (!FScrollShown || wheelDelta == 0) return;
    // The division is done in floating point so that small turns count: a delta of -30 scrolls a
    // quarter of a line forward, 120 one line back.
    FScrollBar->StepLines(-wheelDelta / 120.0);
    FScrollBar->EndAction();
}

// Freezes a running throw or glide where it is seen now. The displayed position is made the bar's
// real one; otherwise the bar would still be bound for its old goal.
void TQuickPopupMenuWindow::StopScrolling() {
    if (!FScrollBar) return;
    controls::TNumBar& bar = *FScrollBar;
    if (!bar.Throwing() && !bar.Gliding()) return;
    bar.StopThrow();
    bar.MoveTo(bar.DisplayedPosition(), 0, controls::TScrollNotify::Yes, controls::TScrollGlide::No);
    bar.EndAction();
}

// The items follow what the bar shows; the scroll offset changes by the difference.
void TQuickPopupMenuWindow::ScrollBarChanged() {
    const int32_t pos = FScrollBar->DisplayedPos();
    if (pos == FScrollPos) return;
    FScrollPos = pos;
    TRect area{0, 0, Width(), Height()};
    // The bar paints itself, so only the area above it is repainted.
    if (FScrollShown) area.Bottom = ScrollBarRect().Top;
    InvalidateRect(area);
}

TRect TQuickPopupMenuWindow::ScrollBarRect() const {
    if (!FScrollShown) return {};
    const int32_t b = FProp.Metrics.Border;
    return {b, Height() - b - FScrollHeight, Width() - b, Height() - b};
}

// Without glide the opacity is set at once; with it only the goal changes and Step does the rest.
// FOpacityNow is kept in line with a direct change so that a later glide starts from there.
void TQuickPopupMenuWindow::SetOpacityGoal(int32_t opacity, bool glide) {
    FOpacityGoal = std::clamp(opacity, 0, 255);
    FGlide = glide;
    if (!glide) {
        FOpacityNow = FOpacityGoal;
        SetOpacity(FOpacityGoal);
    } else if (FOpacityGoal != Opacity()) {
        EnsureAnimating();
    }
}

// Sets the arrow value to 1, from where Step lets it decay to 0. The index must belong to the
// current layout, as only negative ones are turned away.
void TQuickPopupMenuWindow::StartArrow(int32_t index) {
    if (index < 0 || MenuFancyLevel() <= 1) return;
    FItems[static_cast<size_t>(index)].Arrow = 1;
    if (std::find(FAnimated.begin(), FAnimated.end(), index) == FAnimated.end()) FAnimated.push_back(index);
    InvalidateItem(index);
    EnsureAnimating();
}

bool TQuickPopupMenuWindow::Animating() const { return FAnimating; }

// FAnimating keeps the task from being added twice. A hidden window adds none, so a goal set
// before it is shown waits for a later call.
void TQuickPopupMenuWindow::EnsureAnimating() {
    if (FAnimating || !Visible()) return;
    FAnimating = gfx::AddAnimTask(gfx::TAnimTask::Of<&TQuickPopupMenuWindow::Step>(this), false);
}

// One animation frame. Each value keeps a share of its distance to the goal, so it moves fast at
// first and slowly at the end. At scale 1 the hover goal is 1.75; from 0.875 a factor of 0.9 leads
// to 1.75 - 0.875 * 0.9 = 0.9625.
void TQuickPopupMenuWindow::Step() {
    const double s = FProp.Metrics.Scale;
    const double target = 1.75 * s;
    if (FOpening > 0) {
        FOpening *= gfx::FadeFactor(200);
        if (FOpening < 1.0 / 65536) FOpening = 0;
        Invalidate();
    }
    if (!FAnimated.empty()) {
        const double f750 = gfx::FadeFactor(750), f300 = gfx::FadeFactor(300);
        for (size_t k = 0; k < FAnimated.size();) {
            const int32_t i = FAnimated[k];
            TMenuItemLayout& l = FItems[static_cast<size_t>(i)];
            l.Arrow *= f750;
            if (l.Arrow < Rest) l.Arrow = 0;
            if (i == FHighlight && l.Item->Enabled()) {
                l.Hover = target - (target - l.Hover) * f750;
                if (std::fabs(target - l.Hover) < Rest) l.Hover = target;
            } else {
                l.Hover *= f300;
                if (l.Hover < Rest) l.Hover = 0;
            }
            InvalidateItem(i);
            // An item at rest leaves the list, and k stays put because the next entry has moved
            // into its place. SetHighlight or StartArrow puts the item back when it has to move
            // again.
            if (l.Arrow == 0 && (l.Hover == 0 || l.Hover == target))
                FAnimated.erase(FAnimated.begin() + static_cast<std::ptrdiff_t>(k));
            else
                ++k;
        }
    }
    if (FFading) {
        FFadeFrames += gfx::AnimFrameCount();
        if (FFadeFrames % 2 == 0) {
            const double length = std::max(1, MenuFadeMs());
            // The remaining share of the time runs from 1 down to 0 and is the exponent of 5001,
            // which gives the full starting opacity at 1 and nothing at 0. Halfway through, a
            // window that began at 255 is down to about 4, so most of the fade happens early.
            const double left = 1.0 - FFadeFrames * double(gfx::AnimInterval()) / length;
            const int32_t opacity =
                platform::RoundHalfEven((gfx::PowF64(5001.0, left) - 1.0) * FFadeStart / 5000.0);
            // The window has left its menu and must end itself here. The task goes first so that
            // no further frame arrives, and the method returns straight after Release.
            if (opacity < 1) {
                gfx::RemoveAnimTasksOf(this);
                FAnimating = false;
                Hide();
                Release();
                return;
            }
            SetOpacity(opacity);
        }
        return;
    }
    if (FGlide && Opacity() != FOpacityGoal) {
        const double f = gfx::FadeFactor(FOpacityGoal > FOpacityNow ? 400 : 1800);
        // The unrounded value is carried from frame to frame. Working from the rounded opacity
        // would stall near the goal: a distance of 10 at a factor of 0.97 becomes 9.7 and rounds
        // back to 10.
        FOpacityNow = FOpacityGoal + (FOpacityNow - FOpacityGoal) * f;
        if (std::fabs(FOpacityNow - FOpacityGoal) < 0.5) FOpacityNow = FOpacityGoal;
        SetOpacity(platform::RoundHalfEven(FOpacityNow));
    }
    // The task is removed once opening, items and opacity are all at rest, and clearing FAnimating
    // lets EnsureAnimating add it again.
    if (FOpening == 0 && FAnimated.empty() && (!FGlide || Opacity() == FOpacityGoal)) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TQuickPopupMenuWindow::Step>(this));
        FAnimating = false;
    }
}

// Paints the item at the origin of a bitmap of its own on the normal background. The size is at
// least 1 by 1, so an index of -1 gives a single background pixel.
gfx::TDIB TQuickPopupMenuWindow::ItemImage(int32_t index) {
    const TRect r = ItemRect(index);
    gfx::TDIB image = gfx::TDIB::CreateSized(std::max(1, r.Width()), std::max(1, r.Height()));
    image.FillRect({0, 0, image.Width(), image.Height()}, ToPixelColour(FProp.Colours.ItemBack));
    if (index >= 0) PaintItem(image, index, {0, 0, r.Width(), r.Height()});
    return image;
}

// Shrinks the window to the chosen item and lets it fade there. The picture and the screen
// rectangle are taken first, since both depend on the layout and position that the lines below
// change. The answer is false when no animation runs that could finish the fade.
bool TQuickPopupMenuWindow::StartFade(int32_t index) {
    if (index < 0 || !Visible()) return false;
    FSnapshot = ItemImage(index);
    const TRect screen = ItemScreenRect(index);
    FOpening = 0;
    FFading = true;
    FFadeFrames = 0;
    FFadeStart = Opacity();
    FAnimated.clear();
    if (!FAnimating) FAnimating = gfx::AddAnimTask(gfx::TAnimTask::Of<&TQuickPopupMenuWindow::Step>(this), false);
    // From here on the menu is out of reach, so an application switch no longer makes this window
    // close it.
    FMenu = nullptr;
    SetBounds(screen.Left, screen.Top, screen.Width(), screen.Height());
    Invalidate();
    return FAnimating;
}

void TQuickPopupMenuWindow::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_NCHITTEST:
        if (FFading) {
            // The mouse sees through the fading window to what lies beneath it.
            message.Result = HTTRANSPARENT;
            return;
        }
        break;
    // The message comes both when the application gains and when it loses activation, and either
    // closes a running menu.
    case WM_ACTIVATEAPP:
        // Switching applications closes the menu.
        if (FMenu && FMenu->Running()) FMenu->CloseMenu(nullptr);
        break;
    default: break;
    }
    TBaseGlassForm::WndProc(message);
}

void TQuickPopupMenuWindow::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    gfx::TDIB& t = *target;
    const TQuickMenuColours& c = FProp.Colours;
    const TQuickMenuMetrics& m = FProp.Metrics;
    const int32_t w = Width(), h = Height(), b = m.Border;

    // 1. The fading item's snapshot alone.
    if (FFading) {
        FSnapshot.CopyTo(t, 0, 0, {0, 0, FSnapshot.Width(), FSnapshot.Height()});
        return;
    }
    // 2. The frame, the background, the column gaps and the items.
    const TRect saved = t.ClipRect();
    t.FrameRect({0, 0, w, h}, ToPixelColour(c.Frame), 256, b);
    TRect inner{b, b, w - b, h - b};
    // The extra pixel is the row in which the bar overlaps the item area.
    if (FScrollShown) inner.Bottom = ScrollBarRect().Top + 1;
    const TRect clip = Intersection(saved, inner);
    if (!clip.IsEmpty()) {
        t.SetClipRect(clip);
        t.FillRect(clip, ToPixelColour(c.ItemBack));
        for (size_t k = 1; k < FColumns.size(); ++k) {
            const TMenuColumn& prev = FColumns[k - 1];
            const TMenuColumn& col = FColumns[k];
            // The stored gap includes the inner margins of both columns, which are taken off again
            // here. With margins of 2 and a column gap of 6 the stored gap is 10 and the painted
            // strip 6 wide.
            const int32_t from = prev.Left + prev.Width + m.InnerRight - FScrollPos;
            const int32_t to = col.Left - m.InnerLeft - FScrollPos;
            if (from > clip.Right) break;
            if (to > from) t.FillRect({from, clip.Top, to, clip.Bottom}, ToPixelColour(c.Frame));
        }
        for (size_t i = 0; i < FItems.size(); ++i) {
            const TRect r = ItemRect(static_cast<int32_t>(i));
            // Items are stored column by column from left to right, so the first one beyond the
            // clip ends the loop.
            if (r.Left > clip.Right) break;
            if (!r.Intersects(clip)) continue;
            // Each item is clipped to its own rectangle, so shifted captions and owner drawing
            // cannot spill into its neighbours.
            t.SetClipRect(Intersection(clip, r));
            PaintItem(t, static_cast<int32_t>(i), r);
            t.SetClipRect(clip);
        }
    }
    t.SetClipRect(saved);
    // The scroll bar paints itself below the items.
    // 8. The opacity: TBaseGlassForm scales what was painted.
}

// Draws one item into any bitmap at the given rectangle, for the window as well as for ItemImage.
// Both callers have already filled the background.
void TQuickPopupMenuWindow::PaintItem(gfx::TDIB& t, int32_t index, const TRect& r) {
    const TMenuItemLayout& l = FItems[static_cast<size_t>(index)];
    TMenuItem& item = *l.Item;
    const TQuickMenuColours& c = FProp.Colours;
    const TQuickMenuMetrics& m = FProp.Metrics;
    const double s = m.Scale, x = m.X;
    const int32_t fancy = MenuFancyLevel();

    // 3. Colours.
    TColor text = c.ItemText, back = c.ItemBack;
    if (index == FHighlight && l.Selectable) {
        text = c.HighlightText;
        back = c.HighlightBack;
        // The blend weight grows with the hover value, from 176 at 0 to 256 at its goal; at scale
        // 1 a hover of 0.875 gives 216.
        if (fancy > 2)
            back = gfx::BlendColour(c.HighlightBack, c.ItemBack,
                                    176 + platform::RoundHalfEven(l.Hover * 80 / (1.75 * s)));
    }
    // This comes after the highlight so that a disabled item keeps its own text colour, and the
    // titled separator below overrides both.
    if (!item.Enabled()) text = c.DisabledText;
    if (l.Separator == 2) {
        text = c.SeparatorText;
        back = c.Separator;
    }
    if (back != c.ItemBack) t.FillRect(r, ToPixelColour(back));
    const uint32_t ink = ToPixelColour(text);

    // 4. The text area.
    const int32_t gutter = FGutterShown ? m.GutterWidth : platform::RoundHalfEven(3 * x);
    const int32_t arrows = FArrowsShown ? m.GutterWidth : platform::RoundHalfEven(8 * x);
    const TRect area{r.Left + gutter, r.Top, r.Right - arrows, r.Bottom};

    // 5. Owner drawing, separators, the caption.
    if (item.OnAdvancedDrawItem || item.OnDrawItem) {
        // The handler gets a copy of the text area and takes over the item: caption, shortcut,
        // gutter glyph and arrow are all left out. With both handlers set, only the advanced one
        // is called.
        TRect a = area;
        if (item.OnAdvancedDrawItem) {
            TOwnerDrawState state = 0;
            if (index == FHighlight) state |= odSelected;
            if (!item.Enabled()) state |= odDisabled;
            if (item.Default()) state |= odDefault;
            item.OnAdvancedDrawItem(item, QuickCanvas(), a, state);
        } else {
            item.OnDrawItem(item, QuickCanvas(), a, index == FHighlight);
        }
        return;
    }
    if (l.Separator == 1) {
        const int32_t top = r.Top + platform::RoundHalfEven(3 * x);
        t.FillRect({r.Left, top, r.Right, top + m.LineThickness}, ToPixelColour(c.Separator));
        return;
    }
    if (l.Separator == 2) {
        uint32_t flags = (l.Flags & qmfStartEllipsis) ? 0xD8 : 0x18;
        if (l.Flags & qmfEndEllipsis) flags |= 0x40;
        if (l.Flags & qmfNormalCaption) flags |= 0x8000;
        TRect tr{r.Left + platform::RoundHalfEven(3 * x), r.Top, r.Right, r.Bottom};
        t.DrawText(FProp.Font(2), std::u16string_view(item.Caption()).substr(1), tr, flags, ink, 272);
        return;
    }
    // During the opening, lower items lag behind upper ones. At scale 1 in a window 400 high with
    // FOpening at 0.1, an item ending at 100 has e = 1 and f = 0.04, one ending at 400 has e = 4
    // and f = 0.64. The floor of 256 keeps the last item of a short menu from lagging like that of
    // a tall one.
    const double e = 4.0 * (l.Bounds.Bottom) / std::max<double>(Height(), 256 * s);
    const double f = std::clamp(FOpening * 0.4 * e * e, 0.0, 1.0);
    // Hovering moves the caption right by up to 1.75 times the scale, while the opening holds it
    // to the left by up to 5 times the scale.
    const double g = l.Hover - (f > 0 ? std::sqrt(f) * 5 * s : 0);
    const int32_t shift = platform::RoundHalfEven(g);
    if (const char16_t glyph = CaptionGlyph(item)) {
        TRect gr{area.Left - platform::RoundHalfEven(8 * x) + shift, r.Top, area.Left + FCaptionGlyphWidth + shift, r.Bottom};
        const std::u16string glyphText(1, glyph);
        t.DrawText(FProp.Font(4), glyphText, gr, 0x10801A, ink, platform::RoundHalfEven((1 - f) * (1 - f) * 226));
    }
    {
        TRect cr{area.Left + FCaptionGlyphWidth + shift, r.Top, area.Right + shift, r.Bottom};
        uint32_t flags = (l.Flags & qmfNormalCaption) ? 0x8018 : 0x18;
        if (l.Flags & qmfEndEllipsis) flags |= 0x40;
        if (l.Flags & qmfStartEllipsis) flags |= 0xC0;
        t.DrawText(FProp.Font(item.Default() ? 1 : 0), item.Caption(), cr, flags, ink,
                   platform::RoundHalfEven((1 - f) * (1 - f) * 272));
    }
    // The shortcut takes neither the shift nor the fade of the caption, so it stays still while
    // the caption moves.
    if (item.ShortCut()) {
        TRect sr = area;
        t.DrawText(FProp.Font(3), ShortCutToText(item.ShortCut()), sr, 0x8019, ink, 188);
    }

    // 6. The gutter glyph.
    if (FGutterShown) {
        char16_t glyph = 0;
        int32_t font = 4;
        int32_t alpha = 256;
        bool ring = false;
        const int32_t image = ItemImageIndex(item);
        // The order decides which mark wins: the drag mark, then the item's image, then the check
        // or radio marks. An unchecked AutoCheck item shows its image at 112 instead of 256, so
        // its state can still be told.
        if (l.Flags & qmfDraggable) {
            glyph = u'd';
        } else if (image >= 0) {
            glyph = static_cast<char16_t>(image & 0xFFFF); // 0: a caption glyph alone
            font = 5;
            if (item.AutoCheck() && !item.Checked()) alpha = 112;
        } else if (item.Checked() || item.AutoCheck()) {
            if (item.RadioItem()) {
                glyph = u'j';
                ring = true;
            } else {
                glyph = item.Checked() ? u'b' : u'c';
            }
        }
        if (glyph) {
            const int32_t slide = FOpening != 0 ? platform::RoundHalfEven(std::sqrt(FOpening) * 1.5 * s) : 0;
            TRect gr{r.Left - 1 - slide, r.Top, area.Left - slide, r.Bottom};
            const bool faint = glyph == u'c' || ring;
            // On a disabled item the empty check mark and the radio ring are dropped, as they
            // would be too faint to read; a checked radio item still gets its inner mark from the
            // branch below.
            if (!(faint && !item.Enabled())) {
                const std::u16string one(1, glyph);
                TRect g1 = gr;
                t.DrawText(FProp.Font(font), one, g1, 0x1A, ink, faint ? alpha * 72 / 256 : alpha);
                if (ring && item.Checked()) {
                    TRect g2 = gr;
                    t.DrawText(FProp.Font(4), u"l", g2, 0x1A, ink, alpha);
                }
            } else if (ring && item.Checked()) {
                TRect g2 = gr;
                t.DrawText(FProp.Font(4), u"l", g2, 0x1A, ink, alpha);
            }
        }
    }

    // 7. The submenu arrow.
    if (FArrowsShown && HasVisibleChildren(item)) {
        // As the arrow value falls from 1 to 0 the offset goes from 3 to 0 and back to 3 times the
        // scale, so the arrow swings once and ends where it started.
        const int32_t back = platform::RoundHalfEven(std::fabs(6 * l.Arrow - 3) * s);
        TRect ar{area.Right - back, r.Top, r.Right, r.Bottom};
        t.DrawText(FProp.Font(4), u"a", ar, 0x1A, ink, 256);
    }
}

} // namespace quillon::toolkit::windows
