// The module-wide objects of the plugin library.
//
// They live from library load (ModuleLoad) to unload (ModuleUnload), which the library's
// load and unload run, and are shared by all instances. The graphics foundation (display
// metrics, shared settings, timers, scratch bitmaps) starts with the first instance instead
// (StartGfxOnce): on Windows the library's load runs under the loader lock, where reading the
// registry and asking about the screen are not safe, so the load does neither, on every
// platform alike. Touched only by instance
// construction and destruction, editor events, the editor's plugin messages and the
// framework's idle time: the user-interface thread, the thread that creates the
// instances (a host creates all instances of a library on one thread). The one reader on
// other threads is the progress hook, which looks at Instances under InstancesLock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "editor/SynthResModule.h"

namespace quillon::plugin {

class TTavrinPlugBase;

// The registry of live instances and shown editors.
class TPlugHelper {
public:
    intptr_t MainWindow = 0;                     // as the latest instance got it from its host
    std::vector<TTavrinPlugBase*> Instances;     // in order of creation
    std::vector<TTavrinPlugBase*> ShownEditors;  // in the order they were shown
};

struct TPlugModule {
    std::unique_ptr<TPlugHelper> Helper;
    // Held while Helper or its Instances change (the user-interface thread) and while another
    // thread checks an instance against them and reports progress through it, so an instance
    // is destroyed only once no report is using it.
    std::recursive_mutex InstancesLock;
    int32_t NextChannel = 0; // the MIDI channel index the next instance takes
    std::unique_ptr<editor::TSynthResModule> ResModule; // with the first instance
    bool GfxStarted = false; // the graphics foundation, from the first instance to unload
};

TPlugModule& Module();

// Library load and unload, in their stated order. Neither lets an exception out: a load
// that cannot make the registry leaves Helper empty (no instance can then be made). The
// unload stops the graphics foundation when an instance started it.
void ModuleLoad() noexcept;
void ModuleUnload() noexcept;

// Starts the graphics foundation unless it runs already, and from then on runs the
// framework's idle time also without windows; instance construction calls it first. A start that throws is undone and the exception goes on (the instance is not made;
// the next one tries again).
void StartGfxOnce();

// Takes the next channel index: 0, 1, ..., 8, 10, ..., 14, then 0 again. Index 9 (the drum
// channel) and 15 are never given automatically.
int32_t AdvanceNextChannel();

} // namespace quillon::plugin
