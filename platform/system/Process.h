// The program's own command line and standard streams, and running another program.
//
// Command-line arguments are UTF-8 text in the program. On Windows they are taken from the
// UTF-16 command line (the narrow argv would come through the ANSI code page and lose
// letters); elsewhere argv is already the bytes given.
//
// Standard output and error carry bytes exactly as the program writes them: on Windows the
// C runtime's text mode would turn every "\n" into "\r\n", so what the program prints would
// differ from the same program's output on Linux. A Windows console shows them as UTF-8.
//
// Call CommandLineArgs and UseBinaryStandardStreams at the start of main, on the main thread.
// RunProgram may be called from any thread.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillon::platform {

// The arguments after the program's name, as UTF-8.
std::vector<std::string> CommandLineArgs(int argc, char** argv);

void UseBinaryStandardStreams();

// Runs a program with the arguments (UTF-8, passed to it exactly, no shell in between),
// its standard input empty and its standard output and error written to the files. Answers
// its exit code, or -1 when it could not be started or did not end normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& stdoutFile, const std::filesystem::path& stderrFile);

} // namespace quillon::platform
