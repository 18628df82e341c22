// A tree of controls for a test, built the way a form file lays one out: each control is
// made with its owner, placed in its parent at its bounds and given its name, in one line.
//
//   TControlTree tree;
//   auto& form = tree.Form<platform::TForm>(u"Main", {100, 100, 300, 200});
//   auto& knob = tree.Add<TTestKnob>(form, u"Cutoff", {10, 10, 40, 40});
//   Ui.Click(u"Cutoff");
//
// The tree owns what it makes and frees it in the reverse order of making, children before
// their parents, when it goes out of scope (or on Clear). Controls it did not make are left
// alone. Extra constructor arguments follow the owner. User-interface thread only.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window/Control.h"
#include "platform/window/Rect.h"
#include "platform/window/WinControl.h"

namespace quillon::test {

class TControlTree {
public:
    TControlTree() = default;
    TControlTree(const TControlTree&) = delete;
    TControlTree& operator=(const TControlTree&) = delete;
    ~TControlTree() { Clear(); }

    // A form (or any top-level windowed control) at screen bounds; shown unless asked not to.
    template <class T, class... Args>
    T& Form(std::u16string_view name, const platform::TRect& bounds, Args&&... args) {
        T& form = Make<T>(nullptr, name, std::forward<Args>(args)...);
        form.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return form;
    }

    // A control owned and parented by parent, at bounds in the parent's client coordinates.
    template <class T, class... Args>
    T& Add(platform::TWinControl& parent, std::u16string_view name, const platform::TRect& bounds, Args&&... args) {
        T& control = Make<T>(&parent, name, std::forward<Args>(args)...);
        control.SetParent(&parent);
        control.SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        return control;
    }

    void Clear() {
        while (!FMade.empty()) FMade.pop_back();
    }

private:
    template <class T, class... Args>
    T& Make(platform::TComponent* owner, std::u16string_view name, Args&&... args) {
        auto made = std::make_unique<T>(owner, std::forward<Args>(args)...);
        T& control = *made;
        control.SetName(std::u16string(name));
        FMade.push_back(std::unique_ptr<platform::TComponent>(made.release()));
        return control;
    }

    std::vector<std::unique_ptr<platform::TComponent>> FMade;
};

} // namespace quillon::test
