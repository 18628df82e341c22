// The menu item: one entry of a menu, and the list of the entries of its submenu.
//
// An item has a caption ("-" for a separator line; "&" marks the accelerator letter, "&&" is
// a plain "&"), a tag, a hint, a shortcut, and the flags checked, radio (with a group index:
// checking a radio item unchecks the other radio items of its group among its siblings),
// default, auto-check, visible and enabled, and where it starts a new column (Break).
//
// Ownership. An item owns the items of its submenu: deleting it deletes them; an item deleted
// directly leaves its parent first. Items are components, so they may also have an owner for
// naming; whichever deletes first, nothing is deleted twice.
//
// Commands. Every item has a command id of its own (never 0, never the id of a live item),
// so a menu can deliver a choice later as WM_COMMAND and find the item again, or find nothing
// when it went meanwhile (PopupMenuBase.h). Click runs the auto-check and OnClick.
//
// Drawing. The menus that show items (the toolkit's) draw them themselves, but honour the
// item's own measure and draw events when they are set. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Canvas.h"
#include "platform/window/Control.h"

namespace quillon::platform {

class TPopupMenuBase;

// A shortcut: a virtual key with the modifier bits.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut ShortCut(uint16_t key, TShiftState shift) {
    return static_cast<TShortCut>((key & 0xFF) | ((shift & ssShift) ? scShift : 0) | ((shift & ssCtrl) ? scCtrl : 0) |
                                  ((shift & ssAlt) ? scAlt : 0));
}
// "Ctrl+Z", "Shift+F10", "Del": how the shortcut is written in a menu; empty for none.
std::u16string ShortCutToText(TShortCut shortCut);

// The caption without accelerator marks ("&File" gives "File", "&&" gives "&").
std::u16string StripHotkey(std::u16string_view caption);
// The accelerator character (upper case), 0 for none.
char16_t GetHotkey(std::u16string_view caption);

enum class TMenuBreak : uint8_t { mbNone, mbBreak, mbBarBreak };
using enum TMenuBreak;

// The state an advanced draw event gets.
using TOwnerDrawState = uint16_t;
constexpr TOwnerDrawState odSelected = 0x0001;
constexpr TOwnerDrawState odDisabled = 0x0004;
constexpr TOwnerDrawState odChecked = 0x0008;
constexpr TOwnerDrawState odDefault = 0x0020;

class TMenuItem : public TComponent {
public:
    using TMeasureItemEvent = std::function<void(TComponent& sender, TControlCanvas& canvas, int32_t& width, int32_t& height)>;
    using TDrawItemEvent = std::function<void(TComponent& sender, TControlCanvas& canvas, const TRect& rect, bool selected)>;
    using TAdvancedDrawItemEvent =
        std::function<void(TComponent& sender, TControlCanvas& canvas, const TRect& rect, TOwnerDrawState state)>;

    explicit TMenuItem(TComponent* owner = nullptr);
    ~TMenuItem() override;

    const std::u16string& Caption() const { return FCaption; }
    void SetCaption(const std::u16string& caption) { FCaption = caption; }
    bool IsLine() const { return FCaption == u"-"; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool checked);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool on);
    uint8_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(uint8_t index) { FGroupIndex = index; }
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool on) { FAutoCheck = on; }
    bool Default() const { return FDefault; }
    void SetDefault(bool on) { FDefault = on; }
    TMenuBreak Break() const { return FBreak; }
    void SetBreak(TMenuBreak value) { FBreak = value; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool on) { FVisible = on; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool on) { FEnabled = on; }
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut shortCut) { FShortCut = shortCut; }
    const std::u16string& Hint() const { return FHint; }
    void SetHint(const std::u16string& hint) { FHint = hint; }

    // The submenu.
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    TMenuItem* Items(int32_t index) const;
    TMenuItem* Parent() const { return FParent; }
    // The position among its parent's items (-1 without parent).
    int32_t MenuIndex() const;
    void SetMenuIndex(int32_t index);
    // Takes the item in (from any parent it had), at the end or at an index (clamped).
    void Add(TMenuItem* item);
    void Insert(int32_t index, TMenuItem* item);
    // Takes the item out without deleting it.
    void Remove(TMenuItem* item);
    // Deletes the item at the index, or all items.
    void Delete(int32_t index);
    void Clear();
    int32_t IndexOf(const TMenuItem* item) const;
    // The first item whose caption without accelerator marks is this text.
    TMenuItem* Find(std::u16string_view caption) const;
    // The item (this one or below) with the command id, or nullptr.
    TMenuItem* FindCommand(uint16_t command);
    // The menu this item belongs to (through its top-most parent), or nullptr.
    TPopupMenuBase* Menu() const;

    uint16_t Command() const { return FCommand; }
    // Checks an auto-check item (toggles it; a radio item only becomes checked), then OnClick.
    // A disabled item does nothing.
    virtual void Click();

    TNotifyEvent OnClick;
    TMeasureItemEvent OnMeasureItem;
    TDrawItemEvent OnDrawItem;
    TAdvancedDrawItemEvent OnAdvancedDrawItem;

private:
    friend class TPopupMenuBase;
    void UncheckGroup();

    std::u16string FCaption;
    std::u16string FHint;
    bool FChecked = false;
    bool FRadioItem = false;
    uint8_t FGroupIndex = 0;
    bool FAutoCheck = false;
    bool FDefault = false;
    TMenuBreak FBreak = mbNone;
    bool FVisible = true;
    bool FEnabled = true;
    TShortCut FShortCut = 0;
    TMenuItem* FParent = nullptr;
    std::vector<TMenuItem*> FItems;
    TPopupMenuBase* FMenu = nullptr; // set on the root item of a menu
    uint16_t FCommand = 0;
};

} // namespace quillon::platform
