#include "platform/system/Process.h"

#include "platform/system/File.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include "platform/system/TextCodec.h"
#else
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace quillon::platform {

#if defined(_WIN32)

namespace {

// One argument as the C runtime's command-line parser reads it back: quoted when it holds
// blanks or quotes, backslashes doubled only where they come before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += arg;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

struct THandle {
    HANDLE Value = nullptr;
    THandle() = default;
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    ~THandle() { Close(); }
    void Close() {
        if (Value != nullptr && Value != INVALID_HANDLE_VALUE) CloseHandle(Value);
        Value = nullptr;
    }
};

// A pipe whose write end the child inherits and whose read end stays with this process.
bool MakeOutputPipe(THandle& read, THandle& write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&read.Value, &write.Value, &inherit, 0)) return false;
    return SetHandleInformation(read.Value, HANDLE_FLAG_INHERIT, 0) != 0;
}

// Everything until the writer's end closes.
std::string ReadToEnd(HANDLE pipe) {
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    return bytes;
}

std::wstring Wide(const std::string& utf8) { return Utf16ToWide(Utf8ToUtf16(utf8)); }

} // namespace

std::vector<std::string> CommandLineArgs(int, char**) {
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return args;
    for (int i = 1; i < count; ++i) args.push_back(Utf16ToUtf8(WideToUtf16(wide[i])));
    LocalFree(wide);
    return args;
}

namespace {

UINT ConsoleCodePageBefore = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(ConsoleCodePageBefore); }

} // namespace

void UseBinaryStandardStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // A console shows the bytes in its output code page, and the program writes UTF-8: the
    // console takes UTF-8 while the program runs and gets its own code page back at exit.
    const UINT before = GetConsoleOutputCP(); // 0 without a console
    if (before != 0 && before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        ConsoleCodePageBefore = before;
        std::atexit(RestoreConsoleCodePage);
    }
}

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& stdoutFile, const std::filesystem::path& stderrFile) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::absolute(PathFromUtf8(program), ec);
    if (ec) return -1;
    exe.make_preferred();
    std::wstring line;
    AppendQuoted(line, exe.wstring());
    for (const std::string& a : args) {
        line += L' ';
        AppendQuoted(line, Wide(a));
    }
    // The child writes into pipes and this process writes the files: once a pipe reads to its
    // end, the child holds no handle of it any more. (Wine keeps an ended child's handles
    // open for a moment after the process is signalled, so files given to the child itself
    // could not be removed right away.)
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    THandle in, outRead, outWrite, errRead, errWrite;
    in.Value = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in.Value == INVALID_HANDLE_VALUE || !MakeOutputPipe(outRead, outWrite) || !MakeOutputPipe(errRead, errWrite))
        return -1;
    // The child inherits these three handles and no other, even when another thread of this
    // process makes inheritable handles of its own meanwhile.
    HANDLE inherited[3] = {in.Value, outWrite.Value, errWrite.Value};
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    std::vector<unsigned char> listBytes(listSize);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listBytes.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &listSize)) return -1;
    const bool listed = UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                                  sizeof inherited, nullptr, nullptr) != 0;
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = in.Value;
    startup.StartupInfo.hStdOutput = outWrite.Value;
    startup.StartupInfo.hStdError = errWrite.Value;
    startup.lpAttributeList = list;
    PROCESS_INFORMATION started{};
    const BOOL created = listed && CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE,
                                                  CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                                                  nullptr, &startup.StartupInfo, &started);
    DeleteProcThreadAttributeList(list);
    if (!created) return -1;
    THandle process, thread;
    process.Value = started.hProcess;
    thread.Value = started.hThread;
    in.Close();
    outWrite.Close();
    errWrite.Close();
    std::string errBytes;
    std::thread errReader([&] { errBytes = ReadToEnd(errRead.Value); });
    const std::string outBytes = ReadToEnd(outRead.Value);
    errReader.join();
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0;
    if (!GetExitCodeProcess(started.hProcess, &code)) return -1;
    if (!WriteFileBytes(stdoutFile, outBytes) || !WriteFileBytes(stderrFile, errBytes)) return -1;
    return static_cast<int>(code);
}

#else

std::vector<std::string> CommandLineArgs(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
}

void UseBinaryStandardStreams() {}

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& stdoutFile, const std::filesystem::path& stderrFile) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) return -1;
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

} // namespace quillon::platform
