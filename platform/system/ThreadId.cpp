/*
 * Turns the system's own number or handle for the calling thread into the shared 64-bit type.
 */
#include "platform/system/ThreadId.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace quillon::platform {

#if defined(_WIN32)
TThreadId CurrentThreadId() { return GetCurrentThreadId(); }
#else
TThreadId CurrentThreadId() { return static_cast<TThreadId>(pthread_self()); }
#endif

} // namespace quillon::platform
