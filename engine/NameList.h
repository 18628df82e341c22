// The General MIDI name lists: the instrument and drum names the plugin reads from its
// data folder. (The patch selector's entries are composed by the editor.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillon::engine {

// One name list, a text file of one name per line.
//
// Owned by whoever shows the names: each instance's editor holds the instrument list, the
// shared knob-menu module holds the drum list. Loaded once, on the user-interface thread,
// when an instance is made; read-only after that. The encoding comes from the byte-order
// mark (UTF-8, UTF-16 LE or BE; none means Windows-1252), lines end with CR LF, LF or CR.
// A list that cannot be read is empty and the instance goes on without names.
class TNameList {
public:
    // path is UTF-16 like every text of the system. Answers false, with an empty list,
    // when the file is missing, unreadable or larger than 16 MiB.
    bool LoadFromFile(const std::u16string& path);
    // The same from bytes already in memory (tests, fuzzing); false only when too large.
    bool LoadFromBytes(std::string_view bytes);

    const std::vector<std::u16string>& Lines() const { return FLines; }

private:
    std::vector<std::u16string> FLines;
};

} // namespace quillon::engine
