// The limits the controller settings dialog puts on a controller, and the page names' rules.
//
// They live here once: the engine's dialog storing rule and the page selector's rename
// clamp to them, and the reference host's setup reader and device import refuse what lies
// beyond them. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::model {

// The highest controller number of a type: 127 for continuous controllers and note knobs
// (whose number is the velocity), 16383 for the parameter numbers of types 1 and 2. The
// lowest is 0 for every type. Channel aftertouch has no number; its limit is 16383.
int32_t CtrlNumberLimit(int32_t ctrlType);

// Whether a controller of this type sends number as it is: 0 to CtrlNumberLimit. Numbers
// outside come only from damaged or foreign chunks.
bool CtrlNumberInRange(int32_t ctrlType, int32_t number);

// The highest Max of a controller: 127 for note knobs and for continuous controllers
// numbered 32 and above (only 0-31 have a second controller for the low 7 bits), else
// 16383.
int32_t CtrlMaxLimit(int32_t ctrlType, int32_t number);

// Page names are cut to this many UTF-16 units.
constexpr size_t PageNameLimit = 200;

// "Page " and the page number (index + 1).
std::u16string DefaultPageName(int32_t index);

// The text cut to PageNameLimit units, never inside a surrogate pair.
std::u16string CutPageName(std::u16string_view text);

// The page selector's rename rule: an empty text is the default name, any other is cut.
std::u16string AcceptedPageName(int32_t index, std::u16string_view text);

} // namespace quillon::model
