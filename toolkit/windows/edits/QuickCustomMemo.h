// TQuickCustomMemo: the toolkit's text editor, a vector panel that holds one text with a
// caret and a selection, drawn with the control's font. TQuickEdit (QuickEdit.h) is the same
// class made single-line.
//
// Access. AccessMode sets the access state: 0 editing, 1 read-only view (select and copy;
// Cut only copies), 2 display only (no tab stop, arrow cursor, no built-in context menu).
// States 1 and 2 are the view mode. "Edit" (Ctrl+E, multi-line qmFull edits only) toggles
// 0 <-> 1. A change of state takes the focus away, recomputes the text flags and repaints.
//
// Keys (KeyDown; Shift extends the selection from its anchor, Ctrl steps by words):
//   Backspace, Delete     the selection, or the character (Ctrl: word) before / after the caret
//   Left, Right           a character (Ctrl: a word) back or forward
//   Up, Down, PgUp, PgDn  a line or a page of lines, keeping the caret's x
//   Home, End             the line's start or end
//   Space                 a space; Shift: U+2006, Ctrl: U+2000
//   Tab                   a tab (no modifier or Ctrl only); wanted from the form with qmUseTab
//   Enter                 a line break unless qmSingleLine, where it accepts (below)
//   Escape                leaves the edit unless qmNoUnfocus
//   Ctrl+Z X C V Del A    Undo, Cut, Copy, Paste, Clear, Select all
//   Ctrl+M E Up Down      Character map, Edit, Zoom in, Zoom out
// Enter in a single-line edit without qmNoUnfocus: without qmNoUnfocusOnAccept the focus
// moves on as with Tab, and leaves the edit when nothing took it; with it, OnExit and the
// focus stays.
//
// Typing (KeyPress) inserts at the caret, replacing the selection, unless MemoAcceptsChar
// refuses it, the edit is in view mode, or the text is at MaxLength without a selection.
// Every change takes the one-level undo snapshot first and fires OnChange after; Undo swaps
// the text with the snapshot, so a second Undo redoes.
//
// Mouse. A press on an unfocused editable edit takes the focus; a single-line edit then
// selects its whole text (as dialog fields do), and that press does nothing more. Otherwise
// a left press places the caret (Shift: extends), a double click selects words, Ctrl+click
// words with their trailing blanks; dragging extends in the same mode. Ctrl+wheel zooms.
//
// Context menu: the built-in TQuickPopupMenu (PrepareContextMenu) unless PopupMenu is set or
// the access state is 2. "Character map" starts the system's character map program where the
// system has one (Windows: charmap.exe in the system folder); elsewhere, Linux included, there
// is none and the item and its separator are hidden (platform/system/CharacterMap.h).
//
// Layout (Relayout): the layout rectangle is the client inset by the margins (4, 1 at
// design size); the font object lays the shown text out in it; a multi-line edit indexes
// blocks of 4 line heights (first line's top, first character, display state before it) so
// that Paint starts at the first visible block. HMax and VMax follow the text.
//
// Paint, after the panel's: the background (psPaintBg), the selection runs, the visible
// lines, the caret, and with qmVFadeOut the fading rows at the top and bottom.
//
// Caret. With the focus a blink step runs on the shared animation timer (CaretBlinkOpacity of
// the milliseconds since the focus came or the caret moved) and an invisible system caret
// follows it (platform/window/SystemCaret.h); without focus neither.
//
// Owned by its owner component; owns its built-in context menu. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls/labels/QuickLabel.h"
#include "toolkit/controls/panels/CustomVectorPanel.h"
#include "toolkit/controls/wheel/WheelGesture.h"
#include "toolkit/gfx/text/DisplayCodes.h"
#include "toolkit/gfx/text/TextGeometry.h"
#include "toolkit/windows/edits/MemoTypes.h"

namespace quillon::platform {
class TMenuItem;
}

namespace quillon::toolkit::windows {

class TQuickPopupMenu;

// One entry of the block index.
struct TMemoBlock {
    double Top = 0;          // the first line's top, text coordinates
    uint32_t First = 0;      // its first character
    gfx::TDisplayState Start; // the display codes in force there
};

// The commands of the keyboard, the context menu and the system's edit requests.
enum class TMemoCommand : uint8_t { Undo, Cut, Copy, Paste, Clear, SelectAll, CharMap, Edit, ZoomIn, ZoomOut };

class TQuickCustomMemo : public controls::TCustomVectorPanel {
public:
    explicit TQuickCustomMemo(platform::TComponent* owner = nullptr);
    ~TQuickCustomMemo() override;

    // The text; lines are separated by carriage returns. Setting it clears the selection and
    // the undo snapshot, puts the caret at the end and fires OnChange when it changed.
    const std::u16string& Text() const { return FText; }
    void SetText(std::u16string_view text);
    TQuickMemoAccessMode AccessMode() const { return FAccessMode; }
    void SetAccessMode(TQuickMemoAccessMode mode);
    TMemoAccess Access() const { return FAccess; }
    bool ViewMode() const { return FAccess != TMemoAccess::Editing; }
    TQuickMemoOptions Options() const { return FOptions; }
    void SetOptions(TQuickMemoOptions options);
    bool HasOption(TQuickMemoOptions option) const { return (FOptions & option) != 0; }
    // $AARRGGBB; the alpha byte is the selection's opacity.
    uint32_t SelColor() const { return FSelColor; }
    void SetSelColor(uint32_t colour);
    controls::TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(controls::TAlignment alignment);
    // 0: no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t length) { FMaxLength = length < 0 ? 0 : length; }

    // The caret (a character index) and the selection [SelStart, SelEnd).
    uint32_t CaretIndex() const { return FCaret; }
    uint32_t SelStart() const { return std::min(FAnchor, FCaret); }
    uint32_t SelEnd() const { return std::max(FAnchor, FCaret); }
    bool HasSelection() const { return FAnchor != FCaret; }
    std::u16string SelText() const;
    // Selects [start, end) with the caret at end.
    void Select(uint32_t start, uint32_t end);
    void SelectAll();
    // Replaces the selection as typing does (undo snapshot, OnChange), in any access state.
    void ReplaceSelection(std::u16string_view text);
    bool CanUndo() const { return FHasUndo; }

    // Runs a command with the access rules: Undo, Paste and Clear only in state 0; Cut cuts
    // in state 0 and copies in state 1; Copy and Select all in states 0 and 1.
    void RunCommand(TMemoCommand command);

    // Runtime state.
    gfx::TTextFlags TextFlags() const { return FTextFlags; }
    int32_t HMargin() const { return FHMargin; }
    int32_t VMargin() const { return FVMargin; }
    int32_t LineHeight() const { return FLineHeight; }
    // Caret x, y in text coordinates (x = NoCaret without caret), width and opacity 0..256.
    static constexpr double NoCaret = -1048576;
    double CaretX() const { return FCaretX; }
    double CaretY() const { return FCaretY; }
    double CaretWidth() const { return FCaretWidth; }
    int32_t CaretOpacity() const { return FCaretOpacity; }
    const gfx::TTextGeometry& Geometry() const { return FGeometry; }
    const std::vector<TMemoBlock>& Blocks() const { return FBlocks; }
    const gfx::TRectD& LayoutRect() const { return FLayoutRect; }
    const std::u16string& DisplayText() const { return FDisplayText; }
    TMemoSelectMode SelectMode() const { return FSelectMode; }
    // Whether zooming is allowed (not single-line, not qmNoZoom).
    bool CanZoom() const { return !(FOptions & (qmSingleLine | qmNoZoom)); }
    // Sets the font height to the current height rounded plus step, kept in 8..ScaleInt(32),
    // keeping the character at the reference point (client coordinates) in its place.
    void Zoom(int32_t step, platform::TPoint reference);
    // Zoom to a height directly (a pinch).
    void ZoomTo(int32_t height, platform::TPoint reference);

    // Gestures (in every access state). The window framework delivers no gestures yet, so a
    // host or a test hands them over: a pinch (igZoom) sets the font height to the height at
    // its start times the distance's growth; a pan scrolls the text, horizontally always,
    // vertically with two fingers, or with one finger in access state 2 (display only).
    bool DoGesture(const controls::TGestureEventInfo& info);
    void Pan(int32_t dx, int32_t dy, int32_t fingers);

    // The built-in context menu, made on first use (nullptr before).
    TQuickPopupMenu* ContextMenu() const { return FMenu.get(); }
    // Makes the built-in menu when allowed (no PopupMenu, access below 2) and runs its
    // enabling rules; nullptr when not allowed.
    TQuickPopupMenu* PrepareContextMenu();
    // The item of the built-in menu for a command (nullptr without menu).
    platform::TMenuItem* MenuItemOf(TMemoCommand command) const;

    // Lays the text out again (called after every change; public for tests and owners that
    // change the font).
    void Relayout();

    platform::TNotifyEvent OnChange;
    TOnGetDisplayText OnGetDisplayText;

    void Paint() override;
    void WndProc(platform::TMessage& message) override;
    bool CanFocus() const override;

protected:
    void Resize() override;
    void Loaded() override;
    void ChangeScale(int32_t m, int32_t d) override;
    void KeyDown(uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseMove(platform::TShiftState shift, int32_t x, int32_t y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int32_t x, int32_t y) override;
    bool DoMouseWheel(platform::TShiftState shift, int32_t wheelDelta, platform::TPoint screenPos) override;
    void DoContextPopup(platform::TPoint clientPos, bool& handled) override;

private:
    void SetAccess(TMemoAccess access);
    void UpdateTextFlags();
    void UpdateDisplayText();
    void LayOutOnce(double width);
    void BuildBlocks();
    void UpdateCaretPos();
    void ScrollCaretIntoView();
    void CaretMoved();
    // Moves the caret; with extend the anchor stays.
    void MoveCaret(uint32_t index, bool extend, bool keepGoalX = false);
    uint32_t LineStep(int32_t lines);
    void DeleteRange(uint32_t from, uint32_t to);
    void TakeUndo();
    void Changed();
    void Unfocus();
    void Accept();
    uint32_t IndexAt(int32_t x, int32_t y) const;
    void ExtendMouseSelection(uint32_t index);
    void StartBlink();
    void StopBlink();
    void BlinkStep();
    void BuildMenu();
    void UpdateMenu();
    bool CharMapAvailable() const;
    double SelectionAlpha() const;

    std::u16string FText;
    std::u16string FDisplayText;
    gfx::TTextGeometry FGeometry;
    std::vector<TMemoBlock> FBlocks;
    gfx::TRectD FLayoutRect;
    std::unique_ptr<TQuickPopupMenu> FMenu;
    std::vector<platform::TMenuItem*> FMenuItems; // by TMemoCommand
    std::u16string FUndoText;
    uint32_t FUndoAnchor = 0, FUndoCaret = 0;
    bool FHasUndo = false;
    uint32_t FCaret = 0;
    uint32_t FAnchor = 0;
    // The drag's word range it started on (for word modes).
    uint32_t FDragFrom = 0, FDragTo = 0;
    double FGoalX = -1;
    double FCaretX = NoCaret;
    double FCaretY = 0;
    double FCaretWidth = 1;
    int32_t FCaretOpacity = 0;
    int64_t FBlinkStart = 0;
    int32_t FHMargin = 4;
    int32_t FVMargin = 1;
    int32_t FLineHeight = 1;
    int32_t FMaxLength = 0;
    int32_t FPinchDistance = 0; // at the pinch's start
    int32_t FPinchHeight = 0;
    uint32_t FSelColor = 0xFF0080FF;
    gfx::TTextFlags FTextFlags = 0;
    TQuickMemoOptions FOptions = qmSingleLine;
    TQuickMemoAccessMode FAccessMode = qmFull;
    TMemoAccess FAccess = TMemoAccess::Editing;
    controls::TAlignment FAlignment = controls::taLeftJustify;
    TMemoSelectMode FSelectMode = TMemoSelectMode::None;
    uint16_t FPendingKey = 0;   // the key whose WM_GETDLGCODE is being asked
    bool FSpaceTyped = false;   // Space made its character on key down; its WM_CHAR is dropped
    bool FFocusClick = false;   // the press that gave the focus selected the text
    bool FBlinking = false;
};

} // namespace quillon::toolkit::windows
