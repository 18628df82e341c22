// The module-wide objects of the plugin library.
//
// They live from library load (ModuleLoad) to unload (ModuleUnload), which the library's
// load and unload run, and are shared by all instances. The graphics foundation (display
// metrics, shared settings, timers, scratch bitmaps) starts with the first instance instead
// (StartGfxOnce): on Windows the library's load runs under the loader lock, where reading the
// registry and asking about the screen are not safe, so the load does neither, on every
// platform alike.
//
// Threads. A host may create, use and destroy instances on several threads at once, each
// instance on the thread that made it. What every instance shares is guarded here: the
// registry (Instances, ShownEditors, MainWindow), the channel numbering and the binding of
// the library's user-interface thread by Lock, the once-only start-ups (the graphics
// foundation, the shared name module) by StartLock; a thread that needs one while another
// makes it waits until it is made. No host call is made under Lock.
//
// The toolkit the editors run on (the event loop and its timers, the shared animation
// timer, the application object, the hint tracking) serves one thread: the library's
// user-interface thread. That is the thread that makes an instance while no instance made
// on it lives (so the first instance's thread, after the start); it stays so until the last
// instance made on it is destroyed, and the next instance made then binds it anew (the
// toolkit holds nothing of a thread by then: no editor shown, no timer task, no wake
// window). Instances made on it are its user-interface instances. An instance made on any
// other thread meanwhile is complete in everything a host asks of it but its editor: it
// leaves the application object alone, and its editor messages (0, 23 and 35) do nothing.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "editor/SynthResModule.h"
#include "platform/system/ThreadId.h"

namespace quillon::plugin {

class TTavrinPlugBase;

// The registry of live instances and shown editors.
class TPlugHelper {
public:
    intptr_t MainWindow = 0;                     // as the latest instance got it from its host
    std::vector<TTavrinPlugBase*> Instances;     // in order of creation
    std::vector<TTavrinPlugBase*> ShownEditors;  // in the order they were shown
};

// A lock its holder may take again, as a host that reports progress from its handler of a
// progress report does. Built on std::mutex because the threads library gives a recursive
// mutex a record of its own on first use that nothing frees: each load of the library would
// leave it behind.
class TReportLock {
public:
    void lock() {
        const platform::TThreadId self = platform::CurrentThreadId();
        if (FOwner.load(std::memory_order_relaxed) == self) {
            ++FDepth;
            return;
        }
        FMutex.lock();
        FOwner.store(self, std::memory_order_relaxed);
        FDepth = 1;
    }
    void unlock() {
        if (--FDepth > 0) return;
        FOwner.store(0, std::memory_order_relaxed);
        FMutex.unlock();
    }

private:
    std::mutex FMutex;
    std::atomic<platform::TThreadId> FOwner{0};
    int32_t FDepth = 0;
};

struct TPlugModule {
    std::unique_ptr<TPlugHelper> Helper;
    int32_t NextChannel = 0; // the MIDI channel index the next instance takes
    std::unique_ptr<editor::TSynthResModule> ResModule; // with the first instance
    bool GfxStarted = false; // the graphics foundation, from the first instance to unload

    std::mutex Lock;      // Helper's contents, NextChannel, UiThread and UiInstances
    std::mutex StartLock; // GfxStarted and the making of ResModule
    // Held by a progress report while it reaches its instance (a host call), and by an
    // instance leaving the registry, so no instance is destroyed while a report is sent
    // through it. Taken before Lock.
    TReportLock ReportLock;
    platform::TThreadId UiThread = 0; // the library's user-interface thread, while UiInstances > 0
    int32_t UiInstances = 0;          // live instances made on it
};

TPlugModule& Module();

// Library load and unload, in their stated order. Neither lets an exception out: a load
// that cannot make the registry leaves Helper empty (no instance can then be made). The
// unload stops the graphics foundation when an instance started it.
void ModuleLoad() noexcept;
void ModuleUnload() noexcept;

// Starts the graphics foundation unless it runs already, and from then on runs the
// framework's idle time also without windows; instance construction calls it first. A
// start that throws is undone and the exception goes on (the instance is not made; the
// next one tries again). Any thread; one starts, the others wait for it.
void StartGfxOnce();

// Takes the next channel index: 0, 1, ..., 8, 10, ..., 14, then 0 again. Index 9 (the drum
// channel) and 15 are never given automatically. Any thread; each index is taken once.
int32_t AdvanceNextChannel();

// An instance joins the registry on the thread that makes it (binding the library's
// user-interface thread when none is bound) and leaves it on the same thread. Join answers
// whether the instance is a user-interface instance. Leave points the calling thread's
// progress hook at the first remaining instance made on this thread (HintRouting.h).
bool JoinInstances(TTavrinPlugBase* instance);
void LeaveInstances(TTavrinPlugBase* instance);

} // namespace quillon::plugin
