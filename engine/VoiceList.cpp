/*
 * Keys each heap-allocated record by its own address, so a lookup never dereferences the handle.
 */
#include "engine/VoiceList.h"

namespace quillon::engine {

TVoiceRec* TVoiceList::Add(const TVoiceRec& voice) {
    auto record = std::make_unique<TVoiceRec>(voice);
    // Taken first, because the move below leaves record null.
    TVoiceRec* held = record.get();
    FVoices.emplace(held, std::move(record));
    return held;
}

TVoiceRec* TVoiceList::Find(const void* handle) const {
    const auto it = FVoices.find(handle);
    return it == FVoices.end() ? nullptr : it->second.get();
}

// Erasing the entry also frees the record it owns.
bool TVoiceList::Remove(const void* handle) { return FVoices.erase(handle) != 0; }

} // namespace quillon::engine
