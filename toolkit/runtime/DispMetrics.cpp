/*
 * Turns a display's PPI into a snapped scale and line widths, and holds the five shared records of
 * them. SetPPI fills one record, reading the shared settings for its line widths. It also
 * overwrites the single doubled true scale, so the last call on any record decides that value.
 */
#include "toolkit/runtime/DispMetrics.h"

#include <algorithm>

#include "platform/system/Rounding.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::toolkit::gfx {
namespace {

int32_t GTwiceTrueScale = 2;

struct TRecords {
    TDispMetrics Unscaled, Main, Popup, Toolbar, Rounded;
};

TRecords& Records() {
    static TRecords records;
    return records;
}

} // namespace

// Taking off exactly 0.5 would turn 3.0 into 2.5, which rounds to the even 2; the slightly smaller
// amount keeps 3.
int32_t TakeDown(double x) { return platform::RoundHalfEven(x - 0.4999999701976776); }

void TDispMetrics::SetPPI(int32_t ppi, int32_t truePPI) {
    const int32_t p = std::clamp(ppi, 96, 384);
    // 110 PPI is 1.146, snapped to 1.25 and stored as 120; 220 becomes 2.5 and 240.
    double s = p / 96.0;
    if (s < 2.0)
        s = platform::RoundHalfEvenF64(s * 4.0) * 0.25;
    else
        s = platform::RoundHalfEvenF64(s * 2.0) * 0.5;
    Scale = static_cast<float>(s);
    PPI = platform::RoundHalfEven(s * 96.0);
    InvScale = 1.0f / Scale;
    TruePPI = truePPI;
    TrueScale = static_cast<float>(truePPI / 96.0);

    float e = 1.0f;
    // At 240 PPI this is 2.5 at full rate and 1.25 at half rate.
    if (PPI != 96) e = (SharedSettings().PPIFlags & 1) ? Scale : std::max(1.0f, Scale * 0.5f);
    LineWidth = TakeDown(e);
    ThinLineWidth = std::max(1, TakeDown(static_cast<double>(e) * 0.55));
    LineWidthF = static_cast<float>(LineWidth);
    ThinLineWidthF = static_cast<float>(ThinLineWidth);
    LineScale = e;
    HalfLineScale = std::max(1.0f, e * 0.5f);

    IntScale = TakeDown(Scale);
    GTwiceTrueScale = TakeDown(2.0 * static_cast<double>(TrueScale));
}

TDispMetrics& UnscaledMetrics() { return Records().Unscaled; }
TDispMetrics& MainMetrics() { return Records().Main; }
TDispMetrics& PopupMetrics() { return Records().Popup; }
TDispMetrics& ToolbarMetrics() { return Records().Toolbar; }
TDispMetrics& RoundedMetrics() { return Records().Rounded; }

int32_t TwiceTrueScale() { return GTwiceTrueScale; }

void ResetDispMetrics() {
    // Assigned in place, so references already handed out stay valid.
    Records() = TRecords{};
    GTwiceTrueScale = 2;
}

} // namespace quillon::toolkit::gfx
