// The caption buttons' window commands reaching a toolkit form: maximise and restore,
// collapse to the caption and back, minimise.
#include <gtest/gtest.h>

#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/controls/buttons/SysBtn.h"
#include "toolkit/windows/forms/VectorForm.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
using namespace toolkit::windows;

// Puts command buttons on a toolkit form held by the fixture's tree, drives them by simulated
// clicks or by PerformCommand, and reads the result back from the form's own state.
class SysCommands : public TToolkitTest {
protected:
    void TearDown() override {
        // The tree is a member and would be destroyed only after TearDown, so it is emptied here,
        // while the base fixture is still set up.
        Tree.Clear();
        TToolkitTest::TearDown();
    }
    TControlTree Tree;
};

TEST_F(SysCommands, CaptionButtonsActOnTheirToolkitForm) {
    TVectorForm& form = Tree.Form<TVectorForm>(u"Form", {100, 100, 300, 250});
    form.SetCaptionSize(26);
    auto& max = Tree.Add<TSysBtn>(form, u"Max", TRect::FromSize(150, 2, 21, 21));
    max.SetSysCommand(scMaximize);
    auto& fold = Tree.Add<TSysBtn>(form, u"Fold", TRect::FromSize(175, 2, 21, 21));
    fold.SetSysCommand(scCaptionize);
    form.Show();

    Ui.Click(fold, {10, 10});
    EXPECT_TRUE(form.Captionized());
    // Folded, the form is exactly its caption size, 26; unfolding brings back 250 - 100 = 150.
    EXPECT_EQ(form.Height(), 26);
    Ui.Advance(1000);
    Ui.Click(fold, {10, 10}, mbRight);
    EXPECT_FALSE(form.Captionized()) << "a right release folds it back without animation";
    EXPECT_EQ(form.Height(), 150);

    Ui.Advance(1000);
    Ui.Click(max, {10, 10});
    EXPECT_TRUE(form.Maximized());
    Ui.Advance(1000);
    // The button still holds scMaximize, which on a maximised form restores it.
    max.PerformCommand();
    EXPECT_FALSE(form.Maximized());

    max.SetSysCommand(scMinimize);
    max.PerformCommand();
    EXPECT_EQ(form.WindowState(), wsMinimized);
    form.Hide();
}

} // namespace
} // namespace quillon::test
