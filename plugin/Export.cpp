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

extern "C" __attribute__((visibility("default"))) QPlugInstance* CreatePlugInstance(QHost* host,
                                                                                   int64_t tag) {
    return reinterpret_cast<QPlugInstance*>(quillon::plugin::NewPlugInstance(host, tag));
}
