// The control bases as a user meets them: clicks and hits, the disabled-look fade on the
// virtual clock, dropped files, context menus and the capture, fonts and scaling.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/ControlTree.h"
#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/runtime/Animation.h"
#include "toolkit/bases/ExtraQuickCustomControl.h"
#include "toolkit/bases/QuickFade.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::gfx;
using PRect = platform::TRect;
using PPoint = platform::TPoint;
using TLog = std::vector<std::string>;

class QuickControl : public TToolkitTest {};

// Neither control here has an owner or a parent, so the flags, styles and opacity are checked
// without a window.
TEST_F(QuickControl, TheBasesStartSolidAndOpaque) {
    TBox box(nullptr);
    EXPECT_EQ(box.QuickFlags(), qfSolid | qfTouchTarget);
    // The canvas keeps its own copy or view of the flags, and it has to agree with the control's
    // after every SetQuickFlag, which is why it is compared again once qfTransparent is set.
    EXPECT_EQ(box.QuickCanvas().PaintFlags(), box.QuickFlags());
    EXPECT_TRUE(box.HasStyle(csOpaque));
    TPanel panel(nullptr);
    EXPECT_EQ(panel.QuickFlags(), qfSolid);
    EXPECT_TRUE(panel.HasStyle(csOpaque));
    // Transparent: not opaque, the toolkit's transparent style and the parent's background.
    box.SetQuickFlag(qfTransparent, true);
    EXPECT_FALSE(box.HasStyle(csOpaque));
    EXPECT_TRUE(box.HasStyle(csQuickTransparent | csParentBackground));
    EXPECT_EQ(box.QuickCanvas().PaintFlags(), qfSolid | qfTouchTarget | qfTransparent);
    box.SetQuickFlag(qfTransparent, false);
    EXPECT_TRUE(box.HasStyle(csOpaque));
    EXPECT_FALSE(box.HasStyle(csQuickTransparent));
    PRect opaque;
    box.SetBounds(0, 0, 10, 10);
    box.GetRect_Opacity(opaque);
    EXPECT_EQ(opaque, (PRect{0, 0, 10, 10}));
    // Full opacity is 256, not 255, so 255 already counts as translucent and the control may no
    // longer claim to cover what lies beneath it.
    box.SetPaintAlpha(255);
    box.GetRect_Opacity(opaque);
    EXPECT_TRUE(opaque.IsEmpty());
}

TEST_F(QuickControl, ClicksFallThroughControlsThatAreNotSolid) {
    TLog log;
    TRootForm form;
    form.Root->Log = &log;
    form.Root->LogName = "root";
    TControlTree tree;
    auto& lower = tree.Add<TBox>(*form.Root, u"Lower", {20, 20, 60, 60});
    auto& upper = tree.Add<TBox>(*form.Root, u"Upper", {20, 20, 60, 60});
    auto& pane = tree.Add<TPanel>(*form.Root, u"Pane", {100, 20, 140, 60});
    // One log shared by all the controls keeps the order of presses across them, and the name in
    // each entry tells who received it.
    lower.Log = upper.Log = pane.Log = &log;
    lower.LogName = "lower";
    upper.LogName = "upper";
    pane.LogName = "pane";
    form.Show();
    Ui.Settle();
    // Whatever was logged while the form came up is dropped, so the final comparison holds the
    // clicks alone.
    log.clear();
    // Both boxes have the same bounds, and the one added later lies on top. Each click on the pair
    // uses its own point, so that the entries can be told apart.
    Ui.Click(upper, {5, 5});
    upper.SetQuickFlag(qfSolid, false);
    Ui.Click(upper, {6, 6});
    Ui.Click(u"Pane", {5, 5});
    pane.SetQuickFlag(qfSolid, false);
    const PPoint at = pane.ClientToScreen({6, 6});
    // A windowed control lets the mouse through by answering HTTRANSPARENT to the hit test, where
    // a windowless one such as the upper box is passed over in its parent's own search.
    EXPECT_EQ(WindowManager().SendMessage(pane.HandleIfAllocated(), WM_NCHITTEST, 0, PointToLParam(at)), HTTRANSPARENT);
    Ui.Click(at);
    // The last entry is in the root's coordinates: the pane starts at (100, 20), so its point (6,
    // 6) is the root's (106, 26).
    EXPECT_EQ(log, (TLog{"upper down 5,5", "lower down 6,6", "pane down 5,5", "root down 106,26"}));
}

TEST_F(QuickControl, HotMarginsReachBeyondTheBounds) {
    TLog log;
    TRootForm form;
    form.Root->Log = &log;
    form.Root->LogName = "root";
    auto* button = new TBox(&form);
    button->SetBounds(40, 40, 30, 20);
    button->SetParent(form.Root);
    button->Log = &log;
    button->LogName = "button";
    button->Margins().SetBounds(4, 4, 4, 4);
    form.Show();
    Ui.Settle();
    log.clear();
    // The margins are set but the flag is not, so this point, 3 px left of the button, still
    // belongs to the root: 40 - 3 = 37 and 40 + 5 = 45.
    Ui.Click(*button, {-3, 5});
    button->SetQuickFlag(qfHotMargins, true);
    // The 30 x 20 button grows by 4 on each side, in its own coordinates: left and top become -4,
    // right 30 + 4 = 34, bottom 20 + 4 = 24.
    EXPECT_EQ(button->HotRect(), (PRect{-4, -4, 34, 24}));
    EXPECT_EQ(button->ClientRect(), button->HotRect());
    Ui.Click(*button, {-3, 5});
    // Right and bottom are exclusive: (33, 23) is the last point inside, while x = 34 in the next
    // click already falls to the root at 40 + 34 = 74.
    Ui.Click(*button, {33, 23});
    Ui.Click(*button, {34, 5});
    EXPECT_EQ(log, (TLog{"root down 37,45", "button down -3,5", "button down 33,23", "root down 74,45"}));
    // Moving keeps it; the margin distances scale with the control.
    button->SetBounds(10, 10, 30, 20);
    EXPECT_EQ(button->HotRect(), (PRect{-4, -4, 34, 24}));
    button->ChangeScale(2, 1);
    // Doubling makes the button 60 x 40 and its margins 8, hence 60 + 8 = 68 and 40 + 8 = 48.
    EXPECT_EQ(button->HotRect(), (PRect{-8, -8, 68, 48}));
}

// New margins move the hot rectangle at once, whatever the control's alignment.
TEST_F(QuickControl, NewMarginsMoveTheHotRectangle) {
    // Margins also take part in alignment when AlignWithMargins is on, so both settings are run to
    // show that the hot rectangle follows either way.
    for (const bool alignWithMargins : {false, true}) {
        TLog log;
        TRootForm form;
        form.Root->Log = &log;
        form.Root->LogName = "root";
        auto* button = new TBox(&form);
        button->SetBounds(40, 40, 30, 20);
        button->SetAlignWithMargins(alignWithMargins);
        button->SetParent(form.Root);
        button->Log = &log;
        button->LogName = "button";
        button->SetQuickFlag(qfHotMargins, true);
        form.Show();
        Ui.Settle();
        log.clear();
        // The flag is already on here, unlike in the test above, so the change of margins alone
        // has to update the rectangle.
        button->Margins().SetBounds(8, 2, 8, 2);
        EXPECT_EQ(button->HotRect(), (PRect{-8, -2, 38, 22})) << alignWithMargins;
        Ui.Click(*button, {-7, 5});
        // One pixel above the new top of -2, so the root gets it at (40 + 5, 40 - 3).
        Ui.Click(*button, {5, -3});
        // Changing a single side must take effect as well: with no left margin, x = -1 is outside
        // and reaches the root at 39.
        button->Margins().SetLeft(0);
        Ui.Click(*button, {-1, 5});
        EXPECT_EQ(log, (TLog{"button down -7,5", "root down 45,37", "root down 39,45"})) << alignWithMargins;
        form.Hide();
    }
}

TEST_F(QuickControl, TheFadedLookStepsToExactlyOneHundredOnTheVirtualClock) {
    TRootForm form;
    auto* box = new TBox(&form, clWhite);
    box->SetBounds(20, 20, 40, 40);
    box->SetParent(form.Root);
    auto* hidden = new TBox(&form);
    hidden->SetBounds(80, 20, 40, 40);
    hidden->SetParent(form.Root);
    hidden->Hide();
    form.Show();
    Ui.Settle();

    // Hidden: at once.
    hidden->SetFadedLook(true);
    EXPECT_EQ(hidden->PaintAlpha(), FadedPaintAlpha);
    EXPECT_EQ(hidden->FadeLevel(), 1.0f);
    // The shared timer may not exist yet when nothing has been animated, and that counts as no
    // tasks.
    EXPECT_EQ(SharedAnimTimer() ? SharedAnimTimer()->TaskCount() : 0u, 0u);

    // Shown: frame by frame, the first at once, down to 100 and no further.
    box->SetFadedLook(true);
    // The alpha is read before the clock moves, so the first entry shows the step that
    // SetFadedLook takes itself.
    std::vector<int32_t> alphas{box->PaintAlpha()};
    EXPECT_LT(alphas.back(), 256);
    ASSERT_EQ(SharedAnimTimer()->TaskCount(), 1u);
    // The limit of 100 frames ends the loop if the fade never leaves the timer; the checks below
    // then fail instead of the test hanging.
    for (int frame = 0; frame < 100 && SharedAnimTimer()->TaskCount() > 0; ++frame) {
        Ui.Advance(16);
        alphas.push_back(box->PaintAlpha());
        // Frames count from 0, so this is the 39th advance, 39 x 16 = 624 ms in, the first frame
        // count past 600 ms with one to spare.
        if (frame == 38) {
            EXPECT_GE(box->FadeLevel(), 0.99f) << "99 % of the way in 600 ms";
        }
    }
    EXPECT_EQ(alphas.back(), FadedPaintAlpha);
    EXPECT_EQ(box->FadeLevel(), 1.0f);
    // Sorted when read backwards means that the alpha never rises on the way down; equal
    // neighbours are allowed.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
    EXPECT_GT(alphas.size(), 30u);
    EXPECT_EQ(SharedAnimTimer()->TaskCount(), 0u);
    // What the screen shows: the box at 100/256 over the root.
    const uint32_t parent = Argb(TColor{0x203040});
    // Each colour channel is blended separately, with the fraction cut off by the shift. For a
    // parent channel of 0x20 under white: 32 + ((255 - 32) * 100 >> 8) = 32 + 87 = 119. The alpha
    // byte stays 0xFF.
    uint32_t expected = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t d = int32_t((parent >> shift) & 0xFF);
        expected |= uint32_t(d + (((0xFF - d) * 100) >> 8)) << shift;
    }
    // The point (30, 30) of the root lies inside the box, which covers 20 to 60 both ways.
    EXPECT_EQ(PixelOf(*form.Root, 30, 30), expected);

    // And back, twice as fast, to exactly opaque.
    box->SetFadedLook(false);
    // The level is negative while the look fades back and returns to 0 once it is done, so its
    // sign gives the direction.
    EXPECT_LT(box->FadeLevel(), 0.0f);
    int frames = 0;
    while (SharedAnimTimer()->TaskCount() > 0 && frames < 100) {
        Ui.Advance(16);
        ++frames;
    }
    EXPECT_EQ(box->PaintAlpha(), 256);
    EXPECT_EQ(box->FadeLevel(), 0.0f);
    // The way down needed more than 30 recorded alphas, so fewer than 30 frames here shows the
    // faster return.
    EXPECT_LT(frames, 30);
    EXPECT_EQ(PixelOf(*form.Root, 30, 30), Argb(clWhite));
    // Turning off what is off animates nothing.
    box->SetFadedLook(false);
    EXPECT_EQ(SharedAnimTimer()->TaskCount(), 0u);
    EXPECT_EQ(box->PaintAlpha(), 256);
}

TEST_F(QuickControl, ADeletedControlLeavesTheAnimationTimer) {
    TRootForm form;
    auto* box = new TBox(&form);
    box->SetBounds(20, 20, 40, 40);
    box->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    box->SetFadedLook(true);
    ASSERT_EQ(SharedAnimTimer()->TaskCount(), 1u);
    // The fade is still running, so the control has to take its task off the timer as it goes; a
    // task left behind would be run on a deleted object by the advance below.
    delete box;
    EXPECT_EQ(SharedAnimTimer()->TaskCount(), 0u);
    Ui.Advance(100);
}

class TDropTarget : public TExtraQuickCustomControl {
public:
    using TExtraQuickCustomControl::TExtraQuickCustomControl;
    void Paint() override { QuickCanvas().TargetDIB()->FillRect({0, 0, Width(), Height()}, 0xFF404040); }
};

TEST_F(QuickControl, AFileDropCallsTheHandlerOnceWithEveryName) {
    TRootForm form;
    auto* target = new TDropTarget(&form);
    target->SetBounds(20, 20, 100, 60);
    target->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    int calls = 0;
    std::vector<std::u16string> names;
    PPoint at;
    target->SetOnDropFiles([&](TComponent& sender, const TStringList& files, PPoint p) {
        EXPECT_EQ(&sender, target);
        ++calls;
        for (int32_t i = 0; i < files.Count(); ++i) names.push_back(files[i]);
        at = p;
    });
    // Setting the handler is what makes the window accept files, and clearing it further down
    // takes the style away again.
    EXPECT_NE(WindowManager().ExStyle(target->HandleIfAllocated()) & WS_EX_ACCEPTFILES, 0u);
    // Longer than MaxDroppedName, so that the name arrives cut to that length rather than being
    // left out.
    const std::u16string longName(300, u'x');
    Ui.DropFiles(target->ClientToScreen({10, 15}), {u"a.mid", u"b.mid", longName});
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], u"a.mid");
    EXPECT_EQ(names[2].size(), TExtraQuickCustomControl::MaxDroppedName);
    // The drop was made at a screen position, and the handler gets it back in the target's client
    // coordinates.
    EXPECT_EQ(at, (PPoint{10, 15}));
    // Without a handler the window takes no drops; a drop message still ends as done.
    target->SetOnDropFiles(nullptr);
    EXPECT_EQ(WindowManager().ExStyle(target->HandleIfAllocated()) & WS_EX_ACCEPTFILES, 0u);
    // The number is not a handle from a real drop; the message must still return 0 and reach no
    // handler.
    EXPECT_EQ(target->Perform(WM_DROPFILES, 12345), 0);
    EXPECT_EQ(calls, 1);
}

// A handler that throws: the exception goes on, and the drop is finished all the same.
TEST_F(QuickControl, ADropIsFinishedWhenTheHandlerThrows) {
    class TWatchedTarget : public TDropTarget {
    public:
        using TDropTarget::TDropTarget;
        bool Caught = false;
        uint32_t NamesLeft = 0;
        // The catch sits outside the inherited WndProc, so by the time it runs the base has
        // unwound and has done whatever it does to finish the drop.
        void WndProc(TMessage& m) override {
            if (m.Msg != WM_DROPFILES) {
                TDropTarget::WndProc(m);
                return;
            }
            try {
                TDropTarget::WndProc(m);
            } catch (const std::runtime_error&) {
                Caught = true;
                // WParam carries the drop's handle. Two files were dropped, so a count of 0 shows
                // that the handle was finished before the exception got here.
                NamesLeft = WindowManager().DragQueryFileCount(static_cast<intptr_t>(m.WParam));
            }
        }
    };
    TRootForm form;
    auto* target = new TWatchedTarget(&form);
    target->SetBounds(20, 20, 100, 60);
    target->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    target->SetOnDropFiles([](TComponent&, const TStringList&, PPoint) { throw std::runtime_error("drop"); });
    Ui.DropFiles(target->ClientToScreen({10, 15}), {u"a.mid", u"b.mid"});
    EXPECT_TRUE(target->Caught);
    EXPECT_EQ(target->NamesLeft, 0u);
}

// The windowless base answers its parent's background colour, or no colour without a parent.
TEST_F(QuickControl, AWindowlessControlAnswersItsParentsBackColour) {
    TBox lone(nullptr);
    EXPECT_EQ(lone.GetBackColor(), TColor(0xFF000000u));
    TRootForm form(200, 120, TColor{0x203040});
    auto* box = new TBox(&form, clRed);
    box->SetParent(form.Root);
    EXPECT_EQ(box->GetBackColor(), TColor{0x203040});
    // The answer is taken from the parent at each call, so a later change of its colour shows
    // without the box being told; the box's own clRed plays no part.
    form.Root->SetColor(clBlue);
    EXPECT_EQ(box->GetBackColor(), clBlue);
}

TEST_F(QuickControl, OnlyTheControlPressedWithTheRightButtonShowsAContextMenu) {
    class TMenuBox : public TBox {
    public:
        using TBox::TBox;
        int Menus = 0;

    protected:
        void DoContextPopup(PPoint, bool& handled) override {
            ++Menus;
            // Marking the request handled ends it here, with the count as its only trace.
            handled = true;
        }
    };
    TRootForm form;
    auto* a = new TMenuBox(&form);
    a->SetBounds(10, 10, 30, 30);
    a->SetParent(form.Root);
    auto* b = new TMenuBox(&form);
    b->SetBounds(60, 10, 30, 30);
    b->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    Ui.Click(*a, mbRight);
    EXPECT_EQ(a->Menus, 1);
    EXPECT_EQ(ContextMenuOwner(), a);
    // A context menu asked of another control that was not pressed is swallowed.
    EXPECT_EQ(b->Perform(WM_CONTEXTMENU, 0, PointToLParam(b->ClientToScreen({5, 5}))), 1);
    EXPECT_EQ(b->Menus, 0);
    delete a;
    // The remembered owner is cleared when the control goes, so no pointer to a deleted control is
    // left.
    EXPECT_EQ(ContextMenuOwner(), nullptr);
}

TEST_F(QuickControl, APressThatLosesTheCaptureToAnotherWindowEndsAsARelease) {
    class TDragPane : public TPanel {
    public:
        using TPanel::TPanel;
        std::vector<PPoint> Ups;

    protected:
        void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override {
            // The point is noted before the base handles the release, so an entry stands for one
            // MouseUp whatever the base does next.
            Ups.push_back({x, y});
            TPanel::MouseUp(b, s, x, y);
        }
    };
    TRootForm form;
    auto* pane = new TDragPane(&form);
    pane->SetBounds(10, 10, 60, 60);
    pane->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    Ui.MoveTo(*pane);
    Ui.Press();
    // Something else takes the capture (a menu opening, say).
    WindowManager().SetCapture(form.Root->HandleIfAllocated());
    ASSERT_EQ(pane->Ups.size(), 1u);
    // The point (-1, -1) lies outside the pane, so the forced release cannot pass for a click on
    // it.
    EXPECT_EQ(pane->Ups[0], (PPoint{-1, -1}));
    EXPECT_EQ(pane->ControlState() & csLButtonDown, 0u);
    WindowManager().ReleaseCapture();
    Ui.Release();

    // Its own capture, given up by itself, ends nothing.
    pane->Ups.clear();
    // Here the toolkit's own pair of calls takes and gives back the capture, which must not be
    // mistaken for another window taking it: no MouseUp follows.
    CaptureMouse(*pane);
    EXPECT_EQ(CaptureControl(), pane);
    ReleaseMouse(*pane);
    EXPECT_EQ(CaptureControl(), nullptr);
    EXPECT_TRUE(pane->Ups.empty());
}

TEST_F(QuickControl, TheDesignHitTestAnswersBelowAQuarterOfTheHeight) {
    TBox box(nullptr);
    box.SetBounds(0, 0, 20, 40);
    EXPECT_EQ(box.Perform(CM_DESIGNHITTEST, 0, MakeLParam(5, 30)), 0);
    box.SetQuickFlag(qfDesignHitLower, true);
    EXPECT_EQ(box.Perform(CM_DESIGNHITTEST, 0, MakeLParam(5, 30)), 1);
    // A quarter of the height of 40 is 10, and y = 10 itself still answers 0, while y = 30 above
    // answers 1 once the flag is set.
    EXPECT_EQ(box.Perform(CM_DESIGNHITTEST, 0, MakeLParam(5, 10)), 0);
}

TEST_F(QuickControl, QuickFontsFollowTheParentAndScale) {
    TRootForm form;
    auto* box = new TBox(&form);
    box->SetParent(form.Root);
    form.Root->QuickFont().SetHeight(20);
    // The result is not needed: the box asks for its font while the parent's height is 20, so the
    // next check is about following a later change.
    box->QuickFont();
    EXPECT_TRUE(box->ParentFont());
    // The parent's font changes: the child follows and keeps following.
    form.Root->QuickFont().SetHeight(24);
    EXPECT_EQ(box->QuickFont().Height(), 24.0f);
    EXPECT_TRUE(box->ParentFont());
    // Its own change stops it following.
    box->QuickFont().SetHeight(11);
    EXPECT_FALSE(box->ParentFont());
    form.Root->QuickFont().SetHeight(30);
    EXPECT_EQ(box->QuickFont().Height(), 11.0f);
    // Scaling: |height x M / D|, held to 1..1000.
    box->ChangeScale(3, 2);
    // 11 x 3 / 2 = 16.5, so heights keep their fraction. The next two steps reach the limits: 16.5
    // x 100 = 1650 is held to 1000, and 1000 / 10000 = 0.1 to 1.
    EXPECT_EQ(box->QuickFont().Height(), 16.5f);
    box->ChangeScale(100, 1);
    EXPECT_EQ(box->QuickFont().Height(), 1000.0f);
    box->ChangeScale(1, 10000);
    EXPECT_EQ(box->QuickFont().Height(), 1.0f);
    // Loading takes the framework font's face where the quick font has none.
    TBox loaded(nullptr);
    loaded.SetParentFont(false);
    loaded.BeginLoading();
    // The font is asked for between the start and the end of loading, so that it is already there
    // when EndLoading fills in the face.
    loaded.QuickFont();
    loaded.EndLoading();
    EXPECT_FALSE(loaded.QuickFont().Name().empty());
}

TEST_F(QuickControl, ControlsJoiningAParentTakeItsMetrics) {
    TRootForm form;
    TDispMetrics twice;
    twice.SetPPI(192, 192);
    SetMetrics(*form.Root, twice);
    auto* box = new TBox(&form);
    box->SetParent(form.Root);
    // The addresses are compared: the box uses the parent's metrics object itself, not an equal
    // copy.
    EXPECT_EQ(&box->Metrics(), &twice);
    auto* pane = new TPanel(&form);
    auto* inner = new TBox(&form);
    inner->SetParent(pane);
    // The inner box joined the pane while the pane had no parent, so the metrics have to be passed
    // down the whole subtree when the pane joins the root.
    pane->SetParent(form.Root);
    EXPECT_EQ(&inner->Metrics(), &twice);
    EXPECT_EQ(box->Metrics().PPI, 192);
}

TEST_F(QuickControl, MoveControlKeepsTheAnchorsWhileTheParentHoldsAlignment) {
    TRootForm form;
    auto* box = new TBox(&form);
    box->SetBounds(10, 10, 20, 20);
    box->SetParent(form.Root);
    box->SetAnchors(akLeft | akTop | akRight);
    form.Root->DisableAlign();
    // With alignment held, the new width of 40 is applied but the anchor rule is not renewed.
    MoveControl(*box, 10, 10, 40, 20);
    form.Root->EnableAlign();
    // The anchor rule still holds the old width against the parent's size.
    form.Root->SetBounds(0, 0, 220, 120);
    // The rule's old width of 20 plus the parent's 20 of growth gives 40; a rule renewed by the
    // move would have given 60.
    EXPECT_EQ(box->Width(), 40);
    MoveControl(*box, 10, 10, 50, 20);
    form.Root->SetBounds(0, 0, 200, 120);
    // This move came with alignment free, so the rule was renewed at 50 wide in a parent of 220;
    // 20 less parent leaves 30.
    EXPECT_EQ(box->Width(), 30);
}

} // namespace
} // namespace quillon::test
