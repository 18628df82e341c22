#include "platform/system/SharedLibrary.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/system/File.h"

#if defined(_WIN32)
#include <windows.h>
#include "platform/system/TextCodec.h"
#else
#include <dlfcn.h>

#include <cstring>
#endif

namespace quillon::platform {

#if defined(_WIN32)

namespace {

// The system's message for an error code with its insert (%1) filled in: the path of the
// library. It is read with its inserts left as they are, since FormatMessage would read
// an argument for every insert a message names, and they are filled here: %1 with the path,
// %% with a percent sign; any other insert stays as it is.
std::string FillInserts(std::string_view text, std::string_view path) {
    std::string filled;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            const bool one = text[i + 1] == '1' && (i + 2 == text.size() || text[i + 2] < '0' || text[i + 2] > '9');
            if (one || text[i + 1] == '%') {
                filled += one ? path : std::string_view("%");
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

// The system's text for an error code about the library at path, on one line.
std::string ErrorText(DWORD code, const std::string& path) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string line;
    if (n && text) line = FillInserts(Utf16ToUtf8(WideToUtf16(std::wstring_view(text, n))), path);
    if (text) LocalFree(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ' || line.back() == '.'))
        line.pop_back();
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line.empty() ? "error " + std::to_string(code) : line + " (error " + std::to_string(code) + ")";
}

} // namespace

std::variant<std::unique_ptr<TSharedLibrary>, std::string> TSharedLibrary::Open(const std::string& utf8Path) {
    std::filesystem::path path = PathFromUtf8(utf8Path);
    // A path with a folder means that file, from the current folder as with dlopen (the
    // loader would try a relative one against its search path first); the libraries it
    // needs are then looked for beside it. A bare name is searched for as usual.
    std::error_code ec;
    const bool located = path.has_parent_path();
    if (located) path = std::filesystem::absolute(path, ec);
    path.make_preferred();
    // No critical-error box may stop a host that loads a damaged or missing library.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE handle = LoadLibraryExW(path.c_str(), nullptr, located ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
    const DWORD error = handle ? 0 : GetLastError();
    SetThreadErrorMode(oldMode, nullptr);
    if (!handle) return ErrorText(error, PathToUtf8(path));
    return std::unique_ptr<TSharedLibrary>(new TSharedLibrary(handle));
}

TSharedLibrary::~TSharedLibrary() { FreeLibrary(static_cast<HMODULE>(FHandle)); }

void* TSharedLibrary::Symbol(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(FHandle), name));
}

TModuleInfo ModuleOf(const void* address) {
    TModuleInfo info;
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return info;
    info.Handle = module;
    // Module paths may be longer than MAX_PATH; the buffer grows until the name fits.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return info;
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        if (name.size() >= 32768) return info;
        name.resize(name.size() * 2);
    }
    info.Path = Utf16ToUtf8(WideToUtf16(name));
    return info;
}

const char* SharedLibrarySuffix() { return ".dll"; }

#else

std::variant<std::unique_ptr<TSharedLibrary>, std::string> TSharedLibrary::Open(const std::string& utf8Path) {
    dlerror();
    void* handle = dlopen(utf8Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return std::string(why ? why : "unknown error");
    }
    return std::unique_ptr<TSharedLibrary>(new TSharedLibrary(handle));
}

TSharedLibrary::~TSharedLibrary() { dlclose(FHandle); }

void* TSharedLibrary::Symbol(const char* name) const { return dlsym(FHandle, name); }

TModuleInfo ModuleOf(const void* address) {
    TModuleInfo info;
    Dl_info found{};
    if (!dladdr(address, &found) || !found.dli_fname) return info;
    info.Handle = found.dli_fbase;
    // The program itself is named as it was started (perhaps without a folder); its real
    // file is the one the process runs.
    const bool named = std::strchr(found.dli_fname, '/') != nullptr;
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::canonical(named ? found.dli_fname : "/proc/self/exe", ec);
    if (!ec) info.Path = PathToUtf8(file);
    return info;
}

const char* SharedLibrarySuffix() { return ".so"; }

#endif

} // namespace quillon::platform
