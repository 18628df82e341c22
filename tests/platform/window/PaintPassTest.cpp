// Painting by invalidation: Invalidate only marks update regions; the paint pass at idle time
// paints each surface once, composes windowed children over their parents in the surface's
// buffer, and presents what changed in one copy. The counts say exactly what was painted.
#include <gtest/gtest.h>

#include "platform/window/Form.h"
#include "tests/platform/window/FrameworkFixture.h"
#include "tests/platform/window/PlainControls.h"

namespace quillon::test {
namespace {

using namespace platform;

// A windowed container that counts its paints and keeps the clip of the last one; without
// WS_CLIPCHILDREN when asked (as a toolkit paint root is), painting a pattern over its whole
// client area, children included.
class TRecordingPanel : public TPlainPanel {
public:
    explicit TRecordingPanel(TComponent* owner, bool clipChildren = true) : TPlainPanel(owner), ClipChildren(clipChildren) {}
    bool ClipChildren;
    TRegion LastClip;
    bool Stripes = false;
    void Paint() override {
        ++Paints;
        LastClip = Canvas()->Handle()->LogicalClip();
        if (Stripes)
            for (int32_t y = 0; y < Height(); y += 2) Canvas()->FillRect({0, y, Width(), y + 1}, TColor{0x0000C0});
        if (PaintAlso) {
            Invalidate();
            PaintAlso = false;
        }
    }
    bool PaintAlso = false;

protected:
    void CreateParams(TCreateParams& p) override {
        TPlainPanel::CreateParams(p);
        if (!ClipChildren) p.Style &= ~WS_CLIPCHILDREN;
    }
};

// A windowed child that paints nothing on its own, as a child painted through its parent does.
class TSilentChild : public TPlainPanel {
public:
    using TPlainPanel::TPlainPanel;
    int PaintMessages = 0;
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PAINT) {
            ++PaintMessages;
            return;
        }
        if (m.Msg == WM_ERASEBKGND) {
            m.Result = 1;
            return;
        }
        TPlainPanel::WndProc(m);
    }
};

class TPaintPass : public TFrameworkTest {
protected:
    void SetUp() override {
        TFrameworkTest::SetUp();
        Form = std::make_unique<TForm>();
        Form->SetBounds(100, 100, 200, 150);
        Form->SetColor(TColor{0x808080});
    }
    void TearDown() override {
        Form.reset();
        TFrameworkTest::TearDown();
    }
    void ShowAndSettle() {
        Form->Show();
        Ui.Settle();
        WindowManager().ResetStats();
    }
    TSurfaceId Surface() const { return WindowManager().Surface(Form->HandleIfAllocated()); }
    int64_t Presents() const { return Headless().Surface(Surface())->Presents; }
    TRegion LastPresented() const { return Headless().Surface(Surface())->LastPresented; }

    std::unique_ptr<TForm> Form;
};

TEST_F(TPaintPass, ShowingPaintsTheWholeFormOnceAndPresentsItInOneCopy) {
    auto* box = new TPlainBox(Form.get());
    box->SetBounds(10, 10, 30, 20);
    box->SetColor(clRed);
    box->SetParent(Form.get());
    Form->Show();
    Ui.Settle();
    EXPECT_EQ(WindowManager().Stats().SurfacePasses, 1);
    EXPECT_EQ(WindowManager().Stats().PaintMessages, 1);
    EXPECT_EQ(box->Paints, 1);
    EXPECT_EQ(Presents(), 1);
    EXPECT_TRUE(LastPresented().Equals({0, 0, 200, 150}));
    const TPixelImage image = Ui.Image(*Form);
    EXPECT_EQ(image.Pixel(0, 0), Px(TColor{0x808080}));
    EXPECT_EQ(image.Pixel(10, 10), Px(clRed));
    EXPECT_EQ(image.Pixel(39, 29), Px(clRed));
    EXPECT_EQ(image.Pixel(40, 30), Px(TColor{0x808080}));
}

TEST_F(TPaintPass, InvalidatingOnlyMarksAndTheNextIdlePaintsEverySurfaceOnce) {
    TPlainBox* boxes[3];
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new TPlainBox(Form.get());
        boxes[i]->SetBounds(10 + i * 50, 10, 20, 20);
        boxes[i]->SetParent(Form.get());
    }
    ShowAndSettle();
    for (TPlainBox* b : boxes) b->Invalidate();
    boxes[0]->Invalidate();
    EXPECT_EQ(boxes[0]->Paints, 1); // nothing painted yet
    EXPECT_TRUE(WindowManager().PaintPending());
    EXPECT_TRUE(WindowManager().UpdateRegion(Form->Handle()).Covers({60, 10, 80, 30}));
    Ui.Settle();
    EXPECT_EQ(WindowManager().Stats().SurfacePasses, 1);
    EXPECT_EQ(WindowManager().Stats().PaintMessages, 1);
    for (TPlainBox* b : boxes) EXPECT_EQ(b->Paints, 2);
    EXPECT_EQ(Presents(), 2);
    TRegion expected;
    for (TPlainBox* b : boxes) expected.Union(b->BoundsRect());
    EXPECT_EQ(LastPresented(), expected);
    EXPECT_EQ(WindowManager().Stats().PaintedPixels, 3 * 400);
    // With nothing marked, a pass paints nothing.
    Ui.Settle();
    Ui.Advance(100);
    EXPECT_EQ(WindowManager().Stats().SurfacePasses, 1);
    EXPECT_EQ(Presents(), 2);
}

TEST_F(TPaintPass, ARepaintOfOneControlPaintsOnlyTheControlsItMeets) {
    auto* a = new TPlainBox(Form.get());
    a->SetBounds(10, 10, 40, 40);
    a->SetParent(Form.get());
    auto* b = new TPlainBox(Form.get());
    b->SetBounds(100, 10, 40, 40);
    b->SetParent(Form.get());
    ShowAndSettle();
    a->Invalidate();
    Ui.Settle();
    EXPECT_EQ(a->Paints, 2);
    EXPECT_EQ(b->Paints, 1);
    EXPECT_TRUE(LastPresented().Equals(a->BoundsRect()));
}

TEST_F(TPaintPass, OpaqueWindowlessChildrenAreLeftOutOfTheirParentsPaint) {
    auto* panel = new TRecordingPanel(Form.get());
    panel->SetBounds(0, 0, 100, 100);
    panel->SetParent(Form.get());
    auto* box = new TPlainBox(Form.get());
    box->SetBounds(10, 10, 20, 20);
    box->SetParent(panel);
    ShowAndSettle();
    TRegion expected(TRect{0, 0, 100, 100});
    expected.Subtract(box->BoundsRect());
    EXPECT_EQ(panel->LastClip, expected);
}

TEST_F(TPaintPass, WindowedChildrenAreComposedOverTheirParentInTheSameBuffer) {
    auto* panel = new TRecordingPanel(Form.get());
    panel->SetBounds(20, 20, 60, 40);
    panel->SetColor(clBlue);
    panel->SetParent(Form.get());
    ShowAndSettle();
    const TPixelImage image = Ui.Image(*Form);
    EXPECT_EQ(image.Pixel(19, 20), Px(TColor{0x808080}));
    EXPECT_EQ(image.Pixel(20, 20), Px(clBlue));
    EXPECT_EQ(image.Pixel(79, 59), Px(clBlue));
    EXPECT_EQ(Ui.Image(*panel), TPixelImage::CopyOf(image.Buffer(), {20, 20, 80, 60}));
    // The form clips its children: repainting it leaves the panel alone.
    Form->Invalidate();
    Ui.Settle();
    EXPECT_EQ(panel->Paints, 1);
    EXPECT_EQ(WindowManager().Stats().PaintedPixels, 200 * 150 - 60 * 40);
}

TEST_F(TPaintPass, AParentThatDoesNotClipItsChildrenPaintsThemItself) {
    // A paint root: the parent paints over the child's area, the child paints nothing of its
    // own, and the parent's pixels stay.
    auto* root = new TRecordingPanel(Form.get(), false);
    root->SetBounds(0, 0, 120, 100);
    root->Stripes = true;
    root->SetParent(Form.get());
    auto* child = new TSilentChild(Form.get());
    child->SetBounds(10, 10, 50, 50);
    child->SetParent(root);
    ShowAndSettle();
    EXPECT_EQ(root->LastClip, TRegion(TRect{0, 0, 120, 100}));
    const TPixelImage image = Ui.Image(*child);
    EXPECT_EQ(image.Pixel(5, 0), Px(TColor{0x0000C0})); // the root's stripe at y = 10
    EXPECT_EQ(image.Pixel(5, 1), Px(root->Color()));
    // Whatever the parent paints under the child is offered to the child again in the pass.
    const int before = child->PaintMessages;
    root->InvalidateRect({0, 0, 20, 20});
    Ui.Settle();
    EXPECT_EQ(child->PaintMessages, before + 1);
    EXPECT_EQ(root->LastClip, TRegion(TRect{0, 0, 20, 20}));
}

TEST_F(TPaintPass, AWindowPaintedByItsParentHandsItsInvalidationsToTheParent) {
    auto* root = new TRecordingPanel(Form.get(), false);
    root->SetBounds(0, 0, 120, 100);
    root->SetParent(Form.get());
    auto* child = new TSilentChild(Form.get());
    child->SetBounds(10, 10, 50, 50);
    child->SetParent(root);
    ShowAndSettle();
    WindowManager().SetPaintedByParent(child->Handle(), true);
    Ui.Settle();
    const int messages = child->PaintMessages;
    // Its own invalidation, a resize and a hide/show: the root paints, the child gets nothing.
    child->InvalidateRect({5, 5, 10, 10});
    EXPECT_TRUE(WindowManager().UpdateRegion(child->Handle()).IsEmpty());
    EXPECT_TRUE(WindowManager().UpdateRegion(root->Handle()).Equals({15, 15, 20, 20}));
    Ui.Settle();
    EXPECT_EQ(root->LastClip, TRegion(TRect{15, 15, 20, 20}));
    child->SetBounds(10, 10, 60, 50);
    Ui.Settle();
    EXPECT_EQ(root->LastClip, TRegion(TRect{10, 10, 70, 60}));
    child->Hide();
    child->Show();
    Ui.Settle();
    EXPECT_EQ(child->PaintMessages, messages);
    EXPECT_TRUE(WindowManager().PaintedByParent(child->Handle()));
    // Moved while the root still has to paint part of it: that part is painted at the new
    // place, not carried there stale.
    child->InvalidateRect({0, 0, 10, 10});
    child->SetBounds(30, 10, 60, 50);
    Ui.Settle();
    TRegion expected(TRect{10, 10, 30, 60}); // uncovered
    expected.Union(TRect{30, 10, 40, 20});   // the stale part, at the new place
    expected.Union(TRect{10, 10, 20, 20});   // and where it was
    TRegion seen = root->LastClip;
    EXPECT_EQ(seen, expected);
}

TEST_F(TPaintPass, MovingAWindowKeepsItsPixelsAndRepaintsOnlyWhatItUncovered) {
    auto* panel = new TRecordingPanel(Form.get());
    panel->SetBounds(10, 10, 40, 30);
    panel->SetColor(clBlue);
    panel->SetParent(Form.get());
    ShowAndSettle();
    WindowManager().ResetStats();
    panel->SetBounds(30, 20, 40, 30);
    Ui.Settle();
    EXPECT_EQ(panel->Paints, 1); // its pixels were moved, not painted again
    const TPixelImage image = Ui.Image(*Form);
    EXPECT_EQ(image.Pixel(10, 10), Px(TColor{0x808080}));
    EXPECT_EQ(image.Pixel(30, 20), Px(clBlue));
    EXPECT_EQ(image.Pixel(69, 49), Px(clBlue));
    // The form painted the old place less the new one.
    EXPECT_EQ(WindowManager().Stats().PaintedPixels, 40 * 30 - 20 * 20);
    TRegion presented(TRect{10, 10, 50, 40});
    presented.Union(TRect{30, 20, 70, 50});
    EXPECT_EQ(LastPresented(), presented);
    // Resizing repaints it whole.
    panel->SetBounds(30, 20, 50, 30);
    Ui.Settle();
    EXPECT_EQ(panel->Paints, 2);
}

TEST_F(TPaintPass, HidingAndShowingAWindowRepaintsWhatLiesBelowOrTheWindow) {
    auto* panel = new TRecordingPanel(Form.get());
    panel->SetBounds(10, 10, 40, 30);
    panel->SetColor(clBlue);
    panel->SetParent(Form.get());
    ShowAndSettle();
    panel->Hide();
    Ui.Settle();
    EXPECT_EQ(Ui.Image(*Form).Pixel(20, 20), Px(TColor{0x808080}));
    EXPECT_TRUE(LastPresented().Equals({10, 10, 50, 40}));
    panel->Show();
    Ui.Settle();
    EXPECT_EQ(panel->Paints, 2);
    EXPECT_EQ(Ui.Image(*Form).Pixel(20, 20), Px(clBlue));
}

TEST_F(TPaintPass, ALowerSiblingPaintedAgainUnderAHigherOneIsCoveredAgain) {
    auto* lower = new TRecordingPanel(Form.get());
    lower->SetBounds(10, 10, 60, 60);
    lower->SetColor(clRed);
    lower->SetParent(Form.get());
    auto* upper = new TRecordingPanel(Form.get());
    upper->SetBounds(40, 40, 60, 60);
    upper->SetColor(clBlue);
    upper->SetParent(Form.get());
    ShowAndSettle();
    lower->Invalidate();
    Ui.Settle();
    EXPECT_EQ(upper->Paints, 2);
    EXPECT_EQ(upper->LastClip, TRegion(TRect{0, 0, 30, 30}));
    EXPECT_EQ(Ui.Image(*Form).Pixel(50, 50), Px(clBlue));
    EXPECT_EQ(Ui.Image(*Form).Pixel(20, 20), Px(clRed));
    // Bringing the lower one to the front paints it over the other.
    lower->BringToFront();
    Ui.Settle();
    EXPECT_EQ(Ui.Image(*Form).Pixel(50, 50), Px(clRed));
}

TEST_F(TPaintPass, WhatAPaintInvalidatesIsPaintedInTheSamePass) {
    auto* panel = new TRecordingPanel(Form.get());
    panel->SetBounds(10, 10, 40, 30);
    panel->SetParent(Form.get());
    ShowAndSettle();
    panel->PaintAlso = true;
    panel->Invalidate();
    Ui.Settle();
    EXPECT_EQ(panel->Paints, 3);
    EXPECT_EQ(WindowManager().Stats().SurfacePasses, 1);
    EXPECT_EQ(Presents(), 2);
}

TEST_F(TPaintPass, UpdatePaintsAtOnceAndResizingTheFormRepaintsIt) {
    auto* box = new TPlainBox(Form.get());
    box->SetBounds(10, 10, 20, 20);
    box->SetParent(Form.get());
    ShowAndSettle();
    box->Repaint();
    EXPECT_EQ(box->Paints, 2);
    Form->SetBounds(100, 100, 250, 150);
    Ui.Settle();
    EXPECT_EQ(box->Paints, 3);
    EXPECT_TRUE(LastPresented().Equals({0, 0, 250, 150}));
    EXPECT_EQ(Headless().Surface(Surface())->ScreenBounds, (TRect{100, 100, 350, 250}));
}

TEST_F(TPaintPass, PaintToDrawsTheSameImageIntoAnyBuffer) {
    auto* panel = new TRecordingPanel(Form.get());
    panel->SetBounds(20, 20, 60, 40);
    panel->SetColor(clBlue);
    panel->SetParent(Form.get());
    auto* box = new TPlainBox(Form.get());
    box->SetBounds(5, 5, 10, 10);
    box->SetColor(clRed);
    box->SetParent(panel);
    ShowAndSettle();
    TPixelImage copy(200, 150);
    Form->PaintTo(copy.Buffer(), 0, 0);
    EXPECT_EQ(copy, Ui.Image(*Form));
    // Into a smaller buffer at an offset: the part that fits.
    TPixelImage part(50, 50);
    panel->PaintTo(part.Buffer(), -10, -10);
    EXPECT_EQ(part.Pixel(0, 0), Px(clRed));   // the panel's (10, 10), inside the box
    EXPECT_EQ(part.Pixel(5, 5), Px(clBlue));  // (15, 15), just beside it
    EXPECT_EQ(part.Pixel(49, 29), Px(clBlue));
    EXPECT_EQ(part.Pixel(49, 30), 0u);
}

TEST_F(TPaintPass, ScrollingMovesThePixelsAndPaintsOnlyTheUncoveredStrip) {
    auto* panel = new TRecordingPanel(Form.get());
    panel->SetBounds(0, 0, 100, 100);
    panel->Stripes = true;
    panel->SetParent(Form.get());
    ShowAndSettle();
    WindowManager().ScrollWindow(panel->Handle(), 0, -3, {0, 0, 100, 100});
    Ui.Settle();
    EXPECT_EQ(panel->Paints, 2);
    EXPECT_EQ(panel->LastClip, TRegion(TRect{0, 97, 100, 100}));
    // Row 0 now shows what row 3 showed (background), row 1 what row 4 did (a stripe).
    const TPixelImage image = Ui.Image(*panel);
    EXPECT_EQ(image.Pixel(50, 0), Px(panel->Color()));
    EXPECT_EQ(image.Pixel(50, 1), Px(TColor{0x0000C0}));
}

TEST_F(TPaintPass, PixelsTheScreenLostArePresentedAgainWithoutPainting) {
    auto* box = new TPlainBox(Form.get());
    box->SetBounds(10, 10, 20, 20);
    box->SetColor(clRed);
    box->SetParent(Form.get());
    ShowAndSettle();
    Headless().LosePixels(Surface(), {0, 0, 50, 50});
    EXPECT_EQ(Ui.Image(*Form).Pixel(15, 15), 0u);
    Ui.Settle();
    EXPECT_EQ(box->Paints, 1);
    EXPECT_EQ(WindowManager().Stats().PaintMessages, 0);
    EXPECT_EQ(Ui.Image(*Form).Pixel(15, 15), Px(clRed));
    EXPECT_TRUE(LastPresented().Equals({0, 0, 50, 50}));
}

} // namespace
} // namespace quillon::test
