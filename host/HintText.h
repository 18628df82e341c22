// What the reference host's hint bar shows for a hint text of the plugin.
//
// The plugin passes its display codes ("^" and a letter) to the host unchanged; the host
// decides what they show. Ours shows plain text, as `quillon-host info` prints the
// parameter names:
//   ^b ^a ^d          styles (bold, accent, dimmed): they show nothing themselves
//   ^^first^second    a hint and what it is about: "second (first)", the first's own
//                     parentheses kept single; either part alone when the other is empty
//   ^. and a letter   a progress position: shows nothing (a bar would draw it)
//   ^ and another     a code this host does not know: shows nothing
// So "^b^aGeneral MIDI patch" shows "General MIDI patch", "^^Escape^Close" shows
// "Close (Escape)" and "^b^a^d^^(right click to configure) ^Unassigned" shows
// "Unassigned (right click to configure)". Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace quillon::host {

// The text a hint bar shows for the long part of a hint (UTF-8).
std::string HintBarText(std::string_view hint);

} // namespace quillon::host
