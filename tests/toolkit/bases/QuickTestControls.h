// Small toolkit controls for the tests of the control bases: they fill themselves with their
// colour through TargetDIB and note what reached them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Color.h"
#include "platform/window/Form.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/bases/QuickGraphicControl.h"
#include "toolkit/bases/QuickPaint.h"

namespace quillon::test {

// The bitmap colour ($FFRRGGBB) of a framework colour (red in the low byte).
inline uint32_t Argb(platform::TColor c) { return platform::OpaquePixel(c); }

// A windowless box: fills what it is asked to paint with its colour.
class TBox : public toolkit::gfx::TQuickGraphicControl {
public:
    explicit TBox(platform::TComponent* owner, platform::TColor color = platform::clWhite) : TQuickGraphicControl(owner) {
        SetColor(color);
    }
    int Paints = 0;
    std::vector<std::string>* Log = nullptr;
    std::string LogName;
    // The clips (control coordinates) of the paints.
    std::vector<platform::TRect> Clips;
    void Paint() override {
        ++Paints;
        toolkit::gfx::TDIB* dib = QuickCanvas().TargetDIB();
        ASSERT_NE(dib, nullptr);
        Clips.push_back(dib->ClipRect());
        dib->FillRect({0, 0, Width(), Height()}, Argb(Color()));
        if (Log) Log->push_back(LogName + " paint");
    }

protected:
    void MouseDown(platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) override {
        if (Log) Log->push_back(LogName + " down " + std::to_string(x) + "," + std::to_string(y));
        TQuickGraphicControl::MouseDown(b, s, x, y);
    }
};

// A windowed panel that paints its colour and may hold children.
class TPanel : public toolkit::gfx::TQuickCustomControl {
public:
    explicit TPanel(platform::TComponent* owner, platform::TColor color = platform::clGray) : TQuickCustomControl(owner) {
        SetColor(color);
        SetControlStyle(ControlStyle() | platform::csAcceptsControls);
    }
    int Paints = 0;
    std::vector<std::string>* Log = nullptr;
    std::string LogName;
    void Paint() override {
        ++Paints;
        QuickCanvas().TargetDIB()->FillRect({0, 0, Width(), Height()}, Argb(Color()));
    }

protected:
    void MouseDown(platform::TMouseButton b, platform::TShiftState s, int32_t x, int32_t y) override {
        if (Log) Log->push_back(LogName + " down " + std::to_string(x) + "," + std::to_string(y));
        TQuickCustomControl::MouseDown(b, s, x, y);
    }
};

// A borderless form at (100, 100) with a paint-root panel filling it.
class TRootForm : public platform::TForm {
public:
    explicit TRootForm(int32_t width = 200, int32_t height = 120, platform::TColor color = platform::TColor{0x203040}) {
        SetBounds(100, 100, width, height);
        Root = new TPanel(this, color);
        Root->SetBounds(0, 0, width, height);
        Root->SetParent(this);
        Root->SetPaintRoot(true);
    }
    TPanel* Root;
};

} // namespace quillon::test
