// The toolkit's own elementary functions: close to the C library's everywhere they are used,
// exact where they promise to be, and the same bits on every compiler (a checksum of their
// results over a fixed set of arguments is pinned, so the Windows suite checks it too).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "toolkit/gfx/core/PortableMath.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

double Sin(double x) {
    double s, c;
    SinCosF64(x, s, c);
    return s;
}

double Cos(double x) {
    double s, c;
    SinCosF64(x, s, c);
    return c;
}

TEST(PortableMath, AgreesWithTheLibraryOverTheRangesDrawingUses) {
    constexpr double Pi = 3.14159265358979323846;
    // (own, library, first, last, step or factor, geometric, relative error, absolute error)
    struct TCase {
        const char* Name;
        std::function<double(double)> Own, Reference;
        double First, Last, Step;
        bool Geometric;
        double Relative, Absolute;
    };
    const TCase cases[] = {
        {"exp", ExpF64, [](double x) { return std::exp(x); }, -700, 700, 0.37, false, 4e-15, 0},
        {"exp small", ExpF64, [](double x) { return std::exp(x); }, -40, 40, 0.0137, false, 4e-16, 0},
        {"log", LogF64, [](double x) { return std::log(x); }, 1e-300, 1e300, 3.7, true, 4e-15, 1e-300},
        {"pow 5/6", [](double x) { return PowF64(x, 0.8333333333333334); },
         [](double x) { return std::pow(x, 0.8333333333333334); }, 1e-6, 1e6, 1.37, true, 1e-14, 0},
        {"sin", Sin, [](double x) { return std::sin(x); }, -20, 20, 0.013, false, 0, 2e-15},
        {"cos", Cos, [](double x) { return std::cos(x); }, -20, 20, 0.013, false, 0, 2e-15},
        // The library's sin(pi * x) loses pi * x's rounding error; reduce first (fmod is exact).
        {"sin pi", SinPiF64, [&](double x) { return std::sin(Pi * std::fmod(x, 2.0)); }, -40, 40, 0.173, false, 0, 2e-15},
        // The slants text uses lie well inside (-pi/2, pi/2).
        {"tan", TanF64, [](double x) { return std::tan(x); }, -1.4, 1.4, 0.0113, false, 4e-15, 1e-16},
        {"cos pi", CosPiF64, [&](double x) { return std::cos(Pi * std::fmod(x, 2.0)); }, -40, 40, 0.173, false, 0, 2e-15},
    };
    for (const TCase& c : cases) {
        int32_t checked = 0;
        for (double x = c.First; x <= c.Last; x = c.Geometric ? x * c.Step : x + c.Step, ++checked) {
            const double want = c.Reference(x);
            ASSERT_NEAR(c.Own(x), want, c.Relative * std::fabs(want) + c.Absolute) << c.Name << " at " << x;
        }
        EXPECT_GT(checked, 50) << c.Name;
    }
}

TEST(PortableMath, ExactValuesAndTheEdgesOfTheDomains) {
    const double inf = std::numeric_limits<double>::infinity();
    struct TCase {
        const char* Name;
        double Got, Want;
    };
    const TCase cases[] = {
        {"exp 0", ExpF64(0.0), 1.0},
        {"tan 0", TanF64(0.0), 0.0},
        {"tan NaN", TanF64(std::numeric_limits<double>::quiet_NaN()), 0.0},
        {"exp overflow", ExpF64(800.0), inf},
        {"exp underflow", ExpF64(-800.0), 0.0},
        {"log 1", LogF64(1.0), 0.0},
        {"log 0", LogF64(0.0), -inf},
        {"log inf", LogF64(inf), inf},
        {"pow y 0", PowF64(5.0, 0.0), 1.0},
        {"pow y 0 of 0", PowF64(0.0, 0.0), 1.0},
        {"pow y 1", PowF64(7.3, 1.0), 7.3},
        {"pow square root", PowF64(0.25, 0.5), 0.5},
        {"pow square root inexact", PowF64(2.0, 0.5), std::sqrt(2.0)},
        {"pow of 1", PowF64(1.0, 123.4), 1.0},
        {"pow of 0", PowF64(0.0, 2.0), 0.0},
        {"pow of 0 negative", PowF64(0.0, -1.0), inf},
        {"sin pi 0", SinPiF64(0.0), 0.0},
        {"sin pi 1/2", SinPiF64(0.5), 1.0},
        {"sin pi 1", SinPiF64(1.0), 0.0},
        {"sin pi 3/2", SinPiF64(1.5), -1.0},
        {"sin pi -1/2", SinPiF64(-0.5), -1.0},
        {"sin pi 1001", SinPiF64(1001.0), 0.0},
        {"cos pi 0", CosPiF64(0.0), 1.0},
        {"cos pi 1/2", CosPiF64(0.5), 0.0},
        {"cos pi 1", CosPiF64(1.0), -1.0},
        {"cos pi -3", CosPiF64(-3.0), -1.0},
        {"cos pi 2", CosPiF64(2.0), 1.0},
        {"sin 0", Sin(0.0), 0.0},
        {"cos 0", Cos(0.0), 1.0},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Got, c.Want) << c.Name;
    EXPECT_NEAR(PowF64(2.0, 10.0), 1024.0, 1e-12);
    EXPECT_DOUBLE_EQ(LnOnePercent, std::log(0.01));
    EXPECT_DOUBLE_EQ(PiF64, std::acos(-1.0));
    for (double nan : {LogF64(-1.0), PowF64(-1.0, 0.5), ExpF64(std::nan("")), SinPiF64(inf), CosPiF64(-inf),
                       Sin(inf), PowF64(std::nan(""), 2.0)})
        EXPECT_TRUE(std::isnan(nan));
}

// FNV-1a over the bit patterns of every function's results on a fixed grid. The value was
// taken from the Linux build; the Windows build (another compiler and C library) must give
// the very same bits, which is what the functions exist for.
TEST(PortableMath, GiveTheSameBitsOnEveryCompiler) {
    uint64_t hash = 1469598103934665603ull;
    auto add = [&](double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (int32_t i = -2000; i <= 2000; ++i) {
        const double x = i * 0.0173;
        double s, c;
        SinCosF64(x, s, c);
        add(ExpF64(x));
        add(LogF64(std::fabs(x) + 0.001));
        add(PowF64(std::fabs(x), 0.6666666666666666));
        add(s);
        add(c);
        add(SinPiF64(x));
        add(CosPiF64(x));
    }
    EXPECT_EQ(hash, 14840951753801091601ull);
}

} // namespace
} // namespace quillon::test
