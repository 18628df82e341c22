// The screen's monitors and work areas, the clipboard's text, and the string list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/window/Clipboard.h"
#include "platform/system/StringList.h"
#include "tests/platform/window/FrameworkFixture.h"

namespace quillon::test {
namespace {

using namespace platform;

// Two monitors side by side that differ in scale, size and top edge, so a lookup that picks the
// wrong one shows. They meet at x = 1920, and the right one begins 200 pixels above the primary,
// which gives the desktop negative y coordinates.
class TScreenFacts : public TFrameworkTest {
protected:
    void SetUp() override {
        TFrameworkTest::SetUp();
        TMonitorFacts left, right;
        left.Bounds = {0, 0, 1920, 1080};
        left.WorkArea = {0, 0, 1920, 1040};
        left.PPI = 96;
        left.Primary = true;
        right.Bounds = {1920, -200, 1920 + 2560, 1240};
        right.WorkArea = {1920, -200, 1920 + 2560, 1200};
        right.PPI = 144;
        Headless().SetMonitors({left, right});
    }
};

TEST_F(TScreenFacts, MonitorsAreFoundByPointAndByRectangle) {
    EXPECT_EQ(Screen().MonitorCount(), 2);
    EXPECT_EQ(Screen().PixelsPerInch(), 96);
    EXPECT_EQ(Screen().Width(), 1920);
    EXPECT_EQ(Screen().WorkAreaRect(), (TRect{0, 0, 1920, 1040}));
    // The smallest rectangle round both: left 0 comes from the left monitor, while top -200, right
    // 1920 + 2560 = 4480 and bottom 1240 come from the right one.
    EXPECT_EQ(Screen().DesktopRect(), (TRect{0, -200, 4480, 1240}));
    EXPECT_EQ(Screen().MonitorFromPoint({2000, 0}).PPI, 144);
    EXPECT_EQ(Screen().MonitorFromPoint({100, 100}).PPI, 96);
    // Off every monitor: the nearest.
    EXPECT_EQ(Screen().MonitorFromPoint({5000, -150}).PPI, 144);
    EXPECT_EQ(Screen().MonitorFromPoint({-300, 500}).PPI, 96);
    // A rectangle across both: where most of it lies.
    EXPECT_EQ(Screen().MonitorFromRect({1800, 0, 2100, 100}).PPI, 144);
    // Of its 300 columns 220 lie left of x = 1920 and 80 right of it; the rectangle before had 120
    // and 180. The larger share decides, not the left edge.
    EXPECT_EQ(Screen().MonitorFromRect({1700, 0, 2000, 100}).PPI, 96);
    EXPECT_EQ(Screen().MonitorFromRect({6000, 0, 6100, 10}).PPI, 144);
}

TEST_F(TScreenFacts, TheClipboardHoldsText) {
    EXPECT_FALSE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), u"");
    EXPECT_TRUE(Clipboard().SetAsText(u"Caf\u00e9 \U0001F3B9"));
    EXPECT_TRUE(Clipboard().HasText());
    EXPECT_EQ(Clipboard().AsText(), u"Caf\u00e9 \U0001F3B9");
    EXPECT_EQ(Headless().ClipboardText(), u"Caf\u00e9 \U0001F3B9");
    EXPECT_TRUE(Clipboard().SetAsText(u""));
    EXPECT_TRUE(Clipboard().HasText());
}

TEST_F(TScreenFacts, ThePointerPositionIsTheBackends) {
    Screen().SetCursorPos({30, 40});
    EXPECT_EQ(Screen().CursorPos(), (TPoint{30, 40}));
    EXPECT_EQ(Headless().CursorPos(), (TPoint{30, 40}));
}

TEST(StringList, StringsKeepTheirObjectsAndBadIndexesChangeNothing) {
    TStringList list;
    EXPECT_EQ(list.Add(u"Piano", 1), 0);
    EXPECT_EQ(list.Add(u"Organ", 17), 1);
    list.Insert(1, u"Harp", 5);
    // Index 9 is past the end, so nothing is added. The insert before it pushed Organ, with its
    // object 17, from 1 to 2.
    list.Insert(9, u"Nowhere");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list[1], u"Harp");
    EXPECT_EQ(list.Objects(2), 17);
    EXPECT_EQ(list.IndexOf(u"Organ"), 2);
    EXPECT_EQ(list.IndexOf(u"organ"), -1);
    EXPECT_EQ(list.Strings(-1), u"");
    EXPECT_EQ(list.Objects(3), 0);
    list.SetObject(0, 9);
    list.SetString(0, u"Grand");
    list.Delete(1);
    list.Delete(7);
    EXPECT_EQ(list.Text(), u"Grand\r\nOrgan\r\n");
    // CRLF counts as one break, LF and a lone CR as one each, and the text after the last break is
    // a line too.
    list.SetText(u"a\r\nb\nc\rd");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list[3], u"d");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, AFileLoadsAsLinesAndAMissingOneLeavesTheListAlone) {
    const auto path = std::filesystem::temp_directory_path() / "quillon-stringlist.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // The literal is split after the UTF-8 byte order mark because the A of Acoustic would
        // otherwise be read as another hex digit of the escape.
        out << "\xEF\xBB\xBF" "Acoustic Grand Piano\r\nBright Acoustic Piano\r\n";
    }
    TStringList list;
    list.Add(u"old");
    EXPECT_TRUE(list.LoadFromFile(path));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], u"Bright Acoustic Piano");
    std::filesystem::remove(path);
    // A failed load returns false and keeps the two lines already there.
    EXPECT_FALSE(list.LoadFromFile(path));
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
} // namespace quillon::test
