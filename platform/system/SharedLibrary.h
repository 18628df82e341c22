// Loading shared libraries (a DLL on Windows, an ELF shared object elsewhere) and finding
// the module file that holds an address.
//
// This is the one place that knows how the system loads code: LoadLibraryW, GetProcAddress
// and FreeLibrary on Windows, dlopen, dlsym and dlclose elsewhere. Paths are UTF-8 text; on
// Windows they are opened by their UTF-16 form, so any user's folder works.
//
// A TSharedLibrary is owned by whoever opened it; destroying it unloads the library (which
// runs the library's unload when this was the last reference). Open and close it on one
// thread at a time; Symbol may be called from any thread while it lives.
#pragma once

#include <memory>
#include <string>
#include <variant>

namespace quillon::platform {

class TSharedLibrary {
public:
    // The library at the path, or the system's reason why it could not be loaded, as one
    // line of text.
    static std::variant<std::unique_ptr<TSharedLibrary>, std::string> Open(const std::string& utf8Path);
    ~TSharedLibrary();
    TSharedLibrary(const TSharedLibrary&) = delete;
    TSharedLibrary& operator=(const TSharedLibrary&) = delete;

    // The address of an exported function or variable, or null.
    void* Symbol(const char* name) const;

private:
    explicit TSharedLibrary(void* handle) : FHandle(handle) {}
    void* FHandle;
};

// The module (a shared library or the program) that holds an address, found from the
// address itself, so code in a library finds that library and not the program that loaded
// it. Does not load or pin anything, and takes no lock of its own.
struct TModuleInfo {
    void* Handle = nullptr; // HMODULE on Windows; the base address elsewhere
    std::string Path;       // the full path of its file, UTF-8; empty when not found
};
TModuleInfo ModuleOf(const void* address);

// The file name suffix of a shared library on this system: ".dll" or ".so".
const char* SharedLibrarySuffix();

} // namespace quillon::platform
