/*
 * Defines the constant name tables of the controller types and a bounds-checked lookup into the
 * first.
 */
#include "model/MIDICtrl.h"

namespace quillon::model {

const std::array<const char16_t*, NumCtrlTypes> CtrlTypeNames = {
    u"CC", u"RPN", u"NRPN", u"Channel aftertouch", u"Note"};
const std::array<const char16_t*, NumCtrlTypes> CtrlTypeDefaultNames = {
    u"Controller", u"Registered parameter", u"Non-registered parameter", u"Channel aftertouch",
    u"MIDI Note"};
const std::array<const char16_t*, NumCtrlTypes> CtrlTypeDefaultShortNames = {
    u"CC", u"RPN", u"NRPN", u"Chan.Aft", u"Note"};

const char16_t* CtrlTypeName(int32_t ctrlType) {
    // The type is signed, so both ends are tested: -1 and 5 each give "?".
    return ctrlType >= 0 && ctrlType < NumCtrlTypes ? CtrlTypeNames[ctrlType] : u"?";
}

} // namespace quillon::model
