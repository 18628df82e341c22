// The commands of quillon-host. Each takes the words after the command's name, prints to
// standard output what the user asked to see and to standard error what it did, and
// answers the exit code: 0 on success, 1 with a one-line error, 2 for a usage error (an
// unknown option, a missing value, a wrong number of arguments).
//
// Every message starts with "quillon-host: " and is one line; the texts are tested as a
// table (tests/host/HostCliTest.cpp). Files the commands read must exist and be files;
// files they write must lie in a directory that exists (none is created) and must not be
// one of the command's inputs (compared by identity), and are checked before any work is
// done: the replacement file (platform/system/FileReplace.h) that takes the bytes is made first,
// and it replaces the old file only when written whole.
#pragma once

#include <string>
#include <vector>

namespace quillon::host {

int RunInfo(const std::vector<std::string>& args);
int RunPlay(const std::vector<std::string>& args);
int RunState(const std::vector<std::string>& args);
// The editor of an instance with a state, through plugin message 35, as a PNG.
int RunSnapshot(const std::vector<std::string>& args);

// The usage text that --help prints.
const char* UsageText();

} // namespace quillon::host
