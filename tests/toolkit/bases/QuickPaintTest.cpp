// The paint machinery on the headless backend: paint roots and their lists, translucency,
// what is painted and what is marked for painting, read back as the screen shows it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "tests/toolkit/bases/QuickTestControls.h"
#include "tests/toolkit/bases/ToolkitFixture.h"
#include "toolkit/bases/QuickPaintList.h"

namespace quillon::test {
namespace {

using namespace platform;
using namespace toolkit::gfx;
using PRect = platform::TRect;
using PPoint = platform::TPoint;
constexpr TColor clYellow = TColor{0x00FFFF};
constexpr TColor clGreen = TColor{0x008000};

// d + ((s - d) x alpha) div 256 on each colour byte, as a constant mix blends.
uint32_t Mix(uint32_t below, uint32_t above, int32_t alpha) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t d = int32_t((below >> shift) & 0xFF), s = int32_t((above >> shift) & 0xFF);
        out |= uint32_t(d + (((s - d) * alpha) >> 8)) << shift;
    }
    return out;
}

PRect WindowUpdate(const TWinControl& w) { return WindowManager().UpdateRegion(w.HandleIfAllocated()).Bounds(); }

class QuickPaint : public TToolkitTest {};

constexpr TColor Parent = TColor{0x3060C0};
constexpr TColor Ink = TColor{0x20E040};

TEST_F(QuickPaint, ATranslucentControlMixesWithWhatLiesBelowByItsAlpha) {
    // Painted by a paint root's list, and by a plain form's paint handler.
    for (const bool root : {true, false}) {
        for (const int32_t alpha : {100, 0, 256, 1, 255}) {
            TRootForm form(200, 120, Parent);
            TWinControl* parent = form.Root;
            if (!root) {
                form.Root->Hide();
                form.SetColor(Parent);
                parent = &form;
            }
            auto* box = new TBox(&form, Ink);
            box->SetBounds(20, 20, 40, 30);
            box->SetParent(parent);
            box->SetPaintAlpha(alpha);
            form.Show();
            Ui.Settle();
            const uint32_t expected = alpha >= 256 ? Argb(Ink) : alpha <= 0 ? Argb(Parent) : Mix(Argb(Parent), Argb(Ink), alpha);
            EXPECT_EQ(PixelOf(*parent, 30, 30), expected) << "alpha " << alpha << (root ? " in a root" : " in a form");
            EXPECT_EQ(PixelOf(*parent, 19, 30), Argb(Parent));
            EXPECT_EQ(box->Paints, alpha <= 0 ? 0 : 1) << alpha;
            form.Hide();
        }
    }
}

TEST_F(QuickPaint, AControlThatOpaqueOnesCoverIsNeitherPaintedNorInvalidated) {
    TRootForm form;
    auto* under = new TBox(&form, clRed);
    under->SetBounds(20, 20, 50, 40);
    under->SetParent(form.Root);
    auto* over = new TBox(&form, clBlue);
    over->SetBounds(10, 10, 80, 70);
    over->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    EXPECT_EQ(under->Paints, 0);
    EXPECT_EQ(over->Paints, 1);
    const TQuickPaintList& list = form.Root->QuickCanvas().PaintList();
    EXPECT_EQ(list.Find(under), nullptr);
    ASSERT_NE(list.Find(over), nullptr);

    // Its empty entry marks nothing.
    WindowManager().ResetStats();
    under->Invalidate();
    under->InvalidateRect({0, 0, 10, 10});
    EXPECT_TRUE(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()).IsEmpty());
    Ui.Settle();
    EXPECT_EQ(WindowManager().Stats().PaintMessages, 0);

    // Uncovered in part, it gets an entry of what shows, and paints only that.
    over->SetBounds(10, 10, 80, 40); // covers rows 10..50: the under box shows at rows 50..60
    Ui.Settle();
    const TQuickPaintEntry* e = form.Root->QuickCanvas().PaintList().Find(under);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ClipRect, (PRect{20, 50, 70, 60}));
    EXPECT_FALSE(e->HasRegion);
    ASSERT_EQ(under->Paints, 1);
    EXPECT_EQ(under->Clips.back(), (PRect{0, 30, 50, 40}));
    under->Invalidate();
    EXPECT_EQ(WindowUpdate(*form.Root), (PRect{20, 50, 70, 60}));
    Ui.Settle();
    EXPECT_EQ(PixelOf(*form.Root, 30, 55), Argb(clRed));
    EXPECT_EQ(PixelOf(*form.Root, 30, 45), Argb(clBlue));
}

TEST_F(QuickPaint, ATranslucentWindowedChildHidesNothingBelowIt) {
    TRootForm form(200, 120, Parent);
    auto* below = new TBox(&form, Ink);
    below->SetBounds(20, 20, 60, 40);
    below->SetParent(form.Root);
    auto* glass = new TPanel(&form, clWhite);
    glass->SetBounds(10, 10, 100, 60);
    glass->SetParent(form.Root);
    auto* inside = new TBox(&form, clBlue);
    inside->SetBounds(75, 30, 20, 20); // root (85..105, 40..60), beside the box below
    inside->SetParent(glass);
    glass->SetPaintAlpha(128);
    form.Show();
    Ui.Settle();
    EXPECT_TRUE(WindowManager().PaintedByParent(glass->HandleIfAllocated()));
    EXPECT_EQ(glass->Paints, 1);
    EXPECT_EQ(below->Paints, 1);
    const TQuickPaintList& list = form.Root->QuickCanvas().PaintList();
    ASSERT_NE(list.Find(below), nullptr);
    ASSERT_NE(list.Find(glass), nullptr);
    EXPECT_EQ(list.Find(glass)->EntryFlags, peWindow | peSeeThrough);
    EXPECT_EQ(PixelOf(*form.Root, 30, 30), Mix(Argb(Ink), Argb(clWhite), 128));
    EXPECT_EQ(PixelOf(*form.Root, 15, 15), Mix(Argb(Parent), Argb(clWhite), 128));
    EXPECT_EQ(PixelOf(*form.Root, 90, 45), Mix(Argb(Parent), Argb(clBlue), 128)); // its child, with it

    // A child inside it invalidates through the window's entry; the window's body is left out
    // under it (the child is opaque).
    glass->Paints = 0;
    inside->Paints = 0;
    inside->Invalidate();
    EXPECT_EQ(WindowUpdate(*form.Root), (PRect{85, 40, 105, 60}));
    Ui.Settle();
    EXPECT_EQ(inside->Paints, 1);
    EXPECT_EQ(glass->Paints, 0);
    EXPECT_EQ(PixelOf(*form.Root, 90, 45), Mix(Argb(Parent), Argb(clBlue), 128));

    // Opaque again, it hides the box and its parts get entries of their own.
    glass->SetPaintAlpha(256);
    Ui.Settle();
    EXPECT_EQ(form.Root->QuickCanvas().PaintList().Find(below), nullptr);
    ASSERT_NE(form.Root->QuickCanvas().PaintList().Find(inside), nullptr);
    EXPECT_EQ(PixelOf(*form.Root, 30, 30), Argb(clWhite));
    EXPECT_EQ(PixelOf(*form.Root, 90, 45), Argb(clBlue));
}

// A translucent windowed child moved to a new place shows there what lies below the new place,
// never its blended pixels of the old one; so does an opaque window inside a translucent one.
TEST_F(QuickPaint, AMovedTranslucentWindowShowsWhatLiesBelowItsNewPlace) {
    for (const bool inside : {false, true}) {
        TRootForm form(200, 120, Parent);
        auto* below = new TBox(&form, Ink);
        below->SetBounds(0, 0, 200, 60); // the upper half
        below->SetParent(form.Root);
        auto* glass = new TPanel(&form, clWhite);
        glass->SetParent(form.Root);
        TPanel* moved = glass;
        if (inside) {
            glass->SetBounds(0, 0, 200, 120);
            moved = new TPanel(&form, clBlue);
            moved->SetParent(glass);
        }
        moved->SetBounds(10, 10, 60, 40);
        glass->SetPaintAlpha(128);
        form.Show();
        Ui.Settle();
        const uint32_t ink = Mix(Argb(Ink), Argb(inside ? clBlue : clWhite), 128);
        const uint32_t parent = Mix(Argb(Parent), Argb(inside ? clBlue : clWhite), 128);
        ASSERT_EQ(PixelOf(*form.Root, 20, 20), ink) << inside;
        moved->SetBounds(100, 50, 60, 40); // the same size: half over the box, half over the root
        Ui.Settle();
        EXPECT_EQ(PixelOf(*form.Root, 110, 55), ink) << inside;
        EXPECT_EQ(PixelOf(*form.Root, 110, 80), parent) << inside;
        EXPECT_EQ(PixelOf(*form.Root, 20, 20), inside ? Mix(Argb(Ink), Argb(clWhite), 128) : Argb(Ink)) << inside;
        form.Hide();
    }
}

// The list of a root, front to back: overlay, windowed children with their insides, windowless
// children, the body; opaque controls leave what they cover out of the entries below them.
TEST_F(QuickPaint, TheListRunsFrontToBackAndKeepsWhatShows) {
    TRootForm form(200, 120);
    form.Root->SetQuickFlag(qfOverlay, true);
    auto* low = new TBox(&form);
    low->SetBounds(0, 0, 100, 100);
    low->SetParent(form.Root);
    auto* clear = new TBox(&form);
    clear->SetBounds(50, 50, 20, 20);
    clear->SetQuickFlag(qfTransparent, true);
    clear->SetParent(form.Root);
    auto* hidden = new TBox(&form);
    hidden->SetBounds(0, 0, 10, 10);
    hidden->SetParent(form.Root);
    hidden->Hide();
    auto* pane = new TPanel(&form);
    pane->SetBounds(20, 20, 40, 40);
    pane->SetParent(form.Root);
    auto* knob = new TBox(&form);
    knob->SetBounds(5, 5, 10, 10);
    knob->SetParent(pane);
    form.Show();
    Ui.Settle();
    const TQuickPaintList& list = form.Root->QuickCanvas().PaintList();
    ASSERT_TRUE(list.Valid);
    ASSERT_EQ(list.Count(), 7);
    const std::vector<std::pair<const TControl*, int32_t>> expected{
        {form.Root, peBody | peOverlay | peSeeThrough}, {pane, peWindow}, {knob, 0}, {pane, peBody},
        {clear, 0}, {low, 0}, {form.Root, peBody}};
    for (int32_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].Control, expected[size_t(i)].first) << i;
        EXPECT_EQ(list[i].EntryFlags, expected[size_t(i)].second) << i;
    }
    EXPECT_EQ(list[2].Offset, (PPoint{25, 25}));
    EXPECT_EQ(list[2].ClipRect, (PRect{25, 25, 35, 35}));
    // The low box shows around the pane and under the transparent one; the root around it.
    EXPECT_TRUE(list[5].HasRegion);
    TRegion low5(PRect{0, 0, 100, 100});
    low5.Subtract(PRect{20, 20, 60, 60});
    EXPECT_EQ(list[5].ClipRegion, low5);
    TRegion body(PRect{0, 0, 200, 120});
    body.Subtract(PRect{0, 0, 100, 100});
    EXPECT_EQ(list[6].ClipRegion, body);
    EXPECT_FALSE(list.HasBaseClip); // the base clip is the whole root
}

// The overlay pass paints over the children with psOverlay set; a control with qfNoSelfPaint
// paints only its children; a plain framework window inside a root paints itself, and the
// root leaves its place out.
TEST_F(QuickPaint, OverlaysSelfLessControlsAndPlainWindowsInARoot) {
    class TOverlaid : public TPanel {
    public:
        using TPanel::TPanel;
        std::vector<bool> Passes;
        void Paint() override {
            Passes.push_back((QuickCanvas().PaintState() & psOverlay) != 0);
            if (Passes.back())
                QuickCanvas().TargetDIB()->FillRect({0, 0, 10, 10}, Argb(clRed));
            else
                TPanel::Paint();
        }
    };
    class TPlainWindow : public TWinControl {
    public:
        using TWinControl::TWinControl;
    };
    TForm form;
    form.SetBounds(100, 100, 200, 120);
    auto* root = new TOverlaid(&form, TColor{0x203040});
    root->SetBounds(0, 0, 200, 120);
    root->SetParent(&form);
    root->SetPaintRoot(true);
    root->SetQuickFlag(qfOverlay, true);
    auto* under = new TBox(&form, clBlue);
    under->SetBounds(0, 0, 40, 40);
    under->SetParent(root);
    auto* shell = new TPanel(&form, clWhite);
    shell->SetBounds(60, 0, 60, 60);
    shell->SetQuickFlag(qfNoSelfPaint, true);
    shell->SetParent(root);
    auto* inShell = new TBox(&form, clGreen);
    inShell->SetBounds(10, 10, 20, 20);
    inShell->SetParent(shell);
    auto* plain = new TPlainWindow(&form);
    plain->SetBounds(140, 60, 40, 40);
    plain->SetColor(clYellow);
    plain->SetParent(root);
    form.Show();
    Ui.Settle();
    EXPECT_EQ(root->Passes, (std::vector<bool>{false, true}));
    EXPECT_EQ(PixelOf(*root, 5, 5), Argb(clRed));   // the overlay over the box
    EXPECT_EQ(PixelOf(*root, 20, 20), Argb(clBlue)); // the box under it
    EXPECT_EQ(shell->Paints, 0);
    EXPECT_EQ(PixelOf(*root, 75, 15), Argb(clGreen));
    EXPECT_EQ(PixelOf(*root, 65, 5), Argb(TColor{0x203040})); // the root shows where the shell paints nothing
    EXPECT_EQ(PixelOf(*root, 150, 70), Argb(clYellow));
    const TQuickPaintList& list = root->QuickCanvas().PaintList();
    ASSERT_TRUE(list.HasBaseClip);
    EXPECT_FALSE(list.BaseClipRegion.Intersects(PRect{140, 60, 180, 100}));
    EXPECT_FALSE(WindowManager().PaintedByParent(plain->HandleIfAllocated()));
    form.Hide();
}

TEST_F(QuickPaint, MovingAControlMarksItsOldAndNewOutsideRectangles) {
    // A control that paints 5 pixels beyond its bounds.
    class TGlow : public TBox {
    public:
        using TBox::TBox;
        void GetRect_Outside(PRect& r) override { r = PRect{0, 0, Width(), Height()}.Inflated(5, 5); }
    };
    TRootForm form;
    auto* glow = new TGlow(&form, clYellow);
    glow->SetBounds(20, 20, 30, 30);
    glow->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    glow->SetBounds(100, 50, 30, 30);
    TRegion expected(PRect{15, 15, 55, 55});
    expected.Union(PRect{95, 45, 135, 85});
    EXPECT_EQ(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()), expected);
    Ui.Settle();
    EXPECT_EQ(PixelOf(*form.Root, 30, 30), Argb(TColor{0x203040}));
    EXPECT_EQ(PixelOf(*form.Root, 110, 60), Argb(clYellow));
    // Hiding marks the outside rectangle too.
    glow->Hide();
    EXPECT_EQ(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()), TRegion(PRect{95, 45, 135, 85}));
}

// A repaint of two separate rectangles: the control's bitmap clip is their bounding box, yet
// nothing between them changes on the screen.
TEST_F(QuickPaint, APaintOfSeveralRectanglesChangesNothingOutsideThem) {
    for (const bool perRect : {false, true}) {
        TRootForm form;
        auto* box = new TBox(&form, clRed);
        box->SetBounds(10, 10, 100, 20);
        box->SetParent(form.Root);
        box->SetQuickFlag(qfPerRectPaint, perRect);
        form.Show();
        Ui.Settle();
        // A new colour without marking the whole box: only what is marked may show it.
        box->SetColor(clBlue);
        box->Clips.clear();
        WindowManager().ValidateRect(form.Root->HandleIfAllocated());
        box->InvalidateRect({0, 0, 10, 20});
        box->InvalidateRect({90, 0, 100, 20});
        Ui.Settle();
        EXPECT_EQ(PixelOf(*form.Root, 15, 15), Argb(clBlue)) << perRect;
        EXPECT_EQ(PixelOf(*form.Root, 105, 15), Argb(clBlue)) << perRect;
        EXPECT_EQ(PixelOf(*form.Root, 50, 15), Argb(clRed)) << perRect;
        const std::vector<PRect> clips =
            perRect ? std::vector<PRect>{{0, 0, 10, 20}, {90, 0, 100, 20}} : std::vector<PRect>{{0, 0, 100, 20}};
        EXPECT_EQ(box->Clips, clips);
        form.Hide();
    }
}

TEST_F(QuickPaint, APaintRootPaintsItsWindowedChildrenAndTheyNoWindowOfTheirOwn) {
    TRootForm form(200, 120);
    auto* pane = new TPanel(&form, clGreen);
    pane->SetBounds(20, 20, 80, 60);
    pane->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    const THandle root = form.Root->HandleIfAllocated();
    EXPECT_EQ(WindowManager().Style(root) & WS_CLIPCHILDREN, 0u);
    EXPECT_NE(WindowManager().Style(pane->HandleIfAllocated()) & WS_CLIPCHILDREN, 0u);
    EXPECT_TRUE(WindowManager().PaintedByParent(pane->HandleIfAllocated()));
    EXPECT_EQ(PixelOf(*form.Root, 30, 30), Argb(clGreen));

    // The pane's invalidation lands on the root, and only the root gets a paint message.
    WindowManager().ResetStats();
    pane->InvalidateRect({0, 0, 10, 10});
    EXPECT_EQ(WindowUpdate(*form.Root), (PRect{20, 20, 30, 30}));
    Ui.Settle();
    EXPECT_EQ(WindowManager().Stats().PaintMessages, 1);
    EXPECT_EQ(WindowManager().Stats().PaintedPixels, 100);

    // No longer a root: its children paint their own windows again.
    form.Root->SetPaintRoot(false);
    EXPECT_FALSE(WindowManager().PaintedByParent(pane->HandleIfAllocated()));
    EXPECT_NE(WindowManager().Style(root) & WS_CLIPCHILDREN, 0u);
    Ui.Settle();
    EXPECT_EQ(PixelOf(*form.Root, 30, 30), Argb(clGreen));
}

TEST_F(QuickPaint, TheCanvasIsBoundOnlyWhilePainting) {
    class TProbe : public TBox {
    public:
        using TBox::TBox;
        bool HadContext = false;
        PPoint Origin;
        void Paint() override {
            HadContext = QuickCanvas().Handle() != nullptr;
            Origin = {QuickCanvas().TargetDIB()->Origin().X, QuickCanvas().TargetDIB()->Origin().Y};
            TBox::Paint();
        }
    };
    for (const bool dibOnly : {false, true}) {
        TRootForm form;
        auto* probe = new TProbe(&form);
        probe->SetBounds(30, 40, 10, 10);
        probe->SetParent(form.Root);
        probe->SetQuickFlag(qfDIBOnly, dibOnly);
        form.Show();
        Ui.Settle();
        EXPECT_EQ(probe->HadContext, !dibOnly);
        EXPECT_EQ(probe->Origin, (PPoint{30, 40})); // the root fills the surface from (0, 0)
        EXPECT_EQ(probe->QuickCanvas().TargetDIB(), nullptr);
        EXPECT_EQ(probe->QuickCanvas().Handle(), nullptr);
        form.Hide();
    }
}

TEST_F(QuickPaint, WhileChildrenAlignTheListIsNotUsed) {
    TRootForm form;
    auto* box = new TBox(&form, clRed);
    box->SetBounds(10, 10, 20, 20);
    box->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    TQuickPaintList& list = form.Root->QuickCanvas().PaintList();
    ASSERT_TRUE(list.Valid);
    LockPaintList(box);
    EXPECT_EQ(list.LockCount, 1);
    EXPECT_EQ(UsablePaintList(*form.Root), nullptr);
    box->InvalidateRect({0, 0, 5, 5});
    EXPECT_EQ(WindowUpdate(*form.Root), (PRect{10, 10, 15, 15}));
    UnlockPaintList(box);
    EXPECT_EQ(list.LockCount, 0);
    // Alignment leaves the list to be built again.
    box->SetAlign(alTop);
    EXPECT_FALSE(list.Valid);
    EXPECT_EQ(list.LockCount, 0);
    Ui.Settle();
    EXPECT_EQ(box->BoundsRect(), (PRect{0, 0, 200, 20}));
    EXPECT_EQ(PixelOf(*form.Root, 150, 5), Argb(clRed));
}

// A Paint that throws ends the root's paint, and leaves the list usable and every canvas
// unbound behind it.
TEST_F(QuickPaint, APaintThatThrowsLeavesTheListUnlockedAndTheCanvasUnbound) {
    class TFaulty : public TBox {
    public:
        using TBox::TBox;
        bool Armed = false;
        void Paint() override {
            TBox::Paint();
            if (Armed) throw std::runtime_error("paint");
        }
    };
    TRootForm form;
    auto* faulty = new TFaulty(&form, clRed);
    faulty->SetBounds(10, 10, 40, 20);
    faulty->SetParent(form.Root);
    auto* over = new TBox(&form, clBlue);
    over->SetBounds(0, 0, 30, 40); // covers the left half of the faulty box
    over->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    for (const int32_t alpha : {256, 200}) { // painted directly, and through a scratch bitmap
        faulty->SetPaintAlpha(alpha);
        Ui.Settle();
        faulty->Armed = true;
        TPixelImage image(200, 120);
        TDeviceContext dc(image.Buffer());
        EXPECT_THROW(form.Root->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(&dc)), std::runtime_error);
        faulty->Armed = false;
        const TQuickPaintList& list = form.Root->QuickCanvas().PaintList();
        EXPECT_EQ(list.LockCount, 0) << alpha;
        EXPECT_EQ(faulty->QuickCanvas().TargetDIB(), nullptr) << alpha;
        EXPECT_EQ(faulty->QuickCanvas().Handle(), nullptr) << alpha;
        // Invalidation goes through the list again: only what shows of the box is marked.
        WindowManager().ValidateRect(form.Root->HandleIfAllocated());
        faulty->Invalidate();
        EXPECT_EQ(WindowUpdate(*form.Root), (PRect{30, 10, 50, 30})) << alpha;
        Ui.Settle();
    }
}

// A Paint that frees a control painted after it (in front of it) ends the pass; the root
// paints again with a list built afresh.
TEST_F(QuickPaint, APaintThatFreesASiblingEndsThePassAndTheRootPaintsAgain) {
    class TKiller : public TBox {
    public:
        using TBox::TBox;
        TControl* Victim = nullptr;
        void Paint() override {
            TBox::Paint();
            if (TControl* v = std::exchange(Victim, nullptr)) delete v;
        }
    };
    TRootForm form(200, 120, Parent);
    auto* killer = new TKiller(&form, clRed);
    killer->SetBounds(10, 10, 60, 40);
    killer->SetParent(form.Root);
    auto* victim = new TBox(&form, clBlue);
    victim->SetBounds(40, 20, 60, 40);
    victim->SetParent(form.Root);
    auto* front = new TBox(&form, clYellow);
    front->SetBounds(120, 70, 20, 20);
    front->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    ASSERT_EQ(PixelOf(*form.Root, 80, 50), Argb(clBlue));
    killer->Victim = victim;
    form.Root->Invalidate();
    Ui.Settle();
    EXPECT_EQ(killer->Victim, nullptr);
    EXPECT_EQ(PixelOf(*form.Root, 80, 50), Argb(Parent));
    EXPECT_EQ(PixelOf(*form.Root, 50, 30), Argb(clRed));
    EXPECT_EQ(PixelOf(*form.Root, 130, 80), Argb(clYellow));
    EXPECT_TRUE(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()).IsEmpty());
}

// A paint of a root that starts while the same root paints by its list does nothing: the
// outer paint goes on with the list it holds.
TEST_F(QuickPaint, ARootDoesNotPaintItselfAgainWhileItPaints) {
    class TReentrant : public TBox {
    public:
        using TBox::TBox;
        TWinControl* Root = nullptr;
        TControl* Moved = nullptr;
        int Nested = 0;
        void Paint() override {
            TBox::Paint();
            if (!Root) return;
            TWinControl* root = std::exchange(Root, nullptr);
            // What hides what changes, and the same root is asked to paint at once.
            Moved->SetBounds(Moved->Left() + 1, Moved->Top(), Moved->Width(), Moved->Height());
            TPixelImage image(200, 120);
            TDeviceContext dc(image.Buffer());
            root->Perform(WM_PAINT, reinterpret_cast<uintptr_t>(&dc));
            Nested = image.Pixel(5, 5) != 0 ? 1 : 0;
        }
    };
    TRootForm form(200, 120, Parent);
    auto* first = new TReentrant(&form, clRed);
    first->SetBounds(10, 10, 20, 20);
    first->SetParent(form.Root);
    auto* second = new TBox(&form, clBlue);
    second->SetBounds(60, 10, 20, 20);
    second->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    first->Root = form.Root;
    first->Moved = second;
    form.Root->Invalidate();
    Ui.Settle();
    EXPECT_EQ(first->Root, nullptr);
    EXPECT_EQ(first->Nested, 0);
    EXPECT_EQ(PixelOf(*form.Root, 60, 15), Argb(Parent));
    EXPECT_EQ(PixelOf(*form.Root, 61, 15), Argb(clBlue));
    EXPECT_EQ(PixelOf(*form.Root, 15, 15), Argb(clRed));
}

TEST_F(QuickPaint, ErasingTheBackgroundIsLeftOutUnlessAsked) {
    TRootForm form;
    form.Show();
    Ui.Settle();
    TPixelImage image(4, 4);
    TDeviceContext dc(image.Buffer());
    EXPECT_EQ(form.Root->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&dc)), 1);
    EXPECT_EQ(image.Pixel(1, 1), 0u);
    form.Root->SetQuickFlag(qfEraseBackground, true);
    form.Root->Perform(WM_ERASEBKGND, reinterpret_cast<uintptr_t>(&dc));
    EXPECT_EQ(image.Pixel(1, 1), Argb(TColor{0x203040}));
}

TEST_F(QuickPaint, ScrollingMovesPixelsAndChildren) {
    TRootForm form;
    auto* a = new TBox(&form, clRed);
    a->SetBounds(10, 10, 20, 20);
    a->SetParent(form.Root);
    auto* pinned = new TBox(&form, clBlue);
    pinned->SetBounds(100, 10, 20, 20);
    pinned->SetQuickFlag(qfNoScroll, true);
    pinned->SetParent(form.Root);
    auto* pane = new TPanel(&form, clGreen);
    pane->SetBounds(10, 60, 20, 20);
    pane->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    form.Root->ScrollChildren(15, 5, 0);
    EXPECT_EQ(a->BoundsRect(), (PRect{25, 15, 45, 35}));
    EXPECT_EQ(pinned->BoundsRect(), (PRect{100, 10, 120, 30}));
    EXPECT_EQ(pane->BoundsRect(), (PRect{25, 65, 45, 85}));
    EXPECT_FALSE(form.Root->QuickCanvas().PaintList().Valid);
    // The root's pixels follow by a scroll of its area.
    ScrollRect(*form.Root, {0, 0, 90, 120}, 15, 5, 0);
    Ui.Settle();
    EXPECT_EQ(PixelOf(*form.Root, 30, 20), Argb(clRed));
    EXPECT_EQ(PixelOf(*form.Root, 12, 20), Argb(TColor{0x203040}));
    EXPECT_EQ(PixelOf(*form.Root, 30, 70), Argb(clGreen));
    EXPECT_EQ(PixelOf(*form.Root, 110, 20), Argb(clBlue));

    // A rectangle waiting for its repaint as a whole is not scrolled.
    WindowManager().ResetStats();
    form.Root->InvalidateRect({0, 0, 50, 50});
    ScrollRect(*form.Root, {0, 0, 50, 50}, 10, 0, srPendingAware);
    EXPECT_EQ(WindowUpdate(*form.Root), (PRect{0, 0, 50, 50}));
    // Flag 2 marks instead of scrolling, through the control's entry.
    Ui.Settle();
    ScrollRect(*a, {0, 0, 100, 100}, 3, 0, srInvalidate);
    EXPECT_EQ(WindowUpdate(*form.Root), (PRect{25, 15, 45, 35}));
    Ui.Settle();
}

// Controls that paint Spread pixels beyond their bounds, as a glow or a shadow does, and say
// so when the spread changes.
template <typename TBase>
class TGlowing : public TBase {
public:
    using TBase::TBase;
    int32_t Spread = 5;
    void GetRect_Outside(PRect& r) override { r = PRect{0, 0, this->Width(), this->Height()}.Inflated(Spread, Spread); }
    void Paint() override {
        ++this->Paints;
        PRect r;
        GetRect_Outside(r);
        this->QuickCanvas().TargetDIB()->FillRect(r, Argb(this->Color()));
    }
    void SetSpread(int32_t spread) {
        PRect old;
        GetRect_Outside(old);
        Spread = spread;
        this->OutsideRectChanged(old);
    }
};
using TGlowBox = TGlowing<TBox>;
using TGlowPanel = TGlowing<TPanel>;

// A control that leaves its place takes all it painted along, its glow beyond the bounds too:
// given another parent, none, or freed, windowless or painted through the root.
TEST_F(QuickPaint, AControlThatLeavesTakesItsGlowAlong) {
    enum class TLeave { Reparented, Removed, Freed };
    for (const bool windowed : {false, true}) {
        for (const TLeave leave : {TLeave::Reparented, TLeave::Removed, TLeave::Freed}) {
            TRootForm form(200, 120, Parent);
            auto* other = new TPanel(&form, clBlue);
            other->SetBounds(140, 10, 50, 50);
            other->SetParent(form.Root);
            TControl* glow = windowed ? static_cast<TControl*>(new TGlowPanel(&form, clYellow))
                                      : static_cast<TControl*>(new TGlowBox(&form, clYellow));
            glow->SetBounds(30, 30, 40, 30);
            glow->SetParent(form.Root);
            form.Show();
            Ui.Settle();
            const std::string what = std::string(windowed ? "windowed, " : "windowless, ") +
                                     (leave == TLeave::Reparented ? "reparented" : leave == TLeave::Removed ? "removed" : "freed");
            ASSERT_EQ(PixelOf(*form.Root, 27, 40), Argb(clYellow)) << what;
            switch (leave) {
            case TLeave::Reparented: glow->SetParent(other); break; // at (170, 40) in the root
            case TLeave::Removed: glow->SetParent(nullptr); break;
            case TLeave::Freed: delete glow; break;
            }
            Ui.Settle();
            for (const PPoint p : {PPoint{27, 40}, PPoint{50, 62}, PPoint{72, 59}, PPoint{40, 28}, PPoint{50, 45}})
                EXPECT_EQ(PixelOf(*form.Root, p.X, p.Y), Argb(Parent)) << what << " at " << p.X << "," << p.Y;
            if (leave == TLeave::Reparented) {
                EXPECT_EQ(PixelOf(*form.Root, 175, 45), Argb(clYellow)) << what;
            }
            form.Hide();
        }
    }
}

// A control whose glow grows or shrinks marks both areas and gets an entry for the new one.
TEST_F(QuickPaint, AControlWhoseOutsideAreaChangesRepaintsBothAreas) {
    TRootForm form(200, 120, Parent);
    auto* glow = new TGlowBox(&form, clYellow);
    glow->SetBounds(30, 30, 40, 30);
    glow->SetParent(form.Root);
    form.Show();
    Ui.Settle();
    glow->SetSpread(2);
    EXPECT_EQ(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()), TRegion(PRect{25, 25, 75, 65}));
    Ui.Settle();
    EXPECT_EQ(PixelOf(*form.Root, 26, 40), Argb(Parent));
    EXPECT_EQ(PixelOf(*form.Root, 28, 40), Argb(clYellow));
    glow->SetSpread(8);
    Ui.Settle();
    EXPECT_EQ(PixelOf(*form.Root, 23, 40), Argb(clYellow));
    EXPECT_EQ(form.Root->QuickCanvas().PaintList().Find(glow)->ClipRect, (PRect{22, 22, 78, 68}));
    // The same rectangle again marks nothing.
    const int paints = glow->Paints;
    glow->SetSpread(8);
    EXPECT_TRUE(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()).IsEmpty());
    Ui.Settle();
    EXPECT_EQ(glow->Paints, paints);
    // Hidden, it marks nothing either, and shows its new area when shown again.
    glow->Hide();
    Ui.Settle();
    glow->SetSpread(3);
    EXPECT_TRUE(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()).IsEmpty());
    glow->Show();
    Ui.Settle();
    EXPECT_EQ(PixelOf(*form.Root, 26, 40), Argb(Parent));
    EXPECT_EQ(PixelOf(*form.Root, 27, 40), Argb(clYellow));
}

// How far the children reach, for scrolling: the visible ones that scroll, windowed or not,
// framework controls too.
TEST_F(QuickPaint, TheChildrenExtentsAreWhatScrolls) {
    TRootForm form;
    EXPECT_TRUE(form.Root->ChildrenExtents().IsEmpty());
    auto add = [&]<typename T>(T* c, PRect bounds) {
        c->SetBoundsRect(bounds);
        c->SetParent(form.Root);
        return c;
    };
    add(new TBox(&form), {10, 10, 30, 30});
    EXPECT_EQ(form.Root->ChildrenExtents(), (PRect{10, 10, 30, 30}));
    add(new TPanel(&form), {50, 60, 80, 90});
    add(new TControl(&form), {5, 100, 15, 110});
    add(new TBox(&form), {200, 200, 220, 220})->Hide();
    add(new TBox(&form), {300, 0, 320, 20})->SetQuickFlag(qfNoScroll, true);
    add(new TPanel(&form), {0, 0, 400, 400})->SetQuickFlag(qfNoScroll, true);
    EXPECT_EQ(form.Root->ChildrenExtents(), (PRect{5, 10, 80, 110}));
    // Scrolling moves them along.
    form.Root->ScrollChildren(-5, 10, 0);
    EXPECT_EQ(form.Root->ChildrenExtents(), (PRect{0, 20, 75, 120}));
}

// A control that another covers in part is painted afresh instead of scrolled: scrolling the
// bounding box of what shows would carry the cover's pixels into it.
TEST_F(QuickPaint, ScrollingAPartlyCoveredControlCarriesNoPixelsOfItsCover) {
    for (const uint32_t flags : {0u, srPendingAware}) {
        TRootForm form;
        auto* content = new TBox(&form, clRed);
        content->SetBounds(10, 10, 100, 50);
        content->SetParent(form.Root);
        auto* cover = new TBox(&form, clBlue);
        cover->SetBounds(80, 10, 40, 20); // over the top right corner of the content
        cover->SetParent(form.Root);
        form.Show();
        Ui.Settle();
        ASSERT_TRUE(form.Root->QuickCanvas().PaintList().Find(content)->HasRegion);
        ScrollRect(*content, {0, 0, 100, 50}, -20, 0, flags);
        TRegion shows(PRect{10, 10, 110, 60});
        shows.Subtract(PRect{80, 10, 120, 30});
        EXPECT_EQ(WindowManager().UpdateRegion(form.Root->HandleIfAllocated()), shows) << flags;
        Ui.Settle();
        for (const PPoint p : {PPoint{65, 15}, PPoint{75, 25}, PPoint{100, 40}, PPoint{15, 15}})
            EXPECT_EQ(PixelOf(*form.Root, p.X, p.Y), Argb(clRed)) << flags << " at " << p.X << "," << p.Y;
        EXPECT_EQ(PixelOf(*form.Root, 90, 20), Argb(clBlue)) << flags;
        form.Hide();
    }
}

// A windowless control with qfNoSelfPaint paints nothing and hides nothing, in a root, in a
// toolkit window that paints itself, and in a plain form.
TEST_F(QuickPaint, AWindowlessControlWithoutItsOwnPaintShowsItsParent) {
    enum class TParent { Root, Window, PlainForm };
    for (const TParent kind : {TParent::Root, TParent::Window, TParent::PlainForm}) {
        TRootForm form(200, 120, Parent);
        TWinControl* parent = form.Root;
        if (kind == TParent::Window) {
            form.Root->SetPaintRoot(false);
        } else if (kind == TParent::PlainForm) {
            form.Root->Hide();
            form.SetColor(Parent);
            parent = &form;
        }
        auto* box = new TBox(&form, clRed);
        box->SetBounds(20, 20, 40, 30);
        box->SetParent(parent);
        form.Show();
        Ui.Settle();
        ASSERT_EQ(PixelOf(*parent, 30, 30), Argb(clRed)) << int(kind);
        const int paints = box->Paints;
        box->SetQuickFlag(qfNoSelfPaint, true);
        Ui.Settle();
        EXPECT_EQ(box->Paints, paints) << int(kind);
        EXPECT_EQ(PixelOf(*parent, 30, 30), Argb(Parent)) << int(kind);
        // Painting by itself again, it covers its place.
        box->SetQuickFlag(qfNoSelfPaint, false);
        Ui.Settle();
        EXPECT_EQ(PixelOf(*parent, 30, 30), Argb(clRed)) << int(kind);
        form.Hide();
    }
}
// The copy of a form (PaintTo, the editor's snapshot) shows what the screen shows: translucent
// windows, windowless controls and windows inside them mixed with what lies below, an
// invisible window not at all.
TEST_F(QuickPaint, ACopyShowsTranslucentWindowsAsTheScreenDoes) {
    for (const int32_t alpha : {128, 1, 255, 0, 256}) {
        TRootForm form(200, 120, Parent);
        auto* below = new TBox(&form, Ink);
        below->SetBounds(20, 20, 60, 40);
        below->SetParent(form.Root);
        auto* glass = new TPanel(&form, clWhite);
        glass->SetBounds(10, 10, 100, 60);
        glass->SetParent(form.Root);
        auto* inside = new TBox(&form, clBlue);
        inside->SetBounds(5, 30, 20, 20);
        inside->SetParent(glass);
        auto* deeper = new TPanel(&form, clYellow);
        deeper->SetBounds(60, 5, 30, 30);
        deeper->SetParent(glass);
        auto* faint = new TBox(&form, clGreen);
        faint->SetBounds(120, 60, 50, 40);
        faint->SetPaintAlpha(90);
        faint->SetParent(form.Root);
        glass->SetPaintAlpha(alpha);
        form.Show();
        Ui.Settle();
        TPixelImage copy(200, 120);
        form.PaintTo(copy.Buffer(), 0, 0);
        const TPixelImage screen = Ui.Image(form);
        EXPECT_EQ(copy, screen) << alpha;
        EXPECT_EQ(copy.Pixel(50, 15), alpha >= 256 ? Argb(clWhite) : alpha <= 0 ? Argb(Parent) : Mix(Argb(Parent), Argb(clWhite), alpha))
            << alpha;
        EXPECT_EQ(copy.Pixel(150, 80), Mix(Argb(Parent), Argb(clGreen), 90)) << alpha;
        form.Hide();
    }
}

} // namespace
} // namespace quillon::test
