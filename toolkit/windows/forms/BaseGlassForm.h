// TBaseGlassForm: a translucent child vector form with a whole-window opacity (Opacity,
// 0..255, 255 opaque by default), the base of the popup menu windows.
//
// The form and everything painted through it are painted as usual, then the pixels of what
// was painted are scaled as a whole by Opacity / 255 (premultiplied, so the window fades as one
// picture over whatever the system shows below it). Owned by its owner component.
// User-interface thread only.
#pragma once

#include <cstdint>

#include "toolkit/windows/forms/ChildVectorForm.h"

namespace quillon::toolkit::windows {

class TBaseGlassForm : public TChildVectorForm {
public:
    explicit TBaseGlassForm(platform::TComponent* owner = nullptr, platform::TWinControl* parent = nullptr);

    int32_t Opacity() const { return FOpacity; }
    void SetOpacity(int32_t opacity);

    void WndProc(platform::TMessage& message) override;

private:
    int32_t FOpacity = 255;
};

} // namespace quillon::toolkit::windows
