// The host's path manager: resolves the plugin's relative data paths against a data root.
//
// Relative paths come backslash-separated (the plugin's own convention on every
// platform). Only the plugin-data category is known. A path is resolved only when it stays
// inside the root (no absolute paths, drives, shares or ".." parts) and names an existing
// file; anything else answers 0, and the plugin then goes on without the file. The full path
// uses the system's separators ("\" on Windows) and is UTF-8.
#pragma once

#include <filesystem>
#include <string>

#include "plugin/HostInterface.h"

namespace quillon::host {

class TPathManager {
public:
    explicit TPathManager(std::filesystem::path dataRoot);
    TPathManager(const TPathManager&) = delete;
    TPathManager& operator=(const TPathManager&) = delete;

    QPathManager* Object() { return &FObject.Head; }
    const std::filesystem::path& DataRoot() const { return FRoot; }

    // The full path, or empty when it cannot be resolved.
    std::string Resolve(int32_t category, const std::string& relativePath) const;

private:
    struct TObject {
        QPathManager Head;
        TPathManager* Owner;
    };
    static int32_t ResolvePathCall(QPathManager* self, int32_t category, const char* relativePath,
                                   intptr_t, intptr_t, char* buffer);

    std::filesystem::path FRoot;
    TObject FObject;
};

} // namespace quillon::host
