/*
 * Loads a shared library and accepts it as a plugin when it exports the factory function,
 * answering an error text otherwise.
 */
#include "host/PluginLibrary.h"

namespace quillon::host {

std::variant<std::unique_ptr<TPluginLibrary>, std::string> TPluginLibrary::Open(const std::string& path) {
    auto opened = platform::TSharedLibrary::Open(path);
    if (auto* why = std::get_if<std::string>(&opened)) return "cannot load plugin '" + path + "': " + *why;
    auto library = std::move(std::get<std::unique_ptr<platform::TSharedLibrary>>(opened));
    // The cast is unchecked: the exported name alone vouches for the function's type.
    auto factory = reinterpret_cast<QCreatePlugInstanceFn>(library->Symbol(QUILLON_FACTORY_NAME));
    if (!factory) return "'" + path + "' is not a plugin: it does not export " QUILLON_FACTORY_NAME;
    return std::unique_ptr<TPluginLibrary>(new TPluginLibrary(std::move(library), factory, path));
}

} // namespace quillon::host
