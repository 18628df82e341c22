// quillon-host: the reference host on the command line.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/Session.h"

using namespace quillon::host;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: quillon-host info [PLUGIN]\n"
                 "  info    print the plugin's info record and its parameter names\n");
    return 2;
}

int RunInfo(const std::vector<std::string>& args) {
    const std::string plugin = args.empty() ? DefaultPluginPath() : args[0];
    auto opened = OpenSession(plugin);
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::fprintf(stderr, "quillon-host: %s\n", error->c_str());
        return 1;
    }
    TSession& s = std::get<TSession>(opened);
    const QPlugInfo* info = s.Instance->Info();
    if (!info) {
        std::fprintf(stderr, "quillon-host: the plugin gave no info record\n");
        return 1;
    }
    std::printf("plugin      %s\n", s.Library->Path().c_str());
    std::printf("SDKVersion  %d\n", info->SDKVersion);
    std::printf("LongName    %s\n", info->LongName ? info->LongName : "");
    std::printf("ShortName   %s\n", info->ShortName ? info->ShortName : "");
    std::printf("Flags       0x%08X\n", static_cast<unsigned>(info->Flags));
    std::printf("NumParams   %d\n", info->NumParams);
    for (int32_t i = 0; i < info->NumParams; ++i)
        std::printf("param %2d    %s\n", i, s.Instance->ParamName(i).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "info") return RunInfo(args);
    return Usage();
}
