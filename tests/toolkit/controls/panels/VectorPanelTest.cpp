// The vector panel as a user and its program see it: its defaults, the scroll bars' layout
// rules, collapsing on a click in its caption with the animation and the children moving up,
// the colours by their formulas, panning with the middle button, the wheel, the form sizer,
// the form's opacity; and a golden of the editor's panels and the caption tabs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "tests/support/ControlTree.h"
#include "tests/toolkit/GoldenImage.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "tests/toolkit/gfx/text/FontTestFonts.h"
#include "toolkit/controls/panels/CustomVectorPanel.h"
#include "toolkit/gfx/core/Colour.h"
#include "toolkit/gfx/text/QuickFont.h"
#include "toolkit/runtime/DispMetrics.h"
#include "toolkit/runtime/SharedSettings.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::controls;
namespace gfx = toolkit::gfx;

// A form that answers the panels' opacity query and records what they ask of it.
class TGlassForm : public TRootForm {
public:
    TGlassForm() : TRootForm(300, 200, TColor{0x30302C}) {}
    int32_t Opacity = -1; // -1: no answer
    std::vector<uintptr_t> NcPresses;

protected:
    void WndProc(TMessage& m) override {
        if (m.Msg == PM_FORMOPACITY) {
            m.Result = Opacity < 0 ? 0 : Opacity + 1;
            return;
        }
        if (m.Msg == WM_NCLBUTTONDOWN) {
            NcPresses.push_back(m.WParam);
            return;
        }
        TRootForm::WndProc(m);
    }
};

class VectorPanelTest : public TToolkitTest {
protected:
    void TearDown() override {
        Tree.Clear();
        FormHolder.reset();
        TToolkitTest::TearDown();
    }
    TCustomVectorPanel& AddPanel(const TRect& bounds) {
        auto& p = Tree.Add<TCustomVectorPanel>(*Form.Root, u"Panel", bounds);
        p.SetColor(TColor{0x4A4038});
        return p;
    }
    std::unique_ptr<TGlassForm> FormHolder = std::make_unique<TGlassForm>();
    TGlassForm& Form = *FormHolder;
    TControlTree Tree;
};

TEST_F(VectorPanelTest, StartsWithItsDefaults) {
    TCustomVectorPanel panel;
    EXPECT_EQ(panel.HScrollerSize(), 17);
    EXPECT_EQ(panel.VScrollerSize(), 17);
    EXPECT_EQ(panel.HMax(), -1);
    EXPECT_EQ(panel.VMax(), -1);
    EXPECT_EQ(panel.TextLeft(), 3);
    EXPECT_EQ(panel.CaptionHeight(), 0);
    EXPECT_EQ(panel.Alpha(), 256);
    EXPECT_EQ(panel.GradColor(), TCustomVectorPanel::NoGradient);
    EXPECT_EQ(panel.CaptionDarken(), -23);
    EXPECT_EQ(panel.BorderDarken(), 60);
    EXPECT_EQ(panel.ScrollOptions(), sbScrollChildren);
    EXPECT_EQ(panel.Style(), psDefault);
    EXPECT_EQ(panel.BorderStyle(), TQuickBorderStyle::bsSingle);
    EXPECT_EQ(panel.ScrollerStyle(), ssSimple);
    EXPECT_EQ(panel.ScrollerBtnStyle(), FS_VectorTransparent);
    EXPECT_FALSE(panel.Collapsed());
    EXPECT_FALSE(panel.HasCaptionTab());
}

// A bar shows only with a positive maximum and a length over 1.5 times its size.
TEST_F(VectorPanelTest, ScrollBarsShowByTheirRules) {
    struct Case {
        int32_t height, vmax, hmax;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {100, -1, -1, false, false}, // no scrolling on either axis
        {100, 0, 0, false, false},   // nothing to scroll
        {100, 200, -1, true, false},
        {25, 200, -1, false, false}, // 25 is not more than 1.5 x 17
        {26, 200, -1, true, false},
        {100, 200, 50, true, true},
    };
    for (const Case& c : cases) {
        auto& panel = AddPanel(TRect::FromSize(10, 10, 120, c.height));
        panel.SetVMax(c.vmax);
        panel.SetHMax(c.hmax);
        EXPECT_EQ(panel.VScroller().Visible, c.vertical) << c.height << " " << c.vmax;
        EXPECT_EQ(panel.HScroller().Visible, c.horizontal) << c.height << " " << c.hmax;
        if (c.vertical) {
            const int32_t bottom = c.height - (c.horizontal ? 17 : 0);
            EXPECT_EQ(panel.VScroller().Bounds, (TRect{120 - 17, 0, 120, bottom}));
            EXPECT_EQ(panel.VScroller().LineSize, 32);
            EXPECT_EQ(panel.VScroller().PageSize, 128);
            EXPECT_EQ(panel.VScroller().ArrowLength, std::min(bottom / 2, 17));
        }
        Tree.Clear();
    }
    // Page mode steps by the client size; the reversed bar sits on the left.
    auto& panel = AddPanel(TRect::FromSize(10, 10, 120, 100));
    panel.SetScrollOptions(sbScrollChildren | sbPages | sbReversedPosition);
    int32_t adjusted = 0;
    panel.OnAdjustScroller = [&](TCustomVectorPanel&, TPanelScroller&) { ++adjusted; };
    panel.SetVMax(300);
    EXPECT_EQ(adjusted, 2);
    EXPECT_EQ(panel.VScroller().Bounds.Left, 0);
    EXPECT_EQ(panel.VScroller().PageSize, 100);
    EXPECT_EQ(panel.VScroller().LineSize, 100);
}

// A click in the caption folds the panel to its caption over the 300 ms fade, the children
// moving up with it; a second click opens it again.
TEST_F(VectorPanelTest, ACaptionClickCollapsesAndExpandsWithAnimation) {
    auto& panel = AddPanel(TRect::FromSize(10, 10, 200, 150));
    panel.SetCaption(u"Controllers");
    panel.SetCaptionHeight(18);
    panel.SetScrollOptions(sbScrollChildren | sbCollapsible);
    auto& child = Tree.Add<TPanel>(panel, u"Child", TRect::FromSize(10, 40, 50, 30), TColor{0x808080});
    Form.Show();
    const int32_t row = panel.CaptionRowHeight();
    EXPECT_EQ(row, 18 + 2);
    Ui.Click(panel, {60, 5});
    EXPECT_TRUE(panel.Collapsed());
    EXPECT_LT(panel.CollapseLevel(), 1.0f) << "it folds over frames";
    Ui.Advance(1000);
    EXPECT_EQ(panel.CollapseLevel(), 1.0f);
    EXPECT_EQ(panel.Height(), row - 1) << "the caption row less one thin line";
    EXPECT_EQ(child.Top(), 40 - (150 - (row - 1)));
    Ui.Click(panel, {60, 5});
    Ui.Advance(1000);
    EXPECT_EQ(panel.CollapseLevel(), 0.0f);
    EXPECT_EQ(panel.Height(), 150);
    EXPECT_EQ(child.Top(), 40);
    // Without fancy animations it jumps.
    gfx::SharedSettings().FancyAnimations = 1;
    panel.SetCollapsed(true);
    EXPECT_EQ(panel.CollapseLevel(), 1.0f);
    gfx::SharedSettings().FancyAnimations = 2;
    Form.Hide();
}

TEST_F(VectorPanelTest, ColoursFollowTheirFormulas) {
    auto& panel = AddPanel(TRect::FromSize(10, 10, 200, 150));
    const TColor c{0x4A4038}, parent{0x30302C};
    const int32_t lum = int32_t(gfx::Luminance(c));
    EXPECT_EQ(panel.CaptionColour(), gfx::ShiftColour(c, -23 * lum / 256));
    panel.SetScrollOptions(sbCaptionParentCol);
    EXPECT_EQ(panel.CaptionColour(), parent);
    // The border: the panel colour darkened to min(lum x (256 - 60) / 256, parent lum x 206 / 256).
    panel.SetStyle(psSober);
    const double target = std::min(lum * 196.0 / 256, gfx::Luminance(parent) * 206.0 / 256);
    EXPECT_LE(std::abs(double(gfx::Luminance(panel.BorderColour())) - target), 1.0);
    // Collapsed, the panel takes the parent's colour.
    gfx::SharedSettings().FancyAnimations = 0;
    panel.SetCaption(u"Fold");
    panel.SetCollapsed(true);
    EXPECT_EQ(panel.EffectiveColour(), parent);
    gfx::SharedSettings().FancyAnimations = 2;
    // The form's opacity.
    EXPECT_EQ(panel.FormOpacity(), 256);
    Form.Opacity = 96;
    EXPECT_EQ(panel.FormOpacity(), 96);
}

TEST_F(VectorPanelTest, PanningTheWheelAndTheSizer) {
    auto& panel = AddPanel(TRect::FromSize(10, 10, 200, 150));
    panel.SetScrollOptions(sbScrollChildren | sbPan | sbFormSizer);
    auto& child = Tree.Add<TPanel>(panel, u"Child", TRect::FromSize(10, 40, 50, 30), TColor{0x808080});
    panel.SetHMax(100);
    panel.SetVMax(100);
    Form.Show();
    Ui.Drag(panel, {100, 100}, {80, 70}, 4, mbMiddle);
    EXPECT_EQ(panel.HPos(), 20);
    EXPECT_EQ(panel.VPos(), 30);
    EXPECT_EQ(child.Left(), 10 - 20);
    EXPECT_EQ(child.Top(), 40 - 30);
    EXPECT_FALSE(panel.Panning());
    Ui.Wheel(panel, -120); // the bar glides a line
    Ui.Advance(1000);
    EXPECT_EQ(panel.VPos(), 62);
    Ui.Wheel(panel, 240);
    Ui.Advance(1000);
    EXPECT_EQ(panel.VPos(), 0);
    // The grip in the bottom-right corner starts sizing the form.
    Ui.MoveTo(panel, {195, 145});
    EXPECT_EQ(panel.Cursor(), crSizeNWSE);
    Ui.Click(panel, {195, 145});
    EXPECT_EQ(Form.NcPresses, std::vector<uintptr_t>{uintptr_t(HTBOTTOMRIGHT)});
    Form.Hide();
}

// The editor's page box and field panel (psSober, bsColorSingle, Alpha 128 and the parent's
// opacity), a captioned panel, a collapsible one open, half folded and folded, a gradient and
// a focused one, at 96 and 192 PPI.
class VectorPanelLooks : public TToolkitTest {
protected:
    TTempFolder System{"panel-looks"};
    std::unique_ptr<TFontSetup> Fonts;
    void SetUp() override {
        TToolkitTest::SetUp();
        Fonts = std::make_unique<TFontSetup>(System.Path());
    }
    void TearDown() override {
        Fonts.reset();
        TToolkitTest::TearDown();
    }
};

TEST_F(VectorPanelLooks, TheEditorsPanelsAndCaptionTabs) {
    constexpr int32_t W = 420, H = 150;
    gfx::TDIB sheet = gfx::TDIB::CreateSized(W * 2, H * 3);
    sheet.FillRect({0, 0, sheet.Width(), sheet.Height()}, 0xFF18191B);
    gfx::TDispMetrics twice;
    twice.SetPPI(192, 192);
    int32_t top = 0;
    for (int32_t scale : {1, 2}) {
        TRootForm form(W, H, TColor{0x2A2622});
        if (scale == 2) gfx::SetMetrics(*form.Root, twice);
        TControlTree tree;
        const auto add = [&](TRect b, TColor colour) -> TCustomVectorPanel& {
            auto& p = tree.Add<TCustomVectorPanel>(*form.Root, u"Panel", b);
            p.SetColor(colour);
            p.QuickFont().SetName("P_NormalBold");
            p.QuickFont().SetColor(0xE6E2DC);
            return p;
        };
        auto& page = add(TRect::FromSize(8, 8, 120, 64), TColor{0x3A3430});
        page.SetStyle(psSober);
        page.SetBorderStyle(bsColorSingle);
        page.SetAlpha(128);
        page.SetScrollOptions(sbScrollChildren | sbAutoPadding | sbParentAlphaAlt);
        auto& caption = add(TRect::FromSize(136, 8, 130, 64), TColor{0x463C34});
        caption.SetStyle(psSober);
        caption.SetCaption(u"Controller");
        auto& grad = add(TRect::FromSize(274, 8, 138, 64), TColor{0x50463C});
        grad.SetStyle(psSoberFocus);
        grad.SetGradColor(TColor{0x2C2620});
        grad.SetFocusLevel(1);
        grad.SetCaption(u"Focused");
        grad.SetScrollOptions(sbScrollChildren | sbSolidBorder);
        const float levels[] = {0, 0.5f, 1};
        for (int i = 0; i < 3; ++i) {
            auto& fold = add(TRect::FromSize(8 + 136 * i, 80, 128, 62), TColor{0x463C34});
            fold.SetStyle(psSober);
            fold.SetCaption(u"Pages");
            fold.SetScrollOptions(sbScrollChildren | sbCollapsible | (i == 2 ? sbFullCaption : 0));
            fold.SetTag(intptr_t(levels[i] * 1000));
        }
        if (scale == 2) form.ScaleBy(2, 1);
        form.Show();
        // Fold the last two: half way by one frame of a long fold, and all the way.
        gfx::SharedSettings().FancyAnimations = 0;
        for (int i = 0; i < form.Root->ControlCount(); ++i) {
            auto* p = dynamic_cast<TCustomVectorPanel*>(form.Root->Controls(i));
            if (p && p->Tag() == 1000) p->SetCollapsed(true);
        }
        gfx::SharedSettings().FancyAnimations = 2;
        for (int i = 0; i < form.Root->ControlCount(); ++i) {
            auto* p = dynamic_cast<TCustomVectorPanel*>(form.Root->Controls(i));
            if (p && p->Tag() == 500) {
                p->SetCollapsed(true);
                Ui.Advance(60);
            }
        }
        Ui.Settle();
        const gfx::TDIB cell = ToDIB(Ui.Image(*form.Root));
        cell.CopyTo(sheet, (sheet.Width() - cell.Width()) / 2, top, {0, 0, cell.Width(), cell.Height()});
        top += cell.Height();
        tree.Clear();
        form.Hide();
    }
    EXPECT_TRUE(MatchesGolden(sheet, "vector-panels"));
}

} // namespace
} // namespace quillon::test
