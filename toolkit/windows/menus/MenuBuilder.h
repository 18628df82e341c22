// The list builder: turns a string list into menu items (combos fill their drop-down lists
// with it).
//
// Each string is split at its last path separator ("\" unless set otherwise) into a path and a
// name; a TQuickMenuItem gets the name as caption (a caption "DEFAULT" in any case makes it
// the default item), qmfNormalCaption unless it is a separator, the tag TagOffset + the
// string's index (or + its object value with TagsFromObjects), OnClick as its click handler,
// and is passed to OnItemCreated. When the path differs from the previous string's, the
// insertion point is found again: in tree mode each path element is a submenu item (made when
// missing, with qmfNormalCaption, before the first plain item of its level) and the item goes
// into the deepest one; in flat mode each element is a titled separator "-" + element (made at
// the end when missing) and the item goes after it. Items go in at the insertion point, which
// then moves one on. User-interface thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/StringList.h"
#include "platform/window/MenuItem.h"

namespace quillon::toolkit::windows {

class TQuickMenuItem;

enum class TMenuBuildMode : uint8_t { bmTree, bmFlat };
using enum TMenuBuildMode;

using TOnItemCreated = std::function<void(TQuickMenuItem& item)>;

struct TMenuBuildArgs {
    int32_t InsertAt = -1; // -1: at the end of parent
    intptr_t TagOffset = 0;
    platform::TNotifyEvent OnClick;
    TOnItemCreated OnItemCreated;
    bool TagsFromObjects = false;
    TMenuBuildMode Mode = bmTree;
};

void BuildItems(platform::TMenuItem& parent, const platform::TStringList& strings, const TMenuBuildArgs& args = {});

// The path separator of the list builder.
char16_t MenuPathSeparator();
void SetMenuPathSeparator(char16_t separator);

} // namespace quillon::toolkit::windows
