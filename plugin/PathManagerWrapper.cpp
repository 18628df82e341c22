#include "plugin/PathManagerWrapper.h"

#include <cstring>

#include "platform/system/TextCodec.h"

namespace quillon::plugin {

std::u16string TPathManagerWrapper::ResolvePath(int32_t category,
                                                const std::u16string& relativePath) const {
    if (!FManager || !FManager->Vtbl || !FManager->Vtbl->ResolvePath) return {};
    const std::string relative = platform::Utf16ToUtf8(relativePath);
    char buffer[QResolvePathCapacity];
    buffer[0] = '\0';
    if (FManager->Vtbl->ResolvePath(FManager, category, relative.c_str(), 0, 0, buffer) == 0) return {};
    // The host promises a terminated text; a host that broke that promise is cut at the end.
    buffer[QResolvePathCapacity - 1] = '\0';
    return platform::Utf8ToUtf16(std::string_view(buffer, std::strlen(buffer)));
}

} // namespace quillon::plugin
