/*
 * Holds one process-wide menu maker and calls it on demand, giving null while none is set.
 */
#include "toolkit/controls/DropDownMenu.h"

#include <utility>

namespace quillon::toolkit::controls {
namespace {

// Built on the first call, so a registration during static initialisation still finds it.
TDropDownMenuMaker& Maker() {
    static TDropDownMenuMaker maker;
    return maker;
}

} // namespace

void RegisterDropDownMenuMaker(TDropDownMenuMaker maker) { Maker() = std::move(maker); }

bool HasDropDownMenuMaker() { return static_cast<bool>(Maker()); }

std::unique_ptr<TDropDownMenu> MakeDropDownMenu(platform::TComponent* owner) {
    const TDropDownMenuMaker& maker = Maker();
    return maker ? maker(owner) : nullptr;
}

} // namespace quillon::toolkit::controls
