// A popup-menu test: the toolkit's case (TToolkitTest) with the build's fonts, an active host
// form under the menus, and small makers of items. Menus run their modal loop inside Popup, so a case queues
// the user's steps with Ui.Later before it opens the menu; each step runs while the loop waits.
#pragma once

#include <string>
#include <vector>

#include "platform/window/Application.h"
#include "platform/window/Form.h"
#include "platform/window/WindowManager.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/runtime/SharedSettings.h"
#include "toolkit/windows/menus/QuickMenuItem.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::test {

class TMenuTest : public TToolkitTest {
protected:
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
        toolkit::windows::FreeDefaultMenuProp(); // made again with these fonts
        Host = &Tree.Form<platform::TForm>(u"Host", {40, 40, 640, 480});
        Host->Show();
        Ui.Settle();
    }
    void TearDown() override {
        Ui.Advance(3000); // every fade is over
        Tree.Clear();
        Ui.Settle();
        toolkit::windows::FreeDefaultMenuProp();
        Fonts.reset();
        toolkit::windows::SetMenuFadeMs(1152);
        toolkit::gfx::SharedSettings().FancyAnimations = 2;
        TToolkitTest::TearDown();
    }
    // An item of the menu (or of a parent item) with a caption; its click is logged.
    toolkit::windows::TQuickMenuItem& Add(platform::TMenuItem& parent, const std::u16string& caption,
                                          toolkit::windows::TQuickMenuItemFlags flags = 0) {
        auto* item = new toolkit::windows::TQuickMenuItem();
        item->SetCaption(caption);
        item->SetFlags(flags);
        item->OnClick = [this, item](platform::TComponent&) { Clicks.push_back(item->Caption()); };
        parent.Add(item);
        return *item;
    }
    toolkit::windows::TQuickPopupMenuWindow& Window(toolkit::windows::TQuickPopupMenu& menu, int32_t index = -1) {
        return *menu.Windows(index < 0 ? menu.WindowCount() - 1 : index);
    }
    // The screen centre of a window's item.
    platform::TPoint Centre(toolkit::windows::TQuickPopupMenuWindow& window, int32_t index) {
        const platform::TRect r = window.ItemScreenRect(index);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    std::u16string HighlightedCaption(toolkit::windows::TQuickPopupMenu& menu) {
        platform::TMenuItem* item = Window(menu).HighlightedItem();
        return item ? item->Caption() : u"";
    }

    TTempFolder System{"menus"};
    std::unique_ptr<TFontSetup> Fonts;
    TControlTree Tree;
    platform::TForm* Host = nullptr;
    std::vector<std::u16string> Clicks;
};

} // namespace quillon::test
