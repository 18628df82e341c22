// The window framework's font description: what a control asks for, not a loaded font.
//
// A face name, a height in pixels (negative: the character height without internal leading,
// as the window system counts it; positive: the cell height), the size in points it stands
// for at PixelsPerInch, style flags and a colour. The toolkit converts it into its own font
// object (TQuickFont) when it draws; the framework only keeps it, compares it and tells of
// changes. A control that follows its parent's font (ParentFont) gets the parent's font
// assigned whenever that changes.
//
// Every setter that changes something, and Assign, calls OnChange once. Plain value with an
// event; user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/window/Color.h"

namespace quillon::platform {

// Style flags.
constexpr uint8_t fsBold = 0x01;
constexpr uint8_t fsItalic = 0x02;
constexpr uint8_t fsUnderline = 0x04;
constexpr uint8_t fsStrikeOut = 0x08;

class TFont {
public:
    using TOnChange = std::function<void(TFont& sender)>;

    // Open Sans, 8 points (height -11) at 96 PPI, no style, the window text colour.
    TFont() = default;
    TFont(const TFont& other) { CopyFields(other); }
    TFont& operator=(const TFont& other) {
        Assign(other);
        return *this;
    }

    const std::u16string& Name() const { return FName; }
    void SetName(const std::u16string& name);
    int32_t Height() const { return FHeight; }
    void SetHeight(int32_t height);
    // Points: -Height x 72 / PixelsPerInch, rounded.
    int32_t Size() const;
    void SetSize(int32_t points);
    int32_t PixelsPerInch() const { return FPixelsPerInch; }
    // Keeps the height; the size it stands for changes.
    void SetPixelsPerInch(int32_t ppi);
    uint8_t Style() const { return FStyle; }
    void SetStyle(uint8_t style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);

    // Takes every field of the other font (not its OnChange); one change notification when
    // anything differed.
    void Assign(const TFont& other);
    // Whether the two describe the same font.
    bool SameAs(const TFont& other) const;

    TOnChange OnChange;

private:
    void CopyFields(const TFont& other);
    void Changed();

    std::u16string FName = u"Open Sans";
    int32_t FHeight = -11;
    int32_t FPixelsPerInch = 96;
    uint8_t FStyle = 0;
    TColor FColor = clWindowText;
};

} // namespace quillon::platform
