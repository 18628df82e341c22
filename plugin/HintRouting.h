// The plugin's side of the hints: the application's hint-change handler (RouteHint) that
// hands the hint to one shown editor's instance, and the per-thread progress hook.
//
// RouteHint: with no editor shown it does nothing; otherwise the long part of the
// application's hint goes to the SendHintToHost of the shown editor that owns the hint
// control (the last one shown that owns it), else of the first one shown
// (toolkit/bases/Hints.h). The plugin base sets it as the application's OnHint; the toolkit's
// hint tracker sets the hint while any editor is shown.
//
// The progress hook belongs to the thread: a procedure, an instance and the caption the
// reporting code sets. Creating an instance points the hook of its thread at
// ReportProgressHint with the new instance; destroying one points it at the first remaining
// instance, or clears procedure and instance when none remains. ReportProgressHint sends the
// progress text (ProgressHintText: "^." + a letter 'a'..'u' + the caption, or the caption
// alone without a total) as host message 22, from the reporting thread, and only through a
// live instance: the hook of another thread (a worker given a copy of it) may still name one
// that is gone. The instance is checked and the message sent under the module's
// ReportLock, so destroying an instance waits for a report made through it; the host's
// answer to message 22 must not wait for the user-interface thread.
//
// RouteHint: the user-interface thread. The progress hook: any thread, each its own.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/Application.h"

namespace quillon::plugin {

class TTavrinPlugBase;

void RouteHint(platform::TApplication& application);

// Trivially destructible on purpose: a thread-local object with a destructor would keep the
// library from unloading until its thread ends.
struct TProgressHook {
    using TProc = void (*)(TTavrinPlugBase* instance, void* unused, int64_t position, int64_t total);
    TProc Proc = nullptr;
    TTavrinPlugBase* Instance = nullptr;
    // The reporting code's caption (zero-terminated, alive while it reports), or nullptr.
    const char16_t* Caption = nullptr;
};

// The calling thread's hook.
TProgressHook& ProgressHook();
// Points the calling thread's hook at the instance (nullptr clears procedure and instance).
void PointProgressHook(TTavrinPlugBase* instance);
// The hook's procedure: the progress text with the hook's caption, as host message 22.
void ReportProgressHint(TTavrinPlugBase* instance, void* unused, int64_t position, int64_t total);
// Reports progress through the calling thread's hook; nothing without one.
void ReportProgress(int64_t position, int64_t total);

} // namespace quillon::plugin
