// A state sheet: one control drawn in each state a user sees it in, at 96 and at 192 PPI, in
// one bitmap for one golden image. Columns are the states (normal, hovered, pressed,
// disabled, focused), rows the PPI; each cell holds the control as the screen shows it, on
// its paint-root panel, which holds the focus in every cell but the focused one.
//
// Make builds the control on the panel it is given, at its bounds in 96 PPI design pixels.
// For the 192 PPI row the panel's metrics are of 192 PPI and the form is scaled by 2 after the
// control is made, as a form file is scaled when it loads on such a screen. Between the states
// the pointer goes far away and the control is enabled again; a windowless control's focused
// cell shows it with its window-holding parent focused.
//
//   const TDIB sheet = StateSheet(Ui, {60, 24}, [](TControlTree& tree, TWinControl& panel) -> TControl& {
//       return tree.Add<TMyButton>(panel, u"Button", {0, 0, 60, 24});
//   });
//   EXPECT_TRUE(MatchesGolden(sheet, "my-button-states"));
#pragma once

#include <algorithm>
#include <functional>

#include "platform/window/Form.h"
#include "tests/support/ControlTree.h"
#include "tests/support/HeadlessDriver.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/QuickPaint.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/runtime/DispMetrics.h"

namespace quillon::test {

using TMakeControl = std::function<platform::TControl&(TControlTree& tree, platform::TWinControl& panel)>;

inline toolkit::gfx::TDIB StateSheet(platform::THeadlessDriver& ui, platform::TPoint designSize, const TMakeControl& make,
                                     platform::TColor panelColour = platform::TColor{0x2A2622}) {
    constexpr int32_t Pad = 8, States = 5;
    const int32_t cellWidth = 2 * (designSize.X + 2 * Pad);
    const int32_t heights[2] = {designSize.Y + 2 * Pad, 2 * (designSize.Y + 2 * Pad)};
    toolkit::gfx::TDIB sheet = toolkit::gfx::TDIB::CreateSized(cellWidth * States, heights[0] + heights[1]);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);

    toolkit::gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    int32_t top = 0;
    for (int32_t row = 0; row < 2; ++row) {
        const int32_t scale = row + 1;
        TRootForm form(designSize.X + 2 * Pad, designSize.Y + 2 * Pad, panelColour);
        if (scale == 2) toolkit::gfx::SetMetrics(*form.Root, twice);
        TControlTree tree;
        platform::TControl& control = make(tree, *form.Root);
        control.SetBounds(Pad, Pad, control.Width(), control.Height());
        if (scale == 2) form.ScaleBy(2, 1);
        form.Show();
        const platform::TPoint away{form.Left() + form.Width() + 200, form.Top() + form.Height() + 200};

        for (int32_t state = 0; state < States; ++state) {
            ui.MoveTo(away);
            // Only the focused cell has the focus on the control: the panel holds it otherwise.
            form.Root->SetFocus();
            switch (state) {
            case 1: ui.MoveTo(control); break;
            case 2:
                ui.MoveTo(control);
                ui.Press();
                break;
            case 3: control.SetEnabled(false); break;
            case 4:
                if (auto* windowed = dynamic_cast<platform::TWinControl*>(&control))
                    windowed->SetFocus();
                else if (control.Parent())
                    control.Parent()->SetFocus();
                break;
            }
            ui.Settle();
            const toolkit::gfx::TDIB cell = ToDIB(ui.Image(*form.Root));
            cell.CopyTo(sheet, state * cellWidth + (cellWidth - cell.Width()) / 2, top, {0, 0, cell.Width(), cell.Height()});
            if (state == 2) {
                ui.MoveTo(away);
                ui.Release();
            }
            control.SetEnabled(true);
        }
        tree.Clear();
        form.Hide();
        top += heights[row];
    }
    return sheet;
}

// One scene at 96 PPI above the same scene at 192 PPI, each row centred on a dark sheet: the
// scene is built on a paint-root panel of its design size (96 PPI design pixels; the 192 PPI
// panel has those metrics and is scaled by 2 after the build, as a form file is loaded), then
// shown and settled, after `shown` (when given) has brought it to the state to draw.
struct TSheetScene {
    TControlTree& Tree;
    TRootForm& Form;
    int32_t Scale;
};
using TSheetStep = std::function<void(TSheetScene& scene)>;

inline toolkit::gfx::TDIB TwoPPISheet(platform::THeadlessDriver& ui, platform::TPoint designSize,
                                      platform::TColor panelColour, const TSheetStep& build,
                                      const TSheetStep& shown = {}) {
    toolkit::gfx::TDIB sheet = toolkit::gfx::TDIB::CreateSized(2 * designSize.X, 3 * designSize.Y);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    toolkit::gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    int32_t top = 0;
    for (int32_t scale : {1, 2}) {
        TRootForm form(designSize.X, designSize.Y, panelColour);
        if (scale == 2) toolkit::gfx::SetMetrics(*form.Root, twice);
        TControlTree tree;
        TSheetScene scene{tree, form, scale};
        build(scene);
        if (scale == 2) form.ScaleBy(2, 1);
        form.Show();
        ui.Settle();
        if (shown) shown(scene);
        ui.Settle();
        const toolkit::gfx::TDIB cell = ToDIB(ui.Image(*form.Root));
        cell.CopyTo(sheet, (sheet.Width() - cell.Width()) / 2, top, {0, 0, cell.Width(), cell.Height()});
        top += cell.Height();
        tree.Clear();
        form.Hide();
    }
    return sheet;
}

} // namespace quillon::test
