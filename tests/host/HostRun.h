// Running the built programs as a user runs them: quillon-host and make-demo-song, with
// their standard output, standard error and exit code. Header-only; one thread.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace quillon::test {

struct TRun {
    int Exit = -1;
    std::string Out; // standard output
    std::string Err; // standard error
};

// Runs program with args (a shell word list, already quoted where needed) in dir, which
// also receives its output files.
inline TRun RunProgram(const std::string& program, const std::string& args, const std::filesystem::path& dir) {
    const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    const std::string command = "cd '" + dir.string() + "' && '" + program + "' " + args + " > '" + out.string() +
                                "' 2> '" + err.string() + "' < /dev/null";
    TRun r;
    const int status = std::system(command.c_str());
    r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = ReadAll(out);
    r.Err = ReadAll(err);
    return r;
}

// The lines of a text, without their line breaks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A fresh folder for one test, removed by its destructor.
class TTempDir {
public:
    explicit TTempDir(const std::string& tag) {
        FPath = std::filesystem::temp_directory_path() /
                ("quillon-" + tag + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TTempDir() { std::filesystem::remove_all(FPath); }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return (FPath / name).string(); }

private:
    std::filesystem::path FPath;
};

} // namespace quillon::test
