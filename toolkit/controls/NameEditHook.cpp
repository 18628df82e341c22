/*
 * Stores one process-wide hook, which a later registration replaces, and passes rename requests to
 * it.
 */
#include "toolkit/controls/NameEditHook.h"

#include <utility>

namespace quillon::toolkit::controls {
namespace {

TNameEditHook& Hook() {
    static TNameEditHook hook;
    return hook;
}

} // namespace

void SetNameEditHook(TNameEditHook hook) { Hook() = std::move(hook); }

bool EditName(const TNameEditRequest& request, std::u16string& text) {
    const TNameEditHook& hook = Hook();
    if (!hook) return false;
    // The hook edits a copy, so text written before a cancel never reaches the caller.
    std::u16string edited = text;
    if (!hook(request, edited)) return false;
    text = std::move(edited);
    return true;
}

} // namespace quillon::toolkit::controls
