// TQuickBorderedControl: a windowed toolkit control framed by a classic border (raised,
// sunken, flat, black, double; ClassicBorder.h) whose bevel colours follow the parent's
// colour. The toolkit's scroll bars build on it.
//
// The window system gives our windows no non-client area, so the border is kept by this
// class: it takes BorderWidthOf(BorderStyle) pixels on every side of the window, which the
// children's alignment keeps clear of (AdjustClientRect), and is drawn over the window's edge
// after the body is painted, in the paint message. A control painted through a paint root
// (the buffered paint machinery) reserves and paints no border. Hits anywhere are client hits.
//
// The bevel colours are recomputed when BevelDepth is set and whenever the parent's colour
// changes (CM_PARENTCOLORCHANGED reaches every child of a control whose colour changes);
// setting BorderStyle re-frames the window: the children are aligned again and it repaints.
//
// Owned by its owner component. User-interface thread only.
#pragma once

#include <cstdint>

#include "toolkit/bases/ExtraQuickCustomControl.h"
#include "toolkit/controls/labels/ClassicBorder.h"

namespace quillon::toolkit::controls {

class TQuickBorderedControl : public gfx::TExtraQuickCustomControl {
public:
    explicit TQuickBorderedControl(platform::TComponent* owner = nullptr);

    TQuickBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TQuickBorderStyle value);
    int32_t BevelDepth() const { return FBevelDepth; }
    void SetBevelDepth(int32_t value);
    const TBevelColours& BevelColours() const { return FBevel; }

    // The pixels the border takes on each side now: 0 while painted through a paint root.
    int32_t ReservedBorder() const;

    void WndProc(platform::TMessage& message) override;

protected:
    void AdjustClientRect(platform::TRect& rect) override;
    void Loaded() override;

private:
    void UpdateBevelColours();
    void PaintBorder(platform::TDeviceContext& dc);

    TQuickBorderStyle FBorderStyle = bsNone;
    int32_t FBevelDepth = 86;
    TBevelColours FBevel;
};

} // namespace quillon::toolkit::controls
