// The display metrics: the record of one scaling of the toolkit's design pixels (96 PPI)
// for a display, and the process-wide records every control sizes itself from.
//
// A TDispMetrics holds the PPI it stands for, the scale snapped to quarters below 2 and to
// halves from 2 on (so pixel grids stay clean), the derived line widths, and the "true"
// (physical) scale for exact physical sizes. Whole numbers are taken down by the rule of
// TakeDown, which keeps a value that is already whole (x.0 or a hair below through float
// error) and drops every fraction, halves included.
//
// The process-wide records live as long as the module; their values change only through
// ApplyPPISettings (SharedSettings.h) and the toolkit's start and stop (GfxModule.h), so a
// reference to one stays valid. Controls keep references to them. User-interface thread only.
#pragma once

#include <cstdint>

namespace quillon::toolkit::gfx {

// The nearest integer to x - 0.4999999701976776, halves to even: x taken down to a whole
// number, forgiving the error of a float that should have been whole.
int32_t TakeDown(double x);

class TDispMetrics {
public:
    int32_t PPI = 96;            // snapped pixels per inch, 96..384
    float Scale = 1.0f;          // PPI / 96 after snapping
    float InvScale = 1.0f;       // 1 / Scale
    int32_t TruePPI = 96;        // physical pixels per inch used for exact sizes
    float TrueScale = 1.0f;      // TruePPI / 96
    int32_t LineWidth = 1;       // width of normal lines in pixels
    int32_t ThinLineWidth = 1;   // width of thin lines, at least 1
    float LineWidthF = 1.0f;
    float ThinLineWidthF = 1.0f;
    float LineScale = 1.0f;      // scale used for line widths
    float HalfLineScale = 1.0f;  // max(1, LineScale x 0.5)
    int32_t IntScale = 1;        // Scale taken down to a whole number

    // Sets every field for ppi (clamped to 96..384) and truePPI. Line widths follow the
    // shared setting "PPI flags" (bit 0: full rate, else half rate). Also sets the
    // process-wide TwiceTrueScale.
    void SetPPI(int32_t ppi, int32_t truePPI);

    int32_t ScaleInt(double x) const { return TakeDown(x * Scale); }
    float ScaleF(float x) const { return x * Scale; }
    float InvScaleF(float x) const { return x * InvScale; }
    int32_t TrueScaleInt(double x) const { return TakeDown(x * TrueScale); }
    float TrueScaleF(float x) const { return x * TrueScale; }
};

// The process-wide records, in the order they are made: always 96 PPI (new canvases start
// with it), main windows and forms, popup menus and popup forms, toolbars, and the PPI
// snapped to whole multiples of 96.
TDispMetrics& UnscaledMetrics();
TDispMetrics& MainMetrics();
TDispMetrics& PopupMetrics();
TDispMetrics& ToolbarMetrics();
TDispMetrics& RoundedMetrics();

// TrueScale x 2 taken down, from the last SetPPI of any record; 2 until the first.
int32_t TwiceTrueScale();

// Back to the state before start-up: every record at 96 PPI, TwiceTrueScale 2.
void ResetDispMetrics();

} // namespace quillon::toolkit::gfx
