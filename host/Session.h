// A plugin session: the library, a host object and one instance, as the quillon-host
// commands use them. The data root of the path manager is the folder of the plugin library
// unless given.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "host/HostObject.h"
#include "host/PluginInstance.h"
#include "host/PluginLibrary.h"

namespace quillon::host {

struct TSession {
    std::unique_ptr<TPluginLibrary> Plugin;
    std::unique_ptr<THost> Host;
    std::unique_ptr<TPluginInstance> Instance;

    TSession() = default;
    TSession(TSession&&) = default;
    TSession& operator=(TSession&&) = default;
    // The instance goes before the host and the plugin library.
    ~TSession() { Instance.reset(); Host.reset(); Plugin.reset(); }
};

// The default for --plugin: the plugin library beside this program (as a release lays them
// out), else the one built with this host.
std::string DefaultPluginPath();

// Loads the library and makes one instance (tag 1), or answers a one-line error.
std::variant<TSession, std::string> OpenSession(const std::string& pluginPath,
                                                const std::string& dataRoot = {});

} // namespace quillon::host
