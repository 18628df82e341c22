// The library's one export and its load and unload.
#include "plugin/PlugHelper.h"
#include "plugin/TestPlug.h"

namespace {

// Runs when the library is loaded and when it is unloaded (not on first call). Nothing may
// escape into the loader: a load that fails leaves the module without its registry, and
// the factory then answers null.
struct TLibraryLifetime {
    TLibraryLifetime() noexcept { quillon::plugin::ModuleLoad(); }
    ~TLibraryLifetime() { quillon::plugin::ModuleUnload(); }
} LibraryLifetime;

} // namespace

#if defined(_WIN32)
#define QUILLON_EXPORT __declspec(dllexport)
#else
#define QUILLON_EXPORT __attribute__((visibility("default")))
#endif

extern "C" QUILLON_EXPORT QPlugInstance* CreatePlugInstance(QHost* host, int64_t tag) {
    quillon::plugin::TTavrinPlug* plug = quillon::plugin::NewPlugInstance(host, tag);
    return plug ? plug->Head() : nullptr;
}
