// TVectorCheckBox: a check box whose mark is drawn as a vector LED or switch (CheckMarks.h)
// in the glyph square: CheckSize, or when 0 the larger of the font's line height and a
// quarter of the height, at most the height. The LED colour is CheckOffColor blended towards
// CheckOnColor by the effect level. Transparent (FS_VectorTransparent, tbTransparent),
// ExtraColor clNone. Owned by its owner component; user-interface thread only.
#pragma once

#include "toolkit/controls/buttons/QuickCheckBox.h"

namespace quillon::toolkit::controls {

class TVectorCheckBox : public TQuickCheckBox {
public:
    explicit TVectorCheckBox(platform::TComponent* owner = nullptr);

    int32_t CheckSize() const { return FCheckSize; }
    void SetCheckSize(int32_t value);
    TVectorCheckBoxCheckStyle CheckStyle() const { return FCheckStyle; }
    void SetCheckStyle(TVectorCheckBoxCheckStyle value);
    platform::TColor CheckOffColor() const { return FCheckOffColor; }
    void SetCheckOffColor(platform::TColor value);
    platform::TColor CheckOnColor() const { return FCheckOnColor; }
    void SetCheckOnColor(platform::TColor value);
    platform::TColor CheckGlossColor() const { return FCheckGlossColor; }
    void SetCheckGlossColor(platform::TColor value);

    // The side of the check square in pixels.
    int32_t EffectiveCheckSize();
    // The LED colour at the current effect level.
    platform::TColor LedColour() const;

    void DrawGlyph(const gfx::TRectF& rect) override;
    void ChangeScale(int32_t m, int32_t d) override;

protected:
    void Loaded() override;
    platform::TPoint GlyphExtent() override;

private:
    int32_t FCheckSize = 0;
    TVectorCheckBoxCheckStyle FCheckStyle = VCS_RoundLed;
    platform::TColor FCheckOffColor{4933697};
    platform::TColor FCheckOnColor{2642152};
    platform::TColor FCheckGlossColor{14745599};
};

} // namespace quillon::toolkit::controls
