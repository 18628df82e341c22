// The plain editor view: the patch selector's entries composed from the instrument list,
// and the selectors' clamping and notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/PlainEditorView.h"

namespace quillon::test {
namespace {

using editor::ComposePatchEntry;
using editor::TNotify;
using editor::TPlainEditorView;

// Entry 0 is passed through unchanged, even when empty. From 1 on, the entry's number and fixed
// separator codes go before the line, so an entry is never empty there.
TEST(PlainEditorView, PatchEntryComposition) {
    struct TCase {
        int Index;
        std::u16string Line, Entry;
    };
    const TCase cases[] = {
        {0, u"(none)", u"(none)"},
        {0, u"", u""},
        {1, u"Acoustic Grand Piano",
         u"\uE5A0"
         u"1"
         u"\u0002\u2001 \u2001\uE5FF"
         u"Acoustic Grand Piano"},
        {5, u"",
         u"\uE5A0"
         u"5"
         u"\u0002\u2001 \u2001\uE5FF"}, // an empty line: number and codes only
        {97, u"Caf\u00E9",
         u"\uE5A0"
         u"97"
         u"\u0002\u2001 \u2001\uE5FF"
         u"Caf\u00E9"},
    };
    for (const TCase& t : cases) EXPECT_EQ(ComposePatchEntry(t.Index, t.Line), t.Entry) << t.Index;
}

TEST(PlainEditorView, AnInstrumentListOf129LinesGives129EntriesAndTheRange0To128) {
    std::vector<std::u16string> lines = {u"(none)"};
    for (int i = 1; i <= 128; ++i) lines.push_back(u"Program " + std::u16string(1, char16_t(u'A' + i % 26)));
    TPlainEditorView view;
    view.SetInstrumentNames(lines);
    ASSERT_EQ(view.PatchEntries().size(), 129u);
    EXPECT_EQ(view.PatchEntries()[0], u"(none)");
    EXPECT_EQ(view.PatchEntries()[128], ComposePatchEntry(128, lines[128]));
    EXPECT_EQ(view.PatchMin(), 0);
    EXPECT_EQ(view.PatchMax(), 128);
    // The flag value 4 falls on the first entry of each run of 32, with entry 0 standing outside
    // the runs; entry 2 checks that the others don't all carry it.
    for (int i : {1, 33, 65, 97}) EXPECT_EQ(view.PatchItemFlags(i), 4) << i;
    EXPECT_EQ(view.PatchItemFlags(2), 0);
    view.SetPatch(500);
    EXPECT_EQ(view.Patch(), 128);

    // With no lines the maximum stays 0 rather than becoming -1, so the range remains valid.
    TPlainEditorView empty;
    empty.SetInstrumentNames({});
    EXPECT_EQ(empty.PatchMax(), 0);
}

TEST(PlainEditorView, SelectorsClampAndNotifyOnlyChanges) {
    // Records the values of the three notifications under test, in order; the other handlers do
    // nothing.
    struct TActions final : editor::TEditorActions {
        std::vector<int32_t> Channels, Ports, Pages;
        void ChannelChanged(int32_t v) override { Channels.push_back(v); }
        void ChannelReleased() override {}
        void PortChanged(int32_t v) override { Ports.push_back(v); }
        void BankOrPortReleased(int32_t, int32_t) override {}
        void OptionBoxClicked(editor::TOptionBox, bool, bool) override {}
        void ResetClicked() override {}
        void DeactivateAllClicked() override {}
        void PatchChanged(int32_t) override {}
        void KnobChanged(int, int32_t) override {}
        void LabelMouseDown(int, editor::TMouseButton) override {}
        void PageChanged(int32_t v) override { Pages.push_back(v); }
        std::u16string PageRenameAccepted(int32_t, const std::u16string& t) override { return t; }
    } actions;
    TPlainEditorView view;
    // Attached before the selectors are set, since a change made earlier could not reach the
    // recorder.
    view.SetActions(&actions);
    view.SetPageNames(std::vector<std::u16string>(8, u"P"));
    view.SetChannelSelector(99, TNotify::Yes); // clamped to 16
    view.SetChannelSelector(16, TNotify::Yes); // unchanged: no handler
    view.SetChannelSelector(3, TNotify::No);   // no notification asked
    view.SetPortSelector(-5, TNotify::Yes);    // 0 is what it shows: unchanged
    // Clamped to 255, the one port change reported. Had -5 counted as a change, a 0 would come
    // first in the list.
    view.SetPortSelector(300, TNotify::Yes);
    // With eight pages, index 9 is clamped to the last one, 7, and the handler gets the clamped
    // index.
    view.SetPageIndex(9, TNotify::Yes);
    EXPECT_EQ(actions.Channels, std::vector<int32_t>{16});
    EXPECT_EQ(actions.Ports, std::vector<int32_t>{255});
    EXPECT_EQ(actions.Pages, std::vector<int32_t>{7});
    // The write without notification still took effect, although the recorded list ends at 16.
    EXPECT_EQ(view.ChannelSelector(), 3);
}

} // namespace
} // namespace quillon::test
