// The paint machinery.
//
// Sections: [roots] paint roots and painted-through windows; [lists] building the paint list;
// [invalidation]; [painting] surfaces, entries, the list order and the framework's order;
// [scrolling]; [metrics and layout].
#include "toolkit/bases/QuickPaint.h"

#include "platform/window/WindowManager.h"
#include "toolkit/gfx/bitmaps/ScratchPool.h"

namespace quillon::toolkit::gfx {

using platform::TControl;
using platform::TDeviceContext;
using platform::TRegion;
using platform::TWinControl;
using platform::WindowManager;
using PRect = platform::TRect;
using PPoint = platform::TPoint;

namespace {

PRect Outside(TControl& c) {
    PRect r;
    c.GetRect_Outside(r);
    return r;
}

PPoint TopLeft(const TControl& c) { return {c.Left(), c.Top()}; }

bool WindowShowing(const TWinControl& w) {
    return w.HandleAllocated() && WindowManager().IsVisible(w.HandleIfAllocated());
}

} // namespace

// [roots]

bool IsPaintRoot(const TControl* control) {
    return control && control->AsWinControl() && (QuickFlagsOf(control) & qfPaintRoot);
}

TControl* FindPaintRoot(TControl* control, PPoint& offset) {
    PPoint passed{};
    for (TControl* c = control; c; c = c->Parent()) {
        if (IsPaintRoot(c)) {
            offset = offset + passed;
            return c;
        }
        // A plain framework window paints itself and everything inside it.
        if (c->AsWinControl() && !QuickCanvas(c)) break;
        passed = passed + TopLeft(*c);
    }
    return control;
}

bool IsPaintedThrough(const TControl* control) {
    if (!control || !control->AsWinControl() || !QuickCanvas(control) || IsPaintRoot(control)) return false;
    PPoint offset{};
    TControl* c = const_cast<TControl*>(control);
    return FindPaintRoot(c, offset) != c;
}

TWinControl* PaintWindowOf(TControl* control, PPoint& offset) {
    if (!control) return nullptr;
    PPoint passed{};
    TControl* root = FindPaintRoot(control, passed);
    if (root != control || IsPaintRoot(control)) {
        offset = passed;
        return root->AsWinControl();
    }
    if (TWinControl* w = control->AsWinControl()) {
        offset = {};
        return w;
    }
    if (TWinControl* p = control->Parent()) {
        offset = TopLeft(*control);
        return p;
    }
    return nullptr;
}

void UpdatePaintedThrough(TWinControl& control) {
    if (control.HandleAllocated())
        WindowManager().SetPaintedByParent(control.HandleIfAllocated(), IsPaintedThrough(&control));
    for (int32_t i = 0; i < control.ControlCount(); ++i)
        if (TWinControl* w = control.Controls(i)->AsWinControl()) UpdatePaintedThrough(*w);
}

// [lists]

void InvalidatePaintList(TControl* control) {
    if (!control) return;
    PPoint offset{};
    TControl* root = FindPaintRoot(control, offset);
    if (IsPaintRoot(root))
        if (TQuickPaintList* list = QuickCanvas(root)->PaintListIfAny()) list->Valid = false;
    // A root inside another root is part of the outer one's layout too.
    if (root == control && IsPaintRoot(control) && control->Parent()) InvalidatePaintList(control->Parent());
}

namespace {

// One level of the list: the entries of W's overlay, its windowed children (and, through
// those painted through the root, everything inside them), its windowless children and its
// body, front to back. offset is W's top-left in root coordinates; rect is what is left of W
// inside its parents (root coordinates); region is what no control before has covered.
void AddLevel(TQuickPaintList& list, TWinControl& w, PPoint offset, const PRect& rect, TUncoveredRegion& region) {
    TQuickControlCanvasEx* qw = QuickCanvas(&w);
    const TQuickFlags fw = qw ? qw->PaintFlags() : 0;
    if (fw & qfOverlay)
        list.AddEntry(&w, qw, offset, platform::Intersection(Outside(w).Moved(offset), rect), region,
                      peBody | peOverlay | peSeeThrough);
    const int32_t n = w.ControlCount();
    for (int32_t i = n - 1; i >= 0; --i) {
        TWinControl* c = w.Controls(i)->AsWinControl();
        if (!c) continue;
        const PPoint at = offset + TopLeft(*c);
        const PRect r = platform::Intersection(Outside(*c).Moved(at), rect);
        TQuickControlCanvasEx* qc = QuickCanvas(c);
        // This level is the root or painted through it, so a toolkit child that is not a root
        // of its own is painted through the root as well.
        if (qc && !qc->Has(qfPaintRoot)) {
            if (!c->HandleAllocated() || !c->Visible() || c->PaintAlpha() <= 0 || r.IsEmpty()) continue;
            if (c->PaintAlpha() > 255) {
                // Its inside works on its own part of the region, which then goes back.
                TRegion part = region.Region();
                part.Intersect(r);
                TUncoveredRegion inside(part);
                list.AddEntry(c, qc, at, r, inside, peWindow);
                AddLevel(list, *c, at, r, inside);
                TRegion& outer = region.Region();
                outer.Subtract(r);
                outer.Union(inside.Region());
            } else {
                // Painted as a whole through its window entry, which hides nothing.
                list.AddEntry(c, qc, at, r, region, peWindow | peSeeThrough);
            }
        } else if (c->Visible() && c->HandleAllocated() && list.HasBaseClip) {
            // It paints its own window, over whatever the root paints there.
            const PRect b = platform::Intersection(c->BoundsRect().Moved(offset), r);
            region.Cover(b);
            list.BaseClipRegion.Subtract(b);
        }
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        TControl* c = w.Controls(i);
        if (c->AsWinControl() || !c->Visible()) continue;
        TQuickControlCanvasEx* qc = QuickCanvas(c);
        if (qc && qc->Has(qfNoSelfPaint)) continue;
        const PPoint at = offset + TopLeft(*c);
        list.AddEntry(c, qc, at, platform::Intersection(Outside(*c).Moved(at), rect), region, 0);
    }
    if (!(fw & qfNoSelfPaint))
        list.AddEntry(&w, qw, offset, platform::Intersection(Outside(w).Moved(offset), rect), region, peBody);
}

void ClearPaintedThroughLists(TWinControl& w) {
    for (int32_t i = 0; i < w.ControlCount(); ++i) {
        TWinControl* c = w.Controls(i)->AsWinControl();
        if (!c || !IsPaintedThrough(c)) continue;
        if (TQuickPaintList* list = QuickCanvas(c)->PaintListIfAny()) {
            list->Clear();
            list->Valid = true;
        }
        ClearPaintedThroughLists(*c);
    }
}

} // namespace

void RebuildPaintList(TWinControl& root) {
    TQuickControlCanvasEx* q = QuickCanvas(&root);
    if (!q || root.Destroying()) return;
    TQuickPaintList& list = q->PaintList();
    list.Clear();
    list.Valid = true;
    if (!root.Visible()) {
        ClearPaintedThroughLists(root);
        return;
    }
    if (q->Has(qfPaintRoot)) {
        list.BaseClipRegion = root.GetRgn_BaseClip();
        list.HasBaseClip = true;
    }
    const PRect outside = Outside(root);
    const PRect rect = platform::Intersection(outside, PRect{0, 0, root.Width(), root.Height()});
    TUncoveredRegion region{TRegion(outside)};
    AddLevel(list, root, {}, rect, region);
    if (list.HasBaseClip && list.BaseClipRegion.Equals(rect)) {
        list.BaseClipRegion.Clear();
        list.HasBaseClip = false;
    }
}

TQuickPaintList* UsablePaintList(TWinControl& root) {
    TQuickControlCanvasEx* q = QuickCanvas(&root);
    TQuickPaintList* list = q ? q->PaintListIfAny() : nullptr;
    if (!list || !list->Usable() || (root.ControlState() & platform::csPaintCopy)) return nullptr;
    if (!list->Valid) RebuildPaintList(root);
    return list;
}

void LockPaintList(TControl* control) {
    PPoint offset{};
    TControl* root = control ? FindPaintRoot(control, offset) : nullptr;
    if (IsPaintRoot(root)) ++QuickCanvas(root)->PaintList().LockCount;
}

void UnlockPaintList(TControl* control) {
    PPoint offset{};
    TControl* root = control ? FindPaintRoot(control, offset) : nullptr;
    if (!IsPaintRoot(root)) return;
    TQuickPaintList& list = QuickCanvas(root)->PaintList();
    if (list.LockCount > 0) --list.LockCount;
}

// [invalidation]

namespace {

// The entry through which a control is invalidated: its own, or that of the translucent
// window it is painted inside as a whole. A control inside an opaque painted-through window
// without an entry of its own is hidden: no entry.
const TQuickPaintEntry* EntryFor(const TQuickPaintList& list, const TControl& control, const TControl& root) {
    for (const TControl* a = &control; a && a != &root; a = a->Parent()) {
        const TQuickPaintEntry* e = list.Find(a);
        if (!e) continue;
        const bool group = (e->EntryFlags & peWindow) && (e->EntryFlags & peSeeThrough);
        return a == &control || group ? e : nullptr;
    }
    return nullptr;
}

} // namespace

void InvalidateThroughList(TWinControl& parent, TControl& control, const PRect& r) {
    PPoint offset{};
    TWinControl* root = FindPaintRoot(&parent, offset)->AsWinControl();
    if (!root || !WindowShowing(*root)) return;
    const platform::THandle h = root->HandleIfAllocated();
    PRect rr = r.Moved(offset);
    if (IsPaintRoot(root)) {
        if (TQuickPaintList* list = UsablePaintList(*root)) {
            const TQuickPaintEntry* e = EntryFor(*list, control, *root);
            if (!e) return;
            if (!e->HasRegion) {
                rr = platform::Intersection(rr, e->ClipRect);
                if (!rr.IsEmpty()) WindowManager().InvalidateRect(h, &rr);
                return;
            }
            TRegion part = e->ClipRegion;
            part.Intersect(rr);
            if (!part.IsEmpty()) WindowManager().InvalidateRegion(h, part);
            return;
        }
    }
    if (!rr.IsEmpty()) WindowManager().InvalidateRect(h, &rr);
}

namespace {

// Marks r (the control's coordinates) on the window that shows the control, past the list.
void InvalidateOnPaintWindow(TControl& control, const PRect& r) {
    PPoint offset{};
    TWinControl* w = PaintWindowOf(&control, offset);
    if (!w || !WindowShowing(*w)) return;
    const PRect moved = r.Moved(offset);
    WindowManager().InvalidateRect(w->HandleIfAllocated(), &moved);
}

} // namespace

void InvalidateOutside(TControl& control) { InvalidateOnPaintWindow(control, Outside(control)); }

void OutsideRectChanged(TControl& control, const PRect& oldOutside) {
    if (Outside(control) == oldOutside) return;
    if (control.Visible()) InvalidateOnPaintWindow(control, oldOutside);
    InvalidatePaintList(&control);
    if (control.Visible()) InvalidateOutside(control);
}

void InvalidateListedArea(TControl& control) {
    TWinControl* parent = control.Parent();
    if (!parent) return;
    PPoint offset{};
    TWinControl* root = FindPaintRoot(parent, offset)->AsWinControl();
    if (!IsPaintRoot(root) || !WindowShowing(*root)) return;
    const TQuickPaintList* list = QuickCanvas(root)->PaintListIfAny();
    const TQuickPaintEntry* e = list ? list->Find(&control) : nullptr;
    if (e) WindowManager().InvalidateRegion(root->HandleIfAllocated(), e->Visible());
}

// [painting]

namespace {

// The context and bitmap one paint draws through. Given a bitmap, those two. Otherwise, for a
// clip of one rectangle, the context's own pixels (the surface buffer is off-screen already);
// for a clip of several, a scratch bitmap of the clip box that starts as a copy of the
// context's pixels and is copied back through the clip region when the paint ends, so that
// nothing drawn through the bitmap's rectangular clip lands outside the region.
class TPaintSurface {
public:
    TPaintSurface(TQuickControlCanvasEx* canvas, TDeviceContext& dc, TDIB* dib) : FTarget(dc), FDC(&dc), FDIB(dib) {
        if (FDIB || dc.ClipEmpty()) return;
        if (dc.Clip().IsRect() || !canvas) {
            FDIB = canvas ? canvas->Wrap(dc) : nullptr;
            return;
        }
        FArea = dc.ClipBox();
        FScratch = GetScratchDIB(FArea.Width(), FArea.Height());
        const platform::TPixelBuffer pixels{FScratch->Bits(), FArea.Width(), FArea.Height(), FScratch->Stride()};
        pixels.CopyFrom(dc.Buffer(), FArea.Moved(dc.Origin()), 0, 0);
        FScratch->MoveOrigin(-FArea.Left, -FArea.Top);
        TRegion clip = dc.Clip();
        clip.Offset(-dc.Origin().X - FArea.Left, -dc.Origin().Y - FArea.Top);
        FScratchDC = TDeviceContext(pixels, {-FArea.Left, -FArea.Top}, clip);
        FDC = &FScratchDC;
        FDIB = FScratch;
    }
    ~TPaintSurface() {
        if (!FScratch) return;
        FScratch->MoveOrigin(FArea.Left, FArea.Top);
        FTarget.CopyFrom(FScratchDC.Buffer(), {0, 0, FArea.Width(), FArea.Height()}, FArea.TopLeft());
        ReleaseScratchDIB(FScratch);
    }
    TPaintSurface(const TPaintSurface&) = delete;
    TPaintSurface& operator=(const TPaintSurface&) = delete;

    explicit operator bool() const { return FDIB != nullptr; }
    TDeviceContext& DC() const { return *FDC; }
    TDIB& DIB() const { return *FDIB; }

private:
    TDeviceContext& FTarget;
    TDeviceContext* FDC;
    TDIB* FDIB;
    TDIB* FScratch = nullptr;
    PRect FArea;
    TDeviceContext FScratchDC;
};

// The bitmap's clip, narrowed for a scope and restored after it, with its origin moved by
// (dx, dy) while the scope lasts.
class TDIBScope {
public:
    TDIBScope(TDIB& dib, int32_t dx, int32_t dy) : FDIB(dib), FClip(dib.ClipRect()), FDX(dx), FDY(dy) {
        dib.MoveOrigin(dx, dy);
    }
    ~TDIBScope() {
        FDIB.MoveOrigin(-FDX, -FDY);
        FDIB.SetClipRect(FClip);
    }
    TDIBScope(const TDIBScope&) = delete;
    TDIBScope& operator=(const TDIBScope&) = delete;
    // Answers whether anything is left.
    bool Clip(const PRect& r) { return FDIB.IntersectClip(r, FDIB.ClipRect()); }

private:
    TDIB& FDIB;
    TRect FClip;
    int32_t FDX;
    int32_t FDY;
};

void PaintEntry(TControl& c, TQuickControlCanvasEx* q, int32_t flags, TDeviceContext& dc, TDIB& dib);

// A control's canvas bound to a surface for one paint, and unbound (its overlay state
// cleared) however the paint ends.
class TCanvasBinding {
public:
    TCanvasBinding(TControl& c, TQuickControlCanvasEx* q, int32_t flags, TDeviceContext& dc, TDIB& dib) : FControl(c), FCanvas(q) {
        // Every Paint starts from the renderer's resting state, whatever the previous one left.
        dib.ResetRendererState();
        if (q)
            q->Bind(&dc, &dib);
        else
            c.Canvas()->SetHandle(&dc);
        if (q && (flags & peOverlay)) q->SetPaintState(q->PaintState() | psOverlay);
    }
    ~TCanvasBinding() {
        if (FCanvas) {
            FCanvas->SetPaintState(FCanvas->PaintState() & ~psOverlay);
            FCanvas->Unbind();
        } else {
            FControl.Canvas()->SetHandle(nullptr);
        }
    }
    TCanvasBinding(const TCanvasBinding&) = delete;
    TCanvasBinding& operator=(const TCanvasBinding&) = delete;

private:
    TControl& FControl;
    TQuickControlCanvasEx* FCanvas;
};

// A scratch bitmap of the pool, given back however the paint ends.
class TScratchLease {
public:
    TScratchLease(int32_t width, int32_t height) : FDIB(GetScratchDIB(width, height)) {}
    ~TScratchLease() { ReleaseScratchDIB(FDIB); }
    TScratchLease(const TScratchLease&) = delete;
    TScratchLease& operator=(const TScratchLease&) = delete;
    TDIB& DIB() const { return *FDIB; }

private:
    TDIB* FDIB;
};

// Binds the canvas, calls Paint (per clip rectangle with qfPerRectPaint), unbinds.
void BindAndPaint(TControl& c, TQuickControlCanvasEx* q, int32_t flags, TDeviceContext& dc, TDIB& dib) {
    TCanvasBinding binding(c, q, flags, dc, dib);
    if (q && q->Has(qfPerRectPaint)) {
        const TRect saved = dib.ClipRect();
        const TRegion clip = dc.LogicalClip();
        struct TClipRestore {
            TDIB& DIB;
            TRect Clip;
            ~TClipRestore() { DIB.SetClipRect(Clip); }
        } restore{dib, saved};
        for (const PRect& r : clip.Rects())
            if (dib.IntersectClip(r, saved)) c.Paint();
    } else {
        c.Paint();
    }
}

// The entry at full opacity: a window entry paints the window's subtree when the window is
// painted as a whole (otherwise its parts have entries of their own); everything else is
// the control's Paint.
void PaintDirect(TControl& c, TQuickControlCanvasEx* q, int32_t flags, TDeviceContext& dc, TDIB& dib) {
    if (flags & peWindow) {
        if ((flags & peSeeThrough) && c.AsWinControl()) PaintControl(*c.AsWinControl(), dc, &dib);
        return;
    }
    BindAndPaint(c, q, flags, dc, dib);
}

// One entry, with the control's FPaintAlpha: opaque (or a body) directly, invisible not at
// all, translucent through a scratch bitmap that starts as a copy of what lies below and is
// mixed back by alpha / 256.
void PaintEntry(TControl& c, TQuickControlCanvasEx* q, int32_t flags, TDeviceContext& dc, TDIB& dib) {
    const int32_t alpha = c.PaintAlpha();
    if (alpha > 255 || ((flags & peBody) && !(flags & peWindow))) {
        PaintDirect(c, q, flags, dc, dib);
        return;
    }
    if (alpha < 1) return;
    const TRect box = dib.ClipRect();
    if (box.IsEmpty()) return;
    const TScratchLease lease(box.Width(), box.Height());
    TDIB& scratch = lease.DIB();
    dib.CopyTo(scratch, 0, 0, box);
    TRegion clip = dc.LogicalClip();
    clip.Offset(-box.Left, -box.Top);
    TDeviceContext sdc({scratch.Bits(), box.Width(), box.Height(), scratch.Stride()}, {-box.Left, -box.Top}, clip);
    {
        TDIBScope moved(scratch, -box.Left, -box.Top);
        PaintDirect(c, q, flags, sdc, scratch);
    }
    scratch.BlendTo(dib, box.Left, box.Top, {0, 0, box.Width(), box.Height()}, -alpha);
}

// The list held by one paint of its root: locked, so that invalidations made while painting
// do not rebuild it under the loop, and marked as being painted, so that the root refuses a
// second paint by it; both end however the paint ends.
class TListPaint {
public:
    explicit TListPaint(TQuickPaintList& list) : FList(list) {
        ++list.LockCount;
        list.Painting = true;
    }
    ~TListPaint() {
        FList.Painting = false;
        if (FList.LockCount > 0) --FList.LockCount;
    }
    TListPaint(const TListPaint&) = delete;
    TListPaint& operator=(const TListPaint&) = delete;

private:
    TQuickPaintList& FList;
};

// Back to front through the root's list. A Paint that changes what hides what (it moves,
// shows, hides or frees a control) leaves the list not Valid, and its entries may name
// controls that are gone: the pass ends there and the area is marked, so the root paints it
// again with a list built afresh.
void PaintByList(TWinControl& root, TQuickPaintList& list, TDeviceContext& dc, TDIB& dib) {
    TDeviceContext::TSaver saved(dc);
    if (list.HasBaseClip) dc.IntersectClip(list.BaseClipRegion);
    if (dc.ClipEmpty()) return;
    const PRect area = dc.ClipBox();
    const TListPaint painting(list);
    for (int32_t i = list.Count() - 1; i >= 0 && !root.Destroying(); --i) {
        if (!list.Valid) {
            if (root.HandleAllocated()) WindowManager().InvalidateRect(root.HandleIfAllocated(), &area);
            return;
        }
        const TQuickPaintEntry& e = list[i];
        if (!e.ClipRect.Intersects(area)) continue;
        TDeviceContext::TSaver entry(dc);
        if (e.HasRegion)
            dc.IntersectClip(e.ClipRegion);
        else
            dc.IntersectClip(e.ClipRect);
        if (dc.ClipEmpty()) continue;
        dc.MoveOrigin(e.Offset.X, e.Offset.Y);
        TDIBScope scope(dib, e.Offset.X, e.Offset.Y);
        if (scope.Clip(dc.ClipBox())) PaintEntry(*e.Control, e.Canvas, e.EntryFlags, dc, dib);
    }
}

// The framework's order: the body where no opaque windowless child covers it, the
// windowless children bottom to top, and (when the control paints for a root, not for a
// copy) the windowed children painted through the root.
void PaintPlain(TWinControl& w, TDeviceContext& dc, TDIB& dib) {
    TQuickControlCanvasEx* q = QuickCanvas(&w);
    const PRect area = dc.ClipBox();
    const int32_t n = w.ControlCount();
    if (!(q && q->Has(qfNoSelfPaint))) {
        TDeviceContext::TSaver saved(dc);
        for (int32_t i = 0; i < n; ++i) {
            TControl* c = w.Controls(i);
            if (c->AsWinControl() || !c->Visible() || !c->BoundsRect().Intersects(area)) continue;
            PRect opaque;
            c->GetRect_Opacity(opaque);
            if (!opaque.IsEmpty()) dc.ExcludeClip(opaque.Moved(TopLeft(*c)));
        }
        if (!dc.ClipEmpty()) {
            TDIBScope scope(dib, 0, 0);
            if (scope.Clip(dc.ClipBox())) PaintEntry(w, q, peBody, dc, dib);
        }
    }
    for (int32_t i = 0; i < n && !w.Destroying(); ++i) {
        TControl* c = w.Controls(i);
        if (!c || c->AsWinControl() || !c->Visible() || !c->BoundsRect().Intersects(area)) continue;
        TDeviceContext::TSaver saved(dc);
        dc.MoveOrigin(c->Left(), c->Top());
        dc.IntersectClip(PRect{0, 0, c->Width(), c->Height()});
        if (dc.ClipEmpty()) continue;
        TDIBScope scope(dib, c->Left(), c->Top());
        if (scope.Clip(PRect{0, 0, c->Width(), c->Height()}))
            c->Perform(platform::WM_PAINT, reinterpret_cast<uintptr_t>(&dc), reinterpret_cast<intptr_t>(&dib));
    }
    if (w.ControlState() & platform::csPaintCopy) return;
    for (int32_t i = 0; i < n && !w.Destroying(); ++i) {
        TWinControl* c = w.Controls(i) ? w.Controls(i)->AsWinControl() : nullptr;
        if (!c || !IsPaintedThrough(c) || !c->Visible() || !c->HandleAllocated()) continue;
        if (!c->BoundsRect().Intersects(area)) continue;
        TDeviceContext::TSaver saved(dc);
        dc.MoveOrigin(c->Left(), c->Top());
        dc.IntersectClip(PRect{0, 0, c->Width(), c->Height()});
        if (dc.ClipEmpty()) continue;
        TDIBScope scope(dib, c->Left(), c->Top());
        if (scope.Clip(PRect{0, 0, c->Width(), c->Height()})) PaintEntry(*c, QuickCanvas(c), peWindow | peSeeThrough, dc, dib);
    }
}

} // namespace

void PaintControl(TWinControl& control, TDeviceContext& dc, TDIB* dib) {
    if (control.Destroying()) return;
    const PRect area = dib ? dib->ClipRect() : dc.ClipBox();
    if (area.IsEmpty() || dc.ClipEmpty()) return;
    TQuickControlCanvasEx* q = QuickCanvas(&control);
    TPaintSurface surface(q, dc, dib);
    if (!surface) return;
    if (IsPaintRoot(&control) && !(control.ControlState() & platform::csPaintCopy)) {
        TQuickPaintList& list = q->PaintList();
        // A paint of the root from inside its own paint would rebuild the list under it.
        if (list.Painting) return;
        if (!list.Valid) RebuildPaintList(control);
        PaintByList(control, list, surface.DC(), surface.DIB());
    } else {
        PaintPlain(control, surface.DC(), surface.DIB());
    }
}

void PaintStandalone(TControl& control, TDeviceContext& dc, TDIB* dib) {
    if (control.Destroying() || dc.ClipEmpty()) return;
    TQuickControlCanvasEx* q = QuickCanvas(&control);
    if (q && q->Has(qfNoSelfPaint)) return;
    TPaintSurface surface(q, dc, dib);
    if (!surface || surface.DIB().IsClipEmpty()) return;
    PaintEntry(control, q, 0, surface.DC(), surface.DIB());
}

void PaintCopy(TWinControl& control, TDeviceContext& dc, int32_t x, int32_t y) {
    const int32_t alpha = control.PaintAlpha();
    if (alpha > 255 || !IsPaintedThrough(&control)) {
        control.TWinControl::PaintTo(dc, x, y);
        return;
    }
    if (alpha < 1) return;
    // As the root's window entry does: a scratch copy of what lies below, the window painted
    // over it, and the scratch mixed back.
    TDeviceContext::TSaver saved(dc);
    dc.MoveOrigin(x, y);
    dc.IntersectClip(PRect{0, 0, control.Width(), control.Height()});
    if (dc.ClipEmpty()) return;
    const PRect box = dc.ClipBox();
    const PRect device = box.Moved(dc.Origin());
    const TScratchLease lease(box.Width(), box.Height());
    TDIB& scratch = lease.DIB();
    const platform::TPixelBuffer pixels{scratch.Bits(), box.Width(), box.Height(), scratch.Stride()};
    pixels.CopyFrom(dc.Buffer(), device, 0, 0);
    TRegion clip = dc.Clip();
    clip.Offset(-device.Left, -device.Top);
    TDeviceContext sdc(pixels, {-box.Left, -box.Top}, clip);
    control.TWinControl::PaintTo(sdc, 0, 0);
    const platform::TPixelBuffer& b = dc.Buffer();
    TDIB target = TDIB::CreateWrapping(b.Bits, b.Width, b.Height, b.Stride, 32);
    scratch.BlendTo(target, device.Left, device.Top, {0, 0, box.Width(), box.Height()}, -alpha);
}

// [scrolling]

void ScrollRect(TControl& control, const PRect& rect, int32_t dx, int32_t dy, uint32_t flags) {
    if (dx == 0 && dy == 0) return;
    PPoint offset{};
    TWinControl* w = PaintWindowOf(&control, offset);
    if (!w || !WindowShowing(*w)) return;
    const platform::THandle h = w->HandleIfAllocated();
    PRect r = rect.Moved(offset);
    if (!(flags & srWholeRect)) {
        r = platform::Intersection(r, PRect{0, 0, w->Width(), w->Height()});
        if (&control != w && IsPaintRoot(w)) {
            if (TQuickPaintList* list = UsablePaintList(*w)) {
                const TQuickPaintEntry* e = list->Find(&control);
                if (e && e->HasRegion) {
                    // Partly covered: the bounding box of what shows holds pixels of the
                    // controls over it, which must not move into it. It is painted afresh.
                    TRegion part = e->ClipRegion;
                    part.Intersect(r);
                    if (!part.IsEmpty()) WindowManager().InvalidateRegion(h, part);
                    return;
                }
                r = e ? platform::Intersection(r, e->ClipRect) : PRect{};
            }
        }
    }
    if (r.IsEmpty()) return;
    switch (flags & 3) {
    case srInvalidate:
        if (&control != w && QuickCanvas(&control))
            control.InvalidateRect(r.Moved(-offset.X, -offset.Y));
        else
            WindowManager().InvalidateRect(h, &r);
        return;
    case srPendingAware: {
        TRegion pending = WindowManager().UpdateRegion(h);
        pending.Intersect(r);
        if (pending.Covers(r)) return;
        break;
    }
    default: break;
    }
    // The window manager moves what waits for a repaint inside the rectangle along with the
    // pixels and invalidates what they uncover.
    WindowManager().ScrollWindow(h, dx, dy, r);
}

// [metrics and layout]

void SetMetrics(TControl& control, const TDispMetrics& metrics) {
    if (TQuickControlCanvasEx* q = QuickCanvas(&control)) q->SetMetrics(metrics);
    if (TWinControl* w = control.AsWinControl())
        for (int32_t i = 0; i < w->ControlCount(); ++i) SetMetrics(*w->Controls(i), metrics);
}

void MoveControl(TControl& control, int32_t left, int32_t top, int32_t width, int32_t height) {
    TWinControl* parent = control.Parent();
    if (parent && parent->AlignDisabled()) {
        control.SetControlState(control.ControlState() | platform::csAligning);
        control.SetBounds(left, top, width, height);
        control.SetControlState(control.ControlState() & ~platform::csAligning);
        return;
    }
    control.SetBounds(left, top, width, height);
}

} // namespace quillon::toolkit::gfx
