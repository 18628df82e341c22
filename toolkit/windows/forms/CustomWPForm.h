// TCustomWPForm: the base of the toolkit's forms, borderless windows that draw their own
// frame and caption and size, move, maximise and collapse to their caption themselves.
//
// The form is a paint root: it paints itself and every toolkit control inside it by its paint
// list (toolkit/bases/QuickPaint.h), with the toolkit canvas (QuickCanvas) and the flags
// qfSolid (solid for the mouse), qfPaintRoot and qfNoFlicker. Without anything else to draw
// (wpPlainBackground) it fills itself with Color.
//
// Geometry. The window has no non-client area: the resizing border lies inside the window, and
// NCBorder, the border in use, is WindowBorder while the window is shown normally and the
// alternative border (a frame style's margins) while it is maximised or minimised, decided each
// time the window's position changes. Padding follows NCBorder, so aligned children stay
// inside it; when the client origin (left NCBorder, top NCBorder plus the caption bar's top
// margin) moves, the children that are not aligned move by the same amount.
//
//   property      default           meaning
//   Options       wpPlainBackground, wpMovable (WPControlOptions.h)
//   WindowBorder  0, 0, 0, 0        widths of the resizing border (left, top, right, bottom)
//   MinMax        0 x 0 .. 8192 x 8192  size limits of the window; a direction whose minimum
//                                   equals its maximum cannot be resized
//   SizingSnap    1, 1              sizes from the sizing zones snap to multiples of these
//   CaptionSize   0                 height when captionized (0: the caption bar's bottom plus
//                                   the bottom NCBorder, or the top and bottom NCBorder
//                                   without a bar)
//   Captionized   false             collapsed to the caption height, top edge kept
//   Maximized     false             the window state is maximised
//
// The resize hit test answers WM_NCHITTEST (ResizeHitTest.h): every point is client when the
// form cannot be resized (maximised, or fixed in both directions) or lives inside another
// window (the window manager sizes top-level windows only); a captionized form cannot change
// its height. A press in a sizing zone sizes the
// window through the window manager; WM_SIZING keeps the new size within MinMax and on the
// SizingSnap steps. With wpMovable (and without wpNoMoveFromClient) a left press on the form's
// own background moves the window; StartMove does the same for a caption bar.
//
// Metrics. The form adopts the process-wide metrics of its kind (MainMetrics for main forms,
// PopupMetrics for dialogs and popups) when it is shown, and whenever AdoptMetrics is called
// (a subclass calls it at the end of its construction, once its controls exist): when its
// canvas does not hold them yet, or their PPI changed since the form last adopted them, all its
// controls take them, and when their PPI differs from the PPI the form is laid out for (96 at
// first) the form is scaled by the new PPI over that one, so showing it again never scales it
// twice; a frame style set before is applied again at the new scale.
//
// Owned by its owner component (or by whoever made it). User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/window/Form.h"
#include "toolkit/bases/QuickControlPart.h"
#include "toolkit/windows/forms/WPControlOptions.h"

namespace quillon::toolkit::windows {

struct TMinMax {
    platform::TPoint Min{0, 0};
    platform::TPoint Max{8192, 8192};
    static constexpr int32_t Unlimited = 8192;
    bool WidthFixed() const { return Min.X == Max.X; }
    bool HeightFixed() const { return Min.Y == Max.Y; }
    bool operator==(const TMinMax&) const = default;
};

enum class TFormMetricsKind : uint8_t { fmMain, fmPopup };
using enum TFormMetricsKind;

class TCustomWPForm : public platform::TForm {
public:
    explicit TCustomWPForm(platform::TComponent* owner = nullptr);
    ~TCustomWPForm() override;

    // The toolkit side: flags, canvas, metrics, font.
    gfx::TQuickFlags QuickFlags() const { return FPart.Flags(); }
    void SetQuickFlags(gfx::TQuickFlags flags);
    bool HasQuickFlag(gfx::TQuickFlags bits) const { return FPart.Has(bits); }
    void SetQuickFlag(gfx::TQuickFlags bits, bool on) { SetQuickFlags(on ? QuickFlags() | bits : QuickFlags() & ~bits); }
    gfx::TQuickControlCanvasEx& QuickCanvas() const { return FPart.Canvas(); }
    const gfx::TDispMetrics& Metrics() const { return FPart.Metrics(); }
    gfx::TQuickFont& QuickFont() { return FPart.Font().Get(); }

    TWPControlOptions Options() const { return FOptions; }
    void SetOptions(TWPControlOptions options);
    bool HasOption(TWPControlOptions option) const { return (FOptions & option) == option; }

    // Frames. SetFrameStyle applies one of the frame styles (FrameStyles.h) at the metrics'
    // Scale: WindowBorder, the frame offsets, the alternative border, the maximised offsets;
    // a resizable style opens MinMax to 0 x 0 .. 8192 x 8192 scaled, any other fixes it at the
    // current size. -1 until a style is set.
    void SetFrameStyle(int32_t index);
    int32_t FrameStyleIndex() const { return FFrameStyle; }
    const platform::TRect& WindowBorder() const { return FWindowBorder; }
    void SetWindowBorder(const platform::TRect& border);
    const platform::TRect& AlternativeBorder() const { return FAltBorder; }
    const platform::TRect& NCBorder() const { return FNCBorder; }
    platform::TPoint FrameOffsets() const { return FOffsets; }
    platform::TPoint MaximizedOffsets() const { return FMaxOffsets; }

    // Sizes. SetMinMax also brings the window's size into the limits; DirectMinMax only
    // stores them.
    const TMinMax& MinMax() const { return FMinMax; }
    void SetMinMax(const TMinMax& limits);
    void SetDirectMinMax(const TMinMax& limits) { FMinMax = limits; }
    platform::TPoint SizingSnap() const { return FSizingSnap; }
    void SetSizingSnap(platform::TPoint steps);
    // Whether the sizing zones size the window now.
    bool Resizable() const;

    int32_t CaptionSize() const;
    void SetCaptionSize(int32_t height) { FCaptionSize = height; }
    bool Captionized() const { return FCaptionized; }
    void SetCaptionized(bool on);
    bool Maximized() const { return WindowState() == platform::wsMaximized; }
    void SetMaximized(bool on);

    TFormMetricsKind MetricsKind() const { return FMetricsKind; }
    void SetMetricsKind(TFormMetricsKind kind) { FMetricsKind = kind; }
    void AdoptMetrics();

    // The hit code of a point in window coordinates (see above).
    intptr_t ResizeHitTest(platform::TPoint p) const;
    // The sizing zone of the last press in one (HTLEFT .. HTBOTTOMRIGHT), and whether the
    // window is being sized through it now.
    intptr_t LastSizingZone() const { return FLastSizingZone; }
    bool SizingNow() const { return FSizingNow; }
    // Moves the window with the pointer from now until the left button is released.
    void StartMove();

    void ChangeScale(int32_t m, int32_t d) override;
    using platform::TWinControl::PaintTo;
    void PaintTo(platform::TDeviceContext& dc, int32_t x, int32_t y) override;
    void WndProc(platform::TMessage& message) override;

    platform::TNotifyEvent OnMove;

protected:
    void WindowCreated() override;
    void AlignControls(platform::TControl* control, platform::TRect& rect) override;
    void Resize() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void Paint() override;

    // The caption bar's control, if the form has one (TUnpaintedWPForm).
    virtual platform::TControl* CaptionBarControl() const { return nullptr; }
    // NCBorder (or the offsets in use) changed: the caption bar's margins, Padding and the
    // client origin follow. Subclasses extend it (a repaint of the frame).
    virtual void NCBorderChanged();
    // The sizing through the form's own zones started or ended.
    virtual void SizingChanged() {}
    // The frame offsets in use: the maximised ones while the window is maximised.
    platform::TPoint OffsetsInUse() const { return Maximized() ? FMaxOffsets : FOffsets; }

private:
    void UpdateNCBorder();
    void ApplyFrameStyle(bool fixSize);
    void ConstrainSizing(uintptr_t edge, platform::TRect& r) const;

    gfx::TQuickControlPart FPart{*this, gfx::qfWinDefaults | gfx::qfPaintRoot | gfx::qfNoFlicker};
    TWPControlOptions FOptions = wpFormDefaults;
    int32_t FFrameStyle = -1;
    platform::TRect FWindowBorder;
    platform::TRect FAltBorder;
    platform::TRect FNCBorder;
    platform::TPoint FOffsets;
    platform::TPoint FMaxOffsets;
    bool FStyleResizable = true;
    TMinMax FMinMax;
    platform::TPoint FSizingSnap{1, 1};
    int32_t FCaptionSize = 0;
    bool FCaptionized = false;
    int32_t FFullHeight = 0;
    TFormMetricsKind FMetricsKind = fmMain;
    int32_t FLayoutPPI = 96;
    platform::TPoint FClientOrigin;
    platform::TPoint FLastSize;
    platform::TPoint FLastPlace;
    intptr_t FLastSizingZone = 0;
    intptr_t FPressZone = 0; // the zone of the press that is starting a size or move
    bool FSizingNow = false;
};

} // namespace quillon::toolkit::windows
