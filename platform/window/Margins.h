// Four distances around a control: its Margins (kept free around it when it is aligned with
// margins, and its hot zone where the toolkit asks for one) and its Padding (kept free inside
// a windowed control when its children are aligned). Setting a side that changes calls
// OnChange once; the control realigns there. Plain value with an event; user-interface
// thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window/Rect.h"

namespace quillon::platform {

class TMargins {
public:
    using TOnChange = std::function<void()>;

    TMargins() = default;
    TMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : FLeft(left), FTop(top), FRight(right), FBottom(bottom) {}
    TMargins(const TMargins& other) : FLeft(other.FLeft), FTop(other.FTop), FRight(other.FRight), FBottom(other.FBottom) {}
    TMargins& operator=(const TMargins& other) {
        SetBounds(other.FLeft, other.FTop, other.FRight, other.FBottom);
        return *this;
    }

    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Right() const { return FRight; }
    int32_t Bottom() const { return FBottom; }
    void SetLeft(int32_t v) { SetBounds(v, FTop, FRight, FBottom); }
    void SetTop(int32_t v) { SetBounds(FLeft, v, FRight, FBottom); }
    void SetRight(int32_t v) { SetBounds(FLeft, FTop, v, FBottom); }
    void SetBottom(int32_t v) { SetBounds(FLeft, FTop, FRight, v); }
    void SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        if (left == FLeft && top == FTop && right == FRight && bottom == FBottom) return;
        FLeft = left;
        FTop = top;
        FRight = right;
        FBottom = bottom;
        if (OnChange) OnChange();
    }
    // r grown (margins) or shrunk (padding) by the four distances.
    TRect Outset(const TRect& r) const { return {r.Left - FLeft, r.Top - FTop, r.Right + FRight, r.Bottom + FBottom}; }
    TRect Inset(const TRect& r) const { return {r.Left + FLeft, r.Top + FTop, r.Right - FRight, r.Bottom - FBottom}; }
    bool operator==(const TMargins& o) const {
        return FLeft == o.FLeft && FTop == o.FTop && FRight == o.FRight && FBottom == o.FBottom;
    }

    TOnChange OnChange;

private:
    int32_t FLeft = 0;
    int32_t FTop = 0;
    int32_t FRight = 0;
    int32_t FBottom = 0;
};

} // namespace quillon::platform
