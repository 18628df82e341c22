// The Windows loader's entry of the plugin library. Built into Quillon.dll only.
//
// It runs under the loader lock, after the C runtime has run the library's load
// (Export.cpp's static object) on attach and before it runs the unload on detach. So it does
// only what is safe there: it turns off the per-thread calls the library does not use, and
// notes at detach whether the process is ending rather than the host unloading the library.
#if defined(_WIN32)

#include <windows.h>

#include "plugin/LibraryModule.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) DisableThreadLibraryCalls(instance);
    if (reason == DLL_PROCESS_DETACH && reserved != nullptr) quillon::plugin::NoteProcessEnding();
    return TRUE;
}

#endif
