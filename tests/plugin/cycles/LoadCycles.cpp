// A host that scans the plugin the way a workstation does, over and over: load the library,
// make one instance, destroy it, unload the library. After every cycle it reads what the
// process holds, and it fails when the later cycles keep anything.
//
// What it reads:
//   Windows  the bytes in use in every heap of the process (a walk of the heaps: exact to
//            the byte), the committed private memory (a walk of the address space: the
//            private bytes of the process, which also sees what a library maps outside the
//            heaps, such as thread stacks), and the open handles with their kinds (from
//            the system's list of handles: Wine answers GetProcessHandleCount and the
//            private bytes of GetProcessMemoryInfo with 0);
//   elsewhere the bytes asked for and not given back (the sanitizer's count under a
//            sanitizer; else this program's own count: it replaces malloc and its family
//            with ones that pass every call on to the C library and keep each live block's
//            requested size, since the C library's own figures move with the free blocks it
//            happens to split), and the open file descriptors.
// The first cycles may keep what the process keeps once (a system library that stays
// loaded, the heaps' own growth), so the check starts after cycle TRUST: the lowest reading
// of the last ten cycles must not exceed the lowest of the ten after TRUST. (glibc's loader
// keeps a few bytes of one unload until the next; what a cycle keeps raises every later
// reading, so it shows as growth of the lowest.) Every count is compared exactly; nothing
// is timed.
//
// Usage: quillon_load_cycles PLUGIN DATA_ROOT [CYCLES [TRUST]]   (default 50 cycles, 10)
// Prints one line per cycle and the growth of each reading, and answers 0 when nothing grew,
// else 1.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/PluginLibrary.h"

#if defined(_WIN32)
#include <windows.h>
#include <winternl.h>

#include "platform/system/File.h"
#include "tests/plugin/PeImage.h"
#else
#include <dirent.h>
#include <dlfcn.h>

#include <atomic>
#include <cstddef>
#endif

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUILLON_SANITIZER_ALLOCATOR 1
#endif
#if __has_feature(address_sanitizer)
#define QUILLON_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUILLON_SANITIZER_ALLOCATOR 1
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_ADDRESS_SANITIZER 1
#endif
#if defined(QUILLON_SANITIZER_ALLOCATOR)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// One reading of each kind, by name; the names print in this order.
using TReadings = std::map<std::string, int64_t>;

#if defined(_WIN32)

int64_t HeapBytesInUse() {
    std::vector<HANDLE> heaps(64);
    for (;;) {
        const DWORD n = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
        if (n <= heaps.size()) {
            heaps.resize(n);
            break;
        }
        heaps.resize(n);
    }
    int64_t bytes = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        HeapUnlock(heap);
    }
    return bytes;
}

int64_t CommittedPrivateBytes() {
    int64_t bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += int64_t(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return bytes;
}

// The system's list of open handles (SystemExtendedHandleInformation), this process's
// counted by the kind of object each refers to.
struct THandleEntry {
    void* Object;
    ULONG_PTR ProcessId;
    ULONG_PTR Handle;
    ULONG Access;
    USHORT CreatorBackTrace;
    USHORT ObjectType;
    ULONG Attributes;
    ULONG Reserved;
};
struct THandleList {
    ULONG_PTR Count;
    ULONG_PTR Reserved;
    THandleEntry Entries[1];
};
constexpr auto SystemExtendedHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(64);
constexpr auto ObjectTypeInformation = static_cast<OBJECT_INFORMATION_CLASS>(2);
constexpr NTSTATUS InfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

void CountHandles(TReadings& readings) {
    std::vector<char> buffer(1 << 16);
    ULONG length = 0;
    NTSTATUS status;
    while ((status = NtQuerySystemInformation(SystemExtendedHandleInformation, buffer.data(),
                                              static_cast<ULONG>(buffer.size()), &length)) == InfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    if (status != 0) {
        readings["handles (unknown)"] = -1;
        return;
    }
    const auto* list = reinterpret_cast<const THandleList*>(buffer.data());
    const ULONG_PTR self = GetCurrentProcessId();
    int64_t total = 0;
    for (ULONG_PTR i = 0; i < list->Count; ++i) {
        const THandleEntry& entry = list->Entries[i];
        if (entry.ProcessId != self) continue;
        ++total;
        alignas(8) char type[1024];
        std::string kind = "?";
        if (NtQueryObject(reinterpret_cast<HANDLE>(entry.Handle), ObjectTypeInformation, type, sizeof type,
                          nullptr) == 0) {
            const auto* name = reinterpret_cast<const UNICODE_STRING*>(type);
            kind.clear();
            for (USHORT k = 0; k < name->Length / 2; ++k) kind += static_cast<char>(name->Buffer[k] & 0x7F);
        }
        ++readings["handles: " + kind];
    }
    readings["handles"] = total;
}

// The system DLLs the plugin imports are loaded in any workstation long before it scans a
// plugin; loaded here for the whole run too, so that only the plugin's own load and unload
// is measured, not theirs (Wine's, for one, keep registry keys open when they unload).
std::string LoadImportedDlls(const std::string& pluginPath) {
    std::string error;
    const std::optional<std::string> bytes =
        quillon::platform::ReadFileBytes(quillon::platform::PathFromUtf8(pluginPath), 1u << 30, &error);
    if (!bytes) return error;
    const quillon::test::TPeImage image = quillon::test::ReadPeImage(*bytes);
    if (!image.Error.empty()) return image.Error;
    for (const std::string& dll : image.Imports)
        if (!LoadLibraryA(dll.c_str())) return "cannot load " + dll;
    return {};
}

TReadings Read() {
    TReadings readings;
    readings["committed private bytes"] = CommittedPrivateBytes();
    readings["heap bytes"] = HeapBytesInUse();
    CountHandles(readings);
    return readings;
}

#else

#if !defined(QUILLON_SANITIZER_ALLOCATOR)

// The live blocks: an open-addressed table in static memory (so counting allocates
// nothing), guarded by a spin lock, for the threads the plugin may run. A block the table
// did not see (one from before this program's start, or from a function not replaced here)
// is not counted at either end.
struct TLiveBlock {
    void* Block;
    size_t Size;
};
constexpr size_t Slots = size_t(1) << 20;
TLiveBlock Live[Slots];
std::atomic_flag LiveLock = ATOMIC_FLAG_INIT;
int64_t LiveBytes = 0;
size_t LiveCount = 0;

size_t Home(const void* block) { return (reinterpret_cast<uintptr_t>(block) >> 4) * 0x9E3779B97F4A7C15u >> 44; }

class TLiveGuard {
public:
    TLiveGuard() {
        while (LiveLock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~TLiveGuard() { LiveLock.clear(std::memory_order_release); }
};

void Track(void* block, size_t size) {
    if (!block) return;
    TLiveGuard guard;
    if (LiveCount + 1 >= Slots / 2) std::abort(); // far beyond what a cycle holds
    size_t i = Home(block);
    while (Live[i].Block) i = (i + 1) & (Slots - 1);
    Live[i] = {block, size};
    LiveBytes += int64_t(size);
    ++LiveCount;
}

void Untrack(void* block) {
    if (!block) return;
    TLiveGuard guard;
    size_t i = Home(block);
    while (Live[i].Block && Live[i].Block != block) i = (i + 1) & (Slots - 1);
    if (!Live[i].Block) return;
    LiveBytes -= int64_t(Live[i].Size);
    --LiveCount;
    // Deletion by shifting back the blocks that probed past this slot.
    for (size_t j = (i + 1) & (Slots - 1); Live[j].Block; j = (j + 1) & (Slots - 1)) {
        const size_t home = Home(Live[j].Block);
        if (((j - home) & (Slots - 1)) >= ((j - i) & (Slots - 1))) {
            Live[i] = Live[j];
            i = j;
        }
    }
    Live[i] = {nullptr, 0};
}

int64_t BytesInUse() {
    TLiveGuard guard;
    return LiveBytes;
}

} // namespace

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    void* block = __libc_malloc(size);
    Track(block, size);
    return block;
}
void* calloc(size_t count, size_t size) {
    void* block = __libc_calloc(count, size);
    Track(block, count * size);
    return block;
}
void* realloc(void* block, size_t size) {
    void* moved = __libc_realloc(block, size);
    if (moved || size == 0) Untrack(block);
    Track(moved, size);
    return moved;
}
void* memalign(size_t alignment, size_t size) {
    void* block = __libc_memalign(alignment, size);
    Track(block, size);
    return block;
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* block = memalign(alignment, size);
    if (!block) return 12; // ENOMEM
    *out = block;
    return 0;
}
void free(void* block) {
    Untrack(block);
    __libc_free(block);
}
} // extern "C"

namespace {

#endif

int64_t OpenDescriptors() {
    int64_t n = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++n;
        closedir(dir);
    }
    return n;
}

// AddressSanitizer's interceptor of __cxa_atexit adds an entry of its own to the C
// library's exit list for every destructor a library registers, and no unload takes it
// back: 1.5 KB of the list a load. So under it the bytes are shown, not checked; its leak
// checker (detect_leaks=1) tells what the loads leave instead.
#if defined(QUILLON_ADDRESS_SANITIZER)
constexpr const char* HeapBytes = "heap bytes (not checked)";
#else
constexpr const char* HeapBytes = "heap bytes";
#endif

TReadings Read() {
#if defined(QUILLON_SANITIZER_ALLOCATOR)
    const int64_t bytes = int64_t(__sanitizer_get_current_allocated_bytes());
#else
    const int64_t bytes = BytesInUse();
#endif
    return {{HeapBytes, bytes}, {"descriptors", OpenDescriptors()}};
}

// Whether the program itself has fontconfig: then the plugin would not be its only user and
// its unload would not show what fontconfig keeps (the program is linked as needed only).
bool ProgramHasFontconfig() { return dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD) != nullptr; }

#endif

// One scan of the plugin: load, one instance, unload. Answers an error text, or empty.
std::string Cycle(const std::string& pluginPath, const std::string& dataRoot) {
    auto opened = quillon::host::TPluginLibrary::Open(pluginPath);
    if (auto* error = std::get_if<std::string>(&opened)) return *error;
    auto library = std::move(std::get<std::unique_ptr<quillon::host::TPluginLibrary>>(opened));
    {
        quillon::host::THost host(dataRoot);
        auto instance = quillon::host::TPluginInstance::Create(*library, host, 1);
        if (!instance) return "the plugin made no instance";
        if (instance->ParamName(0).empty()) return "the instance gave no parameter name";
    }
    library.reset();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: quillon_load_cycles PLUGIN DATA_ROOT [CYCLES [TRUST]]\n");
        return 2;
    }
    constexpr int Window = 10;
    const int cycles = argc > 3 ? std::atoi(argv[3]) : 50;
    const int trust = argc > 4 ? std::atoi(argv[4]) : 10;
    if (trust < 0 || cycles < trust + 2 * Window) {
        std::fprintf(stderr, "quillon_load_cycles: CYCLES must be at least TRUST + %d\n", 2 * Window);
        return 2;
    }
#if defined(_WIN32)
    if (const std::string error = LoadImportedDlls(argv[1]); !error.empty()) {
        std::fprintf(stderr, "quillon_load_cycles: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
#else
    if (ProgramHasFontconfig()) {
        std::fprintf(stderr, "quillon_load_cycles: fontconfig is loaded before the plugin; link this program as needed\n");
        return 1;
    }
#endif
    // The lowest reading of each kind over the first and the last window of the check.
    // Both hold every kind from the start: this program's own allocations stay the same
    // from cycle to cycle, so that only the plugin's can grow.
    constexpr int64_t None = INT64_MAX;
    TReadings previous = Read();
    TReadings firstLow = previous, lastLow = previous;
    for (auto* low : {&firstLow, &lastLow})
        for (auto& [name, value] : *low) value = None;
    // A kind missing from a reading counts as none of it there.
    auto lower = [](TReadings& low, const TReadings& now) {
        for (auto& [name, value] : low) {
            const auto found = now.find(name);
            value = std::min(value, found == now.end() ? 0 : found->second);
        }
        for (const auto& [name, value] : now) low.emplace(name, value); // a new kind is new memory too
    };
    for (int i = 1; i <= cycles; ++i) {
        if (const std::string error = Cycle(argv[1], argv[2]); !error.empty()) {
            std::fprintf(stderr, "quillon_load_cycles: cycle %d: %s\n", i, error.c_str());
            return 1;
        }
        TReadings now = Read();
        std::printf("cycle %2d:", i);
        for (const auto& [name, value] : now)
            if (name.find(':') == std::string::npos)
                std::printf("  %s %lld (%+lld)", name.c_str(), static_cast<long long>(value),
                            static_cast<long long>(value - previous[name]));
        std::printf("\n");
        if (i > trust && i <= trust + Window) lower(firstLow, now);
        if (i > cycles - Window) lower(lastLow, now);
        previous = std::move(now);
    }
    for (const auto& [name, value] : lastLow) firstLow.emplace(name, 0);
    int grown = 0;
    for (const auto& [name, value] : lastLow) {
        const int64_t growth = value - firstLow[name];
        std::printf("%s: %+lld (lowest of cycles %d-%d: %lld, of cycles %d-%d: %lld)\n", name.c_str(),
                    static_cast<long long>(growth), trust + 1, trust + Window,
                    static_cast<long long>(firstLow[name]), cycles - Window + 1, cycles,
                    static_cast<long long>(value));
        if (growth > 0 && name.find("(not checked)") == std::string::npos) ++grown;
    }
    std::fflush(stdout);
    return grown == 0 ? 0 : 1;
}
