// A toolkit control test on the headless backend and the virtual clock: the graphics
// foundation's fixture (the case's own loop and settings, TGfxTest), started before the case,
// plus what a window-framework case needs: the application's handlers reset, the paint
// counters at zero, the driver (Ui), and a check that the case left no window behind.
// The toolkit's popup menus are registered as the plugin's start-up registers them. ImageOf
// reads a control's composed pixels back as a TDIB.
#pragma once

#include "tests/support/HeadlessDriver.h"
#include "platform/window/Screen.h"
#include "platform/window/WindowManager.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/toolkit/GfxFixture.h"
#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/windows/menus/QuickPopupMenu.h"

namespace quillon::test {

// A copy of a framework image as a 32-bit bitmap.
inline toolkit::gfx::TDIB ToDIB(const platform::TPixelImage& image) {
    toolkit::gfx::TDIB dib = toolkit::gfx::TDIB::CreateSized(std::max(1, image.Width()), std::max(1, image.Height()));
    const platform::TPixelBuffer from = image.Buffer();
    const platform::TPixelBuffer to{dib.Bits(), dib.Width(), dib.Height(), dib.Stride()};
    to.CopyFrom(from, from.Bounds(), 0, 0);
    return dib;
}

class TToolkitTest : public TGfxTest {
protected:
    void SetUp() override {
        TGfxTest::SetUp();
        ResetApplication();
        platform::WindowManager().ResetStats();
        Start();
        // As the plugin's start-up does: combos and buttons open the toolkit's menus.
        toolkit::windows::RegisterPopupMenus();
    }
    void TearDown() override {
        toolkit::windows::UnregisterPopupMenus();
        EXPECT_EQ(platform::WindowManager().WindowCount(), 0u) << "the case left windows behind";
        ResetApplication();
        platform::Screen().SetCursor(platform::crDefault);
        TGfxTest::TearDown();
    }
    toolkit::gfx::TDIB ImageOf(const platform::TControl& control) const { return ToDIB(Ui.Image(control)); }
    uint32_t PixelOf(const platform::TControl& control, int32_t x, int32_t y) const {
        return Ui.Pixel(control, {x, y});
    }

    platform::THeadlessDriver Ui;
};

} // namespace quillon::test
