// What the knob menu needs from the instance that shows the editor: the host's menu entries
// for a parameter (host message 18), the report of a chosen entry (host message 0), and the
// controller settings dialog. The instance implements it; tests use a fake.
//
// Called on the user-interface thread, while the knob menu opens or after one of its items
// was chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillon::editor {

// One entry the host offers for a parameter.
struct THostMenuEntry {
    std::u16string Caption;
    bool Checked = false;
    bool Enabled = true;
};

class TParamMenuHost {
public:
    virtual ~TParamMenuHost() = default;

    // Entry id of parameter param; nothing when the host has no entry id (the list ends).
    virtual std::optional<THostMenuEntry> ParamMenuEntry(int32_t param, int32_t id) = 0;
    // The entry with the tag (its id) was chosen for parameter param.
    virtual void ParamMenuEntryChosen(int32_t param, int32_t tag) = 0;
    // Runs the settings dialog of controller ctrl (0-based).
    virtual void ConfigureCtrl(int32_t ctrl) = 0;
};

} // namespace quillon::editor
