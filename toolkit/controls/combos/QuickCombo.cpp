/*
 * Keeps a string list, a value that counts only its selectable entries, and a caption made from
 * the two. Changes to the list go through ItemsChanged, which rebuilds the sort map, then the
 * limit, then the caption. Choices from the menu, the wheel and the extra buttons end in
 * SetValueEx, which stores and notifies. One list menu serves all combos, so OpenList refills it
 * on each open and records the filler; the destructor relies on that record to remove entries
 * whose handlers point at the combo being destroyed.
 */
#include "toolkit/controls/combos/QuickCombo.h"

#include <algorithm>
#include <memory>

#include "platform/window/MenuItem.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowManager.h"
#include "toolkit/bases/TouchEngine.h"
#include "toolkit/controls/NameEditHook.h"

namespace quillon::toolkit::controls {

using platform::TMenuItem;
using platform::TShiftState;

namespace {

// The one list menu of all combos, and who filled it last.
struct TSharedComboMenu {
    std::unique_ptr<TDropDownMenu> Menu;
    // Counts the living combos; the destructor that brings it to 0 frees Menu.
    int32_t Combos = 0;
    // Not owned; null while no living combo has its entries in the menu.
    TQuickCombo* Filler = nullptr;
};
TSharedComboMenu& Shared() {
    static TSharedComboMenu shared;
    return shared;
}

// Menus and captions read & as an accelerator mark, so "R&D" becomes "R&&D" and shows as R&D.
std::u16string DoubleAmpersands(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        out.push_back(c);
        if (c == u'&') out.push_back(u'&');
    }
    return out;
}

// Only a to z are folded; other letters, accented ones included, compare by code unit.
char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }

bool LessNoCase(const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return Fold(x) < Fold(y); });
}

} // namespace

TQuickCombo::TQuickCombo(platform::TComponent* owner) : TCustomQuickBtn(owner) {
    ++Shared().Combos;
    SetOptions(Options() | tbShowPressed | tbOnOver | tbBorder | tbDownArrow);
    // tbStayDown is off from the start, so a press does not latch the combo.
    TCustomQuickBtn::SetOptions2(0);
    SetStyle(FS_Glass);
    SetPopupAlign(Popup_Normal);
    SetDefaultValue(NoDefault);
    ItemsChanged();
}

TQuickCombo::~TQuickCombo() {
    TSharedComboMenu& shared = Shared();
    if (shared.Filler == this) {
        // The handlers of these entries hold this combo's address, so they must go before it does.
        if (shared.Menu) shared.Menu->Entries().Clear();
        shared.Filler = nullptr;
    }
    if (--shared.Combos == 0) shared.Menu.reset();
}

TDropDownMenu* TQuickCombo::SharedMenu() { return Shared().Menu.get(); }

// The entries.

void TQuickCombo::SetItems(const platform::TStringList& items) {
    FItems = items;
    ItemsChanged();
}

void TQuickCombo::SetItems(std::initializer_list<std::u16string_view> items) {
    platform::TStringList list;
    for (std::u16string_view s : items) list.Add(std::u16string(s));
    SetItems(list);
}

void TQuickCombo::SetHints(std::initializer_list<std::u16string_view> hints) {
    platform::TStringList list;
    for (std::u16string_view s : hints) list.Add(std::u16string(s));
    FHints = list;
}

void TQuickCombo::SetItem(int32_t index, const std::u16string& text) {
    if (index < 0 || index >= FItems.Count()) return;
    FItems.SetString(index, text);
    ItemsChanged();
}

int32_t TQuickCombo::SelectableCount() const {
    int32_t n = 0;
    for (int32_t i = 0; i < FItems.Count(); ++i)
        if (IsSelectable(FItems[i])) ++n;
    return n;
}

int32_t TQuickCombo::IndexOfValue(int32_t value) const {
    if (value < 0) return -1;
    // The post-decrement counts down over selectable entries only. For Red, -, Blue, value 1
    // passes Red, skips the separator and returns index 2.
    for (int32_t i = 0; i < FItems.Count(); ++i)
        if (IsSelectable(FItems[i]) && value-- == 0) return i;
    return -1;
}

int32_t TQuickCombo::ValueOfIndex(int32_t index) const {
    if (index < 0 || index >= FItems.Count() || !IsSelectable(FItems[index])) return -1;
    // The inverse of IndexOfValue: in Red, -, Blue, index 2 has one selectable entry before it, so
    // its value is 1.
    int32_t value = 0;
    for (int32_t i = 0; i < index; ++i)
        if (IsSelectable(FItems[i])) ++value;
    return value;
}

std::vector<int32_t> TQuickCombo::DisplayOrder() const {
    // The map is empty when unsorted; the list order 0, 1, 2 and so on is then built below.
    if (!FSortMap.empty()) return FSortMap;
    std::vector<int32_t> order(size_t(FItems.Count()));
    for (int32_t i = 0; i < FItems.Count(); ++i) order[size_t(i)] = i;
    return order;
}

std::u16string TQuickCombo::CurrentText() const {
    const int32_t index = IndexOfValue(Value());
    return index < 0 ? std::u16string() : FItems[index];
}

void TQuickCombo::RebuildSortMap() {
    FSortMap.clear();
    if (!HasOption2(tbSorted)) return;
    FSortMap.resize(size_t(FItems.Count()));
    for (int32_t i = 0; i < FItems.Count(); ++i) FSortMap[size_t(i)] = i;
    // Stable, so entries that differ only in the case of a to z keep their list order.
    std::stable_sort(FSortMap.begin(), FSortMap.end(), [this](int32_t a, int32_t b) { return LessNoCase(FItems[a], FItems[b]); });
}

// The arrow shows only with something to choose between; Max follows the selectable entries
// and the caption is refreshed without notification.
void TQuickCombo::ItemsChanged() {
    RebuildSortMap();
    const bool arrow = FItems.Count() >= 2;
    SetOptions(arrow ? Options() | tbDownArrow : Options() & ~tbDownArrow);
    if (arrow) ApplyArrowEffectDefaults();
    // The limit has to be in place before SetValueEx clamps the kept value to it.
    SetLimit(1, SelectableCount() - 1);
    // Passing the present value still rebuilds the caption; a value beyond the new end is clamped
    // and stored without Change.
    SetValueEx(Value(), false);
}

void TQuickCombo::SetOptions2(TTransBtnOptions2 value) {
    // Compared before the inherited call replaces Options2; the rebuild waits until after it,
    // since RebuildSortMap reads the new option.
    const bool sortChanged = (value ^ Options2()) & tbSorted;
    TCustomQuickBtn::SetOptions2(value);
    if (sortChanged) RebuildSortMap();
}

// The value.

void TQuickCombo::SetValueEx(int32_t value, bool notify) {
    value = ClampValue(value);
    if (!HasOption(tbNoText)) {
        const int32_t index = IndexOfValue(value);
        std::u16string text = index < 0 ? std::u16string() : DoubleAmpersands(FItems[index]);
        if (OnGetText) OnGetText(*this, value, text);
        SetCaption(text);
    }
    if (HasOption(tbGlyphFromValue)) SetKVIndex(value);
    // The caption is redone above even for an equal value, because a rename changes the text but
    // not the value. Only a new value is stored and notified.
    if (value == Value()) return;
    StoreValue(value);
    Invalidate();
    if (notify) Change();
}

// Down stays apart from Value here: the value is the chosen entry, not the pressed state as in
// TQuickBtn.
void TQuickCombo::SetDown(bool value) { TCustomQuickBtn::SetDown(value); }

void TQuickCombo::StepEntry(bool forward) {
    const std::vector<int32_t> order = DisplayOrder();
    std::vector<int32_t> values;
    for (int32_t index : order)
        if (int32_t v = ValueOfIndex(index); v >= 0) values.push_back(v);
    if (values.empty()) return;
    auto at = std::find(values.begin(), values.end(), Value());
    // A current value that is not in the list starts at the edge: forward lands on the first
    // entry, back on the last.
    int32_t pos = at == values.end() ? (forward ? -1 : 0) : int32_t(at - values.begin());
    const int32_t n = int32_t(values.size());
    // Adding n before the second remainder keeps the result non-negative: with n = 3, back from 0
    // gives (-1 % 3 + 3) % 3 = 2.
    pos = ((forward ? pos + 1 : pos - 1) % n + n) % n;
    SetValueEx(values[size_t(pos)], true);
    StartPressFlash();
}

// Input.

void TQuickCombo::MouseDown(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    if (button == platform::mbX1 || button == platform::mbX2) {
        // TCustomSelector is called directly, which bypasses the press handling of
        // TCustomQuickBtn.
        TCustomSelector::MouseDown(button, shift, x, y);
        StepEntry(button == platform::mbX1);
        return;
    }
    if ((button == platform::mbMiddle || (button == platform::mbLeft && (shift & platform::ssAlt))) && HasDefault()) {
        TCustomSelector::MouseDown(button, shift, x, y);
        ResetToDefault();
        // The press is over at once here; only the flash is left to show it.
        EndPress();
        SetMouseCapture(false);
        StartPressFlash();
        return;
    }
    if (button != platform::mbLeft) {
        TCustomQuickBtn::MouseDown(button, shift, x, y);
        return;
    }
    TCustomSelector::MouseDown(button, shift, x, y);
    if (FItems.Count() < 2) return;
    SetMouseCapture(false);
    OpenList();
}

void TQuickCombo::OpenList() {
    // Made with a null owner, since it serves all combos and Shared() holds it.
    if (!Shared().Menu && HasDropDownMenuMaker()) Shared().Menu = MakeDropDownMenu(nullptr);
    TDropDownMenu* menu = Shared().Menu.get();
    if (!menu) return;
    // Entries from another combo, or from an older state of this one, are dropped before the
    // refill.
    menu->Entries().Clear();
    Shared().Filler = this;
    BuildMenu(menu->Entries(), [this](int32_t value) { SetValueEx(value, true); });
    FDropRightAligned = HasOption(tbLeftPopupAlign);
    DropDown(true);
}

TDropDownMenu* TQuickCombo::MenuToDrop() { return Shared().Menu.get(); }

void TQuickCombo::MouseUp(platform::TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TCustomSelector::MouseUp(button, shift, x, y);
    if (button == platform::mbRight && HasOption(tbCanEdit)) ShowNameDialog();
}

bool TQuickCombo::DoMouseWheel(TShiftState shift, int32_t wheelDelta, platform::TPoint screenPos) {
    if (TCustomSelector::DoMouseWheel(shift, wheelDelta, screenPos)) return true;
    if (platform::WindowManager().Capture() != 0 || wheelDelta == 0) return true;
    // Wheel up chooses the entry before.
    StepEntry(wheelDelta < 0);
    return true;
}

void TQuickCombo::WndProc(platform::TMessage& m) {
    if (m.Msg == gfx::TM_REFUSETOUCH) {
        m.Result = 1;
        return;
    }
    TCustomQuickBtn::WndProc(m);
}

// The menu: the entries in display order, split into submenus at the path separator unless
// tbNoTree; every selectable one with its hint, the current one as the default item, and the
// flags OnGetItemFlags gives.
void TQuickCombo::BuildMenu(TMenuItem& root, const TComboClickHandler& handler) {
    const bool tree = !HasOption2(tbNoTree);
    for (int32_t index : DisplayOrder()) {
        const std::u16string& text = FItems[index];
        TMenuItem* parent = &root;
        std::u16string_view leaf = text;
        // Separators are not split, so they land on the root even when their text holds the path
        // separator.
        if (tree && IsSelectable(text)) {
            size_t start = 0;
            // Tools\Edit\Copy gives the groups Tools (0 to 4) and Edit (6 to 9); start ends at 11
            // and the rest, Copy, is the leaf.
            for (size_t at; (at = text.find(FPathSeparator, start)) != std::u16string::npos; start = at + FPathSeparator.size()) {
                const std::u16string group = DoubleAmpersands(std::u16string_view(text).substr(start, at - start));
                TMenuItem* sub = nullptr;
                // The tag test keeps an entry with the same caption from being taken for a
                // submenu: entries carry their value, 0 or more, and submenus -1.
                for (int32_t i = 0; i < parent->Count() && !sub; ++i)
                    if (parent->Items(i)->Caption() == group && parent->Items(i)->Tag() < 0) sub = parent->Items(i);
                if (!sub) {
                    sub = new TMenuItem();
                    sub->SetCaption(group);
                    sub->SetTag(-1);
                    parent->Add(sub);
                }
                parent = sub;
            }
            leaf = std::u16string_view(text).substr(start);
        }
        auto* item = new TMenuItem();
        const int32_t value = ValueOfIndex(index);
        if (value < 0) {
            item->SetCaption(text); // a separator line or a titled separator
            item->SetEnabled(false);
            item->SetTag(-2);
            parent->Add(item);
            continue;
        }
        item->SetCaption(DoubleAmpersands(leaf));
        item->SetTag(value);
        // Hints are matched by list index, so separators take up a place in FHints too; the hint
        // list may be shorter than the entries.
        if (index < FHints.Count()) item->SetHint(FHints[index]);
        item->SetDefault(value == Value());
        uint32_t flags = 0;
        if (OnGetItemFlags) OnGetItemFlags(*this, index, flags);
        if (flags & cifDisabled) item->SetEnabled(false);
        if (flags & cifHidden) item->SetVisible(false);
        if (flags & cifBarBreak) item->SetBreak(platform::mbBarBreak);
        if (flags & cifChecked) item->SetChecked(true);
        if (flags & cifAutoCheck) item->SetAutoCheck(true);
        // The handler is captured by copy, so the item can call it after BuildMenu has returned.
        item->OnClick = [handler, value](platform::TComponent&) { handler(value); };
        parent->Add(item);
    }
}

// The rename.

void TQuickCombo::ShowNameDialog() {
    const int32_t index = IndexOfValue(Value());
    if (index < 0) return;
    TNameEditRequest request;
    request.Owner = this;
    request.At = ClientToScreen({Metrics().ScaleInt(32), Height() / 2});
    request.Title = u"Name";
    // The dialog starts from the raw entry text, with its path and single ampersands, not from the
    // caption.
    std::u16string text = FItems[index];
    if (!EditName(request, text)) return;
    // Runs before the text is stored, so the handler's changes reach the list.
    if (OnAcceptEdit) OnAcceptEdit(*this, text);
    SetItem(index, text);
}

void TQuickCombo::Loaded() {
    TCustomQuickBtn::Loaded();
    // Set again after loading, so an alignment read from the form does not last.
    SetPopupAlign(Popup_Normal);
    // Brings sort map, limit and caption in line with whatever was loaded.
    ItemsChanged();
}

} // namespace quillon::toolkit::controls
