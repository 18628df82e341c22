// Sections: [properties] text, access, options; [layout] the text flags, layout, blocks and
// the caret's place; [editing] changes, undo, commands; [keys]; [mouse] and zoom; [menu] the
// built-in context menu; [paint]; [caret] the blink and the system caret.
#include "toolkit/windows/edits/QuickCustomMemo.h"

#include <algorithm>
#include <cmath>

#include "platform/system/CharacterMap.h"
#include "platform/system/MainLoop.h"
#include "platform/system/EventLoop.h"
#include "platform/system/Clock.h"
#include "platform/system/Rounding.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Form.h"
#include "platform/window/MenuItem.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/SystemCaret.h"
#include "platform/window/WindowManager.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/windows/edits/MemoRules.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::toolkit::windows {

using namespace platform;

namespace {

// Implements a text edit on a scrolling panel: one string, an anchor and a caret index into it,
// and the laid-out geometry made from them. Typing, deleting and pasting end in ReplaceSelection
// or DeleteRange, which keep an undo step, change the string and call Changed; that lays the text
// out, places the caret and then fires OnChange. Setters that affect the text flags run
// UpdateTextFlags before Relayout, which reads them. Painting and mouse hits share the geometry,
// shifted by the scroll position. The access state gates editing, and an animation task blinks the
// caret between DoEnter and DoExit.
constexpr int32_t DesignHMargin = 4;
constexpr int32_t DesignVMargin = 1;
// A single UTF-16 unit, so masking a text unit by unit keeps its length and the caret indices
// still fit.
constexpr char16_t PasswordChar = 0x2022;

int64_t NowMs() { return MainLoop().Clock().NowMs(); }

} // namespace

TQuickCustomMemo::TQuickCustomMemo(TComponent* owner) : TCustomVectorPanel(owner) {
    SetScrollOptions(0);
    SetControlStyle(ControlStyle() | csDoubleClicks | csCaptureMouse);
    SetTabStop(true);
    SetCursor(crIBeam);
    UpdateTextFlags();
}

// The animation task is bound to this object, so it has to be removed before the object goes;
// otherwise the next blink step would call into freed memory.
TQuickCustomMemo::~TQuickCustomMemo() {
    StopBlink();
    DestroySystemCaret(HandleIfAllocated());
}

// [properties]

void TQuickCustomMemo::SetText(std::u16string_view text) {
    // Compared before the assignment, so that setting an equal text lays out and repaints but does
    // not fire OnChange.
    const bool changed = text != FText;
    FText = std::u16string(text);
    FCaret = FAnchor = static_cast<uint32_t>(FText.size());
    FHasUndo = false;
    FUndoText.clear();
    FGoalX = -1;
    Relayout();
    Invalidate();
    if (changed && OnChange) OnChange(*this);
}

// The cast relies on both enums having the same order: qmFull is Editing (0), qmReadOnly is
// ReadOnlyView (1) and qmViewOnly is DisplayOnly (2). A value added to one needs its match in the
// other.
void TQuickCustomMemo::SetAccessMode(TQuickMemoAccessMode mode) {
    FAccessMode = mode;
    SetAccess(static_cast<TMemoAccess>(static_cast<uint8_t>(mode)));
}

// Changes the current state and leaves FAccessMode alone. That is how the Edit command can go to
// ReadOnlyView and back while the mode stays qmFull.
void TQuickCustomMemo::SetAccess(TMemoAccess access) {
    if (access == FAccess) return;
    const bool hadFocus = Focused();
    FAccess = access;
    SetTabStop(access != TMemoAccess::DisplayOnly);
    SetCursor(access == TMemoAccess::DisplayOnly ? crArrow : crIBeam);
    // A change of access gives up the focus, which ends the blink and the system caret through
    // DoExit. A caller that wants the edit to stay focused must call SetFocus afterwards, as the
    // Edit command does.
    if (hadFocus) Unfocus();
    UpdateTextFlags();
    Relayout();
    Invalidate();
}

void TQuickCustomMemo::SetOptions(TQuickMemoOptions options) {
    if (options == FOptions) return;
    FOptions = options;
    // The flags come first because Relayout lays the text out with FTextFlags.
    UpdateTextFlags();
    Relayout();
    Invalidate();
}

void TQuickCustomMemo::SetSelColor(uint32_t colour) {
    if (colour == FSelColor) return;
    FSelColor = colour;
    Invalidate();
}

void TQuickCustomMemo::SetAlignment(controls::TAlignment alignment) {
    if (alignment == FAlignment) return;
    FAlignment = alignment;
    UpdateTextFlags();
    Relayout();
    Invalidate();
}

std::u16string TQuickCustomMemo::SelText() const { return FText.substr(SelStart(), SelEnd() - SelStart()); }

// The anchor takes start and the caret takes end, so a start above end gives a selection with the
// caret at its front. Both are cut to the text's length: with 5 characters, Select(2, 99) selects
// 2 to 5.
void TQuickCustomMemo::Select(uint32_t start, uint32_t end) {
    const uint32_t n = static_cast<uint32_t>(FText.size());
    FAnchor = std::min(start, n);
    FCaret = std::min(end, n);
    FGoalX = -1;
    CaretMoved();
}

void TQuickCustomMemo::SelectAll() { Select(0, static_cast<uint32_t>(FText.size())); }

bool TQuickCustomMemo::CanFocus() const {
    return FAccess != TMemoAccess::DisplayOnly && TCustomVectorPanel::CanFocus();
}

void TQuickCustomMemo::Loaded() {
    TCustomVectorPanel::Loaded();
    Relayout();
}

void TQuickCustomMemo::Resize() {
    TCustomVectorPanel::Resize();
    Relayout();
}

// The base class scales first, so that Relayout measures with the new size. A zero divisor or an
// unchanged ratio needs no new layout.
void TQuickCustomMemo::ChangeScale(int32_t m, int32_t d) {
    TCustomVectorPanel::ChangeScale(m, d);
    if (d == 0 || m == d) return;
    Relayout();
}

// [layout]

void TQuickCustomMemo::UpdateTextFlags() { FTextFlags = MemoTextFlags(FOptions, FAlignment, ViewMode()); }

// Builds the text that is laid out and painted. The handler gets the bullets, not the password,
// since the mask is applied before the call. Lengths must match FText because the geometry made
// from this text is asked with indices into FText.
void TQuickCustomMemo::UpdateDisplayText() {
    FDisplayText = FText;
    if (FOptions & qmPassword) std::fill(FDisplayText.begin(), FDisplayText.end(), PasswordChar);
    if (OnGetDisplayText) {
        std::u16string shown = FDisplayText;
        OnGetDisplayText(*this, shown);
        // The carets and selection count in the edited text: a shown text of another length
        // would put them beside the characters, so it is taken only at the same length.
        if (shown.size() == FDisplayText.size()) FDisplayText = std::move(shown);
    }
}

// Lays the shown text out once for the given width and leaves the rectangle in FLayoutRect. Paint
// draws with the same rectangle and flags, so the drawn text falls where the geometry says.
void TQuickCustomMemo::LayOutOnce(double width) {
    const bool breaks = !(FOptions & qmSingleLine) && (FOptions & (qmWordBreak | qmCharBreak));
    FLayoutRect = {double(FHMargin), double(FVMargin), double(FHMargin) + width, 1e7};
    const gfx::TTextFlags flags = FTextFlags | gfx::tfLayoutBounds;
    if (breaks) {
        // With breaking, the width is the real limit and the bottom edge of 1e7 leaves the height
        // open, so the geometry holds the lines below the field too.
        QuickFont().LayOut(FDisplayText, FLayoutRect, flags, FGeometry);
        return;
    }
    // Without breaking the lines are as long as they are. An unlimited right edge would send
    // right-aligned and centred lines off to it, so those are aligned in the field's width,
    // or in the longest line's where that is wider (the text then scrolls as a left one).
    FLayoutRect.Right = 1e7;
    FLayoutRect.Bottom = double(Height() - FVMargin);
    if (!(FTextFlags & gfx::tfHAlignMask)) {
        QuickFont().LayOut(FDisplayText, FLayoutRect, flags, FGeometry);
        return;
    }
    // The first pass leaves the alignment out just to measure the lines. In a field 200 wide with
    // a longest line of 340.2 the right edge becomes Left + 341, and the second pass aligns the
    // lines within that; if the longest is 120, they are aligned within 200.
    QuickFont().LayOut(FDisplayText, FLayoutRect, flags & ~gfx::tfHAlignMask, FGeometry);
    double longest = 0;
    for (size_t i = 0; i < FGeometry.LineCount(); ++i)
        longest = std::max(longest, FGeometry.Line(i).End - FLayoutRect.Left);
    FLayoutRect.Right = FLayoutRect.Left + std::max(width, std::ceil(longest));
    QuickFont().LayOut(FDisplayText, FLayoutRect, flags, FGeometry);
}

// Recomputes what depends on text, font, size, scale or options: margins, line height, shown text,
// geometry, blocks, scroll ranges and caret place, in that order because each step uses earlier
// ones. It does not scroll to the caret; CaretMoved does that.
void TQuickCustomMemo::Relayout() {
    const gfx::TDispMetrics& m = Metrics();
    FHMargin = m.ScaleInt(DesignHMargin);
    FVMargin = std::max(m.ScaleInt(DesignVMargin), DesignVMargin);
    gfx::TQuickFont& font = QuickFont();
    FLineHeight = std::max(1, font.LineHeight());
    // A single line takes the full inner height, so its caret and selection fill the field: a
    // height of 24 with a margin of 1 gives 22. FGeometry.LineHeight remains the height from the
    // layout.
    if (FOptions & qmSingleLine) FLineHeight = std::max(1, Height() - 2 * FVMargin);
    // A twentieth of the line height, but at least the metric line width: a line height of 40
    // gives a caret 2 wide.
    FCaretWidth = std::max(double(FLineHeight) / 20.0, double(m.LineWidth));
    UpdateDisplayText();

    // Keeps the layout width positive in a very narrow field, also after the scroll bar's width
    // has been taken off.
    const double minWidth = VScrollerSize() + 32;
    double width = std::max(minWidth, double(Width() - 2 * FHMargin));
    LayOutOnce(width);
    const bool breaks = !(FOptions & qmSingleLine) && (FOptions & (qmWordBreak | qmCharBreak));
    auto textHeight = [&] {
        const size_t n = FGeometry.LineCount();
        return n ? FGeometry.LineBottom(n - 1) - FGeometry.Line(0).Top : 0.0;
    };
    // Whether a vertical scroll bar is needed is known after a first layout at full width. If the
    // text is too tall, it is laid out again narrower by the bar, so that the bar does not cover
    // the line ends.
    if (breaks && textHeight() + 2 * FVMargin > Height()) {
        width = std::max(minWidth, width - VScrollerSize());
        LayOutOnce(width);
    }
    BuildBlocks();

    // The scroll ranges.
    double right = 0;
    // Takes the furthest line end. With a right end of 340.2, a margin of 4 and a width of 200,
    // hMax below is 341 + 4 - 200 = 145.
    for (size_t i = 0; i < FGeometry.LineCount(); ++i) right = std::max(right, FGeometry.Line(i).End);
    // The panel's maxima are scroll positions: the extent less the client.
    const int32_t hMax = breaks ? -1 : std::max(0, int32_t(std::ceil(right)) + FHMargin - Width());
    // The value -1 is left for an axis without a scroll range: the vertical one of a single line
    // here, the horizontal one of broken lines above. ZoomTo raises it to 0 before it clamps with
    // it.
    int32_t vMax = -1;
    if (!(FOptions & qmSingleLine)) {
        // The top margin is added here and the bottom one below: a text 300 high with margins of 1
        // in a height of 100 gives 302 - 100 = 202.
        double h = textHeight() + FVMargin;
        // In view mode the extent is limited to the layout rectangle. Without breaking that
        // rectangle ends at the field's bottom margin, so the range comes to 0; with breaking its
        // height is about 1e7 and the limit has no effect on ordinary texts.
        if (ViewMode()) h = std::min(h, FLayoutRect.Bottom - FLayoutRect.Top);
        vMax = std::max(0, int32_t(std::ceil(h + FVMargin)) - Height());
    }
    // Set on a change alone, because Relayout also runs on every paint.
    if (hMax != HMax()) SetHMax(hMax);
    if (vMax != VMax()) SetVMax(vMax);
    UpdateCaretPos();
}

// Cuts the lines into blocks, each with its top, its first index and the display state there, so
// Paint can begin drawing near the visible part of a long text. Single-line fields have no blocks
// and are drawn from the start.
void TQuickCustomMemo::BuildBlocks() {
    FBlocks.clear();
    if (FOptions & qmSingleLine) return;
    // A new block starts at the first line at least four line heights below the last block's top.
    // With lines of 20 from top 1, the blocks start at 1, 81 and 161. It needs the FLineHeight
    // that Relayout has just set.
    const double step = std::max(4.0, 4.0 * FLineHeight);
    // Lower than any line's top, so the first line opens a block.
    double next = -1e300;
    gfx::TDisplayState state;
    uint32_t from = 0;
    for (size_t i = 0; i < FGeometry.LineCount(); ++i) {
        const gfx::TLaidLine& line = FGeometry.Line(i);
        if (line.Top < next) continue;
        // The state carries on from the block before: only the text since it is read.
        state = gfx::DisplayStateAt(std::u16string_view(FDisplayText).substr(from), line.First - from, state);
        FBlocks.push_back({line.Top, line.First, state});
        from = line.First;
        next = line.Top + step;
    }
}

// Derives the caret's place from FCaret, in text coordinates that do not include the scroll
// position. In view mode or without lines it is NoCaret, which the scrolling, painting and
// blinking code tests for.
void TQuickCustomMemo::UpdateCaretPos() {
    if (ViewMode() || FGeometry.LineCount() == 0) {
        FCaretX = NoCaret;
        return;
    }
    const size_t line = FGeometry.LineOf(FCaret);
    FCaretX = FGeometry.CaretX(FCaret);
    FCaretY = FGeometry.Line(line).Top;
    // The single-line caret is as high as the inner field, so it starts at the margin rather than
    // at the line's own top.
    if (FOptions & qmSingleLine) FCaretY = FVMargin;
    // The system caret is placed in client coordinates, so this has to be called again after each
    // scroll, as Pan and DoMouseWheel do.
    if (Focused()) SetSystemCaretPos(HandleIfAllocated(), int32_t(std::floor(FCaretX)) - HPos(), int32_t(FCaretY) - VPos());
}

// Scrolls by the least amount that brings the caret inside the margins, and not at all if it is
// there already. With a width of 200, a margin of 4 and a caret at 250, the position becomes 250 +
// 4 - 200 = 54.
void TQuickCustomMemo::ScrollCaretIntoView() {
    if (FCaretX == NoCaret) return;
    const int32_t w = Width() - (VScroller().Visible ? VScroller().Bounds.Width() : 0);
    int32_t h = HPos();
    // Floor on the left and top and ceil on the right and bottom round outwards, so a caret at a
    // fractional place is not left partly outside.
    if (FCaretX - h < FHMargin) h = int32_t(std::floor(FCaretX)) - FHMargin;
    // The caret may stand in the right margin, so a text scrolled to its end ends at the margin.
    if (FCaretX - h > w - FHMargin) h = int32_t(std::ceil(FCaretX)) + FHMargin - w;
    SetHPos(h);
    if (!(FOptions & qmSingleLine)) {
        int32_t v = VPos();
        if (FCaretY - v < FVMargin) v = int32_t(std::floor(FCaretY)) - FVMargin;
        if (FCaretY + FLineHeight - v > Height() - FVMargin) v = int32_t(std::ceil(FCaretY + FLineHeight)) + FVMargin - Height();
        SetVPos(v);
    }
}

// Call this after changing FCaret or FAnchor. It also restarts the blink clock, so the caret is
// fully opaque while it is being moved.
void TQuickCustomMemo::CaretMoved() {
    UpdateCaretPos();
    ScrollCaretIntoView();
    // The second call is needed because scrolling has changed HPos and VPos, from which the system
    // caret's client position is worked out. The first gave the place to scroll to.
    UpdateCaretPos();
    FBlinkStart = NowMs();
    if (FBlinking) FCaretOpacity = CaretBlinkOpacity(0);
    Invalidate();
}

// Without extend the anchor follows and the selection collapses. Vertical moves pass keepGoalX;
// the others forget the goal, so that the next Up or Down starts from the caret's new x.
void TQuickCustomMemo::MoveCaret(uint32_t index, bool extend, bool keepGoalX) {
    index = std::min(index, static_cast<uint32_t>(FText.size()));
    FCaret = index;
    if (!extend) FAnchor = index;
    if (!keepGoalX) FGoalX = -1;
    CaretMoved();
}

// Returns the index the given number of lines away without moving the caret. The x of the first
// vertical step is kept in FGoalX: going from x 200 over a line that ends at 50 puts the caret at
// 50, and the next step returns to 200.
uint32_t TQuickCustomMemo::LineStep(int32_t lines) {
    if (FGeometry.LineCount() == 0) return FCaret;
    if (FGoalX < 0) FGoalX = FGeometry.CaretX(FCaret);
    // Beyond the first or last line the caret stops on it, still at its x.
    const int64_t line = std::clamp<int64_t>(int64_t(FGeometry.LineOf(FCaret)) + lines, 0, int64_t(FGeometry.LineCount()) - 1);
    const gfx::TLaidLine& l = FGeometry.Line(size_t(line));
    // Aims at the middle of the target line, so rounding at its edges cannot hit a neighbour.
    return FGeometry.HitTest(FGoalX, l.Top + FGeometry.LineHeight / 2).Index;
}

// [editing]

void TQuickCustomMemo::TakeUndo() {
    FUndoText = FText;
    FUndoAnchor = FAnchor;
    FUndoCaret = FCaret;
    FHasUndo = true;
}

// The common end of an edit. FText, FCaret and FAnchor must already fit each other; OnChange comes
// last, so a handler sees the finished layout and caret.
void TQuickCustomMemo::Changed() {
    FGoalX = -1;
    Relayout();
    CaretMoved();
    if (OnChange) OnChange(*this);
}

// Inserts at the caret when nothing is selected, deletes when text is empty and replaces
// otherwise. The caret ends after the inserted text. It checks neither access nor length, so
// callers do that first.
void TQuickCustomMemo::ReplaceSelection(std::u16string_view text) {
    if (!HasSelection() && text.empty()) return;
    TakeUndo();
    const uint32_t from = SelStart();
    // After this line SelStart and SelEnd refer to the old text, hence the start kept in from.
    FText.replace(from, SelEnd() - from, text);
    FCaret = FAnchor = from + static_cast<uint32_t>(text.size());
    Changed();
}

// Limits both ends to the text and does nothing for an empty range, so the undo step is not lost
// to a deletion without effect.
void TQuickCustomMemo::DeleteRange(uint32_t from, uint32_t to) {
    const uint32_t n = static_cast<uint32_t>(FText.size());
    from = std::min(from, n);
    to = std::min(to, n);
    if (from >= to) return;
    // A CR LF pair goes together.
    TakeUndo();
    FText.erase(from, to - from);
    FCaret = FAnchor = from;
    Changed();
}

// The one place for commands from shortcuts, menu items and window messages. It tests access
// itself, since messages such as WM_PASTE arrive whether or not a menu item is enabled.
void TQuickCustomMemo::RunCommand(TMemoCommand command) {
    const bool editing = FAccess == TMemoAccess::Editing;
    const bool viewing = FAccess != TMemoAccess::DisplayOnly;
    switch (command) {
    case TMemoCommand::Undo:
        if (!editing || !FHasUndo) return;
        // Undo swaps instead of restoring, so a second Undo brings the change back: after typing c
        // behind "ab", it gives "ab", then "abc" again. FHasUndo therefore stays true.
        std::swap(FText, FUndoText);
        std::swap(FAnchor, FUndoAnchor);
        std::swap(FCaret, FUndoCaret);
        Changed();
        return;
    case TMemoCommand::Cut:
        if (!viewing || !HasSelection() || (FOptions & qmPassword)) return;
        Clipboard().SetAsText(SelText());
        // Outside editing, Cut still copies the selection but leaves the text as it is.
        if (editing) ReplaceSelection(u"");
        return;
    case TMemoCommand::Copy:
        if (!viewing || !HasSelection() || (FOptions & qmPassword)) return;
        Clipboard().SetAsText(SelText());
        return;
    case TMemoCommand::Paste: {
        if (!editing || !Clipboard().HasText()) return;
        std::u16string text = Clipboard().AsText();
        if (FOptions & qmSingleLine)
            std::replace_if(text.begin(), text.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; }, u' ');
        if (FMaxLength > 0) {
            // The selection is about to go, so its length counts as room: with a maximum of 10, a
            // text of 8 and 3 selected, 5 stay and up to 5 are pasted. The inner min stops the
            // unsigned subtraction from wrapping when the text is already longer than the maximum.
            const size_t room = size_t(FMaxLength) - std::min(size_t(FMaxLength), FText.size() - (SelEnd() - SelStart()));
            if (text.size() > room) text.resize(room);
        }
        if (!text.empty() || HasSelection()) ReplaceSelection(text);
        return;
    }
    case TMemoCommand::Clear:
        if (editing && HasSelection()) ReplaceSelection(u"");
        return;
    case TMemoCommand::SelectAll:
        if (viewing) SelectAll();
        return;
    case TMemoCommand::CharMap:
        if (!ViewMode()) StartCharacterMap();
        return;
    case TMemoCommand::Edit:
        // Switching between editing and viewing is offered for multi-line edits in full mode
        // alone.
        if (FAccessMode != qmFull || (FOptions & qmSingleLine)) return;
        if (FAccess == TMemoAccess::Editing) {
            SetAccess(TMemoAccess::ReadOnlyView);
        } else if (FAccess == TMemoAccess::ReadOnlyView) {
            SetAccess(TMemoAccess::Editing);
            // SetAccess has dropped the focus, so it is taken again here and the user can type at
            // once.
            if (CanFocus()) SetFocus();
        }
        return;
    case TMemoCommand::ZoomIn:
    case TMemoCommand::ZoomOut: {
        if (!CanZoom()) return;
        const TPoint at{int32_t(std::floor(std::max(0.0, FCaretX))) - HPos(), int32_t(FCaretY) - VPos()};
        Zoom(command == TMemoCommand::ZoomIn ? 1 : -1, at);
        return;
    }
    }
}

void TQuickCustomMemo::Unfocus() {
    if (!Focused()) return;
    TForm* form = GetParentForm(this);
    // The edit itself may be the form found, in which case there is no other window to pass the
    // focus to and it is cleared.
    if (form && form != static_cast<TControl*>(this)) {
        form->SetActiveControl(nullptr);
        WindowManager().SetFocus(form->Handle());
    } else {
        WindowManager().SetFocus(0);
    }
}

// With qmNoUnfocusOnAccept the owner is told through OnExit and the focus stays. Otherwise the
// focus goes to the next control; the Unfocus after it has work to do when SelectNext left the
// focus here.
void TQuickCustomMemo::Accept() {
    if (FOptions & qmNoUnfocusOnAccept) {
        if (OnExit) OnExit(*this);
        return;
    }
    if (TForm* form = GetParentForm(this)) form->SelectNext(this, true, true);
    Unfocus();
}

// [keys]

void TQuickCustomMemo::KeyDown(uint16_t& key, TShiftState shift) {
    FSpaceTyped = false;
    TCustomVectorPanel::KeyDown(key, shift);
    if (key == 0) return;
    const bool ctrl = shift & ssCtrl, extend = shift & ssShift, alt = shift & ssAlt;
    const bool editing = FAccess == TMemoAccess::Editing;
    const uint32_t n = static_cast<uint32_t>(FText.size());
    if (FAccess == TMemoAccess::DisplayOnly) return;

    // The commands' shortcuts.
    if (ctrl && !alt) {
        int command = -1;
        switch (key) {
        case 'Z': command = int(TMemoCommand::Undo); break;
        case 'X': command = int(TMemoCommand::Cut); break;
        case 'C': command = int(TMemoCommand::Copy); break;
        case 'V': command = int(TMemoCommand::Paste); break;
        case 'A': command = int(TMemoCommand::SelectAll); break;
        case 'M': command = int(TMemoCommand::CharMap); break;
        case 'E': command = int(TMemoCommand::Edit); break;
        case VK_DELETE:
            // Without a selection no command is chosen, so Ctrl+Delete goes on to the switch below
            // and deletes up to the next word stop. Ctrl+Up and Ctrl+Down likewise move by a line
            // when zooming is not possible.
            if (HasSelection()) command = int(TMemoCommand::Clear);
            break;
        case VK_UP:
            if (CanZoom()) command = int(TMemoCommand::ZoomIn);
            break;
        case VK_DOWN:
            if (CanZoom()) command = int(TMemoCommand::ZoomOut);
            break;
        }
        if (command >= 0) {
            // With Shift held as well, the combination does nothing, but the key is still used up.
            if (!extend) RunCommand(static_cast<TMemoCommand>(command));
            key = 0;
            return;
        }
    }
    if (shift & ssShift && !ctrl) {
        if (key == VK_DELETE) { RunCommand(TMemoCommand::Cut); key = 0; return; }
        if (key == VK_INSERT) { RunCommand(TMemoCommand::Paste); key = 0; return; }
    }
    if (ctrl && key == VK_INSERT) { RunCommand(TMemoCommand::Copy); key = 0; return; }

    const uint32_t before = FCaret, anchorBefore = FAnchor;
    // The number of whole lines in the inner height, at least one, so Page Up and Page Down move
    // even in a very low field.
    const int32_t page = std::max(1, (Height() - 2 * FVMargin) / std::max(1, FLineHeight));
    bool handled = true;
    switch (key) {
    case VK_BACK:
        if (!editing) break;
        if (HasSelection()) ReplaceSelection(u"");
        else if (FCaret > 0) {
            uint32_t from = ctrl ? uint32_t(PrevWordStop(FText, FCaret)) : FCaret - 1;
            // A CR LF pair is deleted as one: in "a\r\nb" with the caret at 3, from goes from 2 to
            // 1 and both units are removed. The Delete key does the same forwards.
            if (!ctrl && from > 0 && FText[from] == u'\n' && FText[from - 1] == u'\r') --from;
            DeleteRange(from, FCaret);
        }
        break;
    case VK_DELETE:
        if (!editing) break;
        if (HasSelection()) ReplaceSelection(u"");
        else if (FCaret < n) {
            uint32_t to = ctrl ? uint32_t(NextWordStop(FText, FCaret)) : FCaret + 1;
            if (!ctrl && to < n && FText[to - 1] == u'\r' && FText[to] == u'\n') ++to;
            DeleteRange(FCaret, to);
        }
        break;
    case VK_LEFT:
        // A plain Left with a selection only collapses it to its start and goes no further; Right
        // does the same at its end.
        if (HasSelection() && !extend && !ctrl) MoveCaret(SelStart(), false);
        else MoveCaret(ctrl ? uint32_t(PrevWordStop(FText, FCaret)) : (FCaret > 0 ? FCaret - 1 : 0), extend);
        break;
    case VK_RIGHT:
        if (HasSelection() && !extend && !ctrl) MoveCaret(SelEnd(), false);
        else MoveCaret(ctrl ? uint32_t(NextWordStop(FText, FCaret)) : std::min(n, FCaret + 1), extend);
        break;
    case VK_UP: MoveCaret(LineStep(-1), extend, true); break;
    case VK_DOWN: MoveCaret(LineStep(1), extend, true); break;
    case VK_PRIOR: MoveCaret(LineStep(-page), extend, true); break;
    case VK_NEXT: MoveCaret(LineStep(page), extend, true); break;
    case VK_HOME:
    case VK_END: {
        if (FGeometry.LineCount() == 0) break;
        const gfx::TLaidLine& line = FGeometry.Line(FGeometry.LineOf(FCaret));
        uint32_t to = line.First;
        if (key == VK_END) {
            to = line.Last;
            while (to > line.First && (FText[to - 1] == u'\r' || FText[to - 1] == u'\n')) --to;
            if (line.Wrapped) while (to > line.First && IsMemoBlank(FText[to - 1])) --to;
        }
        MoveCaret(to, extend);
        break;
    }
    case VK_SPACE:
        if (alt) { handled = false; break; }
        // The WM_CHAR for this key still follows, and the flag tells KeyPress to drop it;
        // otherwise a second space would go in. KeyDown clears the flag at its start, so it does
        // not outlast the key.
        FSpaceTyped = true;
        if (editing && (FMaxLength == 0 || HasSelection() || FText.size() < size_t(FMaxLength)))
            ReplaceSelection(std::u16string(1, ctrl ? char16_t(0x2000) : (extend ? char16_t(0x2006) : u' ')));
        break;
    case VK_TAB:
        if ((FOptions & qmUseTab) && !extend && !alt) {
            // When the text cannot be edited the Tab is still used up and does not move the focus.
            // Shift+Tab is left to move on.
            if (editing) ReplaceSelection(u"\t");
        } else {
            handled = false;
        }
        break;
    case VK_RETURN:
        if (!(FOptions & qmSingleLine)) {
            // A line break is stored as a single CR. The length test is skipped with a selection,
            // because replacing at least one unit by one cannot lengthen the text.
            if (editing && (FMaxLength == 0 || HasSelection() || FText.size() < size_t(FMaxLength))) ReplaceSelection(u"\r");
        } else if (!(FOptions & qmNoUnfocus)) {
            Accept();
        }
        break;
    case VK_ESCAPE:
        // With qmNoUnfocus Escape stays unhandled, so the key is left to the caller; Enter in a
        // single line is used up either way.
        if (!(FOptions & qmNoUnfocus)) Unfocus();
        else handled = false;
        break;
    default: handled = false;
    }
    if (!handled) return;
    if (FCaret != before || FAnchor != anchorBefore) Invalidate();
    key = 0;
}

void TQuickCustomMemo::KeyPress(char16_t& key) {
    TCustomVectorPanel::KeyPress(key);
    if (key == 0) return;
    if (key == u' ' && FSpaceTyped) {
        FSpaceTyped = false;
        key = 0;
        return;
    }
    // A refused character leaves key as it was. Backspace, Tab and Enter also arrive here as
    // control characters after KeyDown has acted on them, and the filter's refusal keeps them from
    // being inserted.
    if (!MemoAcceptsChar(key, FOptions)) return;
    const char16_t c = key;
    // From here on the character counts as used, even if view mode or the length limit then keeps
    // it out.
    key = 0;
    if (ViewMode()) return;
    if (FMaxLength > 0 && !HasSelection() && FText.size() >= size_t(FMaxLength)) return;
    ReplaceSelection(std::u16string(1, c));
}

void TQuickCustomMemo::WndProc(TMessage& message) {
    switch (message.Msg) {
    case WM_KEYDOWN: {
        // FPendingKey holds the key while its message is handled, so that a WM_GETDLGCODE sent
        // meanwhile can answer for that key. The old value is put back for the case of nested key
        // messages.
        const uint16_t saved = FPendingKey;
        FPendingKey = static_cast<uint16_t>(message.WParam);
        TCustomVectorPanel::WndProc(message);
        FPendingKey = saved;
        return;
    }
    case WM_GETDLGCODE: {
        intptr_t code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (FAccess != TMemoAccess::DisplayOnly) {
            // Escape and Enter are claimed just when KeyDown would act on them, so that otherwise
            // a dialog can use them for its own buttons.
            if (FPendingKey == VK_ESCAPE && !(FOptions & qmNoUnfocus)) code |= DLGC_WANTALLKEYS;
            if (FPendingKey == VK_RETURN && (!(FOptions & qmSingleLine) || !(FOptions & qmNoUnfocus)))
                code |= DLGC_WANTALLKEYS;
            if (FOptions & qmUseTab) code |= DLGC_WANTTAB;
        }
        message.Result = code;
        return;
    }
    case WM_UNDO: RunCommand(TMemoCommand::Undo); message.Result = 1; return;
    case WM_CUT: RunCommand(TMemoCommand::Cut); return;
    case WM_COPY: RunCommand(TMemoCommand::Copy); return;
    case WM_PASTE: RunCommand(TMemoCommand::Paste); return;
    case WM_CLEAR: RunCommand(TMemoCommand::Clear); return;
    case WM_APPCOMMAND: {
        // The command is in the low 12 bits of the high word; the upper 4 name the input device.
        // An LParam of 0x80260000 gives 0x8026, then 0x026. The unsigned cast keeps a set top bit
        // from being extended.
        const uint16_t command = static_cast<uint16_t>((uint32_t(message.LParam) >> 16) & 0x0FFF);
        switch (command) {
        case APPCOMMAND_UNDO:
        // Redo runs Undo as well, since Undo swaps the two texts and so also brings a change back.
        case APPCOMMAND_REDO: RunCommand(TMemoCommand::Undo); message.Result = 1; return;
        case APPCOMMAND_COPY: RunCommand(TMemoCommand::Copy); message.Result = 1; return;
        case APPCOMMAND_CUT: RunCommand(TMemoCommand::Cut); message.Result = 1; return;
        case APPCOMMAND_PASTE: RunCommand(TMemoCommand::Paste); message.Result = 1; return;
        default: break;
        }
        break;
    }
    default: break;
    }
    TCustomVectorPanel::WndProc(message);
}

// [mouse]

uint32_t TQuickCustomMemo::IndexAt(int32_t x, int32_t y) const {
    if (FGeometry.LineCount() == 0) return 0;
    return FGeometry.HitTest(double(x + HPos()), double(y + VPos())).Index;
}

// Extends from the unit first clicked, FDragFrom to FDragTo, to the one under the mouse, keeping
// the first whole. In "one two three" with "two" (4 to 7) double-clicked, dragging to "one" gives
// anchor 7 and caret 0; dragging to "three" gives anchor 4 and caret 13.
void TQuickCustomMemo::ExtendMouseSelection(uint32_t index) {
    const std::u16string_view text = FText;
    uint32_t from = index, to = index;
    if (FSelectMode == TMemoSelectMode::Words) {
        from = uint32_t(WordStart(text, index));
        to = uint32_t(WordEnd(text, from));
    } else if (FSelectMode == TMemoSelectMode::CtrlWords) {
        from = uint32_t(CtrlWordStart(text, index));
        to = uint32_t(CtrlWordEnd(text, from));
    }
    if (FSelectMode == TMemoSelectMode::Chars) {
        FCaret = index;
    } else if (from < FDragFrom) {
        FAnchor = FDragTo;
        FCaret = from;
    } else {
        FAnchor = FDragFrom;
        FCaret = std::max(to, FDragTo);
    }
    FGoalX = -1;
    CaretMoved();
}

void TQuickCustomMemo::MouseDown(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TCustomVectorPanel::MouseDown(button, shift, x, y);
    // Cleared before SetFocus, because DoEnter sets it when it selects the whole text. Entering by
    // keyboard sets it too, and that older value must not affect this click.
    FFocusClick = false;
    if ((button == mbLeft || button == mbRight) && !Focused() && FAccess == TMemoAccess::Editing && CanFocus()) {
        SetFocus();
        // The click that brought the focus stops here, so that it does not undo the selection made
        // by DoEnter. FSelectMode is not set either, so moving the mouse does not drag.
        if (FFocusClick) return;
    }
    if (button != mbLeft || FAccess == TMemoAccess::DisplayOnly) return;
    const uint32_t index = IndexAt(x, y);
    if (shift & ssDouble) {
        FSelectMode = TMemoSelectMode::Words;
        FDragFrom = uint32_t(WordStart(FText, index));
        FDragTo = uint32_t(WordEnd(FText, FDragFrom));
    } else if (shift & ssCtrl) {
        FSelectMode = TMemoSelectMode::CtrlWords;
        FDragFrom = uint32_t(CtrlWordStart(FText, index));
        FDragTo = uint32_t(CtrlWordEnd(FText, FDragFrom));
    } else {
        FSelectMode = TMemoSelectMode::Chars;
        // With Shift the old anchor stays and the click extends the selection to the new index.
        if (!(shift & ssShift)) FAnchor = index;
        FDragFrom = FDragTo = index;
    }
    if (FSelectMode != TMemoSelectMode::Chars) FAnchor = FDragFrom;
    ExtendMouseSelection(index);
}

void TQuickCustomMemo::MouseMove(TShiftState shift, int32_t x, int32_t y) {
    TCustomVectorPanel::MouseMove(shift, x, y);
    // Moves count only between a left MouseDown that chose a mode and the MouseUp or DoExit that
    // clears it.
    if (FSelectMode == TMemoSelectMode::None || !(shift & ssLeft)) return;
    const uint32_t index = IndexAt(x, y);
    const uint32_t caret = FCaret, anchor = FAnchor;
    ExtendMouseSelection(index);
    if (caret == FCaret && anchor == FAnchor) return;
}

void TQuickCustomMemo::MouseUp(TMouseButton button, TShiftState shift, int32_t x, int32_t y) {
    TCustomVectorPanel::MouseUp(button, shift, x, y);
    if (button == mbLeft) FSelectMode = TMemoSelectMode::None;
}

bool TQuickCustomMemo::DoMouseWheel(TShiftState shift, int32_t wheelDelta, TPoint screenPos) {
    if ((shift & ssCtrl) && CanZoom()) {
        const TPoint p = ScreenToClient(screenPos);
        // The division drops part notches: a delta of 60 gives 0 and does not zoom, yet the wheel
        // message is used up and the text does not scroll.
        const int32_t notches = wheelDelta / 120;
        if (notches != 0) Zoom(notches * Metrics().LineWidth, {p.X, p.Y + FLineHeight / 2});
        return true;
    }
    // Otherwise the panel scrolls the text; the system caret follows.
    const bool used = TCustomVectorPanel::DoMouseWheel(shift, wheelDelta, screenPos);
    UpdateCaretPos();
    return used;
}

void TQuickCustomMemo::Zoom(int32_t step, TPoint reference) {
    ZoomTo(int32_t(std::lround(std::fabs(QuickFont().Height()))) + step, reference);
}

// Sets the font height and scrolls so that the text at the reference point stays there vertically.
// An unchanged height returns early, without a layout or repaint.
void TQuickCustomMemo::ZoomTo(int32_t height, TPoint reference) {
    if (!CanZoom()) return;
    // The upper limit is never below 8, since std::clamp requires its bounds in order.
    height = std::clamp(height, 8, std::max(8, Metrics().ScaleInt(32)));
    gfx::TQuickFont& font = QuickFont();
    if (height == int32_t(std::lround(std::fabs(font.Height())))) return;
    // The character at the reference point and how far below its line's top the point is.
    const uint32_t index = IndexAt(reference.X, reference.Y);
    const size_t line = FGeometry.LineCount() ? FGeometry.LineOf(index) : 0;
    const double offset = FGeometry.LineCount() ? reference.Y + VPos() - FGeometry.Line(line).Top : 0;
    // The offset is kept as a share of the line height because that height changes: 5 below the
    // top of a line of 20 is 0.25, which becomes 6 when lines are 24 high.
    const double share = FGeometry.LineHeight > 0 ? offset / FGeometry.LineHeight : 0;
    font.SetHeight(float(height));
    Relayout();
    if (FGeometry.LineCount()) {
        // The line is looked up again by character index, since a new font size can break the text
        // at other places.
        const size_t now = FGeometry.LineOf(index);
        const double top = FGeometry.Line(now).Top + share * FGeometry.LineHeight;
        SetVPos(std::clamp(int32_t(std::lround(top - reference.Y)), 0, std::max(0, VMax())));
    }
    UpdateCaretPos();
    Invalidate();
}

bool TQuickCustomMemo::DoGesture(const controls::TGestureEventInfo& info) {
    if (info.GestureID != controls::igZoom) return false;
    if (!CanZoom()) return true;
    // An update that comes without a begin is treated as one, so there is a start distance to
    // divide by. The distance is at least 1 for the same reason.
    if ((info.Flags & controls::gfBegin) || FPinchDistance <= 0) {
        FPinchDistance = std::max(1, info.Distance);
        FPinchHeight = int32_t(std::lround(std::fabs(QuickFont().Height())));
        return true;
    }
    const TPoint at = ScreenToClient(info.Location);
    // The height is worked out from the pinch's start, not from the last step, so rounding does
    // not add up: a start of 200 apart at height 16 gives 24 at a distance of 300.
    ZoomTo(int32_t(std::lround(double(FPinchHeight) * info.Distance / FPinchDistance)), at);
    if (info.Flags & controls::gfEnd) FPinchDistance = 0;
    return true;
}

void TQuickCustomMemo::Pan(int32_t dx, int32_t dy, int32_t fingers) {
    SetHPos(HPos() - dx);
    // Outside DisplayOnly one finger scrolls sideways alone, and vertical scrolling takes two.
    if (fingers >= 2 || FAccess == TMemoAccess::DisplayOnly) SetVPos(VPos() - dy);
    UpdateCaretPos();
}

// [menu]

void TQuickCustomMemo::DoContextPopup(TPoint clientPos, bool& handled) {
    TCustomVectorPanel::DoContextPopup(clientPos, handled);
    if (handled || PopupMenu()) return;
    TQuickPopupMenu* menu = PrepareContextMenu();
    if (!menu) return;
    handled = true;
    TPoint at = clientPos;
    // Windows passes -1, -1 when the menu is asked for by keyboard. It then opens just under the
    // caret's line.
    if (clientPos == TPoint{-1, -1}) {
        at = {int32_t(std::max(0.0, FCaretX)) - HPos(), int32_t(FCaretY) + FLineHeight - VPos()};
    }
    const TPoint screen = ClientToScreen(at);
    menu->SetPopupComponent(this);
    menu->Popup(screen.X, screen.Y);
}

bool TQuickCustomMemo::CharMapAvailable() const { return CharacterMapProgram().has_value(); }

// Builds the menu on first use and brings its items up to date on each call. Null means that
// another menu is assigned or the edit is display only.
TQuickPopupMenu* TQuickCustomMemo::PrepareContextMenu() {
    if (PopupMenu() || FAccess == TMemoAccess::DisplayOnly) return nullptr;
    if (!FMenu) BuildMenu();
    UpdateMenu();
    return FMenu.get();
}

TMenuItem* TQuickCustomMemo::MenuItemOf(TMemoCommand command) const {
    const size_t i = static_cast<size_t>(command);
    return i < FMenuItems.size() ? FMenuItems[i] : nullptr;
}

void TQuickCustomMemo::BuildMenu() {
    FMenu = std::make_unique<TQuickPopupMenu>(nullptr);
    // The slots are indexed by the value of TMemoCommand, so a command beyond the tenth needs more
    // of them here. Separators have command -1 and take no slot.
    FMenuItems.assign(10, nullptr);
    auto add = [&](const char16_t* caption, TShortCut shortCut, int command) {
        auto* item = new TMenuItem(nullptr);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        if (command >= 0) {
            const TMemoCommand c = static_cast<TMemoCommand>(command);
            // The handler holds this object's pointer, which is valid as long as the menu does not
            // outlive the edit that owns it through FMenu.
            item->OnClick = [this, c](TComponent&) { RunCommand(c); };
            FMenuItems[size_t(command)] = item;
        }
        FMenu->Items().Add(item);
        return item;
    };
    add(u"Undo", scCtrl | 'Z', int(TMemoCommand::Undo));
    add(u"-", 0, -1);
    add(u"Cut", scCtrl | 'X', int(TMemoCommand::Cut));
    add(u"Copy", scCtrl | 'C', int(TMemoCommand::Copy));
    add(u"Paste", scCtrl | 'V', int(TMemoCommand::Paste));
    add(u"Clear", scCtrl | VK_DELETE, int(TMemoCommand::Clear));
    add(u"-", 0, -1);
    add(u"Select all", scCtrl | 'A', int(TMemoCommand::SelectAll));
    add(u"-", 0, -1)->SetName(u"CharMapLine");
    add(u"Character map", scCtrl | 'M', int(TMemoCommand::CharMap));
    add(u"-", 0, -1)->SetName(u"EditLine");
    add(u"Edit", scCtrl | 'E', int(TMemoCommand::Edit));
    add(u"-View", 0, -1)->SetName(u"ViewLine");
    add(u"Zoom in", scCtrl | VK_UP, int(TMemoCommand::ZoomIn));
    add(u"Zoom out", scCtrl | VK_DOWN, int(TMemoCommand::ZoomOut));
}

// Needs BuildMenu to have run, as it uses the item pointers without a test. Enabled states follow
// the selection, the clipboard and the access at the time of the call.
void TQuickCustomMemo::UpdateMenu() {
    const bool view = ViewMode();
    const bool selected = HasSelection();
    const bool password = FOptions & qmPassword;
    MenuItemOf(TMemoCommand::Undo)->SetEnabled(FHasUndo && !view);
    MenuItemOf(TMemoCommand::Cut)->SetEnabled(selected && !view && !password);
    MenuItemOf(TMemoCommand::Clear)->SetEnabled(selected && !view && !password);
    MenuItemOf(TMemoCommand::Copy)->SetEnabled(selected && !password);
    MenuItemOf(TMemoCommand::Paste)->SetEnabled(Clipboard().HasText() && !view);
    const bool charMap = !view && CharMapAvailable();
    MenuItemOf(TMemoCommand::CharMap)->SetVisible(charMap);
    const bool edit = FAccessMode == qmFull && !(FOptions & qmSingleLine);
    TMenuItem* editItem = MenuItemOf(TMemoCommand::Edit);
    editItem->SetVisible(edit);
    editItem->SetChecked(!view);
    const bool zoom = CanZoom();
    MenuItemOf(TMemoCommand::ZoomIn)->SetVisible(zoom);
    MenuItemOf(TMemoCommand::ZoomOut)->SetVisible(zoom);
    // The separators before hidden groups go with them.
    TMenuItem& items = FMenu->Items();
    // Named separators have no slot in FMenuItems and are found by the names that BuildMenu gave
    // them.
    for (int32_t i = 0; i < items.Count(); ++i) {
        TMenuItem* item = items.Items(i);
        if (item->Name() == u"CharMapLine") item->SetVisible(charMap);
        if (item->Name() == u"EditLine") item->SetVisible(edit);
        if (item->Name() == u"ViewLine") item->SetVisible(zoom);
    }
}

// [paint]

double TQuickCustomMemo::SelectionAlpha() const {
    double a = double((FSelColor >> 24) & 0xFF) + 1;
    if (ViewMode()) a = a * 2 / 3;
    else if (!const_cast<TQuickCustomMemo*>(this)->Focused()) a = a / 3;
    return a;
}

void TQuickCustomMemo::Paint() {
    // Laid out on each paint, so that the geometry, caret and scroll ranges used below fit the
    // current size, font and options.
    Relayout();
    TCustomVectorPanel::Paint();
    gfx::TDIB* target = QuickCanvas().TargetDIB();
    if (!target) return;
    gfx::TDIB& dib = *target;
    // Kept so that it can be put back after the selection, text and caret have been drawn clipped
    // to the content.
    const TRect saved = dib.ClipRect();
    // The content: inside the border the panel draws, and beside its scroll bars.
    TRect content{0, 0, Width(), Height()};
    if ((Style() == controls::psSober || Style() == controls::psSoberFocus) && BorderStyle() != controls::TQuickBorderStyle::bsNone) {
        // The border line, and the focus ring inside it.
        const int32_t t = Metrics().ThinLineWidth * (Style() == controls::psSoberFocus ? 2 : 1);
        content = content.Inflated(-t, -t);
    }
    if (VScroller().Visible) {
        if (VScroller().Bounds.Left <= 0) content.Left = VScroller().Bounds.Right;
        else content.Right = VScroller().Bounds.Left;
    }
    if (HScroller().Visible) content.Bottom = HScroller().Bounds.Top;
    dib.ClipTo(content);
    const double dx = -HPos(), dy = -VPos();
    gfx::TQuickFont& font = QuickFont();
    const uint32_t ink = font.ColorARGB() | 0xFF000000u;

    // 2. The selection.
    if (HasSelection() && FGeometry.LineCount()) {
        const uint32_t from = SelStart(), to = SelEnd();
        const uint32_t colour = FSelColor | 0xFF000000u;
        const int32_t alpha = int32_t(std::lround(SelectionAlpha()));
        for (size_t i = 0; i < FGeometry.LineCount(); ++i) {
            const gfx::TLaidLine& line = FGeometry.Line(i);
            const uint32_t a = std::max(from, line.First), b = std::min(to, line.Last);
            // The selection's part on this line, with line.Last exclusive. Lines outside the
            // selection give an empty range and are skipped.
            if (a >= b) continue;
            // A run to the line's end reaches the pen after its last unit (a wrapped line's
            // last caret is also the next line's first).
            const double x0 = FGeometry.CaretX(a), x1 = b >= line.Last ? line.End : FGeometry.CaretX(b);
            if (x1 <= x0) continue;
            const double top = (FOptions & qmSingleLine) ? FVMargin : line.Top;
            dib.FillRectF({float(x0 + dx), float(top + dy), float(x1 + dx), float(top + FLineHeight + dy)}, colour, alpha, 2);
        }
    }

    // 3. The text, from the first visible block on.
    gfx::TTextOptions options;
    gfx::TRectD box = FLayoutRect;
    for (const TMemoBlock& block : FBlocks) {
        // Takes the last block that starts at or above the visible top. With blocks at 1, 81 and
        // 161 and a scroll position of 100, drawing starts from 81. At position 0 no block
        // qualifies, and the text is drawn from its start in the full rectangle.
        if (block.Top + dy > 0) break;
        options.From = block.First;
        options.Start = block.Start;
        box.Top = block.Top;
    }
    box = {box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
    if (!FDisplayText.empty()) dib.DrawTextF(font, FDisplayText, box, FTextFlags, ink, 272, options);

    // 4. The caret.
    if (FCaretOpacity > 0 && FCaretX != NoCaret) {
        dib.FillRectF({float(FCaretX + dx), float(FCaretY + dy), float(FCaretX + FCaretWidth + dx),
                       float(FCaretY + FLineHeight + dy)},
                      ink, FCaretOpacity, 2);
    }
    dib.SetClipRect(saved);

    // 5. The fading rows, and with qmHFadeOut the same over the columns of the horizontal
    // margin, so text scrolled sideways fades out towards the left and right edges.
    const uint32_t bg = gfx::ToPixelColour(EffectiveColour());
    // Blends towards the background, strongest at the edge. With n = 4 the alphas from the edge
    // inwards are 205, 154, 102 and 51; with n = 1 the one row gets 128.
    auto fadeAlpha = [](int32_t i, int32_t n) { return 256 - platform::RoundHalfEven((i + 1) * 256.0 / (n + 1)); };
    // The fades are drawn last so that they also cover the selection and the caret.
    if ((FOptions & qmVFadeOut) && FVMargin > 0) {
        for (int32_t i = 0, n = FVMargin; i < n; ++i) {
            dib.FillRect({content.Left, content.Top + i, content.Right, content.Top + i + 1}, bg, fadeAlpha(i, n));
            dib.FillRect({content.Left, content.Bottom - 1 - i, content.Right, content.Bottom - i}, bg, fadeAlpha(i, n));
        }
    }
    if ((FOptions & qmHFadeOut) && FHMargin > 0) {
        for (int32_t i = 0, n = FHMargin; i < n; ++i) {
            dib.FillRect({content.Left + i, content.Top, content.Left + i + 1, content.Bottom}, bg, fadeAlpha(i, n));
            dib.FillRect({content.Right - 1 - i, content.Top, content.Right - i, content.Bottom}, bg, fadeAlpha(i, n));
        }
    }
}

// [caret]

void TQuickCustomMemo::DoEnter() {
    TCustomVectorPanel::DoEnter();
    if (FAccess == TMemoAccess::DisplayOnly) return;
    // A single-line field with text and no selection is selected whole on entry, so typing
    // replaces it. FFocusClick tells a MouseDown in progress to leave that selection alone.
    if ((FOptions & qmSingleLine) && !FText.empty() && !HasSelection()) {
        FAnchor = 0;
        FCaret = static_cast<uint32_t>(FText.size());
        FFocusClick = true;
    }
    if (Style() == controls::psSoberFocus) SetFocusLevel(1);
    // The system caret has to exist before CaretMoved, which sets its position.
    CreateSystemCaret(HandleIfAllocated(), 1, FLineHeight);
    StartBlink();
    CaretMoved();
}

void TQuickCustomMemo::DoExit() {
    StopBlink();
    DestroySystemCaret(HandleIfAllocated());
    FSelectMode = TMemoSelectMode::None;
    if (Style() == controls::psSoberFocus) SetFocusLevel(0);
    Invalidate();
    TCustomVectorPanel::DoExit();
}

void TQuickCustomMemo::StartBlink() {
    FBlinkStart = NowMs();
    FCaretOpacity = ViewMode() ? 0 : CaretBlinkOpacity(0);
    // FBlinking also guards against adding the task twice when the blink is restarted.
    if (!FBlinking) FBlinking = gfx::AddAnimTask(gfx::TAnimTask::Of<&TQuickCustomMemo::BlinkStep>(this), false);
}

void TQuickCustomMemo::StopBlink() {
    if (FBlinking) gfx::RemoveAnimTask(gfx::TAnimTask::Of<&TQuickCustomMemo::BlinkStep>(this));
    FBlinking = false;
    FCaretOpacity = 0;
}

void TQuickCustomMemo::BlinkStep() {
    // By the rule given for CaretBlinkOpacity, the opacity is 256 at 0 ms, 128 at 300 ms, 0 at 500
    // ms and back at 256 by 800 ms.
    const int32_t opacity = ViewMode() ? 0 : CaretBlinkOpacity(NowMs() - FBlinkStart);
    // The opacity changes in steps of 16, so many animation steps end here without a repaint.
    if (opacity == FCaretOpacity) return;
    FCaretOpacity = opacity;
    if (FCaretX == NoCaret) return;
    const int32_t x = int32_t(std::floor(FCaretX)) - HPos();
    // Invalidates just the caret's surroundings, with some pixels to spare because the caret may
    // start and end between pixels: at x 10.6 and 1.4 wide the range is 9 to 14.
    InvalidateRect({x - 1, int32_t(FCaretY) - VPos(), x + int32_t(std::ceil(FCaretWidth)) + 2,
                    int32_t(FCaretY) - VPos() + FLineHeight + 1});
}

} // namespace quillon::toolkit::windows
