// The library's one export and its load and unload.
#include "plugin/TestPlug.h"
#include "plugin/PlugHelper.h"

namespace {

// Runs when the library is loaded and when it is unloaded (not on first call).
struct TLibraryLifetime {
    TLibraryLifetime() { quillon::plugin::ModuleLoad(); }
    ~TLibraryLifetime() { quillon::plugin::ModuleUnload(); }
} LibraryLifetime;

} // namespace

#if defined(_WIN32)
#define QUILLON_EXPORT __declspec(dllexport)
#else
#define QUILLON_EXPORT __attribute__((visibility("default")))
#endif

extern "C" QUILLON_EXPORT QPlugInstance* CreatePlugInstance(QHost* host, int64_t tag) {
    return reinterpret_cast<QPlugInstance*>(quillon::plugin::NewPlugInstance(host, tag));
}
