// Holds the path manager object that the host hands out and resolves relative paths with
// it. Owned by its instance; the host keeps the object alive for the instance's life. Used
// while the instance is made, on its user-interface thread.
#pragma once

#include <string>

#include "plugin/HostInterface.h"

namespace quillon::plugin {

class TPathManagerWrapper {
public:
    explicit TPathManagerWrapper(QPathManager* manager) : FManager(manager) {}

    // The full path for a relative one, or the empty string when the host cannot resolve
    // it (or gave no path manager).
    std::u16string ResolvePath(int32_t category, const std::u16string& relativePath) const;

private:
    QPathManager* FManager;
};

} // namespace quillon::plugin
