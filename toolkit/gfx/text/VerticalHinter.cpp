// Sections: 1. zones  2. edges and stems  3. the height map
#include "toolkit/gfx/text/VerticalHinter.h"

#include <algorithm>
#include <cmath>

namespace quillon::toolkit::gfx {

namespace {

double Snap(double v) {
    return std::floor(v + 0.5);
}

// How far (pixels) an edge may lie outside a zone's flat and round heights and still belong
// to it, and how flat a run must be to be an edge (rise over run).
constexpr double ZoneSlack = 0.25;
constexpr double FlatSlope = 0.15;
// The thickest horizontal stem, in ems (a bold bowl is about 0.15 em).
constexpr double MaxStemEm = 0.22;
// The most edges a glyph is read for.
constexpr size_t MaxEdges = 256;
// The least gap (pixels) between two strokes that is kept open as a whole row.
constexpr double MinGap = 0.3;

// The highest (or lowest) point of a character's outline, in design units.
bool Extent(const TFontFace& face, char32_t ch, bool top, double& out) {
    const uint32_t glyph = face.GlyphIndex(ch);
    TGlyphOutline units;
    if (glyph == 0 || !face.Outline(glyph, units) || units.Points.empty())
        return false;
    double v = units.Points[0].Y;
    for (const TOutlinePoint& p : units.Points)
        v = top ? std::max(v, static_cast<double>(p.Y)) : std::min(v, static_cast<double>(p.Y));
    out = v;
    return true;
}

// The extreme over several characters (the first flat one alone for a flat height).
bool Extents(const TFontFace& face, const char32_t* chars, bool top, double& out) {
    bool any = false;
    for (; *chars; ++chars) {
        double v = 0;
        if (Extent(face, *chars, top, v)) {
            out = !any ? v : (top ? std::max(out, v) : std::min(out, v));
            any = true;
        }
    }
    return any;
}

struct TPoint {
    double X, Y;
    bool On;
};

struct TEdge {
    double Y;      // pixels
    double X0, X1; // design units
    bool Top;      // ink below it
    bool Used = false;
};

struct TAnchor {
    double From, To;
};

struct TPair {
    size_t Bottom, Top;
    double Distance;
};

// The working storage of Hint, kept from glyph to glyph (UI thread only).
struct TScratch {
    std::vector<TPoint> Points;
    std::vector<size_t> Ends; // where each contour's points end
    std::vector<TEdge> Edges;
    std::vector<TPair> Pairs, Stems;
    std::vector<bool> Paired;
    std::vector<TAnchor> Anchors;
};

TScratch& Scratch() {
    static TScratch scratch;
    return scratch;
}

} // namespace

// ---- 1. zones ---------------------------------------------------------------------------
TVerticalHinter::TVerticalHinter(const TFontFace& face, double scaleY) : FScale(scaleY) {
    const TFaceMetrics& m = face.Metrics();
    auto make = [&](TZone& zone, const char32_t* flat, const char32_t* round, bool top, double fallback) {
        double f = fallback, r = 0;
        zone.Valid = Extents(face, flat, top, f) || fallback != 0;
        if (!Extents(face, round, top, r))
            r = f;
        zone.Top = top;
        zone.Flat = f * scaleY;
        zone.Round = r * scaleY;
        zone.Snapped = Snap(zone.Flat);
    };
    make(FBase, U"", U"o", false, 0);
    FBase.Valid = true;
    FBase.Flat = 0;
    FBase.Snapped = 0;
    if (FBase.Round > 0)
        FBase.Round = 0;
    make(FX, U"x", U"o", true, m.XHeight);
    make(FCap, U"H", U"O", true, m.CapHeight);
    make(FAscender, U"l", U"l", true, 0);
    make(FDescender, U"p", U"p", false, 0);
    if (FX.Snapped < 1)
        FX.Snapped = 1;
    if (FCap.Snapped < FX.Snapped)
        FCap.Snapped = FX.Snapped;
    FStemLimit = MaxStemEm * m.UnitsPerEm * scaleY;
    FActive = FX.Valid && FCap.Valid && FX.Flat > 0 && FCap.Flat > 0;
}

const TVerticalHinter::TZone* TVerticalHinter::ZoneOf(double y, bool top) const {
    const TZone* best = nullptr;
    double bestDistance = 0;
    for (const TZone* z : {&FBase, &FX, &FCap, &FAscender, &FDescender}) {
        if (!z->Valid || z->Top != top)
            continue;
        const double lo = (top ? z->Flat : std::min(z->Flat, z->Round)) - ZoneSlack;
        const double hi = (top ? std::max(z->Flat, z->Round) : z->Flat) + ZoneSlack;
        if (y < lo || y > hi)
            continue;
        const double d = std::fabs(y - z->Flat);
        if (!best || d < bestDistance)
            best = z, bestDistance = d;
    }
    return best;
}

// An edge inside the flat height goes to the zone's row; an overshoot beyond it keeps its
// rounded size, so under half a pixel it goes too.
double TVerticalHinter::ZoneTarget(const TZone& zone, double y) const {
    const double overshoot = zone.Top ? y - zone.Flat : zone.Flat - y;
    if (overshoot <= 0)
        return zone.Snapped;
    return zone.Top ? zone.Snapped + Snap(overshoot) : zone.Snapped - Snap(overshoot);
}

// ---- 2. edges and stems, 3. the height map ----------------------------------------------
void TVerticalHinter::Hint(const TGlyphOutline& units, std::vector<double>& ys) const {
    const size_t count = units.Points.size();
    ys.resize(count);
    for (size_t i = 0; i < count; ++i)
        ys[i] = units.Points[i].Y * FScale;
    if (!FActive || count == 0)
        return;

    // The contours as cyclic point lists, and the outline's winding (its signed area).
    TScratch& work = Scratch();
    std::vector<TPoint>& points = work.Points;
    std::vector<size_t>& ends = work.Ends;
    points.clear();
    ends.clear();
    {
        size_t p = 0;
        for (TOutlineVerb verb : units.Verbs) {
            const size_t need = static_cast<size_t>(PointsPerVerb(verb));
            if (p + need > count)
                break;
            if (verb == TOutlineVerb::MoveTo && !points.empty() && (ends.empty() || ends.back() != points.size()))
                ends.push_back(points.size());
            for (size_t k = 0; k < need; ++k)
                points.push_back({units.Points[p + k].X, units.Points[p + k].Y, k + 1 == need});
            p += need;
        }
        if (ends.empty() || ends.back() != points.size())
            ends.push_back(points.size());
    }
    // Each contour as [first, last): a closing point on its start is dropped.
    auto bounds = [&](size_t c, size_t& first, size_t& last) {
        first = c == 0 ? 0 : ends[c - 1];
        last = ends[c];
        if (last - first > 1 && points[first].X == points[last - 1].X && points[first].Y == points[last - 1].Y &&
            points[last - 1].On)
            --last;
    };
    double area = 0;
    for (size_t c = 0; c < ends.size(); ++c) {
        size_t first = 0, last = 0;
        bounds(c, first, last);
        for (size_t i = first; i < last; ++i) {
            const TPoint& a = points[i];
            const TPoint& b = points[i + 1 < last ? i + 1 : first];
            area += a.X * b.Y - b.X * a.Y;
        }
    }
    // Outer contours run clockwise (y up) in TrueType files: a top edge runs to the right.
    const bool clockwise = area < 0;

    std::vector<TEdge>& edges = work.Edges;
    edges.clear();
    auto addEdge = [&](double y, double xa, double xb) {
        const bool right = xb > xa;
        edges.push_back({y * FScale, std::min(xa, xb), std::max(xa, xb), right == clockwise});
    };
    auto flat = [&](const TPoint& a, const TPoint& b) {
        const double dx = std::fabs(b.X - a.X), dy = std::fabs(b.Y - a.Y);
        return dx > 0 && dy <= dx * FlatSlope && dy * FScale <= ZoneSlack;
    };
    for (size_t c = 0; c < ends.size(); ++c) {
        size_t first = 0, last = 0;
        bounds(c, first, last);
        const size_t n = last - first;
        if (n < 2)
            continue;
        for (size_t i = 0; i < n; ++i) {
            const TPoint& prev = points[first + (i + n - 1) % n];
            const TPoint& p = points[first + i];
            const TPoint& next = points[first + (i + 1) % n];
            // A straight run between two on-curve points.
            if (p.On && next.On && flat(p, next) && std::fabs(next.X - p.X) * FScale >= 0.25)
                addEdge((p.Y + next.Y) * 0.5, p.X, next.X);
            // The flat top or bottom of a curve: an on-curve point whose neighbours, one of
            // them a control point, lie level with it on either side.
            if (p.On && (!prev.On || !next.On) && flat(prev, p) && flat(p, next) &&
                (prev.X < p.X) == (p.X < next.X) && prev.X != p.X && next.X != p.X)
                addEdge(p.Y, prev.X, next.X);
        }
    }
    // Stems: the nearest bottom and top edges that overlap sideways, nearest first.
    // An outline of more edges than any letter has (a font made to stall us) follows the
    // zones alone: pairing is quadratic in the edges.
    if (edges.size() > MaxEdges)
        edges.clear();
    std::vector<TPair>& pairs = work.Pairs;
    pairs.clear();
    for (size_t b = 0; b < edges.size(); ++b) {
        if (edges[b].Top)
            continue;
        for (size_t t = 0; t < edges.size(); ++t) {
            if (!edges[t].Top || edges[t].Y <= edges[b].Y)
                continue;
            const double overlap = std::min(edges[b].X1, edges[t].X1) - std::max(edges[b].X0, edges[t].X0);
            const double d = edges[t].Y - edges[b].Y;
            if (overlap > 0 && d <= FStemLimit)
                pairs.push_back({b, t, d});
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const TPair& a, const TPair& b) { return a.Distance < b.Distance; });
    std::vector<TPair>& stems = work.Stems;
    std::vector<bool>& paired = work.Paired;
    stems.clear();
    paired.assign(edges.size(), false);
    for (const TPair& pair : pairs)
        if (!paired[pair.Bottom] && !paired[pair.Top]) {
            paired[pair.Bottom] = paired[pair.Top] = true;
            stems.push_back(pair);
        }

    // Anchors in order of strength: lone edges on a zone, stems on a zone, other stems, other
    // edges; the zones' own flat heights when the glyph has none. An anchor that would fold
    // the map is dropped (and a stem that cannot be placed leaves its edges to the last pass).
    std::vector<TAnchor>& anchors = work.Anchors;
    anchors.clear();
    auto fits = [&](double from, double to) {
        for (const TAnchor& a : anchors) {
            if (a.From == from && a.To != to)
                return false;
            if ((a.From < from && a.To > to) || (a.From > from && a.To < to))
                return false;
        }
        return true;
    };
    auto insert = [&](double from, double to) {
        auto at = std::lower_bound(anchors.begin(), anchors.end(), from,
                                   [](const TAnchor& a, double v) { return a.From < v; });
        if (at == anchors.end() || at->From != from)
            anchors.insert(at, TAnchor{from, to});
    };
    auto placeEdges = [&](bool zoned) {
        for (size_t i = 0; i < edges.size(); ++i) {
            TEdge& e = edges[i];
            if (e.Used || (zoned && paired[i]))
                continue;
            const TZone* z = ZoneOf(e.Y, e.Top);
            if (zoned != (z != nullptr))
                continue;
            const double to = z ? ZoneTarget(*z, e.Y) : Snap(e.Y);
            if (fits(e.Y, to)) {
                insert(e.Y, to);
                e.Used = true;
            }
        }
    };
    auto placeStems = [&](bool zoned) {
        for (const TPair& stem : stems) {
            TEdge& b = edges[stem.Bottom];
            TEdge& t = edges[stem.Top];
            if (b.Used || t.Used)
                continue;
            const TZone* zb = ZoneOf(b.Y, false);
            const TZone* zt = ZoneOf(t.Y, true);
            if (zoned != (zb || zt))
                continue;
            const double rows = Snap(t.Y - b.Y) < 1 ? 1.0 : Snap(t.Y - b.Y);
            double bottom = zt ? ZoneTarget(*zt, t.Y) - rows
                               : (zb ? ZoneTarget(*zb, b.Y) : Snap((b.Y + t.Y) * 0.5 - rows * 0.5));
            // A stroke apart from the anchored one below it (the dot of an "i", even where its
            // top falls in a zone) and, before all, from the one above (the eye of an "e")
            // stays a row apart.
            const TAnchor* below = nullptr;
            const TAnchor* above = nullptr;
            for (const TAnchor& a : anchors) {
                if (a.From < b.Y)
                    below = &a;
                else if (a.From > t.Y && !above)
                    above = &a;
            }
            if (below && b.Y - below->From >= MinGap && bottom < below->To + 1)
                bottom = below->To + 1;
            if (above && above->From - t.Y >= MinGap && bottom + rows > above->To - 1)
                bottom = above->To - 1 - rows;
            if (fits(b.Y, bottom) && fits(t.Y, bottom + rows)) {
                insert(b.Y, bottom);
                insert(t.Y, bottom + rows);
                b.Used = t.Used = true;
            }
        }
    };
    placeEdges(true);
    placeStems(true);
    placeStems(false);
    placeEdges(false);
    // A glyph without a flat edge (a slash, a tilde) still follows the zones.
    if (anchors.empty())
        for (const TZone* z : {&FBase, &FX, &FCap})
            if (fits(z->Flat, z->Snapped))
                insert(z->Flat, z->Snapped);

    // Every height between two anchors follows them linearly; beyond the outer ones it moves
    // with the nearest.
    for (double& y : ys) {
        if (std::isnan(y))
            continue;
        if (y <= anchors.front().From) {
            y += anchors.front().To - anchors.front().From;
            continue;
        }
        if (y >= anchors.back().From) {
            y += anchors.back().To - anchors.back().From;
            continue;
        }
        const auto above = std::lower_bound(anchors.begin(), anchors.end(), y,
                                            [](const TAnchor& a, double v) { return a.From < v; });
        const TAnchor& a = *(above - 1);
        const TAnchor& b = *above;
        y = a.To + (y - a.From) * (b.To - a.To) / (b.From - a.From);
    }
}

} // namespace quillon::toolkit::gfx
