// Setup files: a small line-based text that describes a whole plugin state, and the
// reverse, a readable text of a state (`quillon-host state show`).
//
// The format is described with an example in docs/setup-format.md. In short: one statement
// per line, '#' starts a comment outside quotes, words are separated by spaces or tabs,
// texts are in double quotes with the escapes \" \\ \n \r \t \xHH, and a controller line is
// a list of key=value words:
//   channel 1
//   bank 0 -
//   page 1 "Filter"
//   ctrl page=1 slot=1 type=cc number=74 range=0-127 channel=- active name="Cutoff" value=64
//
// ParseSetup checks every value the way the controller settings dialog limits it (numbers
// 0-127 for cc and note, 0-16383 for rpn and nrpn, max >= min + 1, a range above 127 only
// where it can be sent: not for notes, and for CCs only below 32) and refuses what the
// dialog would have changed instead of changing it. It reads the whole text and collects
// every error, each as "line N: problem"; the state is given only when there were none.
//
// FormatState writes every setting, all eight page names and every controller a state
// chunk would store (assigned, or carrying a name), in the syntax ParseSetup reads, so for
// every state the format can express ParseSetup(FormatState(s)) gives s back. What it cannot
// express: values of controllers that are not configured, and fields a chunk from outside
// may hold beyond the dialog's limits (those are written as they are and refused on reading).
//
// Pure functions, any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/StateChunk.h"

namespace quillon::host {

// The state of a new instance on MIDI channel 1: no bank, no patch, options off, every
// controller unassigned with the default record, values 0, pages named "Page 1" to "Page 8".
model::TStateRecord NewStateRecord();

struct TSetupResult {
    std::optional<model::TStateRecord> State; // set when there were no errors
    std::vector<std::string> Errors;           // "line 7: unknown type 'foo'"
};

TSetupResult ParseSetup(std::string_view text);

std::string FormatState(const model::TStateRecord& state);

// The name of a controller type in setup files ("cc", "rpn", "nrpn", "aftertouch", "note").
const char* SetupTypeName(int32_t ctrlType);

} // namespace quillon::host
