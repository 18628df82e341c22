// A stand-in for the patch combo, built on what the combo uses: a toolkit control that makes
// its shared list menu through the drop-down maker (MakeDropDownMenu), fills it with the
// patch entries by the list builder, marks the current entry, and opens it below itself as
// wide as itself on a left press. A chosen entry's click sets the value and the caption.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/system/StringList.h"
#include "platform/system/TextCodec.h"
#include "toolkit/bases/QuickCustomControl.h"
#include "toolkit/controls/DropDownMenu.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/windows/menus/MenuBuilder.h"
#include "toolkit/windows/menus/QuickMenuItem.h"

namespace quillon::test {

// The editor's patch entries: "(none)", then each instrument numbered in its column.
inline platform::TStringList PatchEntries() {
    platform::TStringList names;
    names.LoadFromFile(std::filesystem::path(QUILLON_SOURCE_DIR) / "data" / "Quillon" / "Data" / "GM Instruments.txt");
    platform::TStringList entries;
    for (int32_t i = 0; i < names.Count(); ++i) {
        std::u16string text = names[i];
        if (i > 0) text = u"\uE5A0" + platform::AsciiToUtf16(std::to_string(i)) + u"\u0002\u2001 \u2001\uE5FF" + text;
        entries.Add(text);
    }
    return entries;
}

class TPatchListOpener : public toolkit::gfx::TQuickCustomControl {
public:
    explicit TPatchListOpener(platform::TComponent* owner) : TQuickCustomControl(owner), FEntries(PatchEntries()) {}

    int32_t Value() const { return FValue; }
    void SetValue(int32_t value) {
        FValue = value;
        FText = FEntries[value];
    }
    const std::u16string& Text() const { return FText; }
    toolkit::controls::TDropDownMenu* Menu() const { return FMenu.get(); }
    // The entries, a new column at every index whose remainder by 32 is 1; the current one
    // checked. Done before each opening, as a combo does.
    void Fill() {
        using namespace toolkit::windows;
        platform::TMenuItem& items = FMenu->Entries();
        items.Clear();
        TMenuBuildArgs args;
        args.OnClick = [this](platform::TComponent& sender) {
            FValue = static_cast<int32_t>(sender.Tag());
            FText = FEntries[FValue];
            Invalidate();
        };
        args.OnItemCreated = [this](TQuickMenuItem& item) {
            const intptr_t i = item.Tag();
            if (i % 32 == 1) item.SetBreak(platform::mbBreak);
            item.SetRadioItem(true);
            item.SetChecked(i == FValue);
        };
        SetMenuPathSeparator(u'\x01'); // entry texts hold no paths
        BuildItems(items, FEntries, args);
        SetMenuPathSeparator(u'\\');
    }

protected:
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override {
        TQuickCustomControl::MouseDown(button, shift, x, y);
        if (button != platform::mbLeft) return;
        if (!FMenu) FMenu = toolkit::controls::MakeDropDownMenu(this);
        if (!FMenu) return;
        Fill();
        toolkit::controls::TDropDownRequest request;
        request.Anchor = ClientToScreen({0, Height()});
        request.Align = toolkit::controls::Popup_Bottom;
        request.PopupComponent = this;
        request.MinWidth = Width();
        FMenu->DropDown(request);
    }
    void Paint() override {
        if (toolkit::gfx::TDIB* t = QuickCanvas().TargetDIB()) t->FillRect({0, 0, Width(), Height()}, 0xFF4A433D);
    }

private:
    platform::TStringList FEntries;
    std::unique_ptr<toolkit::controls::TDropDownMenu> FMenu;
    int32_t FValue = 0;
    std::u16string FText = u"(none)";
};

} // namespace quillon::test
