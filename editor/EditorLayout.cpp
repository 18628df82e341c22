/*
 * Builds the main panel's component table on first use: a constant list of 18 fixed components,
 * then three computed entries for each of nine knob slots, 45 in all. The page box stands before
 * the components that name it as parent, so a reader going top to bottom meets the parent first.
 * EditorLayout hands out a view of the finished table, and SlotControlName makes the names of the
 * computed entries.
 */
#include "editor/EditorLayout.h"

#include <array>
#include <string>

#include "editor/KnobSlot.h"

namespace quillon::editor {

namespace {

using enum TPartKind;

// SynthPanel is named as a parent but has no entry of its own, so whoever builds from the table
// must already have that panel.
constexpr const char16_t* Panel = u"SynthPanel";
constexpr const char16_t* Box = u"PageBox";

// The knob grid inside the page box: three rows of three, filled left to right; the labels
// sit at the offsets of KnobSlot.h (name 71, 4; value 71, 27).
constexpr std::array<int32_t, 3> KnobLefts{83, 235, 387};
constexpr std::array<int32_t, 3> KnobTops{51, 135, 219};

// clang-format off
constexpr TLayoutEntry Fixed[] = {
    // name              kind         parent  left  top  width height tag caption                      hint
    {u"ChannelLabel",    FieldLabel,  Panel,    7,  11,   42,  23,  0, u"Channel"},
    {u"ChanSelect",      DigitWheel,  Panel,   54,  10,   32,  25,  0, u"",                          u"|MIDI channel number"},
    {u"PatchLabel",      FieldLabel,  Panel,  111,  11,   28,  23,  0, u"Patch"},
    {u"PatchSelect",     Combo,       Panel,  144,  10,  181,  25,  0, u"",                          u"|^b^aGeneral MIDI patch"},
    {u"BankLabel",       FieldLabel,  Panel,  349,  11,   26,  23,  0, u"Bank"},
    {u"BankMSBSelect",   DigitWheel,  Panel,  380,  10,   40,  25,  0, u"",                          u"|Coarse bank number (CC #0)"},
    {u"BankLSBSelect",   DigitWheel,  Panel,  422,  10,   40,  25,  0, u"",                          u"|Fine bank number (CC #32)"},
    {u"PortLabel",       FieldLabel,  Panel,  486,  11,   22,  23,  0, u"Port"},
    {u"PortSelect",      DigitWheel,  Panel,  513,  10,   40,  25,  0, u"",                          u"|Output port number"},
    {u"PageBox",         VectorPanel, Panel,    0,  46,  558, 303},
    {u"ResetBtn",        SysButton,   Panel,    4, 354,   48,  31,  0, u"Reset",                     u"|Reset all controllers (CC #121) and everything"},
    {u"DisableAllBtn",   SysButton,   Panel,   56, 354,   87,  31,  0, u"Deactivate all",            u"|Deactivate all controls"},
    {u"SendPanVolBox",   CheckBox,    Panel,  152, 358,  161,  23,  0, u"Send MIDI pan / vol / pitch", u"|Send MIDI panning / volume / pitch CC's"},
    {u"MapColToChanBox", CheckBox,    Panel,  313, 358,  189,  23,  0, u"Map note color to MIDI channel", u"|Send note color as MIDI channel for note events"},
    {u"MultiTouchBtn",   GlyphButton, Panel,  519, 354,   35,  31,  0, u"\uF09B",                    u"|Multi-touch control"},
    {u"PageLabel",       FieldLabel,  Box,     23,  11,   26,  26,  0, u"Page"},
    {u"PageSelect",      Combo,       Box,     54,  10,  271,  28,  0, u"",                          u"|^dPage of controllers"},
    {u"NamePageBtn",     GlyphButton, Box,    325,  10,   27,  28,  0, u"\uF464",                    u"|Rename current page"},
};
// clang-format on

constexpr size_t FixedCount = std::size(Fixed);
// Going past nine needs more than a new number here: KnobTops has three rows, SlotControlName
// writes a single digit, and the value labels' tags start at 10, right after the knobs' 1 to 9.
constexpr size_t SlotCount = 9;

// The fixed part, then per slot its knob, name label and value label.
const std::array<TLayoutEntry, FixedCount + 3 * SlotCount>& Table() {
    static const std::array<TLayoutEntry, FixedCount + 3 * SlotCount> table = [] {
        // Entries hold bare pointers into these strings, so the array is static to outlive the
        // lambda. Its size is fixed, so the strings never move; a local array or a growing vector
        // would leave the names dangling.
        static std::array<std::u16string, 3 * SlotCount> names;
        std::array<TLayoutEntry, FixedCount + 3 * SlotCount> t{};
        for (size_t i = 0; i < FixedCount; ++i) t[i] = Fixed[i];
        for (int slot = 1; slot <= int(SlotCount); ++slot) {
            // Slot 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, so its knob is at 235, 135, its
            // name label at 306, 139 and its value label at 306, 162.
            const int32_t left = KnobLefts[size_t(slot - 1) % 3], top = KnobTops[size_t(slot - 1) / 3];
            // Slot 2 starts at entry 18 + 3 = 21 and uses names 3 to 5.
            const size_t at = FixedCount + 3 * size_t(slot - 1);
            names[at - FixedCount] = SlotControlName(Knob, slot);
            names[at - FixedCount + 1] = SlotControlName(NameLabel, slot);
            names[at - FixedCount + 2] = SlotControlName(ValueLabel, slot);
            t[at] = {names[at - FixedCount].c_str(), Knob, Box, left, top, KnobSize, KnobSize, slot};
            t[at + 1] = {names[at - FixedCount + 1].c_str(), NameLabel, Box, left + NameLabelDX, top + NameLabelDY, NameLabelWidth, NameLabelHeight, slot, u"-"};
            // The tag is shifted by 9, so value labels carry 10 to 18, while a knob and its name
            // label share the plain slot number.
            t[at + 2] = {names[at - FixedCount + 2].c_str(), ValueLabel, Box, left + ValueLabelDX, top + ValueLabelDY, ValueLabelWidth, ValueLabelHeight, slot + 9, u"0"};
        }
        return t;
    }();
    return table;
}

} // namespace

// The span points at static storage, so callers may keep it without copying.
std::span<const TLayoutEntry> EditorLayout() { return Table(); }

// Slot must be 1 to 9: the digit is one character counted up from '0', so 10 would yield a colon.
// A kind other than Knob or NameLabel gets the ValueLabel stem.
std::u16string SlotControlName(TPartKind kind, int slot) {
    const char16_t* stem = kind == Knob ? u"Knob" : kind == NameLabel ? u"NameLabel" : u"ValueLabel";
    return std::u16string(stem) + char16_t(u'0' + slot);
}

} // namespace quillon::editor
