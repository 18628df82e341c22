// A loaded plugin library. Owned by whoever opened it; it must outlive every instance made
// from it. Unloading runs the library's unload.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "plugin/HostInterface.h"

namespace quillon::host {

class TPluginLibrary {
public:
    // The library at path, or a one-line error text.
    static std::variant<std::unique_ptr<TPluginLibrary>, std::string> Open(const std::string& path);
    ~TPluginLibrary();

    QCreatePlugInstanceFn Factory() const { return FFactory; }
    const std::string& Path() const { return FPath; }

private:
    TPluginLibrary(void* handle, QCreatePlugInstanceFn factory, std::string path)
        : FHandle(handle), FFactory(factory), FPath(std::move(path)) {}

    void* FHandle;
    QCreatePlugInstanceFn FFactory;
    std::string FPath;
};

} // namespace quillon::host
