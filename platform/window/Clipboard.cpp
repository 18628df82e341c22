/*
 * Passes each clipboard request to the current backend and keeps no copy of the text, so two calls
 * in a row may answer differently.
 */
#include "platform/window/Clipboard.h"

#include "platform/window/Backend.h"

namespace quillon::platform {

bool TClipboard::HasText() const { return Backend().ClipboardText().has_value(); }

std::u16string TClipboard::AsText() const { return Backend().ClipboardText().value_or(std::u16string()); }

bool TClipboard::SetAsText(std::u16string_view text) { return Backend().SetClipboardText(text); }

TClipboard& Clipboard() {
    static TClipboard clipboard;
    return clipboard;
}

} // namespace quillon::platform
