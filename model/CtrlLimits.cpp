/*
 * Computes controller ceilings from type and number, and makes page names fit, keeping no state.
 */
#include "model/CtrlLimits.h"

#include "model/MIDICtrl.h"
#include "platform/system/NumberFormat.h"

namespace quillon::model {

int32_t CtrlNumberLimit(int32_t ctrlType) {
    // Unknown types also get 16383.
    return ctrlType == ctContinuous || ctrlType == ctNote ? 127 : 16383;
}

bool CtrlNumberInRange(int32_t ctrlType, int32_t number) {
    // Unassigned (-1) and deactivated numbers are negative, so they fail.
    return number >= 0 && number <= CtrlNumberLimit(ctrlType);
}

int32_t CtrlMaxLimit(int32_t ctrlType, int32_t number) {
    // Continuous number 31 gives 16383, 32 gives 127.
    const bool sevenBit = ctrlType == ctNote || (ctrlType == ctContinuous && number >= 32);
    return sevenBit ? 127 : 16383;
}

std::u16string DefaultPageName(int32_t index) {
    // Widening before the addition keeps INT32_MAX from overflowing.
    return u"Page " + platform::FormatInt16(int64_t{index} + 1);
}

std::u16string CutPageName(std::u16string_view text) {
    if (text.size() <= PageNameLimit) return std::u16string(text);
    // The text has over 200 units here, so index 199 exists; a high surrogate there leaves 199.
    size_t length = PageNameLimit;
    // A high surrogate as the last unit would leave half a character.
    if (text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
    return std::u16string(text.substr(0, length));
}

std::u16string AcceptedPageName(int32_t index, std::u16string_view text) {
    return text.empty() ? DefaultPageName(index) : CutPageName(text);
}

} // namespace quillon::model
