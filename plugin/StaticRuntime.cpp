// What the statically linked C++ runtime of Quillon.dll keeps for the process, and gives
// back when a host unloads the DLL. Built into Quillon.dll only.
//
// libgcc, libstdc++ and winpthreads are linked into the DLL, so each load brings a fresh
// copy of their process-wide state, and a host that scans plugins loads and unloads the DLL
// many times. This state would outlive an unload:
//
//   - The threads library's record of a thread (an event, a duplicate of the thread's
//     handle, and memory it never frees), which it gives every thread that runs one of its
//     once-only initialisations (pthread_once) or asks for its own pthread_t. libstdc++
//     runs one for the first function-local static of a load (its guards), and one for its
//     locales, which every conversion of a path from UTF-8 uses. Here the guards and the
//     runtime's calls of pthread_once (the DLL is linked with --wrap=pthread_once) are
//     built on a slim lock and a condition variable of the system, which hold no handle and
//     need no freeing. (The plugin asks the system for a thread's identity,
//     platform/system/ThreadId.h, never the threads library.)
//   - Emulated thread-local storage (thread_local variables, and the runtime's own record
//     of the exceptions in flight). libgcc keeps it under a key of the threads library,
//     whose key table takes a lock of two semaphores that nothing ever closes, and gives
//     every thread a block freed only at that thread's end. Here the blocks hang from a
//     fiber-local slot of the system: its callback frees a thread's blocks when the thread
//     ends, and freeing the slot at the unload frees those of every thread still running.
//   - The emergency pool for exceptions thrown while memory runs out (72 KiB), which
//     libstdc++ frees only on request (__gnu_cxx::__freeres).
//
// At the unload (DLL_PROCESS_DETACH with a null reserved argument, plugin/LibraryModule.h)
// the slot and the pool are freed after every other static object of the DLL is destroyed:
// the object that does it is made before all of them. At process end nothing is freed.
//
// Threads: the guards and the thread-local storage serve every thread; the unload runs
// under the loader lock, when no other thread runs code of the DLL.
#if defined(_WIN32)

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "plugin/LibraryModule.h"

namespace __gnu_cxx {
void __freeres();
} // namespace __gnu_cxx

namespace {

// ---------------------------------------------------------------------------------------
// Guards of function-local statics (the Itanium C++ ABI's __cxa_guard_*). Byte 0 of a guard
// says "done" (the compiler's inline check reads it), byte 1 "being made by some thread".

SRWLOCK GuardLock = SRWLOCK_INIT;
CONDITION_VARIABLE GuardDone = CONDITION_VARIABLE_INIT;

char* GuardBytes(int64_t* guard) { return reinterpret_cast<char*>(guard); }

// ---------------------------------------------------------------------------------------
// Once-only initialisations of the runtime (pthread_once: 0 not yet, 1 done, 2 running).

SRWLOCK OnceLock = SRWLOCK_INIT;
CONDITION_VARIABLE OnceDone = CONDITION_VARIABLE_INIT;

// ---------------------------------------------------------------------------------------
// Emulated thread-local storage, in the layout the compiler gives each variable
// (libgcc's __emutls_object): its size, alignment, index once known, and initial bytes.

struct TEmutlsObject {
    uintptr_t Size;
    uintptr_t Align;
    uintptr_t Index; // 1-based; 0 until the variable is first used
    const void* Templ;
};

// A thread's blocks, one per variable index, each the variable's storage: a count, then
// that many entries, entry k holding the block of index k + 1 (or null). One allocation,
// addressed through Data so no array is ever indexed past its declared bound (GCC's -O3
// takes a one-element trailing array at its word).
struct TThreadBlocks {
    uintptr_t Size;
    void** Data() { return reinterpret_cast<void**>(this + 1); }
};
static_assert(sizeof(TThreadBlocks) == sizeof(void*));

SRWLOCK TlsLock = SRWLOCK_INIT;
uintptr_t VariableCount = 0;
DWORD Slot = FLS_OUT_OF_INDEXES;

// A block keeps the address malloc gave just below the storage it hands out.
void FreeBlock(void* storage) { std::free(static_cast<void**>(storage)[-1]); }

// The slot's callback: a thread ends, or the slot is freed.
void WINAPI FreeThreadBlocks(void* value) {
    auto* blocks = static_cast<TThreadBlocks*>(value);
    if (!blocks) return;
    for (uintptr_t k = 0; k < blocks->Size; ++k)
        if (blocks->Data()[k]) FreeBlock(blocks->Data()[k]);
    std::free(blocks);
}

void* NewBlock(const TEmutlsObject& object) {
    const uintptr_t align = object.Align > sizeof(void*) ? object.Align : sizeof(void*);
    void* raw = std::malloc(object.Size + sizeof(void*) + align - 1);
    if (!raw) std::abort();
    const uintptr_t at = (reinterpret_cast<uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(align - 1);
    void* storage = reinterpret_cast<void*>(at);
    static_cast<void**>(storage)[-1] = raw;
    if (object.Templ) std::memcpy(storage, object.Templ, object.Size);
    else std::memset(storage, 0, object.Size);
    return storage;
}

// ---------------------------------------------------------------------------------------
// The unload.

// Frees what the unload must give back, after every other static object of the DLL: it is
// made first (the lowest priority number runs first), so it is destroyed last.
struct TRuntimeRelease {
    ~TRuntimeRelease() {
        if (quillon::plugin::ProcessEnding()) return;
        if (Slot != FLS_OUT_OF_INDEXES) {
            FlsFree(Slot);
            Slot = FLS_OUT_OF_INDEXES;
        }
        __gnu_cxx::__freeres();
    }
};
__attribute__((init_priority(101))) TRuntimeRelease RuntimeRelease;

} // namespace

extern "C" {

int __cxa_guard_acquire(int64_t* guard) {
    char* bytes = GuardBytes(guard);
    if (__atomic_load_n(&bytes[0], __ATOMIC_ACQUIRE)) return 0;
    AcquireSRWLockExclusive(&GuardLock);
    while (!bytes[0] && bytes[1]) SleepConditionVariableSRW(&GuardDone, &GuardLock, INFINITE, 0);
    const bool mine = !bytes[0];
    if (mine) bytes[1] = 1;
    ReleaseSRWLockExclusive(&GuardLock);
    return mine ? 1 : 0;
}

void __cxa_guard_release(int64_t* guard) {
    char* bytes = GuardBytes(guard);
    AcquireSRWLockExclusive(&GuardLock);
    bytes[1] = 0;
    __atomic_store_n(&bytes[0], 1, __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&GuardLock);
    WakeAllConditionVariable(&GuardDone);
}

void __cxa_guard_abort(int64_t* guard) {
    AcquireSRWLockExclusive(&GuardLock);
    GuardBytes(guard)[1] = 0;
    ReleaseSRWLockExclusive(&GuardLock);
    WakeAllConditionVariable(&GuardDone);
}

int __wrap_pthread_once(long* once, void (*run)()) {
    if (__atomic_load_n(once, __ATOMIC_ACQUIRE) == 1) return 0;
    AcquireSRWLockExclusive(&OnceLock);
    while (*once == 2) SleepConditionVariableSRW(&OnceDone, &OnceLock, INFINITE, 0);
    const bool mine = *once == 0;
    if (mine) *once = 2;
    ReleaseSRWLockExclusive(&OnceLock);
    if (!mine) return 0;
    // A routine that throws leaves it to be run again.
    long outcome = 0;
    try {
        run();
        outcome = 1;
    } catch (...) {
        AcquireSRWLockExclusive(&OnceLock);
        *once = 0;
        ReleaseSRWLockExclusive(&OnceLock);
        WakeAllConditionVariable(&OnceDone);
        throw;
    }
    AcquireSRWLockExclusive(&OnceLock);
    __atomic_store_n(once, outcome, __ATOMIC_RELEASE);
    ReleaseSRWLockExclusive(&OnceLock);
    WakeAllConditionVariable(&OnceDone);
    return 0;
}

void* __emutls_get_address(TEmutlsObject* object) {
    uintptr_t index = __atomic_load_n(&object->Index, __ATOMIC_ACQUIRE);
    if (index == 0) {
        AcquireSRWLockExclusive(&TlsLock);
        if (Slot == FLS_OUT_OF_INDEXES) {
            Slot = FlsAlloc(&FreeThreadBlocks);
            if (Slot == FLS_OUT_OF_INDEXES) std::abort();
        }
        index = object->Index;
        if (index == 0) {
            index = ++VariableCount;
            __atomic_store_n(&object->Index, index, __ATOMIC_RELEASE);
        }
        ReleaseSRWLockExclusive(&TlsLock);
    }
    auto* blocks = static_cast<TThreadBlocks*>(FlsGetValue(Slot));
    if (!blocks || index > blocks->Size) {
        const uintptr_t oldSize = blocks ? blocks->Size : 0;
        const uintptr_t size = index + 32 > oldSize * 2 ? index + 32 : oldSize * 2;
        auto* grown = static_cast<TThreadBlocks*>(
            std::realloc(blocks, sizeof(TThreadBlocks) + size * sizeof(void*)));
        if (!grown) std::abort();
        std::memset(grown->Data() + oldSize, 0, (size - oldSize) * sizeof(void*));
        grown->Size = size;
        blocks = grown;
        FlsSetValue(Slot, blocks);
    }
    void*& block = blocks->Data()[index - 1];
    if (!block) block = NewBlock(*object);
    return block;
}

void __emutls_register_common(TEmutlsObject* object, uintptr_t size, uintptr_t align, const void* templ) {
    if (object->Size < size) {
        object->Size = size;
        object->Templ = nullptr;
    }
    if (object->Align < align) object->Align = align;
    if (templ && size == object->Size) object->Templ = templ;
}

} // extern "C"

#endif
