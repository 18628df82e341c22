#include "platform/window/MenuItem.h"

#include <algorithm>
#include <unordered_set>

#include "platform/window/Messages.h"
#include "platform/system/TextCodec.h"

namespace quillon::platform {

namespace {

// The command ids in use; a new item takes the next free one.
struct TCommands {
    std::unordered_set<uint16_t> Live;
    uint16_t Next = 1;

    uint16_t Take() {
        for (uint32_t tries = 0; tries < 0xFFFF; ++tries) {
            const uint16_t id = Next;
            Next = static_cast<uint16_t>(Next == 0xFFFF ? 1 : Next + 1);
            if (Live.insert(id).second) return id;
        }
        return 0;
    }
};

TCommands& Commands() {
    static TCommands commands;
    return commands;
}

std::u16string KeyName(uint16_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::u16string(1, static_cast<char16_t>(key));
    if (key >= VK_F1 && key < VK_F1 + 24) return u"F" + AsciiToUtf16(std::to_string(key - VK_F1 + 1));
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9) return u"Num " + std::u16string(1, static_cast<char16_t>(u'0' + key - VK_NUMPAD0));
    switch (key) {
    case VK_BACK: return u"BkSp";
    case VK_TAB: return u"Tab";
    case VK_RETURN: return u"Enter";
    case VK_ESCAPE: return u"Esc";
    case VK_SPACE: return u"Space";
    case VK_PRIOR: return u"PgUp";
    case VK_NEXT: return u"PgDn";
    case VK_END: return u"End";
    case VK_HOME: return u"Home";
    case VK_LEFT: return u"Left";
    case VK_UP: return u"Up";
    case VK_RIGHT: return u"Right";
    case VK_DOWN: return u"Down";
    case VK_INSERT: return u"Ins";
    case VK_DELETE: return u"Del";
    default: return {};
    }
}

} // namespace

std::u16string ShortCutToText(TShortCut shortCut) {
    const std::u16string name = KeyName(shortCut & 0xFF);
    if (name.empty()) return {};
    std::u16string text;
    if (shortCut & scShift) text += u"Shift+";
    if (shortCut & scCtrl) text += u"Ctrl+";
    if (shortCut & scAlt) text += u"Alt+";
    return text + name;
}

std::u16string StripHotkey(std::u16string_view caption) {
    std::u16string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                text += u'&';
                ++i;
            }
            continue;
        }
        text += caption[i];
    }
    return text;
}

char16_t GetHotkey(std::u16string_view caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        const char16_t c = caption[i + 1];
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    }
    return 0;
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), FCommand(Commands().Take()) {}

TMenuItem::~TMenuItem() {
    SetComponentState(ComponentState() | csDestroying);
    if (FParent) FParent->Remove(this);
    Clear();
    if (FCommand) Commands().Live.erase(FCommand);
}

void TMenuItem::SetChecked(bool checked) {
    if (checked == FChecked) return;
    FChecked = checked;
    if (checked && FRadioItem) UncheckGroup();
}

void TMenuItem::SetRadioItem(bool on) {
    FRadioItem = on;
    if (on && FChecked) UncheckGroup();
}

void TMenuItem::UncheckGroup() {
    if (!FParent) return;
    for (TMenuItem* other : FParent->FItems)
        if (other != this && other->FRadioItem && other->FGroupIndex == FGroupIndex) other->FChecked = false;
}

TMenuItem* TMenuItem::Items(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)];
}

int32_t TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(int32_t index) {
    if (!FParent) return;
    TMenuItem* parent = FParent;
    parent->Remove(this);
    parent->Insert(index, this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int32_t index, TMenuItem* item) {
    if (!item || item == this) return;
    for (const TMenuItem* p = this; p; p = p->FParent)
        if (p == item) return; // not into its own submenu
    if (item->FParent) item->FParent->Remove(item);
    const size_t at = static_cast<size_t>(std::clamp(index, 0, Count()));
    FItems.insert(FItems.begin() + static_cast<ptrdiff_t>(at), item);
    item->FParent = this;
    if (item->FChecked && item->FRadioItem) item->UncheckGroup();
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
}

void TMenuItem::Delete(int32_t index) {
    TMenuItem* item = Items(index);
    if (!item) return;
    Remove(item);
    delete item;
}

void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* last = FItems.back();
        FItems.pop_back();
        last->FParent = nullptr;
        delete last;
    }
}

int32_t TMenuItem::IndexOf(const TMenuItem* item) const {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    return it == FItems.end() ? -1 : static_cast<int32_t>(it - FItems.begin());
}

TMenuItem* TMenuItem::Find(std::u16string_view caption) const {
    for (TMenuItem* item : FItems)
        if (StripHotkey(item->FCaption) == caption) return item;
    return nullptr;
}

TMenuItem* TMenuItem::FindCommand(uint16_t command) {
    if (command == 0) return nullptr;
    if (FCommand == command) return this;
    for (TMenuItem* item : FItems)
        if (TMenuItem* found = item->FindCommand(command)) return found;
    return nullptr;
}

TPopupMenuBase* TMenuItem::Menu() const {
    const TMenuItem* root = this;
    while (root->FParent) root = root->FParent;
    return root->FMenu;
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    if (OnClick) OnClick(*this);
}

} // namespace quillon::platform
