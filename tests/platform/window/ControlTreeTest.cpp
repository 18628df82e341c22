// The test kit's tree builder and the driver's lookup by name: controls placed by parent,
// bounds and name, found again by name across the screen's forms, and freed children first.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"
#include "tests/support/ControlTree.h"

namespace quillon::test {
namespace {

using namespace platform;

using ControlTree = TFrameworkTest;

TEST_F(ControlTree, PlacesByParentBoundsAndNameAndFindsByName) {
    TEventLog log;
    {
        TControlTree tree;
        auto& form = tree.Form<TForm>(u"Mixer", {200, 100, 400, 260});
        auto& panel = tree.Add<TPlainPanel>(form, u"Page", {10, 10, 190, 150});
        auto& cutoff = tree.Add<TPlainBox>(panel, u"Cutoff", {5, 5, 45, 45}, &log, "cutoff");
        auto& second = tree.Add<TForm>(form, u"Other", {0, 0, 10, 10});
        (void)second;
        form.Show();

        EXPECT_EQ(cutoff.Parent(), &panel);
        EXPECT_EQ(cutoff.Owner(), &panel);
        EXPECT_EQ(cutoff.BoundsRect(), (TRect{5, 5, 45, 45}));
        EXPECT_EQ(&Ui.Named(u"Mixer"), &form);
        EXPECT_EQ(&Ui.Named(u"Cutoff"), &cutoff) << "found inside a windowed child";
        EXPECT_EQ(Ui.FindNamed(u"Resonance"), nullptr);
        EXPECT_EQ(Ui.FindNamed(u""), nullptr) << "unnamed controls are not found by an empty name";
        EXPECT_THROW(Ui.Named(u"Resonance"), std::out_of_range);

        Ui.Click(u"Cutoff");
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[log.size() - 3], "cutoff down L 20,20") << "pressed at its centre";
        EXPECT_EQ(log[log.size() - 2], "cutoff click");
        EXPECT_EQ(log.back(), "cutoff up L 20,20");
        form.Hide();
    }
    // The tree freed the children before their parents, and the form last: no window is left
    // (the fixture checks) and the screen has no form of it.
    EXPECT_EQ(Ui.FindNamed(u"Mixer"), nullptr);
}

} // namespace
} // namespace quillon::test
