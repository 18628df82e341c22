// The bitmap's hot operations on a 32-bit 256 x 256 target: rectangle fills in each mode,
// blends in the three alpha regimes, resampling with each filter, and the shape rasterisers
// FillCircle and FillRectF at the sizes the renderer benchmarks use (8, 32, 128, 256).
// Counters: "pixels" per second of the area touched. The Kernel* pairs compare the SSE2 row
// kernels with the scalar reference on one 256-pixel row.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/bitmaps/DIBBlend.h"

namespace {

using namespace quillon::toolkit::gfx;

constexpr int32_t Side = 256;

// Opaque dark background, so that blends have existing colour to mix with.
TDIB Target() {
    TDIB dib = TDIB::CreateSized(Side, Side);
    dib.FillRect({0, 0, Side, Side}, 0xFF31373B);
    return dib;
}

// Two concentric discs, the second half the radius of the first and half transparent black. For
// side 256 the radii are 127 and 64 around (128, 128), so the outer disc stops one pixel short of
// each edge.
TDIB Sprite(int32_t side) {
    TDIB dib = TDIB::CreateSized(side, side);
    dib.FillCircle(side / 2.0f, side / 2.0f, 0, side / 2.0f - 1, 0xFFF0A030, 1);
    dib.FillCircle(side / 2.0f, side / 2.0f, 0, side / 4.0f, 0x80000000, 1);
    return dib;
}

// The counter takes the pixels of one iteration; the flag makes the library multiply by the
// iteration count and divide by the time. Passing a total would count the iterations twice.
void SetPixels(benchmark::State& state, int64_t perIteration) {
    state.counters["pixels"] = benchmark::Counter(double(perIteration), benchmark::Counter::kIsIterationInvariantRate);
}

void FillRect(benchmark::State& state) {
    TDIB dib = Target();
    const int32_t alpha = int32_t(state.range(0));
    // Set after Target has laid its background, so the mode applies to the measured fills alone.
    dib.SetBlendMode(TBlendMode(state.range(1)));
    for (auto _ : state) {
        // The target is not restored between iterations: each fill works on the result of the one
        // before.
        dib.FillRect({0, 0, Side, Side}, 0xFF3A8EE6, alpha);
        benchmark::DoNotOptimize(dib.Image().Pixels());
    }
    SetPixels(state, int64_t(Side) * Side);
}
BENCHMARK(FillRect)->ArgNames({"alpha", "mode"})->Args({256, BlendNormal})->Args({128, BlendNormal})
    ->Args({128, BlendAdd})->Args({128, BlendSubtract})->Args({128, BlendChannel});

void BlendTo(benchmark::State& state) {
    TDIB dib = Target();
    const TDIB sprite = Sprite(Side);
    const int32_t alpha = int32_t(state.range(0));
    for (auto _ : state) {
        sprite.BlendTo(dib, 0, 0, {0, 0, Side, Side}, alpha);
        benchmark::DoNotOptimize(dib.Image().Pixels());
    }
    SetPixels(state, int64_t(Side) * Side);
}
BENCHMARK(BlendTo)->ArgName("alpha")->Arg(256)->Arg(128)->Arg(-128);

void StretchTo(benchmark::State& state) {
    // A 128 x 128 picture to 256 x 256 (up) or 64 x 64 (down).
    const TDIB src = Sprite(128);
    TDIB dib = Target();
    const int32_t interpolation = int32_t(state.range(0));
    const int32_t out = int32_t(state.range(1));
    // The scale has to match the two rectangles: out 256 gives 2.0 and out 64 gives 0.5, so the
    // whole 128-pixel source lands on the out square.
    const double f = out / 128.0;
    for (auto _ : state) {
        src.StretchTo(dib, {0, 0, out, out}, {0, 0, 128, 128}, f, f, 0, 0, interpolation);
        benchmark::DoNotOptimize(dib.Image().Pixels());
    }
    // Counts pixels written, not source pixels read: 65536 for size 256 and 4096 for size 64.
    SetPixels(state, int64_t(out) * out);
}
BENCHMARK(StretchTo)->ArgNames({"interpolation", "size"})->Args({InterNearest, 256})->Args({InterSuper, 64})
    ->Args({InterLanczos, 256})->Args({InterLanczos, 64})->Unit(benchmark::kMicrosecond);

void FillCircle(benchmark::State& state) {
    TDIB dib = Target();
    const float size = float(state.range(0));
    // As a ring, the hole's radius is 0.3 of the size against 0.5 for the outside: size 32 gives
    // 9.6 and 16.
    const float inner = state.range(1) ? size * 0.3f : 0.0f;
    for (auto _ : state) {
        // The centre lies off the pixel grid, so the rim covers pixels partly. At size 256 the
        // disc reaches x = 128.3 + 128 = 256.3, just past the right edge, so that run includes
        // clipping.
        dib.FillCircle(128.3f, 128.6f, inner, size / 2.0f, 0xFFF0A030, 0.8f);
        benchmark::DoNotOptimize(dib.Image().Pixels());
    }
    // The area is the bounding square, for discs and rings alike: size 32 counts 1024, though the
    // disc covers about 804.
    SetPixels(state, int64_t(size * size));
}
BENCHMARK(FillCircle)->ArgNames({"size", "ring"})->Args({8, 0})->Args({32, 0})->Args({128, 0})->Args({256, 0})
    ->Args({32, 1})->Args({128, 1});

void FillRectF(benchmark::State& state) {
    TDIB dib = Target();
    const float size = float(state.range(0));
    for (auto _ : state) {
        // All four edges cut through pixels: size 8 spans x 0.25 to 7.75 and y 0.4 to 7.7, which
        // stays inside the 8 x 8 square counted below.
        dib.FillRectF({0.25f, 0.4f, 0.25f + size - 0.5f, 0.4f + size - 0.7f}, 0xFF3A8EE6, 200, 1);
        benchmark::DoNotOptimize(dib.Image().Pixels());
    }
    SetPixels(state, int64_t(size * size));
}
BENCHMARK(FillRectF)->ArgName("size")->Arg(8)->Arg(32)->Arg(128)->Arg(256);

// The size is the horizontal run and the line falls 0.6 of it, so 128 ends at (130.5, 80.3),
// inside the target. This one reports time only, with no pixel rate.
void DrawLineAA(benchmark::State& state) {
    TDIB dib = Target();
    const float size = float(state.range(0));
    for (auto _ : state) {
        dib.DrawLineAA(2.5f, 3.5f, 2.5f + size, 3.5f + size * 0.6f, 2.0f, 0xFFF2F2F2, 1.0f);
        benchmark::DoNotOptimize(dib.Image().Pixels());
    }
}
BENCHMARK(DrawLineAA)->ArgName("size")->Arg(32)->Arg(128);

// The row kernels alone: SSE2 (arg 1) against the scalar reference (arg 0).
const TBlendKernels& KernelsOf(int64_t sse) { return sse && Sse2Kernels() ? *Sse2Kernels() : ScalarKernels(); }

void KernelFillNormal(benchmark::State& state) {
    std::vector<uint32_t> row(256, 0xFF31373B);
    // Where Sse2Kernels gives null, argument 1 also gets the scalar table, and both runs then
    // measure the same code.
    const TBlendKernels& k = KernelsOf(state.range(0));
    for (auto _ : state) {
        k.FillNormal(row.data(), 256, 0xFF3A8EE6, 100);
        benchmark::DoNotOptimize(row.data());
    }
    SetPixels(state, 256);
}
BENCHMARK(KernelFillNormal)->ArgName("sse2")->Arg(0)->Arg(1);

void KernelBlendOver(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<uint32_t> src(256), dst(256, 0xFF31373B);
    // The fixed seed gives the same pixels each run. Setting the top bit keeps alpha between 128
    // and 255, so no source pixel is fully transparent.
    for (uint32_t& p : src) p = random() | 0x80000000u;
    const TBlendKernels& k = KernelsOf(state.range(0));
    for (auto _ : state) {
        k.BlendOver(dst.data(), src.data(), 256);
        benchmark::DoNotOptimize(dst.data());
    }
    SetPixels(state, 256);
}
BENCHMARK(KernelBlendOver)->ArgName("sse2")->Arg(0)->Arg(1);

void KernelCoverNormal(benchmark::State& state) {
    std::vector<uint32_t> row(256, 0xFF31373B);
    std::vector<uint16_t> weights(256);
    // The weights run from 1 to 256, each once, so the row has no zero weight; 256 needs the
    // 16-bit type.
    for (size_t i = 0; i < weights.size(); ++i) weights[i] = uint16_t(i + 1);
    const TBlendKernels& k = KernelsOf(state.range(0));
    for (auto _ : state) {
        k.CoverNormal(row.data(), 256, 0xFFF0A030, weights.data());
        benchmark::DoNotOptimize(row.data());
    }
    SetPixels(state, 256);
}
BENCHMARK(KernelCoverNormal)->ArgName("sse2")->Arg(0)->Arg(1);

} // namespace
