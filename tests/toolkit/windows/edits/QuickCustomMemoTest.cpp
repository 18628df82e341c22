// The text edit at work: typing through its filter and limit, the key table, undo, accept and
// cancel in a dialog, selecting with the mouse, the access states, the context menu, zoom,
// the caret's blink with the system caret, the system's edit requests and the layout's
// block index. Driven through the headless backend with the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/CharacterMap.h"
#include "platform/window/Clipboard.h"
#include "platform/window/MenuItem.h"
#include "platform/window/Messages.h"
#include "platform/window/Screen.h"
#include "platform/window/SystemCaret.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/windows/edits/QuickEdit.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;

// Runs the text edit on a 360 x 220 root form and compares text, selection, caret, scroll
// positions and pixels with worked values. Most tests build their edits with Add or AddEdit, call
// Show, then act through Ui or call the edit directly. The form gives the focus to its first field
// when it shows, so the order in which edits are added matters. Time passes only as Ui moves the
// clock, which is why blink and double-click checks advance it by hand. Tree and Form live for one
// test and are taken down before the fonts they draw with.
class QuickCustomMemoTest : public TToolkitTest {
protected:
    TTempFolder System{"quick-memo"};
    std::unique_ptr<TFontSetup> Fonts;
    std::unique_ptr<TRootForm> Form;
    TControlTree Tree;

    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
        Form = std::make_unique<TRootForm>(360, 220);
    }
    // The order is the reverse of the setup: the edits sit on the form's root and use the
    // installed fonts, so they go first, then the form, then the fonts. References returned by Add
    // are dead after the Clear.
    void TearDown() override {
        Tree.Clear();
        Form.reset();
        Fonts.reset();
        TToolkitTest::TearDown();
    }

    // The text goes in last, so it is laid out under the options, font and colours the test asked
    // for. T may be any memo type that Tree can make, which is how AddEdit gets a TQuickEdit from
    // the same steps.
    template <class T = TQuickCustomMemo>
    T& Add(std::u16string_view name, const TRect& bounds, TQuickMemoOptions options, std::u16string_view text = u"") {
        auto& memo = Tree.Add<T>(*Form->Root, name, bounds);
        memo.SetOptions(options);
        memo.QuickFont().SetName("P_Normal");
        memo.QuickFont().SetColor(0xE6E2DC);
        memo.SetColor(TColor{0x1E1C1A});
        memo.SetText(text);
        return memo;
    }
    // Each field has the same left edge and size, 150 x 22 at x = 10, so a test with two fields
    // only has to keep their tops 22 or more apart, as with 10 and 40.
    TQuickEdit& AddEdit(std::u16string_view name, int32_t top, std::u16string_view text = u"") {
        return Add<TQuickEdit>(name, TRect::FromSize(10, top, 150, 22), qmSingleLine, text);
    }
    void Show() {
        Form->Show();
        Ui.Settle();
    }
    // The middle of the gap before character i of the memo's first line, in its coordinates.
    static TPoint At(const TQuickCustomMemo& m, uint32_t i, size_t line = 0) {
        // Geometry is in layout coordinates, so the scroll position is taken off to get a point in
        // the control. CaretX takes an index into the whole text while line sets only the height,
        // so i has to lie on that line. A line with top 1 and height 16 in an unscrolled memo
        // gives y = 1 + 8 = 9.
        const auto& g = m.Geometry();
        return {int32_t(g.CaretX(i)) - m.HPos(), int32_t(g.Line(line).Top + g.LineHeight / 2) - m.VPos()};
    }
};

TEST_F(QuickCustomMemoTest, StartsWithItsDefaults) {
    // This memo has no parent and is never shown, so the values checked are the ones its
    // constructor leaves.
    TQuickCustomMemo memo;
    EXPECT_EQ(memo.Text(), u"");
    EXPECT_EQ(memo.AccessMode(), qmFull);
    EXPECT_EQ(memo.Access(), TMemoAccess::Editing);
    EXPECT_EQ(memo.Options(), qmSingleLine);
    EXPECT_EQ(memo.SelColor(), 0xFF0080FFu);
    EXPECT_EQ(memo.Alignment(), toolkit::controls::taLeftJustify);
    EXPECT_EQ(memo.MaxLength(), 0);
    // The same flags that MemoTextFlags gives for a left-aligned single line being edited. The
    // 0x4000000 part is there only in the editing state; TheAccessStates checks that it goes in
    // the other two.
    EXPECT_EQ(memo.TextFlags(), 0x8000u | 0x18u | 0x4000000u);
    EXPECT_EQ(memo.CaretOpacity(), 0);
    EXPECT_EQ(memo.ContextMenu(), nullptr) << "made on first use";
    EXPECT_TRUE(memo.TabStop());
    EXPECT_EQ(memo.Cursor(), crIBeam);
}

TEST_F(QuickCustomMemoTest, TypingGoesThroughTheFilterAndTheMaximumLength) {
    struct Case {
        TQuickMemoOptions options;
        int32_t maxLength;
        const char16_t* typed;
        const char16_t* text;
    };
    // A maxLength of 0 means no limit. The numerical rows show that a refused character is skipped
    // without ending the input: from "1a2.5,+ -x" only the two letters are lost.
    const Case cases[] = {
        {qmSingleLine, 0, u"Cutoff 2", u"Cutoff 2"},
        {qmSingleLine | qmNumerical, 0, u"a", u""},
        {qmSingleLine | qmNumerical, 0, u"-", u"-"},
        {qmSingleLine | qmNumerical, 0, u"1a2.5,+ -x", u"12.5,+ -"},
        {qmSingleLine, 3, u"abcd", u"abc"},
        {qmSingleLine, 0, u"a\b\t\rb", u"ab"}, // control characters come as keys, not as text
        {qmWordBreak, 0, u"x\ry", u"xy"},
    };
    auto& edit = AddEdit(u"Field", 10);
    Show();
    for (const Case& c : cases) {
        edit.SetOptions(c.options);
        edit.SetMaxLength(c.maxLength);
        edit.SetText(u"");
        edit.SetFocus();
        int changes = 0;
        // The handler is attached after SetText, so only typing is counted. One call is expected
        // for each character that gets in and none for a refused one: "abcd" with a limit of 3
        // makes three. It refers to a counter that lives for one round, so it is removed before
        // the round ends.
        edit.OnChange = [&](TComponent&) { ++changes; };
        Ui.Type(c.typed);
        EXPECT_EQ(edit.Text(), c.text) << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
        EXPECT_EQ(changes, int(std::u16string_view(c.text).size()));
        edit.OnChange = nullptr;
    }
    // At the limit a selection is still replaced.
    edit.SetOptions(qmSingleLine);
    // The text already fills the limit of 3, so a plain insertion would be refused. Replacing the
    // selected "b" keeps the length at 3, and the limit has to be measured after the selection is
    // taken out.
    edit.SetMaxLength(3);
    edit.SetText(u"abc");
    edit.Select(1, 2);
    Ui.Type(u"X");
    EXPECT_EQ(edit.Text(), u"aXc");
}

TEST_F(QuickCustomMemoTest, TheKeyTable) {
    struct Case {
        const char16_t* text;
        // The anchor is the end of the selection that stays and the caret the end that moves;
        // equal values mean no selection.
        uint32_t anchor, caret;
        uint16_t key;
        TShiftState shift;
        const char16_t* after;
        uint32_t anchorAfter, caretAfter;
    };
    // Vertical moves keep the column. In "one\rtwo\rtwo" the lines start at 0, 4 and 8, so index 6
    // is column 2 of the second line: Up gives 0 + 2 = 2 and Down gives 8 + 2 = 10. With Shift the
    // anchor stays at 6. Ctrl+Delete at 0 goes to the next word stop, 4, and so takes the blank
    // after "one" as well.
    const Case cases[] = {
        {u"one two", 7, 7, VK_BACK, 0, u"one tw", 6, 6},
        {u"one two", 7, 7, VK_BACK, ssCtrl, u"one ", 4, 4},
        {u"one two", 1, 5, VK_BACK, 0, u"owo", 1, 1},
        {u"one two", 0, 0, VK_DELETE, 0, u"ne two", 0, 0},
        {u"one two", 0, 0, VK_DELETE, ssCtrl, u"two", 0, 0},
        {u"ab\r\ncd", 4, 4, VK_BACK, 0, u"abcd", 2, 2}, // a CR LF pair goes at once
        {u"one two", 3, 3, VK_LEFT, 0, u"one two", 2, 2},
        {u"one two", 7, 7, VK_LEFT, ssCtrl, u"one two", 4, 4},
        {u"one two", 3, 3, VK_RIGHT, ssShift, u"one two", 3, 4},
        {u"one two", 0, 0, VK_RIGHT, ssCtrl | ssShift, u"one two", 0, 4},
        {u"one two", 1, 5, VK_LEFT, 0, u"one two", 1, 1},  // a selection collapses to its start
        {u"one two", 1, 5, VK_RIGHT, 0, u"one two", 5, 5}, // ... or its end
        {u"one\rtwo\rtwo", 6, 6, VK_UP, 0, u"one\rtwo\rtwo", 2, 2},
        {u"one\rtwo\rtwo", 6, 6, VK_DOWN, ssShift, u"one\rtwo\rtwo", 6, 10},
        {u"one\rtwo\rtwo", 1, 1, VK_UP, 0, u"one\rtwo\rtwo", 1, 1},    // the first line keeps it
        {u"one\rtwo\rtwo", 1, 1, VK_NEXT, 0, u"one\rtwo\rtwo", 9, 9},  // a page down stops on the last line
        {u"one\rtwo\rtwo", 10, 10, VK_PRIOR, 0, u"one\rtwo\rtwo", 2, 2},
        {u"one\rtwo\rtwo", 6, 6, VK_HOME, 0, u"one\rtwo\rtwo", 4, 4},
        {u"one\rtwo\rtwo", 5, 5, VK_END, ssShift, u"one\rtwo\rtwo", 5, 7},
        {u"ab", 1, 1, VK_SPACE, 0, u"a b", 2, 2},
        {u"ab", 1, 1, VK_SPACE, ssShift, u"a\u2006b", 2, 2},
        {u"ab", 1, 1, VK_SPACE, ssCtrl, u"a\u2000b", 2, 2},
        {u"ab", 1, 1, VK_RETURN, 0, u"a\rb", 2, 2},
        {u"ab", 0, 2, 'A', ssCtrl, u"ab", 0, 2},
        {u"ab", 1, 1, 'A', ssCtrl, u"ab", 0, 2},
    };
    // Options of 0 make a multi-line memo that does not break long lines, so the line starts in
    // the table depend only on the line breaks in the text.
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 300, 120), 0);
    memo.SetFocus();
    Show();
    for (const Case& c : cases) {
        // Text and selection are set anew for each row, so a row does not depend on what the key
        // before it did.
        memo.SetText(c.text);
        memo.Select(c.anchor, c.caret);
        Ui.Key(c.key, c.shift);
        const std::u16string label = std::u16string(c.text) + u" key " + std::u16string(1, char16_t(c.key));
        EXPECT_EQ(memo.Text(), c.after) << std::string(label.begin(), label.end());
        // SelStart is the lower end whichever way the selection was made, hence the min. Together
        // with CaretIndex it fixes both ends for rows whose caret ends up after the anchor.
        EXPECT_EQ(memo.SelStart(), std::min(c.anchorAfter, c.caretAfter)) << std::string(label.begin(), label.end());
        EXPECT_EQ(memo.CaretIndex(), c.caretAfter) << std::string(label.begin(), label.end());
    }
}

TEST_F(QuickCustomMemoTest, TheSpaceKeyMakesItsCharacterOnce) {
    // On a keyboard Space comes as a key and then as a character; the key inserts, so the
    // character that follows it is dropped. A space typed on its own still goes in.
    auto& edit = AddEdit(u"Field", 10);
    edit.SetFocus();
    Show();
    // The first Type is the character belonging to this key press and must add nothing; the second
    // has no key before it and must go in. So the key may swallow one following character only, or
    // typed blanks would be lost.
    Ui.Key(VK_SPACE);
    Ui.Type(u" ");
    EXPECT_EQ(edit.Text(), u" ");
    Ui.Type(u" ");
    EXPECT_EQ(edit.Text(), u"  ");
    // Tab is for the form unless qmUseTab.
    auto& other = AddEdit(u"Other", 40);
    Ui.Key(VK_TAB);
    EXPECT_TRUE(other.Focused());
    // The option is read when the key comes, so the same edit that just let Tab go to the other
    // field now keeps the focus and takes the tab as text.
    edit.SetOptions(qmSingleLine | qmUseTab);
    edit.SetFocus();
    edit.SetText(u"");
    Ui.Key(VK_TAB);
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(edit.Text(), u"\t");
}

TEST_F(QuickCustomMemoTest, UndoIsOneLevelAndASecondUndoRedoes) {
    auto& edit = AddEdit(u"Field", 10, u"Page");
    edit.SetFocus();
    Show();
    EXPECT_FALSE(edit.CanUndo()) << "a text set by the program is not undone";
    edit.Select(4, 4);
    // Each typed character replaces the stored state: after "s" it is "Page", after "!" it is
    // "Pages". That is why the first undo below gives "Pages" and not "Page".
    Ui.Type(u"s");
    Ui.Type(u"!");
    EXPECT_EQ(edit.Text(), u"Pages!");
    Ui.Key('Z', ssCtrl);
    EXPECT_EQ(edit.Text(), u"Pages");
    EXPECT_EQ(edit.CaretIndex(), 5u);
    Ui.Key('Z', ssCtrl);
    EXPECT_EQ(edit.Text(), u"Pages!");
    // Undo swaps the text with the stored state, so two in a row end where they began: "Pages!" to
    // "Pages" and back. With a deeper history the second would have reached "Page".
    Ui.Key('Z', ssCtrl);
    Ui.Key('Z', ssCtrl);
    EXPECT_EQ(edit.Text(), u"Pages!") << "one level only";
    edit.SetAccessMode(qmReadOnly);
    // The command is run directly because changing the access state takes the focus away, and a
    // key press would then not reach this edit at all.
    edit.RunCommand(TMemoCommand::Undo);
    EXPECT_EQ(edit.Text(), u"Pages!") << "not in view mode";
}

TEST_F(QuickCustomMemoTest, EnterInAFieldMovesToTheNextAndEscapeLeaves) {
    auto& fullName = AddEdit(u"Full name", 10, u"Filter cutoff");
    auto& shortName = AddEdit(u"Short name", 40, u"Cutoff");
    Show();
    fullName.SetFocus();
    Ui.Key(VK_RETURN);
    EXPECT_TRUE(shortName.Focused()) << "Enter goes on like Tab";
    Ui.Key(VK_ESCAPE);
    EXPECT_FALSE(shortName.Focused());
    EXPECT_FALSE(fullName.Focused());
    EXPECT_EQ(shortName.CaretOpacity(), 0);

    // qmNoUnfocusOnAccept: OnExit, and the focus stays.
    int exits = 0;
    // Enter still counts as accepting the field: code waiting for OnExit is told once, although
    // the focus never moves.
    shortName.OnExit = [&](TComponent&) { ++exits; };
    shortName.SetOptions(qmSingleLine | qmNoUnfocusOnAccept);
    shortName.SetFocus();
    Ui.Key(VK_RETURN);
    EXPECT_TRUE(shortName.Focused());
    EXPECT_EQ(exits, 1);
    // qmNoUnfocus: Enter and Escape leave the edit alone and go to the form.
    shortName.SetOptions(qmSingleLine | qmNoUnfocus);
    Ui.Key(VK_ESCAPE);
    Ui.Key(VK_RETURN);
    EXPECT_TRUE(shortName.Focused());
    // The only field: Enter finds no other control, and the edit lets the focus go.
    fullName.SetVisible(false);
    // The qmNoUnfocus set above would keep the focus whatever else is on the form, so the options
    // go back to a plain field before Enter is tried with nowhere to go.
    shortName.SetOptions(qmSingleLine);
    shortName.SetFocus();
    Ui.Key(VK_RETURN);
    EXPECT_FALSE(shortName.Focused());
}

TEST_F(QuickCustomMemoTest, TheMouseSelectsCharactersWordsAndCtrlWords) {
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 300, 80), 0, u"Filter  cutoff, 2nd");
    Show();
    // The first press of an unfocused multi-line edit takes the focus and places the caret.
    Ui.Click(memo, At(memo, 3));
    EXPECT_TRUE(memo.Focused());
    EXPECT_EQ(memo.CaretIndex(), 3u);
    EXPECT_FALSE(memo.HasSelection());
    // Apart in time, so that no two clicks make a double click.
    Ui.Advance(1000);
    // The plain click left the caret at 3 and that becomes the anchor; Shift with a click moves
    // only the caret, so the selection runs from 3 to 10.
    Ui.KeyDown(VK_SHIFT);
    Ui.Click(memo, At(memo, 10));
    Ui.KeyUp(VK_SHIFT);
    EXPECT_EQ(memo.SelStart(), 3u);
    EXPECT_EQ(memo.SelEnd(), 10u);
    // A double click selects the word; dragging on from it goes by words.
    Ui.Advance(1000);
    Ui.DoubleClick(memo, At(memo, 10));
    EXPECT_EQ(memo.SelText(), u"cutoff");
    Ui.Advance(1000);
    // The end index is not included: characters 2 to 16 are taken and the "n" at 17 is not. The
    // drag also shows that the word mode of the double click before it has ended.
    Ui.Drag(memo, At(memo, 2), At(memo, 17));
    EXPECT_EQ(memo.SelText(), u"lter  cutoff, 2") << "a plain drag goes by characters";
    // Ctrl+click: the word with the blanks after it.
    Ui.Advance(1000);
    Ui.KeyDown(VK_CONTROL);
    Ui.Click(memo, At(memo, 2));
    EXPECT_EQ(memo.SelText(), u"Filter  ");
    Ui.Advance(1000);
    // Both ends widen to words: 2 goes back to 0, and 9 lies in "cutoff", which ends at 14. A
    // comma follows there, so no blanks are added, unlike "Filter" with its two.
    Ui.Drag(memo, At(memo, 2), At(memo, 9));
    Ui.KeyUp(VK_CONTROL);
    EXPECT_EQ(memo.SelText(), u"Filter  cutoff") << "a Ctrl drag takes whole words";
}

TEST_F(QuickCustomMemoTest, AFocusClickOnAFieldSelectsItsText) {
    AddEdit(u"Other", 40); // takes the focus when the form shows
    auto& edit = AddEdit(u"Field", 10, u"Cutoff");
    Show();
    EXPECT_FALSE(edit.Focused());
    // The press lands near the start of the text, yet the caret is not placed there: on an
    // unfocused single-line field the click that brings the focus selects everything. The second
    // click, with the focus already there, works as usual.
    Ui.Click(edit, {20, 11});
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(edit.SelText(), u"Cutoff") << "that click does nothing more";
    Ui.Advance(1000);
    Ui.Click(edit, At(edit, 2));
    EXPECT_FALSE(edit.HasSelection());
    EXPECT_EQ(edit.CaretIndex(), 2u);
}

TEST_F(QuickCustomMemoTest, TheAccessStates) {
    struct Case {
        TQuickMemoAccessMode mode;
        TMemoAccess access;
        bool tabStop;
        TCursor cursor;
        bool typing, copying, cutRemoves, menu;
    };
    const Case cases[] = {
        {qmFull, TMemoAccess::Editing, true, crIBeam, true, true, true, true},
        {qmReadOnly, TMemoAccess::ReadOnlyView, true, crIBeam, false, true, false, true},
        {qmViewOnly, TMemoAccess::DisplayOnly, false, crArrow, false, false, false, false},
    };
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 300, 80), qmWordBreak, u"abc");
    auto& other = AddEdit(u"Other", 120);
    Show();
    for (const Case& c : cases) {
        // Each row starts from a focused, editable memo, so that the change to the row's mode has
        // a focus to take away. In the qmFull row nothing changes and the focus stays.
        memo.SetAccessMode(qmFull);
        memo.SetText(u"abc");
        memo.SetFocus();
        memo.SetAccessMode(c.mode);
        EXPECT_EQ(memo.Focused(), c.mode == qmFull) << "a change of state takes the focus away";
        EXPECT_EQ(memo.Access(), c.access);
        EXPECT_EQ(memo.ViewMode(), c.mode != qmFull);
        EXPECT_EQ(memo.TabStop(), c.tabStop);
        EXPECT_EQ(memo.CanFocus(), c.mode != qmViewOnly);
        EXPECT_EQ(memo.Cursor(), c.cursor);
        EXPECT_EQ(memo.TextFlags() & 0x4000000u, c.mode == qmFull ? 0x4000000u : 0u);
        if (memo.CanFocus()) memo.SetFocus();
        Ui.Type(u"x");
        EXPECT_EQ(memo.Text() == u"abcx", c.typing);
        memo.SetText(u"abc");
        memo.Select(0, 2);
        // The clipboard gets a marker first. Otherwise the "ab" copied by an earlier row would
        // still be there and a Cut that copied nothing would pass as one that did.
        Clipboard().SetAsText(u"-");
        memo.RunCommand(TMemoCommand::Cut);
        EXPECT_EQ(Clipboard().AsText() == u"ab", c.copying);
        // Cut has two halves that are checked apart: in the read-only state it still copies "ab"
        // but leaves "abc" whole, and in the display-only state it does neither.
        EXPECT_EQ(memo.Text() == u"c", c.cutRemoves);
        EXPECT_EQ(memo.PrepareContextMenu() != nullptr, c.menu);
        EXPECT_EQ(memo.CaretX() == TQuickCustomMemo::NoCaret, c.mode != qmFull) << "no caret in view mode";
        other.SetFocus();
    }
}

TEST_F(QuickCustomMemoTest, TheContextMenuItemsAndTheirRules) {
    // Collects the captions of the visible items in menu order, so hidden items may exist without
    // changing the result. Items has no const form, hence the cast; nothing is altered.
    auto visible = [](const TQuickPopupMenu& menu) {
        std::vector<std::u16string> items;
        const TMenuItem& root = const_cast<TQuickPopupMenu&>(menu).Items();
        for (int32_t i = 0; i < root.Count(); ++i)
            if (root.Items(i)->Visible()) items.push_back(root.Items(i)->Caption());
        return items;
    };
    // The "Character map" item depends on the machine having that program, so the expected lists
    // are extended only where it is found.
    const bool charMap = CharacterMapProgram().has_value();
    std::vector<std::u16string> single = {u"Undo", u"-", u"Cut", u"Copy", u"Paste", u"Clear", u"-", u"Select all"};
    if (charMap) single.insert(single.end(), {u"-", u"Character map"});

    auto& edit = AddEdit(u"Field", 10, u"Cutoff");
    auto& memo = Add(u"Memo", TRect::FromSize(10, 40, 300, 80), qmWordBreak, u"Filter cutoff");
    Show();
    edit.Select(6, 6); // the form's first field took the focus, which selected it all
    TQuickPopupMenu* menu = edit.PrepareContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(visible(*menu), single) << "a single-line menu has no zoom items and no Edit";
    // Nothing selected, nothing to undo, an empty clipboard.
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Undo)->Enabled());
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Cut)->Enabled());
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Copy)->Enabled());
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Paste)->Enabled()) << "no text on the clipboard";
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Clear)->Enabled());
    EXPECT_EQ(edit.MenuItemOf(TMemoCommand::Copy)->ShortCut(), scCtrl | 'C');
    EXPECT_EQ(edit.MenuItemOf(TMemoCommand::Clear)->ShortCut(), scCtrl | VK_DELETE);
    // These steps give each command something to work on: typing X over "Cut" leaves an undo
    // state, the X is then selected for Cut, Copy and Clear, and the clipboard holds text for
    // Paste. PrepareContextMenu is called again before the items are read, as it is after each
    // change in this test.
    edit.SetFocus();
    edit.Select(0, 3);
    Ui.Type(u"X");
    edit.Select(0, 1);
    Clipboard().SetAsText(u"Res");
    edit.PrepareContextMenu();
    for (TMemoCommand c : {TMemoCommand::Undo, TMemoCommand::Cut, TMemoCommand::Copy, TMemoCommand::Paste, TMemoCommand::Clear})
        EXPECT_TRUE(edit.MenuItemOf(c)->Enabled()) << int(c);
    edit.SetOptions(qmSingleLine | qmPassword);
    edit.PrepareContextMenu();
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Cut)->Enabled()) << "a password is never copied";
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Copy)->Enabled());
    EXPECT_FALSE(edit.MenuItemOf(TMemoCommand::Clear)->Enabled());

    // A multi-line memo: Edit (checked while editing) and the zoom items under "-View".
    menu = memo.PrepareContextMenu();
    std::vector<std::u16string> multi = {u"Undo", u"-", u"Cut", u"Copy", u"Paste", u"Clear", u"-", u"Select all"};
    if (charMap) multi.insert(multi.end(), {u"-", u"Character map"});
    multi.insert(multi.end(), {u"-", u"Edit", u"-View", u"Zoom in", u"Zoom out"});
    EXPECT_EQ(visible(*menu), multi);
    EXPECT_TRUE(memo.MenuItemOf(TMemoCommand::Edit)->Checked());
    // The Edit command switches the current state, Access, between editing and read-only.
    // AccessMode is the limit the program sets, so with qmReadOnly below there is nothing to
    // switch and the item is hidden.
    memo.RunCommand(TMemoCommand::Edit);
    EXPECT_EQ(memo.Access(), TMemoAccess::ReadOnlyView);
    memo.PrepareContextMenu();
    EXPECT_FALSE(memo.MenuItemOf(TMemoCommand::Edit)->Checked());
    EXPECT_FALSE(memo.MenuItemOf(TMemoCommand::CharMap)->Visible());
    EXPECT_FALSE(memo.MenuItemOf(TMemoCommand::Paste)->Enabled()) << "not in view mode";
    memo.RunCommand(TMemoCommand::Edit);
    EXPECT_EQ(memo.Access(), TMemoAccess::Editing);
    EXPECT_TRUE(memo.Focused()) << "returning to editing takes the focus";
    memo.SetOptions(qmWordBreak | qmNoZoom);
    // Either outcome is accepted, the item missing or present but hidden. The Find comes first so
    // that MenuItemOf is followed only when the item exists.
    EXPECT_FALSE(memo.PrepareContextMenu()->Items().Find(u"Zoom in") &&
                 memo.MenuItemOf(TMemoCommand::ZoomIn)->Visible());
    memo.SetAccessMode(qmReadOnly);
    memo.PrepareContextMenu();
    EXPECT_FALSE(memo.MenuItemOf(TMemoCommand::Edit)->Visible()) << "Edit only with AccessMode qmFull";
}

TEST_F(QuickCustomMemoTest, ARightClickOpensTheMenuAndItsChoiceActs) {
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 300, 80), qmWordBreak, u"Filter cutoff");
    Show();
    bool open = false;
    // The key has to arrive while the menu is up, so it is queued before the click that opens it.
    // ContextMenu is null until the menu is first made, so it is tested before Running is asked.
    Ui.Later([&](THeadlessDriver& ui) {
        open = memo.ContextMenu() && memo.ContextMenu()->Running();
        ui.Key('S'); // the one item starting with S: "Select all"
    });
    Ui.Click(memo, {40, 20}, mbRight);
    Ui.Advance(1000); // the chosen item's fade
    EXPECT_TRUE(open);
    EXPECT_TRUE(memo.Focused()) << "a right press takes the focus too";
    EXPECT_EQ(memo.SelText(), u"Filter cutoff");
    // An assigned PopupMenu replaces the built-in one.
    TQuickPopupMenu own;
    memo.SetPopupMenu(&own);
    EXPECT_EQ(memo.PrepareContextMenu(), nullptr);
    // The menu is a local of this test, while the memo lives until TearDown clears the tree, so
    // the memo must let go of it here.
    memo.SetPopupMenu(nullptr);
}

TEST_F(QuickCustomMemoTest, ZoomChangesTheFontHeightWithinItsLimits) {
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 300, 120), qmWordBreak, u"Filter cutoff");
    memo.SetFocus();
    Show();
    const int32_t start = int32_t(memo.QuickFont().Height());
    Ui.Key(VK_UP, ssCtrl);
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), start + 1);
    Ui.Wheel(memo, -120 * 3);
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), start + 1) << "the wheel without Ctrl does not zoom";
    Ui.KeyDown(VK_CONTROL);
    // Two notches of 120 add one each at 96 PPI, on top of the one from Ctrl+Up: start + 1 + 2 =
    // start + 3.
    Ui.Wheel(memo, 120 * 2);
    Ui.KeyUp(VK_CONTROL);
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), start + 3) << "LineWidth per notch, up enlarges";
    // The range from 8 to 32 is 24 steps wide, so 40 key presses reach the limit from any height
    // within it, and 40 more cross the whole range down to 8.
    for (int i = 0; i < 40; ++i) Ui.Key(VK_UP, ssCtrl);
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), 32);
    for (int i = 0; i < 40; ++i) Ui.Key(VK_DOWN, ssCtrl);
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), 8);
    EXPECT_EQ(memo.LineHeight(), memo.QuickFont().LineHeight());
    // Not for a single-line edit nor with qmNoZoom; there Ctrl+Up is a plain Up.
    auto& edit = AddEdit(u"Field", 150, u"abc");
    edit.SetFocus();
    const float h = edit.QuickFont().Height();
    Ui.Key(VK_UP, ssCtrl);
    EXPECT_EQ(edit.QuickFont().Height(), h);
    memo.SetOptions(qmWordBreak | qmNoZoom);
    // The option also stops a zoom asked for by the program: the height stays at 8, where the keys
    // left it, and does not become 20.
    memo.ZoomTo(20, {0, 0});
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), 8);
}

TEST_F(QuickCustomMemoTest, ZoomKeepsTheCharacterAtTheReferencePoint) {
    std::u16string text;
    for (int i = 0; i < 40; ++i) text += u"Line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\r";
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 300, 120), 0, text);
    Show();
    memo.SetVPos(200);
    const TPoint reference{20, 60};
    // The reverse of At: HitTest wants layout coordinates, so the scroll position is added to the
    // point in the control. The index is kept because the text does not change, while each line's
    // top does.
    const uint32_t before = memo.Geometry().HitTest(reference.X + memo.HPos(), reference.Y + memo.VPos()).Index;
    memo.Zoom(6, reference);
    const auto& g = memo.Geometry();
    const size_t line = g.LineAt(reference.Y + memo.VPos());
    EXPECT_EQ(g.LineOf(before), line) << "the same line is under the point";
    // Taller lines push the same character further down the layout, so the scroll position has to
    // grow to hold it under the point.
    EXPECT_GT(memo.VPos(), 200);
    // A step far beyond the lower limit shrinks the text a lot. The position that would keep the
    // character in place may then lie outside the range, so it must still end up within 0 and
    // VMax.
    memo.Zoom(-100, reference);
    EXPECT_GE(memo.VPos(), 0);
    EXPECT_LE(memo.VPos(), memo.VMax());
}

TEST_F(QuickCustomMemoTest, TheCaretBlinksWithAnInvisibleSystemCaret) {
    auto& edit = AddEdit(u"Field", 10, u"abc");
    auto& other = AddEdit(u"Other", 40);
    Show();
    // The focus goes to the other field first, so that the edit gains it afresh and its blink
    // clock starts at 0. The readings follow CaretBlinkOpacity: 256 at 0, 0 at 400, and 256 again
    // one period later at 800.
    other.SetFocus();
    edit.SetFocus();
    Ui.Settle();
    EXPECT_EQ(SystemCaret().Window, edit.Handle());
    EXPECT_FALSE(SystemCaret().Shown);
    EXPECT_EQ(edit.CaretOpacity(), 256);
    Ui.Advance(400); // t = 400: off
    EXPECT_EQ(edit.CaretOpacity(), 0);
    Ui.Advance(400); // t = 800: on again
    EXPECT_EQ(edit.CaretOpacity(), 256);
    // Moving the caret restarts the clock, so a caret that moves is seen.
    Ui.Advance(400);
    // The 400 ms just passed bring the caret to its dark phase again, so a full opacity right
    // after the key can come only from the restarted clock.
    Ui.Key(VK_LEFT);
    EXPECT_EQ(edit.CaretOpacity(), 256);
    EXPECT_EQ(SystemCaret().Bounds.Left, int32_t(edit.CaretX()) - edit.HPos());
    other.SetFocus();
    Ui.Settle();
    EXPECT_EQ(edit.CaretOpacity(), 0);
    EXPECT_EQ(SystemCaret().Window, other.Handle()) << "the caret went with the focus";
    // Escape leaves no edit with the focus, and the system caret must be given up with it rather
    // than stay with the last window.
    Ui.Key(VK_ESCAPE);
    EXPECT_EQ(SystemCaret().Window, 0);
}

TEST_F(QuickCustomMemoTest, TheSystemsEditRequests) {
    auto& edit = AddEdit(u"Field", 10, u"Cutoff");
    edit.SetFocus();
    Show();
    edit.Select(0, 3);
    edit.Perform(WM_COPY, 0, 0);
    EXPECT_EQ(Clipboard().AsText(), u"Cut");
    edit.Select(6, 6);
    edit.Perform(WM_PASTE, 0, 0);
    EXPECT_EQ(edit.Text(), u"CutoffCut");
    edit.Perform(WM_UNDO, 0, 0);
    EXPECT_EQ(edit.Text(), u"Cutoff");
    edit.Select(0, 3);
    // WM_APPCOMMAND carries its command in the high word of lParam, hence the shift by 16. The
    // result 1 says the edit has dealt with it; 0, as for the unknown command below, lets it
    // travel on.
    EXPECT_EQ(edit.Perform(WM_APPCOMMAND, 0, intptr_t(APPCOMMAND_CUT) << 16), 1);
    EXPECT_EQ(edit.Text(), u"off");
    EXPECT_EQ(edit.Perform(WM_APPCOMMAND, 0, intptr_t(APPCOMMAND_REDO) << 16), 1) << "redo is an undo";
    EXPECT_EQ(edit.Text(), u"Cutoff");
    EXPECT_EQ(edit.Perform(WM_APPCOMMAND, 0, intptr_t(8) << 16), 0) << "other commands pass on";
    edit.SelectAll();
    edit.Perform(WM_CLEAR, 0, 0);
    EXPECT_EQ(edit.Text(), u"");
}

TEST_F(QuickCustomMemoTest, TheLayoutIndexesBlocksAndSetsTheScrollRanges) {
    std::u16string text;
    for (int i = 0; i < 13; ++i) text += u"Line\r";
    text += u"\uE401dim";
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 300, 100), qmWordBreak, text);
    Show();
    const auto& g = memo.Geometry();
    ASSERT_EQ(g.LineCount(), 14u);
    ASSERT_EQ(memo.Blocks().size(), 4u) << "one block per 4 line heights";
    for (size_t b = 0; b < 4; ++b) {
        EXPECT_EQ(memo.Blocks()[b].First, g.Line(4 * b).First);
        EXPECT_EQ(memo.Blocks()[b].Top, g.Line(4 * b).Top);
    }
    const double textHeight = g.LineBottom(13) - g.Line(0).Top;
    // The range is what does not fit: the text height with a margin above and below, rounded up to
    // whole pixels, less the height of the control. A range of -1 stands for no scrolling in that
    // direction.
    EXPECT_EQ(memo.VMax(), int32_t(std::ceil(textHeight + 2 * memo.VMargin())) - memo.Height());
    EXPECT_EQ(memo.HMax(), -1) << "lines break: no horizontal range";
    // A single line: no vertical range; a long text scrolls to keep the caret in view.
    auto& edit = AddEdit(u"Field", 130);
    edit.SetFocus();
    // The text is typed and not set, so the caret moves to the end and draws the view along with
    // it. Home then has to bring the position back to 0.
    Ui.Type(u"A long name that does not fit into the field at all");
    EXPECT_EQ(edit.VMax(), -1);
    EXPECT_GT(edit.HMax(), 0);
    EXPECT_GT(edit.HPos(), 0);
    EXPECT_NEAR(edit.CaretX() - edit.HPos(), edit.Width() - edit.HMargin(), 1.0) << "the end at the margin";
    Ui.Key(VK_HOME);
    EXPECT_EQ(edit.HPos(), 0);
}

TEST_F(QuickCustomMemoTest, AlignedLinesWithoutBreakingStayInTheField) {
    // Without line breaking the layout has no right edge; right-aligned and centred lines are
    // still placed in the field, and one longer than the field starts at its left margin.
    auto& right = AddEdit(u"Right", 10, u"Page 12");
    right.SetAlignment(toolkit::controls::taRightJustify);
    auto& centred = Add(u"Centred", TRect::FromSize(10, 40, 150, 60), 0, u"one\rthree");
    centred.SetAlignment(toolkit::controls::taCenter);
    Show();
    EXPECT_NEAR(right.Geometry().Line(0).End, right.Width() - right.HMargin(), 1.0);
    // A fitting text that does not break has a range of 0, which differs from the -1 of a memo
    // with broken lines: the direction exists but has nowhere to go.
    EXPECT_EQ(right.HMax(), 0);
    const auto& g = centred.Geometry();
    for (size_t i = 0; i < 2; ++i)
        EXPECT_NEAR((g.Line(i).Left + g.Line(i).End) / 2, centred.Width() / 2.0, 1.0) << i;
    // Keeping the right edge aligned would push the start of this text out past the left side,
    // where no scroll position could reach it. So it starts at the left margin and the excess goes
    // to the right, into HMax.
    right.SetText(u"A name far too long for the width of this field");
    EXPECT_NEAR(right.Geometry().Line(0).Left, right.HMargin(), 0.01);
    EXPECT_GT(right.HMax(), 0);
}

TEST_F(QuickCustomMemoTest, APinchZoomsAndPansScroll) {
    std::u16string text;
    for (int i = 0; i < 30; ++i) text += u"A line wide enough to scroll sideways in this memo\r";
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 200, 100), 0, text);
    Show();
    const int32_t start = int32_t(memo.QuickFont().Height());
    using namespace toolkit::controls;
    const TPoint centre = memo.ClientToScreen({100, 50});
    // The zoom follows the ratio of finger distances: 100 at the start and 150 now make 1.5 times
    // the starting height. The end at 1000 would ask for ten times and is held at 32.
    memo.DoGesture({igZoom, gfBegin, centre, 100, 0});
    memo.DoGesture({igZoom, 0, centre, 150, 0});
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), int32_t(std::lround(start * 1.5)));
    memo.DoGesture({igZoom, gfEnd, centre, 1000, 0});
    EXPECT_EQ(int32_t(memo.QuickFont().Height()), 32) << "within 8 .. ScaleInt(32)";
    memo.ZoomTo(start, {0, 0});
    memo.SetVPos(0);
    // One finger pans sideways only while the text is editable; two fingers both ways.
    memo.Pan(-30, -40, 1);
    // The content follows the finger, so the positions move against it: -30 across gives HPos 30,
    // and the -40 down is dropped for a single finger. The later +10 brings HPos back to 20.
    EXPECT_EQ(memo.HPos(), 30);
    EXPECT_EQ(memo.VPos(), 0);
    memo.Pan(0, -40, 2);
    EXPECT_EQ(memo.VPos(), 40);
    memo.Pan(10, 0, 1);
    EXPECT_EQ(memo.HPos(), 20);
    // Display only, with broken lines (unbroken text shown only keeps to its box).
    memo.SetOptions(qmWordBreak);
    memo.SetAccessMode(qmViewOnly);
    // The 40 reached with two fingers has outlived the change of options and state, so another 20
    // gives 60.
    memo.Pan(0, -20, 1);
    EXPECT_EQ(memo.VPos(), 60) << "display only: a single finger scrolls up and down";
}

TEST_F(QuickCustomMemoTest, SelectionCaretAndFadePixels) {
    // Blanks carry no ink, so a selected pixel is the selection colour over the background:
    // SelColor at alpha 256 with the focus, a third of it without, and the fading row over
    // both at 256 - round(256 / (n + 1)) with n = 1 margin row at 96 PPI.
    std::u16string text;
    for (int i = 0; i < 12; ++i) text += u"                              \r";
    const TColor bg{0x302010};
    auto& memo = Add(u"Memo", TRect::FromSize(10, 10, 200, 60), qmVFadeOut, text);
    memo.SetColor(bg);
    auto& other = AddEdit(u"Other", 100);
    Show();
    memo.SetFocus();
    memo.SelectAll();
    // Scrolling by the one margin row brings selected text into the top pixel row. The fade check
    // at y = 0 needs that, because it expects the background mixed over the selection.
    memo.SetVPos(1);
    Ui.Settle();
    ASSERT_EQ(memo.VMargin(), 1);
    const uint32_t sel = 0xFF0080FF, back = toolkit::gfx::ToPixelColour(bg);
    // Mixes channel by channel with alpha in 256ths: 0 gives the lower colour and 256 the upper. A
    // channel of 128 over 32 at alpha 85 gives 32 + 96 x 85 / 256 = 63.
    auto mix = [](uint32_t over, uint32_t under, int32_t alpha) {
        uint32_t out = 0xFF000000u;
        for (int shift : {0, 8, 16}) {
            const int32_t a = int32_t((over >> shift) & 0xFF), b = int32_t((under >> shift) & 0xFF);
            out |= uint32_t(b + (a - b) * alpha / 256) << shift;
        }
        return out;
    };
    // Allows a difference of 1 in each channel, since the painted value and mix may round the same
    // fraction differently.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF)) > 1) return false;
        return true;
    };
    EXPECT_EQ(Ui.Pixel(memo, {60, 20}), sel) << "the focused selection is opaque";
    // With one margin row the fade is 256 - round(256 / 2) = 128, half background. Rows 0 and 59
    // are the first and last of the 60-pixel memo, so both ends are covered.
    EXPECT_TRUE(near(Ui.Pixel(memo, {60, 0}), mix(back, sel, 128))) << std::hex << Ui.Pixel(memo, {60, 0});
    EXPECT_TRUE(near(Ui.Pixel(memo, {60, 59}), mix(back, sel, 128))) << std::hex << Ui.Pixel(memo, {60, 59});
    other.SetFocus();
    Ui.Settle();
    EXPECT_TRUE(near(Ui.Pixel(memo, {60, 20}), mix(sel, back, 85))) << std::hex << Ui.Pixel(memo, {60, 20});
    // The caret: the font's colour, CaretWidth wide, one line high, at the caret's x.
    memo.SetFocus();
    // An empty text leaves neither ink nor selection, so the caret is the only thing that can
    // colour these pixels. Focus and text are set before Settle, so the blink is still in its
    // bright phase when they are read.
    memo.SetText(u"");
    memo.SetVPos(0);
    Ui.Settle();
    const int32_t x = int32_t(memo.CaretX());
    EXPECT_EQ(memo.CaretWidth(), 1.0);
    EXPECT_TRUE(near(Ui.Pixel(memo, {x, 5}), toolkit::gfx::ToPixelColour(TColor{0xE6E2DC}))) << std::hex << Ui.Pixel(memo, {x, 5});
    // The neighbour must be exactly the background: the caret is one pixel wide and must not
    // spread over two columns.
    EXPECT_EQ(Ui.Pixel(memo, {x + 1, 5}), back);
    Ui.Advance(400);
    EXPECT_EQ(Ui.Pixel(memo, {x, 5}), back) << "blinked off";
}

} // namespace
} // namespace quillon::test
