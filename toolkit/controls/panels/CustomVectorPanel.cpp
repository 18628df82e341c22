/*
 * Runs a panel that paints its own background, border and caption, scrolls its children and can
 * fold down to its caption row. Changes to sizes, ranges or options go through UpdateCaption and
 * AlignScrollers: the second fills the two TPanelScroller layouts, then applies them to bar
 * windows created on demand. Scroll positions change in ShowScroll alone, whether the request came
 * from a bar, the wheel, panning or a setter. Folding is driven by FCollapseLevel from 0 (open) to
 * 1 (folded), which height, child offset, caption width and colours are computed from.
 */
#include "toolkit/controls/panels/CustomVectorPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Rounding.h"
#include "platform/window/Form.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "toolkit/controls/frames/Chevron.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/gfx/text/TextFlags.h"
#include "toolkit/gfx/vector/VectorRenderer.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::toolkit::controls {

using platform::TColor;
using platform::TPoint;
using platform::TRect;
using platform::TShiftState;

namespace {

// Keeps the three colour channels and clears the top byte, so the results can be compared and
// blended as plain colours.
TColor Opaque(TColor c) { return TColor(platform::ColorBits(c) & 0x00FFFFFFu); }
int32_t Round(double v) { return platform::RoundHalfEven(v); }

// c with its channels scaled so that its luminance is at most target.
TColor DarkenTo(TColor c, double target) {
    const double lum = gfx::Luminance(c);
    // Colours already dark enough come back unchanged, and a luminance of 0 leaves here before it
    // could become a divisor.
    if (lum <= target || lum <= 0) return c;
    // The factor is in 256ths: from luminance 200 to a target of 150 it is 256 x 150 / 200 = 192.
    // A negative target counts as 0.
    return Opaque(gfx::ScaleColour(Opaque(c), std::max(0, Round(256 * std::max(0.0, target) / lum))));
}

bool IsDoubleBorder(TQuickBorderStyle s) { return (BorderStyleToEx(s) & bsxAnyDouble) != 0; }

} // namespace

TCustomVectorPanel::TCustomVectorPanel(platform::TComponent* owner) : TExtraQuickCustomControl(owner) {
    SetControlStyle(ControlStyle() | platform::csAcceptsControls);
    FScrollerColor = Color();
    FFullHeight = Height();
    // Starting from the current colour means ColoursChanged tells the children about real changes
    // only.
    FLastEffective = Color();
}

// The animation task holds a pointer to this panel, so it must be gone before the object is.
TCustomVectorPanel::~TCustomVectorPanel() { gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomVectorPanel::AnimateCollapse>(this)); }

// Properties.

void TCustomVectorPanel::SetScrollOptions(TQuickScrollBoxOptions value) {
    if (value == FScrollOptions) return;
    FScrollOptions = value;
    // Transparency depends on the options as well as on Alpha, so SetAlpha makes the same
    // decision.
    SetTransparent(FAlpha < 256 && !HasScrollOption(sbParentAlphaAlt));
    UpdateCaption();
    AlignScrollers();
    ColoursChanged();
}

void TCustomVectorPanel::SetStyle(TVectorPanelStyle value) {
    if (value == FStyle) return;
    FStyle = value;
    Invalidate();
}

void TCustomVectorPanel::SetBorderStyle(TQuickBorderStyle value) {
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    Invalidate();
}

// Alpha to or from 256 switches the panel's transparency for the paint machinery.
void TCustomVectorPanel::SetAlpha(int32_t value) {
    // Clamping before the comparison makes an out-of-range value equal to the limit it stands for:
    // 300 on a panel at 256 changes nothing.
    value = std::clamp(value, 0, 256);
    if (value == FAlpha) return;
    FAlpha = value;
    SetTransparent(FAlpha < 256 && !HasScrollOption(sbParentAlphaAlt));
    Invalidate();
}

void TCustomVectorPanel::SetGradColor(TColor value) {
    if (value == FGradColor) return;
    FGradColor = value;
    Invalidate();
}

void TCustomVectorPanel::SetFocusColor(TColor value) {
    FFocusColor = value;
    Invalidate();
}

void TCustomVectorPanel::SetCaptionDarken(int32_t value) {
    FCaptionDarken = value;
    Invalidate();
}

void TCustomVectorPanel::SetBorderDarken(int32_t value) {
    FBorderDarken = value;
    Invalidate();
}

void TCustomVectorPanel::SetTextLeft(int32_t value) {
    FTextLeft = value;
    UpdateCaption();
}

void TCustomVectorPanel::SetCaptionHeight(int32_t value) {
    // A height of 0, which negative values turn into, means the row is measured from the font. The
    // bars are laid out again because the vertical one starts below the row.
    FCaptionHeight = std::max(0, value);
    UpdateCaption();
    AlignScrollers();
}

void TCustomVectorPanel::SetFocusLevel(float value) {
    FFocusLevel = std::clamp(value, 0.0f, 1.0f);
    Invalidate();
}

void TCustomVectorPanel::SetHScrollerSize(int32_t value) {
    FHScrollerSize = value;
    AlignScrollers();
}

void TCustomVectorPanel::SetVScrollerSize(int32_t value) {
    FVScrollerSize = value;
    AlignScrollers();
}

void TCustomVectorPanel::SetScrollerSize(int32_t value) {
    FHScrollerSize = FVScrollerSize = value;
    AlignScrollers();
}

void TCustomVectorPanel::SetHMax(int32_t value) {
    FHMax = value;
    // Setting the position to itself clamps it to the new range: at 350, a Max lowered from 500 to
    // 200 brings it to 200. This comes before AlignScrollers, which copies the position into the
    // layout.
    SetHPos(FHPos);
    AlignScrollers();
}

void TCustomVectorPanel::SetVMax(int32_t value) {
    FVMax = value;
    SetVPos(FVPos);
    AlignScrollers();
}

// Positions stay in 0..Max; a shown bar moves there at once and its change scrolls; with
// sbScrollChildren the children move by the change.
void TCustomVectorPanel::SetHPos(int32_t value) {
    value = std::clamp(value, 0, std::max(0, FHMax));
    if (FHBar && FHBar->Visible()) {
        FHBar->MoveTo(value, 0, TScrollNotify::Yes, TScrollGlide::No);
        // The bar's change handler has normally scrolled already, and then this call finds the
        // positions equal and returns. It takes the position the bar really shows, not the one
        // asked for.
        ShowScroll(FHBar->DisplayedPos(), FVPos);
        return;
    }
    ShowScroll(value, FVPos);
}

void TCustomVectorPanel::SetVPos(int32_t value) {
    value = std::clamp(value, 0, std::max(0, FVMax));
    if (FVBar && FVBar->Visible()) {
        FVBar->MoveTo(value, 0, TScrollNotify::Yes, TScrollGlide::No);
        ShowScroll(FHPos, FVBar->DisplayedPos());
        return;
    }
    ShowScroll(FHPos, value);
}

void TCustomVectorPanel::ShowScroll(int32_t h, int32_t v) {
    if (h == FHPos && v == FVPos) return;
    // The differences are old minus new because content moves against the scroll: going from 100
    // to 130 shifts the children by -30.
    const int32_t dx = FHPos - h, dy = FVPos - v;
    FHPos = h;
    FVPos = v;
    // The layouts keep a copy of the positions, and ApplyBar sets the bars from it.
    FHScroller.Position = h;
    FVScroller.Position = v;
    if (HasScrollOption(sbScrollChildren)) ScrollChildrenBy(dx, dy);
    Invalidate();
}

bool TCustomVectorPanel::IsBar(const platform::TControl* c) const {
    // The leading null test matters: a bar not created yet is null too, and a null control would
    // otherwise count as a bar.
    return c && (c == static_cast<const platform::TControl*>(FHBar) || c == static_cast<const platform::TControl*>(FVBar));
}

void TCustomVectorPanel::ScrollChildrenBy(int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0) return;
    for (int32_t i = 0; i < ControlCount(); ++i) {
        platform::TControl* c = Controls(i);
        if (IsBar(c)) continue; // the bars stay where the layout put them
        // Moves by relative steps, so the caller has to pass exact differences; ApplyCollapseLevel
        // relies on this to bring the children back where they were.
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
}

// Colours.

TColor TCustomVectorPanel::ParentColour() const { return Parent() ? Opaque(Parent()->Color()) : Opaque(Color()); }

int32_t TCustomVectorPanel::FormOpacity() const {
    platform::TForm* form = platform::GetParentForm(const_cast<TCustomVectorPanel*>(this), false);
    if (!form) return 256;
    const intptr_t answer = form->Perform(PM_FORMOPACITY);
    // The answer is the opacity plus one, so that 0 can mean the form did not reply: 1 stands for
    // 0 and 257 for 256. No form or no reply counts as fully opaque.
    return answer > 0 ? std::clamp(int32_t(answer - 1), 0, 256) : 256;
}

TColor TCustomVectorPanel::EffectiveColour() {
    TColor c = Opaque(Color());
    // Squaring the level keeps the blend small early in the fold: 64 of 256 at level 0.5, and 256
    // when folded.
    if (FCollapseLevel > 0) c = Opaque(gfx::BlendColour(ParentColour(), c, Round(256 * FCollapseLevel * FCollapseLevel)));
    return c;
}

TColor TCustomVectorPanel::EffectiveGradColour() {
    // The marker for no gradient is returned before Opaque, which would strip its top byte and
    // turn it into an ordinary colour.
    if (FGradColor == NoGradient || platform::IsNoColor(FGradColor)) return NoGradient;
    TColor c = Opaque(FGradColor);
    if (FCollapseLevel > 0) c = Opaque(gfx::BlendColour(ParentColour(), c, Round(256 * FCollapseLevel * FCollapseLevel)));
    return c;
}

TColor TCustomVectorPanel::CaptionColour() {
    if (HasScrollOption(sbCaptionParentCol)) return ParentColour();
    const TColor c = EffectiveColour();
    // The shift takes the sign of FCaptionDarken and scales with luminance: -40 at luminance 128
    // shifts the channels by -20.
    return Opaque(gfx::ShiftColour(c, FCaptionDarken * int32_t(gfx::Luminance(c)) / 256));
}

// The darker of the two mixes: the panel colour darkened to the smaller of its own luminance
// less BorderDarken (eased by the focus) and the parent's less 50 (for bsOpaqueSingle the
// parent colour, with the strengths the other way round).
TColor TCustomVectorPanel::BorderColour() {
    // The focus level influences the border in psSoberFocus alone; for other styles it counts as
    // 0.
    const double f = FStyle == psSoberFocus ? FFocusLevel : 0.0;
    const TColor panel = EffectiveColour(), parent = ParentColour();
    const bool swapped = FBorderStyle == bsOpaqueSingle;
    const TColor base = swapped ? parent : panel, other = swapped ? panel : parent;
    const int32_t s1 = swapped ? Round(50 * (1 - 2 * f / 3)) : Round(FBorderDarken * (1 - 2 * f / 3));
    // Above half focus this strength turns negative, which lifts the second limit above that
    // colour's own luminance, so the first one tends to decide.
    const int32_t s2 = swapped ? Round(FBorderDarken * (1 - 2 * f)) : Round(50 * (1 - 2 * f));
    // With panel luminance 200, parent 220, BorderDarken 40 and no focus: 200 x 216 / 256 = 168.75
    // against 220 x 206 / 256 = 177.03, so the panel is darkened to 168.75.
    const double target = std::min(gfx::Luminance(base) * (256.0 - s1) / 256, gfx::Luminance(other) * (256.0 - s2) / 256);
    return DarkenTo(base, target);
}

void TCustomVectorPanel::ColoursChanged() {
    const TColor now = EffectiveColour();
    if (now != FLastEffective) {
        // Stored before the children are told, so that a nested call during the notification sees
        // no further change.
        FLastEffective = now;
        NotifyControls(platform::CM_PARENTCOLORCHANGED);
    }
    Invalidate();
}

// The caption.

bool TCustomVectorPanel::HasCaptionTab() const {
    return !Caption().empty() || FCaptionHeight > 0 || HasScrollOption(sbCollapsible);
}

int32_t TCustomVectorPanel::CaptionRowHeight() {
    if (!HasCaptionTab()) return 0;
    const int32_t thin = Metrics().ThinLineWidth;
    // The sample has a capital and a descender, which makes the row independent of the caption's
    // own letters. A measured height of 20 gives 26, and with a thin line of 1 the row is 28.
    const int32_t text = FCaptionHeight > 0 ? FCaptionHeight
                                            : Round(1.3 * QuickFont().MeasureText(u"Ag", gfx::tfSingleLine).Height);
    return text + 2 * thin;
}

void TCustomVectorPanel::UpdateCaption() {
    if (!HasCaptionTab()) {
        FCaptionRect = {};
        Invalidate();
        return;
    }
    const float h = float(CaptionRowHeight());
    // The tab is the left margin, the text and 0.65 of the row height as tail; up to a quarter of
    // the row height of that tail goes to the slant in PaintCaption.
    float w = float(FTextLeft) + 0.65f * h;
    if (!Caption().empty()) w += float(QuickFont().MeasureText(Caption(), gfx::tfSingleLine).Width);
    if (HasScrollOption(sbFullCaption)) w = float(Width());
    // Folding widens the tab towards the whole panel: a tab of 80 on a width of 200 is 140 at
    // level 0.5. The final minimum keeps a long caption within the panel.
    w += (float(Width()) - w) * FCollapseLevel;
    FCaptionRect = {0, 0, std::min(w, float(Width())), h};
    if (HasScrollOption(sbAutoPadding)) UpdateAutoPadding();
    Invalidate();
}

TRect TCustomVectorPanel::CollapseArea() {
    if (!HasScrollOption(sbCollapsible)) return {};
    const int32_t h = CaptionRowHeight();
    // While folded with this option, just the square holding the arrow reacts; an open panel still
    // folds on a click along its entire caption row.
    if (FCollapsed && HasScrollOption(sbCollapseArrowOnly)) return {Width() - h, 0, Width(), h};
    return {0, 0, Width(), h};
}

TRect TCustomVectorPanel::SizerArea() const {
    if (!HasScrollOption(sbFormSizer)) return {};
    const int32_t s = Metrics().ScaleInt(16);
    return {Width() - s, Height() - s, Width(), Height()};
}

// Scroll bars.

TRect TCustomVectorPanel::ChildrenExtent() const {
    TRect r{0, 0, 0, 0};
    bool any = false;
    for (int32_t i = 0; i < ControlCount(); ++i) {
        const platform::TControl* c = Controls(i);
        if (!c->Visible() || IsBar(c)) continue;
        // Adding the scroll position undoes the shift from ScrollChildrenBy: a child now at -50
        // with a position of 50 counts as lying at 0.
        const TRect b = c->BoundsRect().Moved(FHPos, FVPos);
        // The first child replaces the initial empty rectangle instead of being joined with it, so
        // the origin is not forced into the extent.
        r = any ? TRect{std::min(r.Left, b.Left), std::min(r.Top, b.Top), std::max(r.Right, b.Right), std::max(r.Bottom, b.Bottom)} : b;
        any = true;
    }
    return r;
}

void TCustomVectorPanel::UpdateAutoMax() {
    if (!HasScrollOption(sbAutoHMax) && !HasScrollOption(sbAutoVMax)) return;
    const TRect e = ChildrenExtent();
    // The range is the part of the content that does not fit: children reaching 500, a padding of
    // 10 and a client width of 300 give 210. Content that fits gives 0, which hides the bar.
    if (HasScrollOption(sbAutoHMax)) FHMax = std::max(0, e.Right + Padding().Right() - ClientWidth());
    if (HasScrollOption(sbAutoVMax)) FVMax = std::max(0, e.Bottom + Padding().Bottom() - ClientHeight());
}

// Computes both bars from sizes, ranges and options. The order matters: ranges first, then the
// horizontal bar's visibility, the vertical bar, the horizontal bar's ends, and at last the
// windows and the padding.
void TCustomVectorPanel::AlignScrollers() {
    UpdateAutoMax();
    const int32_t top = CaptionRowHeight();
    const int32_t vSize = std::max(4, FVScrollerSize), hSize = FHScrollerSize;
    const bool pages = HasScrollOption(sbPages);
    const auto place = [&](TPanelScroller& s, int32_t max, int32_t size, int32_t length) {
        s.Max = max;
        // A bar is shown when there is something to scroll and its track is longer than one and a
        // half times its thickness: at 16 thick it needs more than 24.
        s.Visible = max > 0 && size > 0 && length > 1.5 * size;
        if (pages) {
            // In page mode a line and a page are both the full track length, and the arrows
            // disappear.
            s.LineSize = s.PageSize = length;
            s.ArrowLength = 0;
        } else {
            s.LineSize = 32;
            s.PageSize = 128;
            // Half the length is the limit for one arrow, so that the two of them fit on a short
            // bar.
            s.ArrowLength = std::min(length / 2, size);
        }
    };
    // The horizontal bar first decides whether the vertical one ends above it.
    FHScroller.Vertical = false;
    place(FHScroller, FHMax, hSize, Width());
    FVScroller.Vertical = true;
    const int32_t vBottom = Height() - (FHScroller.Visible ? hSize : 0);
    place(FVScroller, FVMax, vSize, vBottom - top);
    const int32_t vLeft = HasScrollOption(sbReversedPosition) ? 0 : Width() - vSize;
    FVScroller.Bounds = {vLeft, top, vLeft + vSize, vBottom};
    const int32_t hLeft = FVScroller.Visible && HasScrollOption(sbReversedPosition) ? vSize : 0;
    // The horizontal bar gives up the corner on whichever side the vertical one stands, so they do
    // not overlap.
    const int32_t hRight = Width() - (FVScroller.Visible && !HasScrollOption(sbReversedPosition) ? vSize : 0);
    FHScroller.Bounds = {hLeft, Height() - hSize, hRight, Height()};
    FHScroller.Position = FHPos;
    FVScroller.Position = FVPos;
    // The handler runs when both layouts are complete and the bar windows have not been touched
    // yet.
    if (OnAdjustScroller) {
        OnAdjustScroller(*this, FHScroller);
        OnAdjustScroller(*this, FVScroller);
    }
    ApplyBar(FHBar, FHScroller);
    ApplyBar(FVBar, FVScroller);
    if (HasScrollOption(sbAutoPadding)) UpdateAutoPadding();
}

// The bars are made the first time a layout shows them: a panel that never scrolls keeps no
// windows for them.
TQuickScrollBoxScroller& TCustomVectorPanel::MakeBar(bool vertical) {
    // The panel is both owner and parent of the bar. It starts hidden, and ApplyBar shows it after
    // giving it its range and bounds.
    auto* bar = new TQuickScrollBoxScroller(this);
    bar->SetVisible(false);
    bar->SetOrientation(vertical ? trVertical : trHorizontal);
    bar->SetBorderStyle(bsNone);
    bar->SetSmoothingTime(350);
    bar->SetParent(this);
    bar->OnChange = [this, bar](platform::TComponent&) {
        // Each bar reports its own axis and hands back the stored position for the other, so one
        // bar's movement leaves the other axis alone.
        if (bar == FHBar) ShowScroll(bar->DisplayedPos(), FVPos);
        else ShowScroll(FHPos, bar->DisplayedPos());
    };
    // As long as the view is of the content.
    bar->OnSetKnobWidth = [this, bar](platform::TComponent&, int32_t& width) {
        const TPanelScroller& l = bar == FHBar ? FHScroller : FVScroller;
        const int32_t view = l.Vertical ? ClientHeight() : ClientWidth();
        if (l.Max <= 0 || view <= 0 || HasScrollOption(sbPages)) return;
        const int32_t whole = bar->TrackLength() + 2 * bar->BorderWidth();
        // Knob to track is as view to content: a track of 300, a view of 300 and a Max of 600 give
        // 300 x 300 / 900 = 100. The product is taken in 64 bits, and the width the bar proposed
        // remains the minimum.
        width = std::max(width, int32_t(int64_t(whole) * view / (int64_t(view) + l.Max)));
    };
    return *bar;
}

void TCustomVectorPanel::ApplyBar(TQuickScrollBoxScroller*& bar, const TPanelScroller& l) {
    if (!l.Visible) {
        // A bar no longer needed is hidden and kept for the next time, not destroyed.
        if (bar) bar->SetVisible(false);
        return;
    }
    // The pointer is taken by reference, so the bar created here is stored in the panel's own
    // field.
    if (!bar) bar = &MakeBar(l.Vertical);
    TNumBarOptions options = nbInteger | nbSlideKnob;
    if (HasScrollOption(sbElastic)) options |= nbElastic | nbAutoElastic;
    if (HasScrollOption(sbPages)) options |= nbPages;
    // Endless scrolling takes effect only together with page mode.
    if (HasScrollOption(sbPages) && HasScrollOption(sbEndless)) options |= nbEndless;
    if (l.ArrowLength <= 0) options |= nbHideArrows;
    // Frameless buttons would leave the knob a bare grip: the bar draws the knob's body and
    // the arrows' glyphs in its own colours instead.
    if (FScrollerBtnStyle == FS_VectorTransparent || FScrollerBtnStyle == FS_Transparent)
        options |= nbPaint_Handle | nbPaint_Arrows;
    if (bar->Options() != options) bar->SetOptions(options);
    bar->SetInertiaTime(HasScrollOption(sbInertia) ? 1500 : 0);
    bar->SetStyle(FScrollerStyle);
    bar->SetBtnStyle(FScrollerBtnStyle);
    bar->SetColor(FScrollerColor);
    if (l.ArrowLength > 0) bar->SetArrowsWidth(l.ArrowLength);
    bar->SetBounds(l.Bounds.Left, l.Bounds.Top, l.Bounds.Width(), l.Bounds.Height());
    // The range is set before the position below, so that the position is judged against the new
    // limits.
    if (bar->MoveMinInt() != 0 || bar->MoveMaxInt() != l.Max) bar->SetRange(0, l.Max, 0);
    bar->SetLineSizeInt(l.LineSize);
    bar->SetPageSizeInt(l.PageSize);
    // A bar that is gliding, thrown or dragged owns its position; writing the stored one back
    // during a layout would interrupt the movement.
    if (!bar->Gliding() && !bar->Throwing() && bar->DragMode() == dmNone) bar->SetPositionInt(l.Position);
    bar->SetVisible(true);
    // Children added later could otherwise cover the bar.
    bar->BringToFront();
}

// The padding keeps the children below the caption and clear of the bars.
void TCustomVectorPanel::UpdateAutoPadding() {
    const int32_t v = FVScroller.Visible ? FVScroller.Bounds.Width() : 0;
    const bool reversed = HasScrollOption(sbReversedPosition);
    const int32_t bottom = FHScroller.Visible ? FHScroller.Bounds.Height() : 0;
    // The side with the vertical bar gets its width or 0, while the padding on the opposite side
    // keeps its value. Top and bottom are overwritten each time.
    Padding().SetBounds(reversed ? v : Padding().Left(), CaptionRowHeight(), reversed ? Padding().Right() : v, bottom);
}

// Collapsing.

void TCustomVectorPanel::SetCollapsed(bool value) {
    if (value == FCollapsed) return;
    FCollapsed = value;
    if (value) {
        // The height is recorded only from a fully open panel; reversing in the middle of a fold
        // would store a partial height as the full one.
        if (FCollapseLevel == 0) FFullHeight = Height();
        // The keyboard focus leaves what is being folded away.
        platform::TForm* form = platform::GetParentForm(this);
        if (form && form->ActiveControl() && (form->ActiveControl() == this || ContainsControl(form->ActiveControl())) &&
            Parent())
            Parent()->SetFocus();
    }
    // A hidden panel, a low animation setting or a refused task goes straight to the end state
    // below.
    if (Showing() && gfx::SharedSettings().FancyAnimations > 1) {
        if (gfx::AddAnimTask(gfx::TAnimTask::Of<&TCustomVectorPanel::AnimateCollapse>(this), false)) {
            FAnimating = true;
            return;
        }
    }
    ApplyCollapseLevel(value ? 1.0f : 0.0f);
}

void TCustomVectorPanel::AnimateCollapse() {
    float level;
    bool done = false;
    if (FCollapsed) {
        // The remaining distance to 1 is multiplied by a fade factor, so the level nears 1 in ever
        // smaller steps. The test below ends it at 1 - 1/4096, matching the 1/4096 used when
        // opening.
        level = float(1 - (1 - FCollapseLevel) * gfx::FadeFactor(300));
        if (level >= 0.999755859375f) {
            level = 1;
            done = true;
        }
    } else {
        level = float(FCollapseLevel * gfx::FadeFactor(200));
        if (level <= 1.0f / 4096) {
            level = 0;
            done = true;
        }
    }
    // The final level is applied exactly as 0 or 1 before the task is removed, so no fraction of a
    // fold is left behind.
    ApplyCollapseLevel(level);
    if (done) {
        gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TCustomVectorPanel::AnimateCollapse>(this));
        FAnimating = false;
    }
}

// The height follows the level down to the caption row; the children move up with it.
void TCustomVectorPanel::ApplyCollapseLevel(float level) {
    FCollapseLevel = level;
    const int32_t thin = Metrics().ThinLineWidth;
    const int32_t caption = CaptionRowHeight();
    // With a full height of 200, a thin line of 1 and a caption row of 28, level 1 gives 200 - 173
    // = 27, the row less its thin line, and level 0 gives 200.
    const int32_t height = Round(FFullHeight - level * (FFullHeight + thin - caption));
    const int32_t shift = HasScrollOption(sbCollapseNoMoveChildren) ? 0 : FFullHeight - height;
    // Children move by the difference from the shift already applied. Folding by 173 and opening
    // again therefore adds up to 0 however many steps are between.
    const int32_t delta = shift - FChildShift;
    FChildShift = shift;
    if (delta != 0) ScrollChildrenBy(0, -delta);
    // Resize runs inside SetBounds; the flag stops it from taking this reduced height for the full
    // one.
    FApplyingCollapse = true;
    SetBounds(Left(), Top(), Width(), height);
    FApplyingCollapse = false;
    // The tab's width and the blended colours depend on the level as well, so they are refreshed
    // even if the height came out the same.
    UpdateCaption();
    ColoursChanged();
}

// Layout and scaling.

void TCustomVectorPanel::Resize() {
    TExtraQuickCustomControl::Resize();
    // Outside changes count as the new full height only while the panel is open and at rest.
    if (!FApplyingCollapse && FCollapseLevel == 0 && !FAnimating) FFullHeight = Height();
    UpdateCaption();
    AlignScrollers();
}

void TCustomVectorPanel::Loaded() {
    TExtraQuickCustomControl::Loaded();
    FFullHeight = Height();
    UpdateCaption();
    AlignScrollers();
}

void TCustomVectorPanel::ChangeScale(int32_t m, int32_t d) {
    TExtraQuickCustomControl::ChangeScale(m, d);
    // A zero divisor has no meaning here, and an equal ratio would leave the sizes as they are.
    if (d == 0 || m == d) return;
    // These pixel sizes are the panel's own fields: going from 96 to 144, a bar of 16 becomes 24.
    FHScrollerSize = platform::MulDiv(FHScrollerSize, m, d);
    FVScrollerSize = platform::MulDiv(FVScrollerSize, m, d);
    FTextLeft = platform::MulDiv(FTextLeft, m, d);
    FCaptionHeight = platform::MulDiv(FCaptionHeight, m, d);
    FFullHeight = platform::MulDiv(FFullHeight, m, d);
    UpdateCaption();
    AlignScrollers();
}

// Input.

void TCustomVectorPanel::UpdateCursorAt(TPoint p) {
    platform::TCursor want = 0;
    bool special = false;
    if (CollapseArea().Contains(p)) {
        want = CollapseCursor;
        special = true;
    } else if (SizerArea().Contains(p)) {
        want = platform::crSizeNWSE;
        special = true;
    } else if (FPanning) {
        want = platform::crSizeAll;
        special = true;
    }
    if (special) {
        // The cursor is saved on first entering a special area; crossing straight from one to
        // another would otherwise save the special cursor as the normal one.
        if (!FCursorShown) FSavedCursor = Cursor();
        FCursorShown = true;
        if (Cursor() != want) SetCursor(want);
    } else if (FCursorShown) {
        FCursorShown = false;
        SetCursor(FSavedCursor);
    }
}

void TCustomVectorPanel::MouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TExtraQuickCustomControl::MouseDown(button, shift, x, y);
    const TPoint p{x, y};
    if (button == platform::mbLeft && CollapseArea().Contains(p)) {
        SetCollapsed(!FCollapsed);
        return;
    }
    if (button == platform::mbLeft && SizerArea().Contains(p)) {
        platform::TForm* form = platform::GetParentForm(this);
        if (!form) return;
        // The capture is released first because the form's own sizing loop, started by the message
        // below, needs the mouse.
        SetMouseCapture(false);
        const TPoint at = ClientToScreen(p);
        // Screen coordinates are packed as two 16-bit halves. Going through uint16_t keeps
        // negative ones, found on a monitor left of the main one, from spilling into the other
        // half: -5 becomes 0xFFFB.
        form->Perform(platform::WM_NCLBUTTONDOWN, uintptr_t(platform::HTBOTTOMRIGHT),
                      intptr_t(uint32_t(uint16_t(at.X)) | (uint32_t(uint16_t(at.Y)) << 16)));
        return;
    }
    if (button == platform::mbMiddle && HasScrollOption(sbPan)) {
        FPanning = true;
        FPanFrom = p;
        // Panning keeps the start point and start positions, from which MouseMove works out each
        // new position.
        FPanStartPos = {FHPos, FVPos};
        SetMouseCapture(true);
        UpdateCursorAt(p);
    }
}

void TCustomVectorPanel::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    TExtraQuickCustomControl::MouseMove(shift, x, y);
    if (FPanning) {
        // Measured from the start rather than from the last move, so overshooting an end loses
        // nothing: from position 100, a drag of 30 to the right gives 70.
        SetHPos(FPanStartPos.X - (x - FPanFrom.X));
        SetVPos(FPanStartPos.Y - (y - FPanFrom.Y));
    }
    UpdateCursorAt({x, y});
}

void TCustomVectorPanel::MouseUp(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TExtraQuickCustomControl::MouseUp(button, shift, x, y);
    if (FPanning && button == platform::mbMiddle) {
        FPanning = false;
        SetMouseCapture(false);
        UpdateCursorAt({x, y});
    }
}

// The wheel the children left: the vertical axis when it scrolls and Alt is not held, else
// the horizontal one; a notch is one line (32 pixels).
bool TCustomVectorPanel::DoMouseWheel(TShiftState shift, int32_t wheelDelta, TPoint screenPos) {
    // The base class comes first, and the panel scrolls only if the turn was not used there.
    if (TExtraQuickCustomControl::DoMouseWheel(shift, wheelDelta, screenPos)) return true;
    if (FHMax <= 0 && FVMax <= 0) return false;
    // Whole notches count as lines, so 240 gives 2; a smaller turn from a fine wheel still gives
    // one line, 40 giving 1 and -40 giving -1.
    const int32_t lines = wheelDelta / 120 != 0 ? wheelDelta / 120 : (wheelDelta > 0 ? 1 : -1);
    const bool vertical = FVMax > 0 && !(shift & platform::ssAlt);
    // A shown bar takes the turn: it glides, and at an end it springs back.
    if (TQuickScrollBoxScroller* bar = vertical ? FVBar : FHBar; bar && bar->Visible()) {
        // Turning the wheel up is positive and lowers the position, hence the minus sign here and
        // in the subtractions below.
        bar->StepLines(-lines);
        bar->EndAction();
        return true;
    }
    if (vertical)
        SetVPos(FVPos - lines * FVScroller.LineSize);
    else
        SetHPos(FHPos - lines * FHScroller.LineSize);
    return true;
}

void TCustomVectorPanel::WndProc(platform::TMessage& m) {
    switch (m.Msg) {
    case platform::WM_KEYDOWN:
    case platform::WM_KEYUP:
    case platform::WM_CHAR:
        // With sbForwardKeys the parent window hears the key first.
        if (HasScrollOption(sbForwardKeys) && Parent() && Parent()->Perform(m.Msg, m.WParam, m.LParam) != 0) {
            // A nonzero answer means the parent used the key, and the panel's own handling is
            // skipped.
            m.Result = 1;
            return;
        }
        TExtraQuickCustomControl::WndProc(m);
        return;
    case platform::WM_XBUTTONDOWN:
    case platform::WM_XBUTTONUP:
    case platform::WM_XBUTTONDBLCLK:
        // With sbPan the extra buttons go to the bar (its arrows step and repeat).
        if (TQuickScrollBoxScroller* bar = FVBar && FVBar->Visible() ? FVBar : FHBar;
            HasScrollOption(sbPan) && bar && bar->Visible()) {
            const TPoint p = platform::LParamToPoint(m.LParam);
            // The point arrives in panel coordinates and is converted to the bar's by subtracting
            // its corner.
            bar->Perform(m.Msg, m.WParam, platform::MakeLParam(p.X - bar->Left(), p.Y - bar->Top()));
            m.Result = 0;
            return;
        }
        TExtraQuickCustomControl::WndProc(m);
        return;
    case platform::CM_COLORCHANGED:
    case platform::CM_PARENTCOLORCHANGED:
        TExtraQuickCustomControl::WndProc(m);
        ColoursChanged();
        return;
    case platform::CM_FONTCHANGED:
    case platform::CM_TEXTCHANGED:
        TExtraQuickCustomControl::WndProc(m);
        // Font and text can change the row height or make the tab appear, which moves the top of
        // the vertical bar too.
        UpdateCaption();
        AlignScrollers();
        return;
    default: TExtraQuickCustomControl::WndProc(m); return;
    }
}

// Painting.

void TCustomVectorPanel::Paint() {
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target || FStyle == psNoPaint) return;
    gfx::TDIB& dib = *target;
    const TRect client{0, 0, Width(), Height()};
    // 1. The background.
    const int32_t e = FormOpacity();
    int32_t alpha = HasScrollOption(sbParentAlphaAlt) ? 256 : FAlpha;
    if (e < 256) {
        if (HasScrollOption(sbParentAlphaAlt))
            alpha = e + Round((256 - e) * FAlpha / 256.0 * (1 - FCollapseLevel));
        else if (HasScrollOption(sbParentAlpha))
            alpha = alpha * e / 256;
    }
    // At 0 the background is skipped, but border and caption are still drawn.
    if (alpha > 0) {
        const TColor bg = EffectiveColour(), grad = EffectiveGradColour();
        if (grad == NoGradient)
            dib.FillRect(client, gfx::ToPixelColour(bg), alpha);
        else
            dib.GradientRect(client, gfx::ToPixelColour(bg), gfx::ToPixelColour(grad), alpha);
    }
    if (FStyle == psPaintBg) return;
    // 2. The border and the focus ring.
    if ((FStyle == psSober || FStyle == psSoberFocus) && FBorderStyle != TQuickBorderStyle::bsNone) PaintBorder(dib);
    // 3. and 4. The caption tab and the collapse arrow.
    if (HasCaptionTab()) PaintCaption(dib);
}

void TCustomVectorPanel::PaintBorder(gfx::TDIB& dib) {
    const int32_t t = Metrics().ThinLineWidth;
    const uint32_t border = gfx::ToPixelColour(BorderColour());
    TRect r{0, 0, Width(), Height()};
    if (IsDoubleBorder(FBorderStyle)) {
        // A double border has a faint outer line, drawn at 64, and the full-strength line one
        // thickness further in.
        dib.FrameRect(r, border, 64, t);
        r = r.Inflated(-t, -t);
    }
    dib.FrameRect(r, border, 256, t);
    const float f = FStyle == psSoberFocus ? FFocusLevel : 0.0f;
    // The focus ring lies directly inside the border and fades in with the level: 0.5 draws it at
    // 128.
    if (f > 0) dib.FrameRect(r.Inflated(-t, -t), gfx::ToPixelColour(Opaque(FFocusColor)), Round(256 * f), t);
}

void TCustomVectorPanel::PaintCaption(gfx::TDIB& dib) {
    const gfx::TDispMetrics& m = Metrics();
    const double thin = m.ThinLineWidthF;
    const double h = CaptionRowHeight();
    const double w = FCaptionRect.Right;
    // The slant flattens as the panel folds, so the tab ends as a plain bar across the full width.
    const double slant = HasScrollOption(sbSolidBorder) ? 0.0 : h / 4 * (1 - FCollapseLevel);
    gfx::TVectorRenderer& r = dib.Renderer();
    // The tab: straight on the left and top, its right edge slanting in towards the top.
    r.BeginPath();
    r.MoveTo(0, 0);
    r.LineTo(w - slant, 0);
    r.LineTo(w, h);
    r.LineTo(0, h);
    r.ClosePolygon();
    r.SetFillColour(gfx::ToPixelColour(CaptionColour()));
    r.Draw(gfx::rdFill);
    // Its outline along the slant and the bottom.
    r.BeginPath();
    r.MoveTo(w - slant, 0);
    // The line is centred on its path, so half its thickness keeps the bottom stroke inside the
    // row.
    r.LineTo(w, h - thin / 2);
    r.LineTo(0, h - thin / 2);
    r.SetBandColour(gfx::ToPixelColour(BorderColour()));
    r.SetLineWidth(thin);
    r.Draw(gfx::rdBand);
    // The text, and dots while it folds away.
    gfx::TQuickFont& font = QuickFont();
    std::u16string text = Caption();
    // One to three dots follow the level: 0.1 gives one, 0.5 two and 1 three.
    if (FCollapseLevel > 0) text.append(size_t(std::clamp(int32_t(std::ceil(3 * FCollapseLevel)), 1, 3)), u'.');
    if (!text.empty()) {
        gfx::TRectD box{double(FTextLeft), 0, std::max(double(FTextLeft), w - slant), h};
        // While folding, the text may run up to the square that holds the arrow, whatever the
        // tab's current width.
        if (FCollapseLevel > 0) box.Right = Width() - h;
        dib.DrawTextF(font, text, box, gfx::tfSingleLine | gfx::tfVCenter | gfx::tfEndEllipsis, font.ColorARGB(), 256);
    }
    // 4. The collapse arrow at the row's right end, turning a quarter as the panel folds.
    if (HasScrollOption(sbCollapsible)) {
        // The centre of the square at the right end, the same one CollapseArea leaves clickable in
        // its arrow-only case.
        const double x = Width() - h / 2, y = h / 2;
        // The arrow strengthens from 80 when open to 255 when folded, with 168 at half way.
        const uint32_t alpha = uint32_t(Round(80 + 175 * FCollapseLevel));
        const TColor ink = gfx::FromPixelColour(font.ColorARGB());
        StrokeChevron(r, x, y, 0.36 * h, ChevronDown + FCollapseLevel * ChevronUp, std::max(1.0, 1.25 * m.LineWidthF),
                      gfx::ToPixelColour(Opaque(ink), alpha));
    }
}

} // namespace quillon::toolkit::controls
