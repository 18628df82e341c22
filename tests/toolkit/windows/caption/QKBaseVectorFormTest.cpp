// The ready-made vector form: its sober caption bar, the window commands its caption buttons
// send, and the bottom row its custom-aligned controls make by their tags.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/window/Messages.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "tests/toolkit/GoldenImage.h"
#include "toolkit/controls/DropDownMenu.h"
#include "toolkit/controls/buttons/SysBtn.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/windows/caption/NewCaption.h"
#include "toolkit/windows/caption/QKBaseVectorForm.h"
#include "toolkit/windows/forms/WPControl.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::windows;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

class QKBaseVectorFormTest : public TToolkitTest {
protected:
    TTempFolder System{"base-vector-form"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        Tree.Clear();
        Fonts.reset();
        gfx::ResetDispMetrics();
        TToolkitTest::TearDown();
    }
    TControlTree Tree;
};

TEST_F(QKBaseVectorFormTest, TheFormCarriesASoberCaptionBar) {
    auto& form = Tree.Form<TQKBaseVectorForm>(u"Dialog", {100, 100, 340, 260});
    TNewCaption& bar = form.NewCaption();
    EXPECT_EQ(form.Color(), TColor{3880753});
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsNone);
    EXPECT_EQ(form.CaptionBar(), &bar);
    EXPECT_EQ(form.FindComponent(u"NewCaption"), &bar);
    EXPECT_EQ(bar.Parent(), &form);
    EXPECT_EQ(bar.BoundsRect(), (TRect{0, 0, 240, 26}));
    EXPECT_EQ(bar.Style(), CS_Sober);
    EXPECT_EQ(bar.ActiveColor(), TColor{3880753});
    EXPECT_EQ(bar.InactiveColor(), TColor{3880753});
    EXPECT_EQ(bar.TextActiveColor(), TColor{13881289});
    EXPECT_EQ(bar.TextInactiveColor(), TColor{9670537});
    EXPECT_EQ(bar.TextLeft(), 4);
    EXPECT_EQ(bar.TextRightGap(), 18);
    EXPECT_EQ(bar.Padding().Left(), 1);
    EXPECT_EQ(bar.Padding().Top(), 1);
    EXPECT_EQ(bar.Padding().Right(), 1);
    EXPECT_EQ(bar.Padding().Bottom(), 2);
    EXPECT_EQ(form.CaptionSize(), 26);

    // Shown and active, the bar is opaque; the title shows in its active colour.
    form.Show();
    Ui.Settle();
    Ui.Advance(2000);
    EXPECT_EQ(bar.PaintAlpha(), 256);
    EXPECT_EQ(bar.QuickFont().Color(), 13881289);
}

TEST_F(QKBaseVectorFormTest, FiveButtonsSitOnTheBarWithOnlyCloseShown) {
    auto& form = Tree.Form<TQKBaseVectorForm>(u"Dialog", {100, 100, 340, 260});
    struct TCase {
        TSysBtn* Button;
        const char16_t* Name;
        const char16_t* Glyph;
        TSysCommand Command;
        const char16_t* Hint;
        bool Visible;
    };
    const TCase cases[] = {
        {&form.MenuBtn(), u"MenuBtn", u"", scSystemMenu, u"|Options", false},
        {&form.CloseBtn(), u"CloseBtn", u"m", scClose, u"|^^Escape^Close", true},
        {&form.MaxBtn(), u"MaxBtn", u"o", scMaximize, u"|Maximize / restore", false},
        {&form.MinBtn(), u"MinBtn", u"n", scMinimize, u"|Minimize", false},
        {&form.CaptionizeBtn(), u"CaptionizeBtn", u"q", scCaptionize, u"|Captionize", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.Button->Name().size());
        TSysBtn& b = *c.Button;
        EXPECT_EQ(form.FindComponent(c.Name), &b);
        EXPECT_EQ(b.Parent(), &form.NewCaption());
        EXPECT_EQ(b.Caption(), c.Glyph);
        EXPECT_EQ(b.SysCommand(), c.Command);
        EXPECT_EQ(b.Hint(), c.Hint);
        EXPECT_EQ(b.Visible(), c.Visible);
        EXPECT_EQ(b.Width(), 21);
        EXPECT_EQ(b.Height(), 21);
        EXPECT_EQ(b.Style(), FS_SoberOutlineTransparent);
        for (int32_t corner = 0; corner < 4; ++corner) EXPECT_EQ(b.Corner(corner), BC_Bean);
        EXPECT_EQ(b.FXType(), FX_Blend);
        EXPECT_EQ(b.FXWhen(), FX_OnOver);
        EXPECT_TRUE(b.HotMargins());
        EXPECT_EQ(b.QuickFont().Name(), "P_KVGlyphs");
    }
    EXPECT_EQ(form.MenuBtn().Color(), TColor{3643135});
    EXPECT_TRUE(form.MenuBtn().HasOption(tbDownArrow));
    EXPECT_EQ(form.MenuBtn().PopupAlign(), Popup_Bottom);
    EXPECT_EQ(form.MenuBtn().PopupButton(), mbLeft);

    // Inside the padding (1, 1, 1, 2) with margins of 1: Close at the right end, and the
    // others to its left in their order when shown in it; the menu button at the left.
    EXPECT_EQ(form.CloseBtn().BoundsRect(), (TRect::FromSize(217, 2, 21, 21)));
    form.MaxBtn().SetVisible(true);
    form.MinBtn().SetVisible(true);
    form.CaptionizeBtn().SetVisible(true);
    form.MenuBtn().SetVisible(true);
    EXPECT_EQ(form.CloseBtn().Left(), 217);
    EXPECT_EQ(form.MaxBtn().Left(), 194);
    EXPECT_EQ(form.MinBtn().Left(), 171);
    EXPECT_EQ(form.CaptionizeBtn().Left(), 148);
    EXPECT_EQ(form.MenuBtn().BoundsRect(), (TRect::FromSize(2, 2, 21, 21)));
}

// The buttons as a user clicks them: maximise and restore, collapse and open, close.
TEST_F(QKBaseVectorFormTest, ClickingTheButtonsActsOnTheForm) {
    auto& form = Tree.Form<TQKBaseVectorForm>(u"Dialog", {100, 100, 340, 260});
    form.MaxBtn().SetVisible(true);
    form.CaptionizeBtn().SetVisible(true);
    form.Show();
    Ui.Settle();
    Ui.Click(form.MaxBtn());
    EXPECT_TRUE(form.Maximized());
    Ui.Click(form.MaxBtn());
    EXPECT_FALSE(form.Maximized());
    Ui.Click(form.CaptionizeBtn());
    EXPECT_TRUE(form.Captionized());
    EXPECT_EQ(form.Height(), 26);
    Ui.Click(form.CaptionizeBtn());
    EXPECT_EQ(form.Height(), 160);
    // A press on a button is the button's, not a move of the window.
    EXPECT_EQ(form.Left(), 100);
    Ui.Click(form.CloseBtn());
    EXPECT_FALSE(form.Visible());
}

// A drop-down menu that records what it was asked.
class TRecordingMenu : public TDropDownMenu {
public:
    TMenuItem& Entries() override { return FEntries; }
    void DropDown(const TDropDownRequest& request) override { Requests.push_back(request); }
    bool IsDroppedDown() const override { return false; }
    void CloseUp() override {}
    std::vector<TDropDownRequest> Requests;

private:
    TMenuItem FEntries;
};

TEST_F(QKBaseVectorFormTest, TheOptionsButtonOpensItsMenuBelowItself) {
    auto& form = Tree.Form<TQKBaseVectorForm>(u"Dialog", {100, 100, 340, 260});
    TRecordingMenu menu;
    form.MenuBtn().SetDropDownMenu(&menu);
    form.MenuBtn().SetVisible(true);
    form.Show();
    Ui.Settle();
    Ui.Click(form.MenuBtn());
    ASSERT_EQ(menu.Requests.size(), 1u);
    const TDropDownRequest& r = menu.Requests[0];
    EXPECT_EQ(r.Align, Popup_Bottom);
    EXPECT_TRUE(r.TrackLeftButton);
    EXPECT_EQ(r.PopupComponent, &form.MenuBtn());
    // From the bottom edge of the button (102 .. 123 across, 102 + 21 down on the screen).
    EXPECT_GE(r.Anchor.X, 102);
    EXPECT_LT(r.Anchor.X, 123);
    EXPECT_GE(r.Anchor.Y, 121);
    EXPECT_LE(r.Anchor.Y, 123);
    // The press was the button's: the form stays where it is.
    EXPECT_EQ(form.Left(), 100);
    form.MenuBtn().SetDropDownMenu(nullptr);
}

TEST_F(QKBaseVectorFormTest, TheCaptionButtonsCommandsActOnTheForm) {
    auto& form = Tree.Form<TQKBaseVectorForm>(u"Dialog", {100, 100, 340, 260});
    form.Show();
    Ui.Settle();
    form.Perform(WM_SYSCOMMAND, 0xF030); // maximise
    EXPECT_TRUE(form.Maximized());
    form.Perform(WM_SYSCOMMAND, 0xF120); // restore
    EXPECT_FALSE(form.Maximized());
    EXPECT_EQ(form.BoundsRect(), (TRect{100, 100, 340, 260}));
    form.Perform(WM_SYSCOMMAND, 0xF1F0); // captionize
    EXPECT_TRUE(form.Captionized());
    EXPECT_EQ(form.Height(), 26);
    form.Perform(WM_SYSCOMMAND, 0xF1F0);
    EXPECT_FALSE(form.Captionized());
    EXPECT_EQ(form.Height(), 160);
    form.Perform(WM_SYSCOMMAND, 0xF020); // minimise
    EXPECT_EQ(form.WindowState(), wsMinimized);
    form.Perform(WM_SYSCOMMAND, 0xF120);
    EXPECT_EQ(form.WindowState(), wsNormal);
}

// A dialog whose bottom row starts at tag 90.
class TLowRowForm : public TQKBaseVectorForm {
public:
    using TQKBaseVectorForm::TQKBaseVectorForm;

protected:
    int32_t BottomRowFirstTag() const override { return 90; }
};

TEST_F(QKBaseVectorFormTest, TaggedControlsLineUpAlongTheBottomInTagOrder) {
    struct TItem {
        const char16_t* Name;
        intptr_t Tag;
        int32_t Width;
        TPoint At; // where it ends up on the base form
    };
    // The area left below the caption (26) and the 100-pixel panel: top 126, raised by the
    // line width to 125; 240 wide. Tags 100 and below go left, the others right, each right
    // one taking its width plus its left margin (3) off the area.
    const TItem items[] = {
        {u"Accept", 101, 50, {190, 125}}, // the first right one
        {u"Copy", 100, 40, {0, 125}},     // tag 100: the left end
        {u"Paste", 100, 30, {40, 125}},   // equal tags in design order
        {u"Help", 120, 20, {167, 125}},   // after Accept: 240 - 50 - 3 - 20
        {u"Reset", 99, 25, {5, 150}},     // below the row's tags: left where it is
        {u"Far", 131, 25, {60, 150}},     // above them: the same
    };
    auto& form = Tree.Form<TQKBaseVectorForm>(u"Dialog", {100, 100, 340, 260});
    auto& panel = Tree.Add<TWPControl>(form, u"Content", {0, 0, 240, 100});
    panel.SetAlign(alTop);
    for (const TItem& item : items) {
        auto& c = Tree.Add<TWPControl>(form, item.Name, TRect::FromSize(item.Tag < 100 ? 5 : 60, 150, item.Width, 20));
        c.SetTag(item.Tag);
        c.SetAlign(alCustom);
    }
    form.Realign();
    for (const TItem& item : items) {
        SCOPED_TRACE(testing::Message() << "tag " << item.Tag);
        const TControl& c = *static_cast<TControl*>(form.FindComponent(item.Name));
        EXPECT_EQ((TPoint{c.Left(), c.Top()}), item.At);
        EXPECT_EQ(c.Width(), item.Width);
    }

    // A dialog may start the row lower: tag 99 joins it at the left, before the tag 100 ones.
    Tree.Clear();
    auto& low = Tree.Form<TLowRowForm>(u"Low", {100, 100, 340, 260});
    auto& reset = Tree.Add<TWPControl>(low, u"Reset", TRect::FromSize(5, 150, 25, 20));
    reset.SetTag(99);
    reset.SetAlign(alCustom);
    auto& copy = Tree.Add<TWPControl>(low, u"Copy", TRect::FromSize(60, 150, 40, 20));
    copy.SetTag(100);
    copy.SetAlign(alCustom);
    low.Realign();
    EXPECT_EQ((TPoint{reset.Left(), reset.Top()}), (TPoint{0, 25}));
    EXPECT_EQ((TPoint{copy.Left(), copy.Top()}), (TPoint{25, 25}));
}

// The golden sheet: the form with every caption button shown, active, inactive and with the
// close button hovered, a row per PPI (tests/golden/base-vector-form.png).
TEST_F(QKBaseVectorFormTest, TheFormAtTwoResolutions) {
    constexpr int32_t W = 240, H = 90, Pad = 10, Cells = 3;
    gfx::TDIB sheet = gfx::TDIB::CreateSized(Cells * (2 * W + Pad) + Pad, (H + Pad) + (2 * H + Pad) + Pad);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    int32_t top = Pad;
    for (const int32_t ppi : {96, 192}) {
        const int32_t scale = ppi / 96;
        gfx::MainMetrics().SetPPI(ppi, ppi);
        for (int32_t cell = 0; cell < Cells; ++cell) {
            auto& form = Tree.Form<TQKBaseVectorForm>(u"Dialog", {100, 100, 100 + W, 100 + H});
            form.NewCaption().SetCaption(u"Controller settings");
            form.MaxBtn().SetVisible(true);
            form.MinBtn().SetVisible(true);
            form.CaptionizeBtn().SetVisible(true);
            form.MenuBtn().SetVisible(true);
            form.NewCaption().SetTextLeft(26); // the title clears the menu button
            auto& other = Tree.Form<TQKBaseVectorForm>(u"Other", {1500, 800, 1600, 900});
            form.Show();
            Ui.Settle();
            Ui.Advance(2000);
            if (cell == 1) {
                other.Show();
                Ui.Settle();
                Ui.Advance(4000);
            }
            if (cell == 2) {
                Ui.MoveTo(form.CloseBtn());
                Ui.Advance(400);
            }
            const gfx::TDIB image = ImageOf(form);
            EXPECT_EQ(image.Width(), W * scale);
            image.CopyTo(sheet, Pad + cell * (2 * W + Pad), top, {0, 0, image.Width(), image.Height()});
            Ui.MoveTo(TPoint{1400, 700});
            Tree.Clear();
        }
        top += H * scale + Pad;
    }
    EXPECT_TRUE(MatchesGolden(sheet, "base-vector-form"));
}

} // namespace
} // namespace quillon::test
