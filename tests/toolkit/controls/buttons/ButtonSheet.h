// A sheet of controls in the states a test names, at 96 and at 192 PPI, for golden images of
// the buttons, check boxes and combos: columns are the states, rows the samples (each sample
// a control made on its own form), the 96 PPI block above the 192 PPI one.
//
// Each state is a step that puts the control in it (move the pointer over it, press, check,
// disable...) on a freshly made control, so the states never leak into each other; the
// pointer starts far away. Unlike StateSheet (which shows one control in the five standard
// states), a toggle's checked look or a held drop-down can be a column of its own.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tests/support/ControlTree.h"
#include "tests/support/HeadlessDriver.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {

using TMakeSample = std::function<platform::TControl&(TControlTree& tree, platform::TWinControl& panel)>;
using TStateStep = std::function<void(platform::THeadlessDriver& ui, platform::TControl& control)>;

// A state step that can only be seen while it lasts (a menu held open in a modal loop) puts
// the cell's image here from inside it; the sheet takes it instead of the image after the step.
inline std::optional<toolkit::gfx::TDIB>& ButtonSheetCapture() {
    static std::optional<toolkit::gfx::TDIB> capture;
    return capture;
}

inline toolkit::gfx::TDIB ButtonSheet(platform::THeadlessDriver& ui, platform::TPoint cellSize,
                                      const std::vector<TMakeSample>& samples, const std::vector<TStateStep>& states,
                                      platform::TColor panelColour = platform::TColor{0x2A2622}) {
    constexpr int32_t Pad = 6;
    const int32_t w1 = cellSize.X + 2 * Pad, h1 = cellSize.Y + 2 * Pad;
    const int32_t cols = int32_t(states.size()), rows = int32_t(samples.size());
    toolkit::gfx::TDIB sheet = toolkit::gfx::TDIB::CreateSized(cols * 2 * w1, rows * 3 * h1);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    toolkit::gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    for (int32_t scale = 1; scale <= 2; ++scale) {
        const int32_t top0 = scale == 1 ? 0 : rows * h1;
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t col = 0; col < cols; ++col) {
                TRootForm form(w1, h1, panelColour);
                if (scale == 2) toolkit::gfx::SetMetrics(*form.Root, twice);
                TControlTree tree;
                platform::TControl& control = samples[size_t(row)](tree, *form.Root);
                control.SetBounds(Pad, Pad, control.Width(), control.Height());
                if (scale == 2) form.ScaleBy(2, 1);
                form.Show();
                ui.MoveTo(platform::TPoint{form.Left() + form.Width() + 300, form.Top() + form.Height() + 300});
                form.Root->SetFocus();
                ButtonSheetCapture().reset();
                states[size_t(col)](ui, control);
                ui.Advance(1000);
                ui.Settle();
                const toolkit::gfx::TDIB cell =
                    ButtonSheetCapture() ? *ButtonSheetCapture() : ToDIB(ui.Image(*form.Root));
                ButtonSheetCapture().reset();
                const int32_t x = col * 2 * w1 + (2 * w1 - cell.Width()) / 2;
                const int32_t y = top0 + row * scale * h1;
                cell.CopyTo(sheet, x, y, {0, 0, cell.Width(), cell.Height()});
                ui.MoveTo(platform::TPoint{form.Left() + form.Width() + 300, form.Top() + form.Height() + 300});
                ui.Release();
                tree.Clear();
                form.Hide();
            }
        }
    }
    return sheet;
}

} // namespace quillon::test
