// The host's path manager: resolves the plugin's relative data paths against a data root.
//
// Relative paths come backslash-separated (the plugin's own convention on every
// platform). Only the plugin-data category is known. A path is resolved only when it stays
// inside the root (no absolute paths, drives, shares or ".." parts) and names an existing
// file; anything else answers 0, and the plugin then goes on without the file. The full path
// uses the system's separators ("\" on Windows) and is UTF-8. Every request that comes
// through the interface is kept, with its answer, so a host can tell which files the
// plugin looked for and found.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

    // The plugin's requests, in order: the relative path as it asked, and whether it was
    // resolved.
    struct TRequest {
        int32_t Category = 0;
        std::string RelativePath;
        bool Resolved = false;
    };
    const std::vector<TRequest>& Requests() const { return FRequests; }

private:
    struct TObject {
        QPathManager Head;
        TPathManager* Owner;
    };
    static int32_t ResolvePathCall(QPathManager* self, int32_t category, const char* relativePath,
                                   intptr_t, intptr_t, char* buffer);

    std::filesystem::path FRoot;
    TObject FObject;
    std::vector<TRequest> FRequests;
};

} // namespace quillon::host
