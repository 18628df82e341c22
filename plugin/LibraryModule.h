// The plugin library's own module: its handle and the folder its file lies in.
//
// Both are found from an address inside the library, never from the process: the process
// is the host, whose executable lies somewhere else entirely. Nothing here runs during the
// library's load (on Windows that runs under the loader lock): the first call, from an
// instance or the toolkit, asks the system.
//
// Thread-safe; the answers never change while the library stays loaded.
#pragma once

#include <string>

namespace quillon::plugin {

// The library's module handle: its HMODULE on Windows, its base address elsewhere.
void* LibraryHandle();

// The folder of the library's file (Quillon.dll or Quillon.so) with the system's separators
// and no separator at the end; empty when the system cannot say.
std::u16string LibraryFolder();

// Windows tells a library's unload whether the whole process is ending (DllMain's detach
// with a non-null reserved argument). Then the other threads are gone and the unload frees
// nothing: the process's memory goes with it.
void NoteProcessEnding();
bool ProcessEnding();

} // namespace quillon::plugin
