// The controls reach the layers above them only through the interfaces they declare: a
// control opens a drop-down menu made by whatever the program registered (the windows
// layer's popup menu), and a rename asks the hook the editor installs. Here the test stands
// in for those layers, in a program that links them all.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window/Form.h"
#include "platform/window/PopupMenuBase.h"
#include "tests/support/ControlTree.h"
#include "tests/support/HeadlessDriver.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/controls/DropDownMenu.h"
#include "toolkit/controls/NameEditHook.h"

namespace quillon::test {
namespace {

using namespace toolkit::controls;

// A menu as the windows layer makes one: a framework popup menu that is also a drop-down.
class TRecordingMenu : public platform::TPopupMenuBase, public TDropDownMenu {
public:
    explicit TRecordingMenu(platform::TComponent* owner, std::vector<TDropDownRequest>& log)
        : TPopupMenuBase(owner), FLog(log) {}
    platform::TMenuItem& Entries() override { return Items(); }
    void DropDown(const TDropDownRequest& request) override {
        FLog.push_back(request);
        FOpen = true;
        Popup(request.Anchor.X, request.Anchor.Y);
        FOpen = false;
    }
    bool IsDroppedDown() const override { return FOpen; }
    void CloseUp() override { FOpen = false; }

private:
    std::vector<TDropDownRequest>& FLog;
    bool FOpen = false;
};

// A control of the controls layer's kind: a press drops its list down below it.
class TDropDownBox : public toolkit::gfx::TQuickCustomControl {
public:
    using TQuickCustomControl::TQuickCustomControl;
    std::unique_ptr<TDropDownMenu> Menu;
    bool Opened = false;

protected:
    void MouseDown(platform::TMouseButton, platform::TShiftState, int32_t, int32_t) override {
        if (!Menu) Menu = MakeDropDownMenu(this);
        if (!Menu) return;
        Opened = true;
        TDropDownRequest request;
        request.Anchor = ClientToScreen({0, Height()});
        request.PopupComponent = this;
        request.MinWidth = Width();
        Menu->DropDown(request);
    }
};

class LayerInterfaces : public TToolkitTest {
protected:
    void TearDown() override {
        RegisterDropDownMenuMaker(nullptr);
        SetNameEditHook(nullptr);
        TToolkitTest::TearDown();
    }
};

TEST_F(LayerInterfaces, AControlOpensTheMenuTheWindowsLayerRegistered) {
    TControlTree tree;
    auto& form = tree.Form<platform::TForm>(u"Main", {100, 100, 300, 200});
    auto& box = tree.Add<TDropDownBox>(form, u"Patch", {10, 20, 90, 44});
    form.Show();

    // Nothing registered (the fixture registers the toolkit's menus): the press opens nothing.
    RegisterDropDownMenuMaker(nullptr);
    Ui.Click(u"Patch");
    EXPECT_FALSE(box.Opened);

    std::vector<TDropDownRequest> log;
    std::vector<std::string> popups;
    RegisterDropDownMenuMaker([&](platform::TComponent* owner) -> std::unique_ptr<TDropDownMenu> {
        auto menu = std::make_unique<TRecordingMenu>(owner, log);
        menu->OnPopup = [&](platform::TComponent&) { popups.push_back("popup"); };
        return menu;
    });
    Ui.Click(u"Patch");
    ASSERT_TRUE(box.Opened);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Anchor, (platform::TPoint{110, 144})) << "below the control, in screen coordinates";
    EXPECT_EQ(log[0].PopupComponent, &box);
    EXPECT_EQ(log[0].MinWidth, 80);
    EXPECT_EQ(popups.size(), 1u) << "the framework menu ran its popup";
    auto* menu = dynamic_cast<platform::TPopupMenuBase*>(box.Menu.get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->PopupPoint(), (platform::TPoint{110, 144}));
    EXPECT_FALSE(box.Menu->IsDroppedDown()) << "the modal drop-down has closed when it returns";
    form.Hide();
}

TEST_F(LayerInterfaces, ARenameAsksTheHookAndKeepsTheTextWhenCancelled) {
    TNameEditRequest request;
    request.Title = u"Name";
    std::u16string text = u"Page 1";
    EXPECT_FALSE(EditName(request, text)) << "no hook: nothing is asked";
    EXPECT_EQ(text, u"Page 1");

    std::u16string seenTitle;
    bool accept = false;
    SetNameEditHook([&](const TNameEditRequest& r, std::u16string& t) {
        seenTitle = r.Title;
        t = u"Drums";
        return accept;
    });
    EXPECT_FALSE(EditName(request, text));
    EXPECT_EQ(text, u"Page 1") << "a cancelled dialog changes nothing, whatever it held";
    accept = true;
    EXPECT_TRUE(EditName(request, text));
    EXPECT_EQ(text, u"Drums");
    EXPECT_EQ(seenTitle, u"Name");
}

} // namespace
} // namespace quillon::test
