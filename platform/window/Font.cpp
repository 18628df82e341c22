#include "platform/window/Font.h"

#include "platform/system/Rounding.h"

namespace quillon::platform {

void TFont::Changed() {
    if (OnChange) OnChange(*this);
}

void TFont::SetName(const std::u16string& name) {
    if (name == FName || name.empty()) return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int32_t height) {
    if (height == FHeight) return;
    FHeight = height;
    Changed();
}

int32_t TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int32_t points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }

void TFont::SetPixelsPerInch(int32_t ppi) {
    if (ppi > 0) FPixelsPerInch = ppi;
}

void TFont::SetStyle(uint8_t style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::CopyFields(const TFont& other) {
    FName = other.FName;
    FHeight = other.FHeight;
    FPixelsPerInch = other.FPixelsPerInch;
    FStyle = other.FStyle;
    FColor = other.FColor;
}

bool TFont::SameAs(const TFont& other) const {
    return FName == other.FName && FHeight == other.FHeight && FStyle == other.FStyle && FColor == other.FColor;
}

void TFont::Assign(const TFont& other) {
    if (this == &other) return;
    const bool same = SameAs(other);
    CopyFields(other);
    if (!same) Changed();
}

} // namespace quillon::platform
