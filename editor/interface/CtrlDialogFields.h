// The fields of the controller settings dialog as plain values: what the dialog shows and
// what the engine's loading and storing rules read and write. The dialog itself fills and
// reads these from its edits and selectors. Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>

namespace quillon::editor {

struct TCtrlDialogFields {
    std::u16string FullName;
    std::u16string ShortName;
    std::u16string NumberText;
    std::u16string MinText;
    std::u16string MaxText;
    int32_t TypeIndex = 0;       // the type selector: 0 CC ... 4 Note
    int32_t ChannelSelector = 0; // 0: no override, 1-16: MIDI channel

    bool operator==(const TCtrlDialogFields&) const = default;
};

} // namespace quillon::editor
