// quillon-host: the reference host on the command line.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/Commands.h"
#include "platform/system/Process.h"

// The exit status tells a script what happened: 0 for help, 1 when a command threw a
// std::exception, 2 when no command or an unknown one was given, and otherwise whatever the
// command's own function returns.
int main(int argc, char** argv) {
    quillon::platform::UseBinaryStandardStreams();
    const std::vector<std::string> words = quillon::platform::CommandLineArgs(argc, argv);
    // Asking for help is never an error, wherever it stands.
    if (std::any_of(words.begin(), words.end(), [](const std::string& w) { return w == "--help" || w == "-h"; }) ||
        (!words.empty() && words[0] == "help")) {
        std::fputs(quillon::host::UsageText(), stdout);
        return 0;
    }
    // This test must come before words[0] and words.begin() + 1 below, which need at least one
    // word. The usage goes to stderr here because it accompanies a failure, while requested help
    // goes to stdout.
    if (words.empty()) {
        std::fputs(quillon::host::UsageText(), stderr);
        return 2;
    }
    const std::string& command = words[0];
    const std::vector<std::string> args(words.begin() + 1, words.end());
    try {
        if (command == "info") return quillon::host::RunInfo(args);
        if (command == "play") return quillon::host::RunPlay(args);
        if (command == "state") return quillon::host::RunState(args);
        if (command == "snapshot") return quillon::host::RunSnapshot(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillon-host: %s\n", e.what());
        return 1;
    }
    // Reached only when no name matched, since each known command returns from inside the try
    // block.
    std::fprintf(stderr, "quillon-host: unknown command '%s' (info, play, state or snapshot; --help shows the usage)\n",
                 command.c_str());
    return 2;
}
