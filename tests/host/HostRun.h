// Running the built programs as a user runs them: quillon-host and make-demo-song, with
// their standard output, standard error and exit code. The programs start without a shell
// (platform/Process), the same on every system. Header-only; one thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/system/File.h"
#include "platform/system/Process.h"
#include "tests/support/TestSupport.h"

namespace quillon::test {

struct TRun {
    int Exit = -1;
    std::string Out; // standard output
    std::string Err; // standard error
};

// Arguments written as a shell would split them: separated by spaces, with '...' around an
// argument that holds spaces (or around an empty one).
inline std::vector<std::string> SplitArgs(const std::string& args) {
    std::vector<std::string> argv;
    std::string current;
    bool quoted = false, any = false;
    for (const char c : args) {
        if (c == '\'') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any) argv.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any) argv.push_back(current);
    return argv;
}

// Runs program with args (split as SplitArgs does) in dir, which also receives its output
// files. The test program's own folder is the current one again afterwards.
inline TRun RunProgram(const std::string& program, const std::string& args, const std::filesystem::path& dir) {
    const std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    std::error_code ec;
    const std::filesystem::path before = std::filesystem::current_path(ec);
    TRun r;
    std::filesystem::current_path(dir, ec);
    if (ec) {
        r.Err = "cannot change to " + platform::PathToUtf8(dir) + ": " + ec.message();
        return r;
    }
    r.Exit = platform::RunProgram(program, SplitArgs(args), out, err);
    std::filesystem::current_path(before, ec);
    r.Out = ReadAll(out);
    r.Err = ReadAll(err);
    return r;
}

#if !defined(_WIN32)
// Runs program as RunProgram does, under a limit the shell sets first ("ulimit -f 1": no
// file the program writes may grow beyond 512 bytes, and a write beyond fails as on a full
// disk instead of ending the program).
inline TRun RunUnderLimit(const std::string& limit, const std::string& program, const std::string& args,
                          const std::filesystem::path& dir) {
    std::vector<std::string> argv = {"-c", "trap '' XFSZ; " + limit + "; exec \"$0\" \"$@\"", program};
    for (std::string& a : SplitArgs(args)) argv.push_back(std::move(a));
    std::error_code ec;
    const std::filesystem::path before = std::filesystem::current_path(ec);
    TRun r;
    std::filesystem::current_path(dir, ec);
    r.Exit = platform::RunProgram("/bin/sh", argv, dir / "stdout", dir / "stderr");
    std::filesystem::current_path(before, ec);
    r.Out = ReadAll(dir / "stdout");
    r.Err = ReadAll(dir / "stderr");
    return r;
}
#endif

// The lines of a text, without their line breaks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A fresh folder for one test, removed by its destructor. Its name holds a random tag, so
// test programs of several builds running at once never share one.
class TTempDir {
public:
    explicit TTempDir(const std::string& tag) {
        std::random_device entropy;
        const uint64_t unique = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
        FPath = std::filesystem::temp_directory_path() /
                platform::PathFromUtf8("quillon-" + tag + "-" + std::to_string(unique) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FPath);
        std::filesystem::create_directories(FPath);
    }
    ~TTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(FPath, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    // A file's path in the folder, as UTF-8 (the programs' form of a path).
    std::string operator/(const std::string& name) const {
        return platform::PathToUtf8(FPath / platform::PathFromUtf8(name));
    }

private:
    std::filesystem::path FPath;
};

} // namespace quillon::test
