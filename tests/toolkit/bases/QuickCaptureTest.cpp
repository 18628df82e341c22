// The control bases and the mouse capture, as a user meets them: a click on a windowed
// control, a drag whose capture another window takes, the capture handed from holder to
// holder, and holders that go while they hold it.
#include <gtest/gtest.h>

#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::gfx;
using PPoint = platform::TPoint;
using TPoints = std::vector<PPoint>;

// Counts what a press of a toolkit control ends in: clicks, lost captures and the points of
// its releases.
template <class TBase>
class TPressed : public TBase {
public:
    using TBase::TBase;
    int Clicks = 0;
    int Lost = 0;
    TPoints Ups;
    bool CapturesOnPress = false; // takes the capture itself in MouseDown, as a drag does

protected:
    void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
        if (CapturesOnPress) CaptureMouse(*this);
        TBase::MouseDown(b, s, x, y);
    }
    void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
        Ups.push_back({x, y});
        TBase::MouseUp(b, s, x, y);
    }
    void Click() override {
        ++Clicks;
        TBase::Click();
    }
    void CaptureLost() override {
        ++Lost;
        TBase::CaptureLost();
    }
};
using TPressedPane = TPressed<TPanel>;
using TPressedBox = TPressed<TBox>;

class QuickCapture : public TToolkitTest {};

TEST_F(QuickCapture, AWindowedControlClickedGetsOneClickAndOneRelease) {
    TRootForm form;
    auto* pane = new TPressedPane(&form);
    pane->SetBounds(10, 10, 60, 60);
    pane->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    Ui.Click(*pane, {5, 6});
    EXPECT_EQ(pane->Clicks, 1);
    EXPECT_EQ(pane->Ups, (TPoints{{5, 6}}));
    EXPECT_EQ(pane->Lost, 0);
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_EQ(WindowManager().Capture(), 0);
}

TEST_F(QuickCapture, AWindowlessDragWhoseCaptureAnotherWindowTakesEnds) {
    TRootForm form;
    auto* box = new TPressedBox(&form);
    box->SetBounds(10, 10, 40, 40);
    box->SetParent(form.Root);
    box->CapturesOnPress = true;
    TRootForm other;
    other.SetLeft(400);
    form.Show();
    other.Show();
    Ui.Settle();
    Ui.MoveTo(*box, {5, 5});
    Ui.Press();
    ASSERT_EQ(CaptureControl(), box);
    // Another window takes the capture while the button is held (a menu opening, say).
    other.Root->SetMouseCapture(true);
    EXPECT_EQ(box->Lost, 1);
    EXPECT_EQ(box->Ups, (TPoints{{-1, -1}}));
    EXPECT_EQ(box->ControlState() & (csLButtonDown | csClicked), 0u);
    EXPECT_EQ(CaptureControl(), other.Root);
    other.Root->SetMouseCapture(false);
    Ui.MoveTo(*other.Root);
    Ui.Release();
    EXPECT_EQ(box->Ups.size(), 1u);
    EXPECT_EQ(box->Clicks, 0);
    EXPECT_EQ(box->Lost, 1);
}

// A box whose hot area reaches past its parent's top-left corner: the release at (-1, -1)
// that ends a lost press is outside every control, so neither it nor its windowed parent
// clicks.
TEST_F(QuickCapture, ALostPressNeverClicksWhereverTheHotAreaReaches) {
    TRootForm form;
    auto* pane = new TPressedPane(&form);
    pane->SetBounds(10, 10, 100, 80);
    pane->SetParent(form.Root);
    auto* box = new TPressedBox(&form);
    box->SetBounds(0, 0, 40, 40);
    box->SetQuickFlag(qfHotMargins, true);
    box->SetParent(pane);
    TRootForm other;
    other.SetLeft(400);
    form.Show();
    other.Show();
    Ui.Settle();
    for (TControl* pressed : {static_cast<TControl*>(box), static_cast<TControl*>(pane)}) {
        SCOPED_TRACE(pressed == box ? "the box" : "the pane");
        box->Ups.clear();
        pane->Ups.clear();
        Ui.MoveTo(*pressed, pressed == box ? PPoint{20, 20} : PPoint{70, 60});
        Ui.Press();
        ASSERT_EQ(CaptureControl(), pressed);
        WindowManager().SetCapture(other.Root->HandleIfAllocated());
        const TPoints lost{{-1, -1}};
        EXPECT_EQ(box->Ups, pressed == box ? lost : TPoints{});
        EXPECT_EQ(pane->Ups, pressed == pane ? lost : TPoints{});
        WindowManager().ReleaseCapture();
        Ui.MoveTo(*other.Root);
        Ui.Release();
    }
    EXPECT_EQ(box->Clicks + pane->Clicks, 0);
    EXPECT_EQ(box->Lost, 1);
    EXPECT_EQ(pane->Lost, 1);
}

} // namespace
} // namespace quillon::test
