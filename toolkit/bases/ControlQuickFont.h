// The TQuickFont of a toolkit control, windowless or windowed: both bases keep one of these.
//
// The font is made on first use. Setting it on the control ends ParentFont (outside loading);
// while ParentFont holds, the control copies its parent's TQuickFont whenever the parent's
// changes and at the end of loading. A font never set takes the framework font's record at
// the end of loading; one without a colour takes the framework font's colour. Scaling the
// control scales the height of a font of its own (1 to 1000). The owner outlives this object
// (it is one of its members). User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/window/Control.h"
#include "toolkit/gfx/text/QuickFont.h"

namespace quillon::toolkit::gfx {

class TControlQuickFont {
public:
    explicit TControlQuickFont(platform::TControl& owner) : FOwner(owner) {}
    TControlQuickFont(const TControlQuickFont&) = delete;
    TControlQuickFont& operator=(const TControlQuickFont&) = delete;

    // Made on the first call.
    TQuickFont& Get();
    bool Exists() const { return FFont != nullptr; }

    // The owner's CM_PARENTFONTCHANGED, Loaded and ChangeScale call these.
    void TakeParent();
    void Loaded();
    void ChangeScale(int32_t m, int32_t d);

private:
    void Changed();

    platform::TControl& FOwner;
    std::unique_ptr<TQuickFont> FFont;
    bool FTakingParent = false;
};

// Converts the framework's font to the platform font record TQuickFont takes.
TPlatformFont ToPlatformFont(const platform::TFont& font);

} // namespace quillon::toolkit::gfx
