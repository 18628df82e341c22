// TCustomVectorPanel: the toolkit's windowed container (TVectorPanel in form files): a
// vector-drawn background with an opacity, an optional caption tab, a border, collapsing to
// its caption with animation, panning with the middle button, a grip that sizes its form,
// and the layout of two scroll bars.
//
// Colours. The effective background is Color and the gradient GradColor (NoGradient: none);
// while collapsing both blend towards the parent's colour by level². The caption colour is the
// parent's with sbCaptionParentCol, else the background shifted by CaptionDarken x luminance
// / 256. With sbParentAlpha the colours take the parent form's opacity e, with
// sbParentAlphaAlt e + round((256 - e) x Alpha / 256 x (1 - level)); both only while e < 256.
//
// Paint, in order: 1. the background (opacity Alpha, 256 with sbParentAlphaAlt; nothing at
// 0), flat or a vertical gradient; 2. for psSober and psSoberFocus the border and the focus
// ring; 3. the caption tab with its text (and dots while collapsing); 4. the collapse arrow.
//
// Scroll bars. AlignScrollers lays them out (ScrollerLayout): the vertical one along the
// right edge (left with sbReversedPosition) VScrollerSize wide (at least 4), the horizontal
// one along the bottom; a bar shows when its maximum, its size and its length are positive
// and the length is more than 1.5 x its size; OnAdjustScroller sees each layout. Each layout
// then goes to a real bar (TQuickScrollBoxScroller, made the first time one shows): its
// bounds, the range 0 .. Max, line and page size and arrow length, the panel's scroller style,
// button style and colour, sbElastic (nbElastic with nbAutoElastic's margin), sbInertia (a
// 1500 ms throw), sbPages (nbPages) and sbEndless. The bars glide (350 ms), and every change of
// a bar sets HPos or VPos to its displayed position, the children moving by the difference:
// so the content follows a glide, an elastic overshoot and a throw. The knob is as long as
// the view is of the content (never shorter than the bar's own minimum); with frameless
// buttons (the default FS_VectorTransparent) the bar paints the knob's body and the arrows. The wheel and
// SetHPos / SetVPos go through the bars while they show.
//
// Input: a left press on the caption's collapse area toggles Collapsed; on the sizer grip it
// starts sizing the parent form (WM_NCLBUTTONDOWN, HTBOTTOMRIGHT); with sbPan a middle press
// pans the content by the distance from the press point until the release, and the extra
// buttons go to the shown bar (the vertical one first), whose arrows step and repeat.
//
// The parent form's opacity is asked with PM_FORMOPACITY (FormOpacity): the vector form that
// holds the panel answers 1 + its background opacity, anything else 0 (then 256).
//
// Owned by its owner component; the children it holds are its own (a windowed parent).
// User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window/Color.h"
#include "platform/window/Messages.h"
#include "toolkit/bases/ExtraQuickCustomControl.h"
#include "toolkit/controls/frames/BtnFrameDesc.h"
#include "toolkit/controls/panels/ScrollBoxOptions.h"

namespace quillon::toolkit::controls {

// The query a panel sends its form for the form's background opacity (answer 1 + 0..256).
constexpr uint32_t PM_FORMOPACITY = platform::CM_BASE + 0x0C40;

// Where a scroll bar goes and how it steps (AlignScrollers).
struct TPanelScroller {
    bool Vertical = false;
    bool Visible = false;
    platform::TRect Bounds;    // client coordinates
    int32_t Max = -1;
    int32_t Position = 0;
    int32_t LineSize = 32;
    int32_t PageSize = 128;
    int32_t ArrowLength = 0;   // the arrow buttons' length (0 in page mode)
};

class TCustomVectorPanel;
class TQuickScrollBoxScroller;
using TOnAdjustScroller = std::function<void(TCustomVectorPanel& sender, TPanelScroller& scroller)>;

class TCustomVectorPanel : public gfx::TExtraQuickCustomControl {
public:
    static constexpr platform::TColor NoGradient{536870911};
    // The toolkit cursor over the collapse area.
    static constexpr platform::TCursor CollapseCursor = 207;

    explicit TCustomVectorPanel(platform::TComponent* owner = nullptr);
    ~TCustomVectorPanel() override;

    // Options and looks.
    TQuickScrollBoxOptions ScrollOptions() const { return FScrollOptions; }
    void SetScrollOptions(TQuickScrollBoxOptions value);
    bool HasScrollOption(TQuickScrollBoxOptions bits) const { return (FScrollOptions & bits) == bits; }
    TVectorPanelStyle Style() const { return FStyle; }
    void SetStyle(TVectorPanelStyle value);
    TQuickBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQuickBorderStyle value);
    TQuickScrollerStyle ScrollerStyle() const { return FScrollerStyle; }
    void SetScrollerStyle(TQuickScrollerStyle value) { FScrollerStyle = value; }
    TBtnFrameStyle ScrollerBtnStyle() const { return FScrollerBtnStyle; }
    void SetScrollerBtnStyle(TBtnFrameStyle value) { FScrollerBtnStyle = value; }
    int32_t Alpha() const { return FAlpha; }
    void SetAlpha(int32_t value);
    platform::TColor GradColor() const { return FGradColor; }
    void SetGradColor(platform::TColor value);
    platform::TColor ScrollerColor() const { return FScrollerColor; }
    void SetScrollerColor(platform::TColor value) { FScrollerColor = value; }
    platform::TColor FocusColor() const { return FFocusColor; }
    void SetFocusColor(platform::TColor value);
    int32_t CaptionDarken() const { return FCaptionDarken; }
    void SetCaptionDarken(int32_t value);
    int32_t BorderDarken() const { return FBorderDarken; }
    void SetBorderDarken(int32_t value);
    int32_t TextLeft() const { return FTextLeft; }
    void SetTextLeft(int32_t value);
    int32_t CaptionHeight() const { return FCaptionHeight; }
    void SetCaptionHeight(int32_t value);
    // The focus level of psSoberFocus, 0..1.
    float FocusLevel() const { return FFocusLevel; }
    void SetFocusLevel(float value);

    // Scrolling.
    int32_t HScrollerSize() const { return FHScrollerSize; }
    void SetHScrollerSize(int32_t value);
    int32_t VScrollerSize() const { return FVScrollerSize; }
    void SetVScrollerSize(int32_t value);
    void SetScrollerSize(int32_t value);
    int32_t HPos() const { return FHPos; }
    void SetHPos(int32_t value);
    int32_t VPos() const { return FVPos; }
    void SetVPos(int32_t value);
    int32_t HMax() const { return FHMax; }
    void SetHMax(int32_t value);
    int32_t VMax() const { return FVMax; }
    void SetVMax(int32_t value);
    const TPanelScroller& HScroller() const { return FHScroller; }
    const TPanelScroller& VScroller() const { return FVScroller; }
    // The bars (nullptr until a layout first shows one).
    TQuickScrollBoxScroller* HBar() const { return FHBar; }
    TQuickScrollBoxScroller* VBar() const { return FVBar; }
    TOnAdjustScroller OnAdjustScroller;
    bool Panning() const { return FPanning; }

    // Collapsing.
    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool value);
    // 0 open .. 1 collapsed.
    float CollapseLevel() const { return FCollapseLevel; }
    // The height when open.
    int32_t FullHeight() const { return FFullHeight; }

    // The colours as painted now.
    platform::TColor EffectiveColour();
    platform::TColor EffectiveGradColour();
    platform::TColor CaptionColour();
    platform::TColor BorderColour();
    // The parent form's background opacity, 0..256 (256 without an answer).
    int32_t FormOpacity() const;
    // The caption tab and the areas that answer the mouse (client coordinates).
    const gfx::TRectF& CaptionRect() const { return FCaptionRect; }
    bool HasCaptionTab() const;
    // The caption row's height (CaptionHeight, or 1.3 lines of the font, plus 2 thin lines).
    int32_t CaptionRowHeight();
    platform::TRect CollapseArea();
    platform::TRect SizerArea() const;

    // Virtual operations, in slot order after the control base's.
    virtual void AlignScrollers();
    virtual void UpdateCaption();
    // The children's extent (client coordinates, scrolling taken out).
    virtual platform::TRect ChildrenExtent() const;

    void Paint() override;
    void WndProc(platform::TMessage& message) override;
    void ChangeScale(int32_t m, int32_t d) override;

protected:
    void Loaded() override;
    void Resize() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    bool DoMouseWheel(platform::TShiftState shift, int32_t wheelDelta, platform::TPoint screenPos) override;

private:
    void AnimateCollapse();
    void ApplyCollapseLevel(float level);
    void ScrollChildrenBy(int32_t dx, int32_t dy);
    bool IsBar(const platform::TControl* c) const;
    TQuickScrollBoxScroller& MakeBar(bool vertical);
    void ApplyBar(TQuickScrollBoxScroller*& bar, const TPanelScroller& layout);
    // The content shown at (h, v), beyond 0 .. Max while a bar overshoots.
    void ShowScroll(int32_t h, int32_t v);
    void ColoursChanged();
    platform::TColor ParentColour() const;
    platform::TColor WithFormOpacity(platform::TColor c);
    void UpdateAutoPadding();
    void UpdateAutoMax();
    void UpdateCursorAt(platform::TPoint p);
    void PaintBorder(gfx::TDIB& dib);
    void PaintCaption(gfx::TDIB& dib);

    TPanelScroller FHScroller;
    TPanelScroller FVScroller;
    TQuickScrollBoxScroller* FHBar = nullptr; // owned as components
    TQuickScrollBoxScroller* FVBar = nullptr;
    gfx::TRectF FCaptionRect;
    int32_t FHScrollerSize = 17;
    int32_t FVScrollerSize = 17;
    int32_t FHPos = 0;
    int32_t FVPos = 0;
    int32_t FHMax = -1;
    int32_t FVMax = -1;
    int32_t FTextLeft = 3;
    int32_t FCaptionHeight = 0;
    int32_t FFullHeight = 0;
    float FFocusLevel = 0;
    float FCollapseLevel = 0;
    int32_t FAlpha = 256;
    platform::TColor FScrollerColor{0};
    platform::TColor FFocusColor{0x00D08030};
    platform::TColor FGradColor = NoGradient;
    int32_t FCaptionDarken = -23;
    int32_t FBorderDarken = 60;
    platform::TCursor FSavedCursor = 0;
    bool FCursorShown = false;
    TQuickScrollBoxOptions FScrollOptions = sbScrollChildren;
    bool FCollapsed = false;
    bool FAnimating = false;
    TBtnFrameStyle FScrollerBtnStyle = FS_VectorTransparent;
    TQuickScrollerStyle FScrollerStyle = ssSimple;
    TQuickBorderStyle FBorderStyle = bsSingle;
    TVectorPanelStyle FStyle = psDefault;
    bool FPanning = false;
    bool FApplyingCollapse = false;
    platform::TPoint FPanFrom;
    platform::TPoint FPanStartPos;
    platform::TColor FLastEffective{0};
    int32_t FChildShift = 0; // how far collapsing has moved the children up
};

} // namespace quillon::toolkit::controls
