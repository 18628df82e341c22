#include "plugin/LibraryModule.h"

#include <atomic>

#include "platform/system/File.h"
#include "platform/system/SharedLibrary.h"
#include "platform/system/TextCodec.h"

namespace quillon::plugin {
namespace {

std::atomic<bool> Ending{false};

const platform::TModuleInfo& Library() {
    // Any address of the library's own code identifies it; this function's is at hand.
    static const platform::TModuleInfo module = platform::ModuleOf(reinterpret_cast<const void*>(&Library));
    return module;
}

} // namespace

void* LibraryHandle() { return Library().Handle; }

std::u16string LibraryFolder() {
    if (Library().Path.empty()) return {};
    std::filesystem::path folder = platform::PathFromUtf8(Library().Path).parent_path();
    return platform::Utf8ToUtf16(platform::PathToUtf8(folder.make_preferred()));
}

void NoteProcessEnding() { Ending = true; }
bool ProcessEnding() { return Ending; }

} // namespace quillon::plugin
