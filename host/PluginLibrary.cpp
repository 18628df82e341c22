#include "host/PluginLibrary.h"

#include <dlfcn.h>

namespace quillon::host {

std::variant<std::unique_ptr<TPluginLibrary>, std::string> TPluginLibrary::Open(const std::string& path) {
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return std::string("cannot load plugin '") + path + "': " + (why ? why : "unknown error");
    }
    auto factory = reinterpret_cast<QCreatePlugInstanceFn>(dlsym(handle, QUILLON_FACTORY_NAME));
    if (!factory) {
        dlclose(handle);
        return std::string("'") + path + "' is not a plugin: it does not export " QUILLON_FACTORY_NAME;
    }
    return std::unique_ptr<TPluginLibrary>(new TPluginLibrary(handle, factory, path));
}

TPluginLibrary::~TPluginLibrary() { dlclose(FHandle); }

} // namespace quillon::host
