// The scroll bars' tests: a form at (100, 100) with a paint-root panel, bars placed on it by
// name, and a log of what they report ("change 12", "release 12").
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/Form.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/controls/scrollers/NumBar.h"
#include "toolkit/controls/scrollers/QuickScrollerParts.h"
#include "toolkit/runtime/Animation.h"

namespace quillon::test {

class TScrollerTest : public TToolkitTest {
protected:
    void SetUp() override {
        TToolkitTest::SetUp();
        Rebuild();
    }
    // A fresh form (400 x 300) and panel; whatever was built before goes.
    void Rebuild() {
        Tree.Clear();
        Log.clear();
        Form = &Tree.Form<platform::TForm>(u"Main", {100, 100, 500, 400});
        Panel = &Tree.Add<TPanel>(*Form, u"Panel", {0, 0, 400, 300});
        Panel->SetPaintRoot(true);
    }
    void TearDown() override {
        Tree.Clear();
        TToolkitTest::TearDown();
    }

    // A 200 x 17 bar at (20, 40) that logs its notifications with its rounded position.
    template <class T = toolkit::controls::TNumBar>
    T& AddBar(std::u16string_view name = u"Bar", const platform::TRect& bounds = {20, 40, 220, 57}) {
        auto& bar = Tree.Add<T>(*Panel, name, bounds);
        bar.OnChange = [this](platform::TComponent& c) {
            Log.push_back("change " + std::to_string(Rounded(static_cast<toolkit::controls::TQuickScroller&>(c))));
        };
        bar.OnRelease = [this](platform::TComponent& c) {
            Log.push_back("release " + std::to_string(Rounded(static_cast<toolkit::controls::TQuickScroller&>(c))));
        };
        return bar;
    }
    static long Rounded(const toolkit::controls::TQuickScroller& bar) { return std::lround(bar.Position()); }
    void Show() {
        Form->Show();
        Ui.Settle();
    }
    // A point on the bar along its axis, in the middle across it.
    static platform::TPoint At(const toolkit::controls::TQuickScroller& bar, int32_t along) {
        return bar.Orientation() == toolkit::controls::trVertical ? platform::TPoint{bar.Width() / 2, along}
                                                                   : platform::TPoint{along, bar.Height() / 2};
    }
    // One animation frame of virtual time.
    void Frame() { Ui.Advance(toolkit::gfx::AnimInterval()); }
    // Frames until nothing moves (at most n); answers how many ran.
    int32_t Settle(const toolkit::controls::TQuickScroller& bar, int32_t n = 1000) {
        int32_t i = 0;
        while ((bar.Gliding() || bar.Throwing()) && i < n) {
            Frame();
            ++i;
        }
        return i;
    }

    TControlTree Tree;
    platform::TForm* Form = nullptr;
    TPanel* Panel = nullptr;
    std::vector<std::string> Log;
};

} // namespace quillon::test
