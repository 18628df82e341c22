#include "toolkit/gfx/vector/CoverageRenderer.h"

#include <cmath>

#include "toolkit/gfx/vector/VectorFlatten.h"

namespace quillon::toolkit::gfx {

namespace {

// The coverage stage's painter for a mask: one loop per way of combining.
template <TCoverageMode Mode>
struct TMaskPainter {
    uint8_t* Base;
    intptr_t Stride;

    static uint8_t Combine(uint8_t m, uint8_t c) {
        if constexpr (Mode == TCoverageMode::cmAdd) {
            const uint32_t s = uint32_t{m} + c;
            return static_cast<uint8_t>(s > 255 ? 255 : s);
        } else if constexpr (Mode == TCoverageMode::cmSubtract) {
            return static_cast<uint8_t>(m > c ? m - c : 0);
        } else {
            return m > c ? m : c;
        }
    }
    void Span(int32_t y, int32_t x, int32_t n, uint8_t c) {
        uint8_t* p = Base + y * Stride + x;
        for (int32_t i = 0; i < n; ++i)
            p[i] = Combine(p[i], c);
    }
    void Cells(int32_t y, int32_t x, int32_t n, const uint8_t* covers) {
        uint8_t* p = Base + y * Stride + x;
        for (int32_t i = 0; i < n; ++i)
            p[i] = Combine(p[i], covers[i]);
    }
};

// Coverage as the rasteriser computes it, unchanged.
struct TIdentityTable {
    uint8_t Values[256];
    TIdentityTable() {
        for (int i = 0; i < 256; ++i)
            Values[i] = static_cast<uint8_t>(i);
    }
};

const uint8_t* Identity() {
    static const TIdentityTable table;
    return table.Values;
}

} // namespace

void TCoverageRenderer::Attach(uint8_t* mask, int32_t width, int32_t height, int32_t stride) {
    const bool usable = mask != nullptr && width > 0 && height > 0 && stride >= width;
    Mask_ = usable ? mask : nullptr;
    Width_ = usable ? width : 0;
    Height_ = usable ? height : 0;
    Stride_ = usable ? stride : 0;
    Clip_ = {0, 0, Width_, Height_};
}

void TCoverageRenderer::SetClipBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    Clip_.Left = left > 0 ? left : 0;
    Clip_.Top = top > 0 ? top : 0;
    Clip_.Right = right < Width_ ? right : Width_;
    Clip_.Bottom = bottom < Height_ ? bottom : Height_;
}

void TCoverageRenderer::SetBandWidth(double a, double b) {
    BandOuter_ = a;
    BandWidth_ = b;
}

void TCoverageRenderer::Draw(int32_t mode, TCoverageMode combine) {
    if (!Mask_ || Clip_.Empty() || Path_.Empty())
        return;
    const bool fill = mode == rdFill || mode == rdFillAndBand;
    const bool band = mode == rdBand || mode == rdFillAndBand;
    if (!fill && !band)
        return;
    Edges_.Begin(Clip_);
    if (fill) {
        const TCullBox cull{static_cast<double>(Clip_.Left), static_cast<double>(Clip_.Top),
                            static_cast<double>(Clip_.Right), static_cast<double>(Clip_.Bottom)};
        FlattenPath(Path_, Transform_, FlattenTolerance, cull, Edges_);
    }
    if (band)
        Stroker_.Build(Path_, BandOuter_, BandOuter_ - BandWidth_, Join_, Transform_, FlattenTolerance, Edges_);
    Edges_.Finish();
    if (Edges_.EdgeCount() == 0)
        return;
    if (Embolden_ != 0.0 && std::isfinite(Embolden_) && std::fabs(Embolden_) < GuardBand) {
        const double shift = std::floor(Embolden_ * SubpixelScale + 0.5);
        Edges_.ShiftByWinding(static_cast<int32_t>(shift) * Edges_.Orientation());
    }
    const TFillRule rule = band && !fill ? TFillRule::NonZero : FillRule_;
    switch (combine) {
    case TCoverageMode::cmAdd: {
        TMaskPainter<TCoverageMode::cmAdd> painter{Mask_, Stride_};
        Rasterizer_.Render(Edges_, rule, Identity(), painter);
        break;
    }
    case TCoverageMode::cmSubtract: {
        TMaskPainter<TCoverageMode::cmSubtract> painter{Mask_, Stride_};
        Rasterizer_.Render(Edges_, rule, Identity(), painter);
        break;
    }
    case TCoverageMode::cmMax: {
        TMaskPainter<TCoverageMode::cmMax> painter{Mask_, Stride_};
        Rasterizer_.Render(Edges_, rule, Identity(), painter);
        break;
    }
    }
}

} // namespace quillon::toolkit::gfx
