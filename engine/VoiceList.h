// The live voices of one engine, each owned by the list from StartVoice to FreeVoice.
//
// The host holds a voice by its handle, the address of its record, and gives it back to
// release and free it. Every handle is looked up before it is used, so one that is not
// (or no longer) in the list is ignored and never read. Adding, finding and removing take
// constant time whatever the number held: a host holding tens of thousands of notes frees
// each as fast as one (bench/VoiceBench.cpp). Records keep their addresses while held.
//
// Used by the engine on the threads of its voice operations (any thread, one at a time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace quillon::engine {

// One live voice.
struct TVoiceRec {
    int64_t HostVoiceTag = 0;
    int32_t NoteWord = 0; // the note's word without status and velocity
};

class TVoiceList {
public:
    // Holds a copy of voice and answers the held record, whose address is its handle.
    TVoiceRec* Add(const TVoiceRec& voice);
    // The held record of a handle, or null when the handle is none of this list's.
    TVoiceRec* Find(const void* handle) const;
    // Ends a held record; false (and nothing done) for a handle that is none of this list's.
    bool Remove(const void* handle);
    void Clear() { FVoices.clear(); }
    size_t Size() const { return FVoices.size(); }
    bool Empty() const { return FVoices.empty(); }

private:
    std::unordered_map<const void*, std::unique_ptr<TVoiceRec>> FVoices;
};

} // namespace quillon::engine
