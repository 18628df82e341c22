// A small library for the module-folder test: from inside a library of its own, it reports
// the folder that the plugin frame's LibraryFolder finds, as UTF-8.
#include <cstring>
#include <string>

#include "platform/system/TextCodec.h"
#include "plugin/LibraryModule.h"

#if defined(_WIN32)
#define QUILLON_PROBE_EXPORT __declspec(dllexport)
#else
#define QUILLON_PROBE_EXPORT __attribute__((visibility("default")))
#endif

// Writes the zero-terminated folder into buffer; answers its length, or -1 when it does not
// fit.
extern "C" QUILLON_PROBE_EXPORT int QuillonProbeLibraryFolder(char* buffer, int capacity) {
    const std::string folder = quillon::platform::Utf16ToUtf8(quillon::plugin::LibraryFolder());
    if (!buffer || capacity <= 0 || folder.size() >= static_cast<size_t>(capacity)) return -1;
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return static_cast<int>(folder.size());
}
