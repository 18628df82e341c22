// The toolkit's cursors as its start makes them from the cursor glyphs: the table of ids,
// their images and hot spots, the cursor size and shadow settings, and the rebuilds that the
// input device and the toolkit's stop cause.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessBackend.h"
#include "platform/window/Screen.h"
#include "platform/system/SystemFonts.h"
#include "tests/toolkit/GfxFixture.h"
#include "toolkit/bases/GlyphCursors.h"

namespace quillon::test {
namespace {

using namespace toolkit::gfx;

class GlyphCursorsTest : public TGfxTest {
protected:
    void SetUp() override {
        TGfxTest::SetUp();
        platform::SetSharedDataFolderOverride(QUILLON_SHARED_DATA_BUILD_DIR);
        OnGlyphCursorsChanged() = [this] { ++Changes; };
    }
    void TearDown() override {
        TGfxTest::TearDown();
        OnGlyphCursorsChanged() = nullptr;
        SetCursorSystemFacts({});
        platform::SetSharedDataFolderOverride("");
    }
    int Changes = 0;
};

TEST_F(GlyphCursorsTest, TheStartMakesEveryCursorOfTheTable) {
    Start();
    EXPECT_EQ(Changes, 1);
    const int32_t ids[] = {200, 201, 202, 203, 205, 206, 207, 208, 209, 210, 211, 212, 213, -22, -21,
                           -20, -18, -16, -15, -14, -13, -12, -10, -9,  -8,  -7,  -6,  -3,  -2,  0};
    EXPECT_EQ(GlyphCursors().size(), std::size(ids));
    for (int32_t id : ids) {
        const TGlyphCursor* c = GlyphCursor(id);
        ASSERT_NE(c, nullptr) << id;
        const TDIB& image = c->Image;
        EXPECT_EQ(image.BitCount(), 32);
        EXPECT_EQ(image.Width(), image.Height());
        EXPECT_EQ(image.Width() % 16, 0);
        EXPECT_TRUE(image.Width() == 16 || image.Width() == 32) << id << ": " << image.Width();
        EXPECT_TRUE(c->HotSpot.X >= 0 && c->HotSpot.X < image.Width() && c->HotSpot.Y >= 0 &&
                    c->HotSpot.Y < image.Height());
        // Straight alpha: the glyph is light where it is opaque, its outline dark.
        int white = 0, black = 0;
        for (int32_t y = 0; y < image.Height(); ++y)
            for (int32_t x = 0; x < image.Width(); ++x) {
                const uint32_t p = image.PixelAt(x, y);
                white += (p >> 24) == 0xFF && (p & 0xFF) >= 0xA0;
                black += (p >> 24) >= 0xC0 && (p & 0xFF) <= 0x40;
            }
        EXPECT_GT(white, 2) << id;
        EXPECT_GT(black, 10) << id;
    }
    EXPECT_EQ(GlyphCursor(0)->Character, u'Z') << "the arrow with a mouse";
    EXPECT_EQ(GlyphCursor(204), nullptr);
    // The arrow's hot spot is its tip, (1, 1) of its em, laid out from (2, 2) (the outline's
    // 1.25 px, rounded, and a pixel for the shadow).
    const TGlyphCursor& arrow = *GlyphCursor(-2);
    EXPECT_EQ(arrow.HotSpot.X, 3);
    EXPECT_EQ(arrow.HotSpot.Y, 3);
    EXPECT_GT(arrow.Image.PixelAt(3, 3) & 0xFF, 0x60u) << "the tip is light";
    EXPECT_EQ(arrow.Image.PixelAt(2, 2) & 0xFFFFFF, 0u) << "its outline dark";
    // A disc points at its centre.
    const TGlyphCursor& pressed = *GlyphCursor(213);
    EXPECT_EQ(pressed.HotSpot.X, 8);
    EXPECT_EQ(pressed.HotSpot.Y, 8);
    EXPECT_EQ(pressed.Image.PixelAt(8, 8), 0xFFFFFFFFu);

    // Installed in the framework's table, the headless backend keeping the image.
    const platform::TCursorHandle handle = platform::Screen().Cursors(-2);
    EXPECT_EQ(handle, arrow.Handle);
    const platform::TPixelImage* shown = platform::Headless().CursorImage(handle);
    ASSERT_NE(shown, nullptr);

    toolkit::gfx::StopGfx();
    EXPECT_TRUE(GlyphCursors().empty()) << "the stop resets every id";
    EXPECT_NE(platform::Screen().Cursors(-2), handle);
    EXPECT_EQ(Changes, 2);
}

TEST_F(GlyphCursorsTest, TouchModeAndItsChangeChooseTheDefaultCursor) {
    Setting(u"Input device type", 1);
    Start();
    EXPECT_EQ(GlyphCursor(0)->Character, u'u');
    SetInputDevice(0, false);
    EXPECT_EQ(GlyphCursor(0)->Character, u'Z') << "a new input device rebuilds the cursors";
    EXPECT_EQ(Changes, 2);
    SetInputDevice(1, true);
    EXPECT_EQ(GlyphCursor(0)->Character, u'Z') << "unless the cursors are kept";
}

TEST_F(GlyphCursorsTest, SizeFollowsTheCursorPPIAndTheShadowSetting) {
    Setting(u"Cursors PPI", 192);
    Start();
    const TGlyphCursor& big = *GlyphCursor(-2);
    EXPECT_EQ(big.Image.Width(), 48) << "64 px cursors draw their glyphs at 32 px";
    EXPECT_EQ(big.HotSpot.X, 4) << "the tip at (2, 2) of the 32 px em, laid out from (2, 2): the outline, "
                                   "1.25 px at the cursor font's 16 px, is 2.5 px at 32";
    toolkit::gfx::StopGfx();

    platform::UserSettings().DeleteKey(SharedSettingsKey);
    Start();
    const TPoint shadowed = GlyphCursor(-2)->HotSpot;
    toolkit::gfx::StopGfx();
    SetCursorSystemFacts({32, 32, false});
    Start();
    const TGlyphCursor& plain = *GlyphCursor(-2);
    EXPECT_EQ(plain.HotSpot.X, shadowed.X - 1) << "no room kept for the shadow";
    EXPECT_EQ(plain.HotSpot.Y, shadowed.Y - 1);
    // Without a shadow nothing is translucent but the glyph's and outline's own edges.
    int soft = 0;
    for (int32_t y = 0; y < plain.Image.Height(); ++y)
        for (int32_t x = 0; x < plain.Image.Width(); ++x) {
            const uint32_t a = plain.Image.PixelAt(x, y) >> 24;
            soft += a > 0 && a < 255 && (plain.Image.PixelAt(x, y) & 0xFFFFFF) == 0 && x > 14;
        }
    EXPECT_LT(soft, 30);
}

} // namespace
} // namespace quillon::test
