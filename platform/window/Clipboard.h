// The clipboard, as the framework offers it: plain text (UTF-16) through the backend's
// clipboard. Other formats are not offered. User-interface thread only.
#pragma once

#include <string>
#include <string_view>

namespace quillon::platform {

class TClipboard {
public:
    bool HasText() const;
    // The text on the clipboard; empty when it holds none.
    std::u16string AsText() const;
    // Answers whether the clipboard took it.
    bool SetAsText(std::u16string_view text);
};

TClipboard& Clipboard();

} // namespace quillon::platform
