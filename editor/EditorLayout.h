// The editor's layout: where each component of the main panel sits, what it is, and the few
// per-component values (tag, caption, hint), in one table read top to bottom as the panel is
// built. The settings every component of a kind shares (the digit wheels' look, the combos'
// options, the knob slots' design values) are applied by kind; the component-specific ones
// (ranges, colours, styles) follow the table in TSynthEditorForm's construction, by name.
// docs/editor-layout.md describes the format.
//
// Places and sizes are design pixels at 96 pixels per inch; the form scales the built panel
// to the display's metrics. Plain data; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillon::editor {

enum class TPartKind : uint8_t {
    FieldLabel,  // a right-aligned caption in front of a top-row control
    DigitWheel,  // a top-row digit wheel
    Combo,       // a drop-down selector
    VectorPanel, // the page box
    SysButton,   // a push button with a text caption
    CheckBox,
    GlyphButton, // a push button whose caption is a glyph of the glyph font
    Knob,        // the knob of slot Tag
    NameLabel,   // the name label of slot Tag
    ValueLabel,  // the value label of slot Tag - 9
};

struct TLayoutEntry {
    const char16_t* Name;
    TPartKind Kind;
    const char16_t* Parent; // the component it sits on
    int32_t Left, Top, Width, Height;
    int32_t Tag = 0;
    const char16_t* Caption = u"";
    const char16_t* Hint = u"";
};

// The main panel's own size and colour.
inline constexpr int32_t SynthPanelWidth = 558;
inline constexpr int32_t SynthPanelHeight = 389;
inline constexpr int32_t SynthPanelColor = 3880753;

// Every component of the main panel, parents before children, in paint order.
std::span<const TLayoutEntry> EditorLayout();

// Names of the knob slots' controls: Knob1..Knob9, NameLabel1..9, ValueLabel1..9.
std::u16string SlotControlName(TPartKind kind, int slot);

} // namespace quillon::editor
