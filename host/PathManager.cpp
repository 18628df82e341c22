#include "host/PathManager.h"

#include <cstring>
#include <system_error>

#include "platform/system/File.h"

namespace quillon::host {
namespace {

QHRESULT NoInterface(QPathManager*, const void*, void** out) {
    if (out) *out = nullptr;
    return static_cast<QHRESULT>(0x80004002); // E_NOINTERFACE
}
uint32_t KeepAlive(QPathManager*) { return 1; }
intptr_t NotUsed(QPathManager*) { return 0; }

// A part of a relative path must be a plain name, the same on every system: nothing that
// climbs out ("..") or restarts the path (empty, as in "\\server" or "\\?\"), no drive or
// stream (":"), no letter Windows refuses in names, and no trailing dot or space, which
// Windows strips ("Drums.txt." would open "Drums.txt" there and nothing elsewhere).
bool IsPlainName(const std::string& part) {
    if (part.empty() || part == "." || part == "..") return false;
    if (part.back() == '.' || part.back() == ' ') return false;
    for (const char c : part)
        if (static_cast<unsigned char>(c) < 0x20 || std::strchr(":*?\"<>|", c)) return false;
    return true;
}

} // namespace

TPathManager::TPathManager(std::filesystem::path dataRoot) : FRoot(std::move(dataRoot)) {
    static const QPathManagerVTable table = {NoInterface, KeepAlive, KeepAlive, NotUsed,
                                             NotUsed,     NotUsed,   ResolvePathCall};
    FObject.Head.Vtbl = &table;
    FObject.Owner = this;
}

std::string TPathManager::Resolve(int32_t category, const std::string& relativePath) const {
    if (category != QPathCategoryPluginData || relativePath.empty()) return {};
    std::filesystem::path full = FRoot;
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find_first_of("\\/", start);
        if (end == std::string::npos) end = relativePath.size();
        const std::string part = relativePath.substr(start, end - start);
        if (!IsPlainName(part)) return {};
        full /= platform::PathFromUtf8(part);
        start = end + 1;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return {};
    return platform::PathToUtf8(full.make_preferred());
}

int32_t TPathManager::ResolvePathCall(QPathManager* self, int32_t category, const char* relativePath,
                                      intptr_t, intptr_t, char* buffer) {
    if (!self || !relativePath || !buffer) return 0;
    TPathManager* owner = reinterpret_cast<TObject*>(self)->Owner;
    const std::string full = owner->Resolve(category, relativePath);
    const bool fits = !full.empty() && full.size() < QResolvePathCapacity;
    try {
        owner->FRequests.push_back({category, relativePath, fits});
    } catch (...) {
        // Nothing escapes into the plugin; the request just goes unrecorded.
    }
    if (!fits) return 0;
    std::memcpy(buffer, full.c_str(), full.size() + 1);
    return 1;
}

} // namespace quillon::host
