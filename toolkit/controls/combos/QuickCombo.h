// TQuickCombo: the toolkit's drop-down selector, a button whose value is the chosen entry of
// a string list, shown as its caption. A left press opens the list below it as one shared
// drop-down menu (DropDownMenu.h), as wide as the combo; the wheel and the extra mouse
// buttons step through the entries; with tbCanEdit a right release renames the current entry
// through the name edit hook (NameEditHook.h).
//
// Entries. A text starting with "-" is not selectable: "-" alone is a separator line, a longer
// one a titled separator. Value v is the (v + 1)-th selectable entry in list order; Max is
// the number of selectable entries - 1 and Min stays 0. The caption is the entry's text with
// every "&" doubled (so it never shows an accelerator), as OnGetText may change it.
//
// Display order. With tbSorted (Options2) the menu and the wheel follow a case-insensitive
// sorted copy of the list (the sort map), else the list order. Unless tbNoTree, entry texts
// are split at the path separator ("\") into submenus.
//
// Input, one function each:
//   press    extra button 1 / 2       next / previous entry in display order, wrapping, OnChange
//            middle, Alt+left         ResetToDefault (with a DefaultValue), press flash
//            other non-left           the button's behaviour (the context menu)
//            left, 2 or more entries  the shared list menu, below (above with Popup_Top)
//   release  right, with tbCanEdit    the rename
//   wheel    up / down                previous / next entry, wrapping, OnChange (nothing, but
//                                     handled, while a window holds the capture)
// The combo refuses touch mode (TM_REFUSETOUCH).
//
// The shared menu is made through MakeDropDownMenu on the first open and lives while any
// combo does; the combo that filled it last clears it when it goes, so no entry can reach a
// freed combo. Owned by its owner component; user-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/StringList.h"
#include "toolkit/controls/buttons/CustomQuickBtn.h"

namespace quillon::platform {
class TMenuItem;
}

namespace quillon::toolkit::controls {

class TQuickCombo;
// The accepted text of a rename, which the handler may change.
using TOnAcceptEdit = std::function<void(TQuickCombo& sender, std::u16string& text)>;
// The menu flags of the entry at the list index (the TComboItemFlags bits).
using TOnGetItemFlags = std::function<void(TQuickCombo& sender, int32_t index, uint32_t& flags)>;
// Called for each menu entry as it is built, with the entry's value.
using TComboClickHandler = std::function<void(int32_t value)>;

// OnGetItemFlags bits.
using TComboItemFlags = uint32_t;
constexpr TComboItemFlags cifDisabled = 1;
constexpr TComboItemFlags cifHidden = 2;
constexpr TComboItemFlags cifBarBreak = 4;
constexpr TComboItemFlags cifChecked = 8;
constexpr TComboItemFlags cifAutoCheck = 16;

class TQuickCombo : public TCustomQuickBtn {
public:
    explicit TQuickCombo(platform::TComponent* owner = nullptr);
    ~TQuickCombo() override;

    // The entries and their hints (by list index).
    const platform::TStringList& Items() const { return FItems; }
    void SetItems(const platform::TStringList& items);
    void SetItems(std::initializer_list<std::u16string_view> items);
    // Replaces one entry's text (a rename); refreshes the caption.
    void SetItem(int32_t index, const std::u16string& text);
    const platform::TStringList& Hints() const { return FHints; }
    void SetHints(const platform::TStringList& hints) { FHints = hints; }
    void SetHints(std::initializer_list<std::u16string_view> hints);
    const std::u16string& PathSeparator() const { return FPathSeparator; }

    TOnAcceptEdit OnAcceptEdit;
    TOnGetItemFlags OnGetItemFlags;

    // Whether the list entry can be chosen (its text does not start with "-").
    static bool IsSelectable(std::u16string_view text) { return text.empty() || text[0] != u'-'; }
    int32_t SelectableCount() const;
    // The list index of value v, or -1; the value of a list index, or -1 for a separator.
    int32_t IndexOfValue(int32_t value) const;
    int32_t ValueOfIndex(int32_t index) const;
    // The list indices in display order (the sort map with tbSorted).
    std::vector<int32_t> DisplayOrder() const;
    const std::vector<int32_t>& SortMap() const { return FSortMap; }
    // The current entry's text ("" without one).
    std::u16string CurrentText() const;

    // Steps by one selectable entry in display order (forward or back), wrapping, with
    // notification and the press flash.
    void StepEntry(bool forward);
    // The rename of the current entry (tbCanEdit): the "Name" dialog through the hook.
    void ShowNameDialog();

    // The shared list menu (null until a combo opened it, or without a maker).
    static TDropDownMenu* SharedMenu();

    // Virtual operation after DrawGlyph: fills root with the entries, each item's click
    // calling handler with the entry's value.
    virtual void BuildMenu(platform::TMenuItem& root, const TComboClickHandler& handler);

    void SetValueEx(int32_t value, bool notify) override;
    void SetDown(bool value) override;
    void SetOptions2(TTransBtnOptions2 value) override;
    void WndProc(platform::TMessage& message) override;

protected:
    void Loaded() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    bool DoMouseWheel(platform::TShiftState shift, int32_t wheelDelta, platform::TPoint screenPos) override;
    TDropDownMenu* MenuToDrop() override;

private:
    void ItemsChanged();
    void RebuildSortMap();
    void OpenList();

    platform::TStringList FItems;
    platform::TStringList FHints;
    std::u16string FPathSeparator = u"\\";
    std::vector<int32_t> FSortMap;
};

} // namespace quillon::toolkit::controls
