// The module shared by all instances of the library: created with the first instance,
// freed when the library unloads. It holds the General MIDI drum names (and, with the
// toolkit editor, the knob context menu that every knob uses).
#pragma once

#include <string>
#include <vector>

namespace quillon::editor {

class TSynthResModule {
public:
    // Line k names note 27 + k; empty when the list could not be read.
    std::vector<std::u16string> DrumNames;
};

} // namespace quillon::editor
