// A loaded plugin library. Owned by whoever opened it; it must outlive every instance made
// from it. Unloading runs the library's unload. The system's loader is behind
// platform/SharedLibrary (LoadLibraryW on Windows, dlopen elsewhere).
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/system/SharedLibrary.h"
#include "plugin/HostInterface.h"

namespace quillon::host {

class TPluginLibrary {
public:
    // The library at path (UTF-8), or a one-line error text.
    static std::variant<std::unique_ptr<TPluginLibrary>, std::string> Open(const std::string& path);

    QCreatePlugInstanceFn Factory() const { return FFactory; }
    const std::string& Path() const { return FPath; }

private:
    TPluginLibrary(std::unique_ptr<platform::TSharedLibrary> library, QCreatePlugInstanceFn factory,
                   std::string path)
        : FLibrary(std::move(library)), FFactory(factory), FPath(std::move(path)) {}

    std::unique_ptr<platform::TSharedLibrary> FLibrary;
    QCreatePlugInstanceFn FFactory;
    std::string FPath;
};

} // namespace quillon::host
