/*
 * Finds the plugin library and brings up a working session from it. OpenSession goes in the order
 * the parts depend on each other: library, host object, instance. A step that fails returns its
 * text, and the parts made so far are released by the session's destructor.
 */
#include "host/Session.h"

#include <filesystem>
#include <system_error>

#include "platform/system/File.h"
#include "platform/system/SharedLibrary.h"

namespace quillon::host {

std::string DefaultPluginPath() {
    // A release puts the plugin library beside this program; a build tree has it in lib/.
    const std::string program = platform::ModuleOf(reinterpret_cast<const void*>(&DefaultPluginPath)).Path;
    if (!program.empty()) {
        const std::filesystem::path beside = platform::PathFromUtf8(program).parent_path() /
                                             (std::string("Quillon") + platform::SharedLibrarySuffix());
        // With an error code the test answers false on a failed lookup instead of throwing, and
        // the fallback below is used.
        std::error_code ec;
        if (std::filesystem::is_regular_file(beside, ec)) return platform::PathToUtf8(beside);
    }
#ifdef QUILLON_DEFAULT_PLUGIN
    return QUILLON_DEFAULT_PLUGIN;
#else
    return std::string("Quillon") + platform::SharedLibrarySuffix();
#endif
}

std::variant<TSession, std::string> OpenSession(const std::string& pluginPath, const std::string& dataRoot) {
    auto opened = TPluginLibrary::Open(pluginPath);
    if (auto* error = std::get_if<std::string>(&opened)) return *error;
    TSession session;
    session.Plugin = std::move(std::get<std::unique_ptr<TPluginLibrary>>(opened));
    std::filesystem::path root = platform::PathFromUtf8(dataRoot);
    std::error_code ec;
    // The path is made absolute first, since a bare file name has no parent folder.
    if (root.empty()) root = std::filesystem::absolute(platform::PathFromUtf8(pluginPath), ec).parent_path();
    session.Host = std::make_unique<THost>(root);
    // The instance refers to the host object, whose address stays the same when the session is
    // moved out, because the session holds it by pointer.
    session.Instance = TPluginInstance::Create(*session.Plugin, *session.Host, 1);
    if (!session.Instance) return std::string("the plugin '") + pluginPath + "' refused to make an instance";
    return session;
}

} // namespace quillon::host
