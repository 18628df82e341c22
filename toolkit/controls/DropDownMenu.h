// What buttons and combos need of a popup menu. The popup menu lives in the windows layer,
// above the controls, so this layer declares the interface and the menu implements it.
//
// A button is handed the menu it drops down (the popup menu is a TDropDownMenu, so a form
// gives it to the button like any other property). A combo makes its one shared list menu
// through the maker that the windows layer registers when the program starts
// (RegisterDropDownMenuMaker, called by the plugin's start-up and the test fixtures); with no
// maker registered MakeDropDownMenu answers null and the combo opens nothing.
//
// The menu's loop is modal: DropDown returns once the menu has closed, and the choice arrives
// afterwards as the chosen item's click (TPopupMenuBase::PostClick). User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/window/Component.h"
#include "platform/window/MenuItem.h"
#include "platform/window/Rect.h"

namespace quillon::toolkit::controls {

// Where a menu opens from its anchor: beside the right edge, below, at the cursor (through
// the platform's context-menu handling), beside the left edge, or above.
enum TPopupAlign : uint8_t { Popup_Right, Popup_Bottom, Popup_Normal, Popup_Left, Popup_Top };

// One opening of a drop-down menu, as the button worked it out.
struct TDropDownRequest {
    platform::TPoint Anchor;                        // screen coordinates
    TPopupAlign Align = Popup_Bottom;
    platform::TComponent* PopupComponent = nullptr; // the control it opens for
    bool TrackLeftButton = true;                    // else the right button
    int32_t MinWidth = 0;                           // 0: the menu's own width
    bool RightAligned = false;                      // the menu's right edge at the anchor
    // The menu's colours from the button's: the highlight and the single colour of its look
    // ($00BBGGRR), used when HasColours is set.
    bool HasColours = false;
    uint32_t HighlightColour = 0;
    uint32_t SingleColour = 0;
    int32_t DimLevel = 0;                           // 0: not dimmed
};

class TDropDownMenu {
public:
    virtual ~TDropDownMenu() = default;

    // The entries the menu shows; the owner fills them before DropDown.
    virtual platform::TMenuItem& Entries() = 0;
    // Opens the menu as asked and returns once it has closed.
    virtual void DropDown(const TDropDownRequest& request) = 0;
    virtual bool IsDroppedDown() const = 0;
    // Closes the menu if it is open; nothing is chosen.
    virtual void CloseUp() = 0;
};

// Makes a drop-down menu owned by the owner component (it is also returned owned: the caller
// keeps it). Registered once by the windows layer; an empty maker unregisters.
using TDropDownMenuMaker = std::function<std::unique_ptr<TDropDownMenu>(platform::TComponent* owner)>;
void RegisterDropDownMenuMaker(TDropDownMenuMaker maker);
bool HasDropDownMenuMaker();
std::unique_ptr<TDropDownMenu> MakeDropDownMenu(platform::TComponent* owner);

} // namespace quillon::toolkit::controls
