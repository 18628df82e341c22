// Device import: a device definition of the open MIDI CC & NRPN database (its CSV files,
// one row per parameter) becomes a plugin state whose controllers are that device's
// parameters, ready to save as a state chunk.
//
// Called by the host's `state import` command and by tests; pure, any thread.
//
// Columns are found by their header names (case and surrounding spaces do not matter):
// manufacturer, device, section, parameter_name, cc_msb, cc_lsb, cc_min_value,
// cc_max_value, cc_default_value, nrpn_msb, nrpn_lsb, nrpn_min_value, nrpn_max_value,
// nrpn_default_value; the others are ignored. parameter_name and one of cc_msb or
// nrpn_msb must exist.
//
// One row, one controller:
//   - A row with cc_msb becomes a continuous controller. It is 14-bit when cc_lsb is
//     cc_msb + 32 (and cc_msb is below 32, the only controllers the plugin sends as
//     MSB/LSB pairs). Its range is cc_min_value..cc_max_value, 0..127 when empty. For a
//     14-bit controller a range that ends at 127 or below counts in MSB steps, as the
//     database writes them, and is widened to the full 14-bit values: min x 128 ..
//     max x 128 + 127 (so an empty range or 0..127 gives 0..16383), the default likewise
//     x 128; a maximum above 127 is taken as 14-bit values as it is. A cc_lsb that is not
//     cc_msb + 32 is reported and the row imported as 7-bit.
//   - A row with only nrpn_msb becomes a non-registered parameter with number
//     msb x 128 + lsb (an empty nrpn_lsb is 0) and range nrpn_min_value..nrpn_max_value,
//     each up to 16383, 0..127 when empty.
//   - Name := parameter_name; ShortName := ShortenName(parameter_name).
//   - Imported controllers are active, on the plugin's channel (Channel -1); their value
//     is the row's default, clamped to the range, or else the range's minimum.
//   - A row is malformed and skipped, with a warning naming its line, when it has no name,
//     neither cc_msb nor nrpn_msb, a field that is not a whole number, a number out of
//     range (controller numbers and MSB/LSB 0-127, 7-bit values 0-127, 14-bit values
//     0-16383) or a range whose maximum is not above its minimum.
//
// Pages: controllers fill the 72 knobs in file order, nine per page. A new section (the
// section column changes) starts on a new page where that fits: when the current page is
// not empty, a page remains, and the rows still to come fit in the knobs left after
// skipping the rest of the current page; otherwise it follows on the current page. A page
// is named after the section that starts on it; further sections sharing it are added as
// "A / B" (each section once); a page whose rows have no section, and an unused page,
// keeps "Page N". Page names are cut by the page selector's rule (model/CtrlLimits.h: 200 UTF-16 units, never
// inside a surrogate pair). Rows after the 72nd controller are
// listed as not fitted.
//
// The base state's settings (channel, port, bank, patch, options, shown page) are kept;
// every controller, controller value and page name is replaced.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/StateChunk.h"

namespace quillon::host {

constexpr size_t ShortNameLimit = 12;

struct TLineNote {
    size_t Line = 0;  // the row's line in the file
    std::string Text; // a problem, or the parameter name of a row that did not fit

    bool operator==(const TLineNote&) const = default;
};

struct TDeviceImportResult {
    model::TStateRecord State;
    std::string Manufacturer; // from the first row that names them
    std::string Device;
    int Imported = 0;                 // controllers placed on knobs
    std::vector<TLineNote> Warnings;  // malformed rows (skipped) and rows imported with a change
    std::vector<TLineNote> NotFitted; // valid rows that found no free knob
    std::string Error;                // set when the file could not be used at all
};

TDeviceImportResult ImportDevice(std::string_view csvText, const model::TStateRecord& base);
// With NewStateRecord() as the base.
TDeviceImportResult ImportDevice(std::string_view csvText);

// "line 12: problem".
std::string FormatLineNote(const TLineNote& note);

// A short name of at most limit characters, deterministic:
//   1. Runs of white space become one space; the ends are trimmed. A name that fits now
//      is kept as it is.
//   2. Otherwise brackets are dropped and well-known words take the abbreviations synth
//      panels print ("Envelope" -> "Env", "attack" -> "atk", "Oscillator" -> "Osc"; the
//      first letter keeps its case).
//   3. While it is still too long, the longest word (the last of equally long ones) loses
//      its last letter, then any lower-case vowels and any trailing / - . , & + it ends
//      with, but a word never gets shorter than three letters this way.
//      "Cycling env rise" becomes "Cycl env ris", "Oscillator 1 octave" "Osc 1 oct".
//   4. Still too long: the spaces go and each following word starts upper-case
//      ("Filter envelope velocity amount" -> "FilEnvVelAmt").
//   5. Still too long: cut to the limit, never inside a surrogate pair.
std::u16string ShortenName(std::u16string_view name, size_t limit = ShortNameLimit);

} // namespace quillon::host
