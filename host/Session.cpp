#include "host/Session.h"

#include <filesystem>

namespace quillon::host {

std::string DefaultPluginPath() {
#ifdef QUILLON_DEFAULT_PLUGIN
    return QUILLON_DEFAULT_PLUGIN;
#else
    return "Quillon.so";
#endif
}

std::variant<TSession, std::string> OpenSession(const std::string& pluginPath, const std::string& dataRoot) {
    auto opened = TPluginLibrary::Open(pluginPath);
    if (auto* error = std::get_if<std::string>(&opened)) return *error;
    TSession session;
    session.Plugin = std::move(std::get<std::unique_ptr<TPluginLibrary>>(opened));
    std::filesystem::path root = dataRoot;
    if (root.empty()) root = std::filesystem::absolute(pluginPath).parent_path();
    session.Host = std::make_unique<THost>(root);
    session.Instance = TPluginInstance::Create(*session.Plugin, *session.Host, 1);
    if (!session.Instance) return std::string("the plugin '") + pluginPath + "' refused to make an instance";
    return session;
}

} // namespace quillon::host
