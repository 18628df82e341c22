// The tasks an instance keeps on the shared animation timer: the module-wide hint tracker
// while any editor is shown, and each shown editor's tick.
//
// Module-wide, user-interface thread only. This registry records the registrations in
// order; running them on the timer's frames arrives with the toolkit's animation timer,
// which takes this registry's place.
#pragma once

#include <cstddef>
#include <vector>

namespace quillon::plugin {

class TTavrinPlugBase;

enum class TTickTask { TrackHintControl, EditorTick };

class TTickRegistry {
public:
    // owner is nullptr for the module-wide hint tracker.
    void Add(TTickTask task, TTavrinPlugBase* owner);
    void Remove(TTickTask task, TTavrinPlugBase* owner);
    void RemoveAll(TTavrinPlugBase* owner);
    bool Contains(TTickTask task, TTavrinPlugBase* owner) const;
    size_t Count() const { return FEntries.size(); }

private:
    struct TEntry {
        TTickTask Task;
        TTavrinPlugBase* Owner;
    };
    std::vector<TEntry> FEntries;
};

} // namespace quillon::plugin
