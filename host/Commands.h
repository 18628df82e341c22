// The commands of quillon-host. Each takes the words after the command's name, prints to
// standard output what the user asked to see and to standard error what it did, and
// answers the exit code: 0 on success, 1 with a one-line error, 2 for a usage error.
#pragma once

#include <string>
#include <vector>

namespace quillon::host {

int RunInfo(const std::vector<std::string>& args);
int RunPlay(const std::vector<std::string>& args);
int RunState(const std::vector<std::string>& args);

} // namespace quillon::host
