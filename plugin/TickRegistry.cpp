#include "plugin/TickRegistry.h"

#include <algorithm>

namespace quillon::plugin {

void TTickRegistry::Add(TTickTask task, TTavrinPlugBase* owner) {
    FEntries.push_back({task, owner});
}

void TTickRegistry::Remove(TTickTask task, TTavrinPlugBase* owner) {
    std::erase_if(FEntries, [&](const TEntry& e) { return e.Task == task && e.Owner == owner; });
}

void TTickRegistry::RemoveAll(TTavrinPlugBase* owner) {
    std::erase_if(FEntries, [&](const TEntry& e) { return e.Owner == owner; });
}

bool TTickRegistry::Contains(TTickTask task, TTavrinPlugBase* owner) const {
    return std::any_of(FEntries.begin(), FEntries.end(),
                       [&](const TEntry& e) { return e.Task == task && e.Owner == owner; });
}

} // namespace quillon::plugin
