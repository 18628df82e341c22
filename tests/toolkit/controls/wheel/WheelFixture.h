// The wheels' tests: a form at (100, 100) with a paint-root panel, wheels placed on it by
// name, and a log of the notifications they fire ("change 65", "release 65").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Form.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/controls/wheel/CustomWheel.h"

namespace quillon::test {

class TWheelTest : public TToolkitTest {
protected:
    void SetUp() override {
        TToolkitTest::SetUp();
        Rebuild();
    }
    // A fresh form (400 x 300) and panel; whatever was built before goes.
    void Rebuild() {
        Tree.Clear();
        Form = &Tree.Form<platform::TForm>(u"Main", {100, 100, 500, 400});
        Panel = &Tree.Add<TPanel>(*Form, u"Panel", {0, 0, 400, 300});
        Panel->SetPaintRoot(true);
    }
    void TearDown() override {
        Tree.Clear();
        TToolkitTest::TearDown();
    }

    // A wheel on the panel that logs its notifications.
    toolkit::controls::TCustomWheel& AddWheel(std::u16string_view name, const platform::TRect& bounds) {
        auto& wheel = Tree.Add<toolkit::controls::TCustomWheel>(*Panel, name, bounds);
        wheel.OnChange = [this](platform::TComponent& c) {
            Log.push_back("change " + std::to_string(static_cast<toolkit::controls::TCustomWheel&>(c).Value()));
        };
        wheel.OnRelease = [this](platform::TComponent& c) {
            Log.push_back("release " + std::to_string(static_cast<toolkit::controls::TCustomWheel&>(c).Value()));
        };
        return wheel;
    }
    // The 0..127 wheel of the drag cases: one value per pixel, a quarter with fine dragging.
    toolkit::controls::TCustomWheel& AddMidiWheel(std::u16string_view name = u"Wheel", int32_t value = 0) {
        auto& wheel = AddWheel(name, {40, 100, 69, 129});
        wheel.SetMax(127);
        wheel.SetMoveSpeed(16);
        wheel.SetSlowMotionDiv(4);
        wheel.SetValue(value);
        return wheel;
    }
    void Show() {
        Form->Show();
        Ui.Settle();
    }
    toolkit::controls::TCustomWheel& Wheel(std::u16string_view name = u"Wheel") const {
        return dynamic_cast<toolkit::controls::TCustomWheel&>(Ui.Named(name));
    }
    platform::TPoint Centre(const platform::TControl& c) const { return c.ClientToScreen({c.Width() / 2, c.Height() / 2}); }

    TControlTree Tree;
    platform::TForm* Form = nullptr;
    TPanel* Panel = nullptr;
    std::vector<std::string> Log;
};

} // namespace quillon::test
