/*
 * Keeps a control's TQuickFont in step with its parent's font and its framework font. OnChange
 * leads to Changed, which tells the owner through CM_FONTCHANGED. FTakingParent marks a copy from
 * the parent, so that Changed does not take it for a font set on the control itself.
 */
#include "toolkit/bases/ControlQuickFont.h"

#include <cmath>

#include "platform/window/Messages.h"
#include "platform/system/TextCodec.h"
#include "toolkit/bases/QuickWinControl.h"

namespace quillon::toolkit::gfx {

using namespace platform;

TPlatformFont ToPlatformFont(const TFont& font) {
    TPlatformFont f;
    f.Name = Utf16ToUtf8(font.Name());
    f.Size = font.Size();
    f.Height = font.Height();
    f.Bold = (font.Style() & fsBold) != 0;
    f.Italic = (font.Style() & fsItalic) != 0;
    f.Underline = (font.Style() & fsUnderline) != 0;
    f.StrikeOut = (font.Style() & fsStrikeOut) != 0;
    f.Color = platform::ColorValue(font.Color());
    return f;
}

TQuickFont& TControlQuickFont::Get() {
    if (!FFont) {
        FFont = std::make_unique<TQuickFont>(TQuickFontStart::ForControl);
        FFont->OnChange = [this](TQuickFont&) { Changed(); };
    }
    return *FFont;
}

void TControlQuickFont::Changed() {
    // Without the FTakingParent test, a copy from the parent would end ParentFont, and later
    // parent changes would no longer be taken.
    if (!FTakingParent && !FOwner.Loading()) FOwner.SetParentFont(false);
    FOwner.Perform(CM_FONTCHANGED);
}

void TControlQuickFont::TakeParent() {
    auto* parent = dynamic_cast<TQuickWinControl*>(FOwner.Parent());
    if (!FFont || !FOwner.ParentFont() || FOwner.Loading() || !parent || !parent->HasQuickFont()) return;
    FTakingParent = true;
    FFont->Assign(parent->QuickFont());
    FTakingParent = false;
}

void TControlQuickFont::Loaded() {
    if (!FFont) return;
    // The order matters: an unnamed font takes the whole record, colour included, so the colour
    // test serves only named fonts.
    if (FOwner.ParentFont())
        TakeParent();
    else if (FFont->Name().empty())
        FFont->AssignFromFont(ToPlatformFont(FOwner.Font()));
    else if (FFont->Color() == -1)
        FFont->SetColor(platform::ColorValue(FOwner.Font().Color()));
}

void TControlQuickFont::ChangeScale(int32_t m, int32_t d) {
    if (m == d || d == 0 || !FFont || FOwner.ParentFont()) return;
    // The sign is dropped before the limits apply: -12 scaled by 144/96 gives 18.
    const double h = std::fabs(double(FFont->Height()) * m / d);
    const float scaled = float(std::fmin(1000.0, std::fmax(1.0, h)));
    if (scaled != FFont->Height()) FFont->SetHeight(scaled);
}

} // namespace quillon::toolkit::gfx
