// Writes our two glyph fonts, KVGlyphsEx.kvfont (the toolkit's icons) and KVCursors.kvfont
// (the glyphs of the toolkit's mouse cursors), from the drawings below:
//   make-glyph-fonts data/Artwork/Fonts
//
// Every glyph is drawn on the 16 x 16 pixel grid it is shown at (x right, y down, the em
// square from (0, 0) to (16, 16)), from filled shapes that the non-zero rule unites:
// rectangles, discs, rings, frames, polygons and round-capped strokes. Edges meant to be
// crisp lie on whole pixels. The files store em units, 64 per pixel (1024 per em), y up
// from the baseline at the em's bottom.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/File.h"
#include "platform/system/FileReplace.h"
#include "toolkit/gfx/text/KvFont.h"

using namespace quillon::toolkit::gfx;

namespace {

struct TPt {
    double X, Y;
};

// A glyph in design pixels while it is being drawn.
class TDrawing {
public:
    TGlyphOutline Outline;

    void Poly(std::vector<TPt> pts, bool hole = false) {
        double area = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const TPt& a = pts[i];
            const TPt& b = pts[(i + 1) % pts.size()];
            area += a.X * b.Y - b.X * a.Y;
        }
        if ((area < 0) != hole)
            std::reverse(pts.begin(), pts.end());
        Outline.MoveTo(F(pts[0].X), F(pts[0].Y));
        for (size_t i = 1; i < pts.size(); ++i)
            Outline.LineTo(F(pts[i].X), F(pts[i].Y));
        Outline.Close();
    }
    void Rect(double x0, double y0, double x1, double y1, bool hole = false) {
        Poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, hole);
    }
    void Frame(double x0, double y0, double x1, double y1, double w) {
        Rect(x0, y0, x1, y1);
        Rect(x0 + w, y0 + w, x1 - w, y1 - w, true);
    }
    void Disc(double cx, double cy, double r, bool hole = false) {
        const double k = 0.5522847498 * r;
        // Clockwise on screen for a solid, the other way for a hole.
        const double s = hole ? -1 : 1;
        Outline.MoveTo(F(cx + r), F(cy));
        Outline.CubicTo(F(cx + r), F(cy + s * k), F(cx + k), F(cy + s * r), F(cx), F(cy + s * r));
        Outline.CubicTo(F(cx - k), F(cy + s * r), F(cx - r), F(cy + s * k), F(cx - r), F(cy));
        Outline.CubicTo(F(cx - r), F(cy - s * k), F(cx - k), F(cy - s * r), F(cx), F(cy - s * r));
        Outline.CubicTo(F(cx + k), F(cy - s * r), F(cx + r), F(cy - s * k), F(cx + r), F(cy));
        Outline.Close();
    }
    void Ring(double cx, double cy, double outer, double inner) {
        Disc(cx, cy, outer);
        Disc(cx, cy, inner, true);
    }
    // A stroke of width w with round caps.
    void Stroke(double x0, double y0, double x1, double y1, double w) {
        const double dx = x1 - x0, dy = y1 - y0;
        double len = dx * dx + dy * dy;
        if (len <= 0)
            return Disc(x0, y0, w / 2);
        // A square root by Newton's steps keeps the tool free of the math library.
        double root = len > 1 ? len : 1;
        for (int i = 0; i < 40; ++i)
            root = 0.5 * (root + len / root);
        const double nx = -dy / root * w / 2, ny = dx / root * w / 2;
        Poly({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}});
        Disc(x0, y0, w / 2);
        Disc(x1, y1, w / 2);
    }
    void Polyline(std::vector<TPt> pts, double w) {
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            Stroke(pts[i].X, pts[i].Y, pts[i + 1].X, pts[i + 1].Y, w);
    }
    // Adds another drawing mapped through (x, y) -> f(x, y).
    void Add(const TDrawing& other, const std::function<TPt(double, double)>& f) {
        Outline.Verbs.insert(Outline.Verbs.end(), other.Outline.Verbs.begin(), other.Outline.Verbs.end());
        for (const TOutlinePoint& p : other.Outline.Points) {
            const TPt q = f(p.X, p.Y);
            Outline.Points.push_back({F(q.X), F(q.Y)});
        }
    }

private:
    static float F(double v) { return static_cast<float>(v); }
};

// Turns about the em's centre by a multiple of 45 degrees (exact constants, no sin/cos).
std::function<TPt(double, double)> Turn(int eighths, double scale = 1, double dx = 0, double dy = 0) {
    static const double c[8] = {1, 0.70710678118654752, 0, -0.70710678118654752,
                                -1, -0.70710678118654752, 0, 0.70710678118654752};
    const double co = c[((eighths % 8) + 8) % 8], si = c[((eighths - 2) % 8 + 8) % 8];
    return [=](double x, double y) {
        const double u = (x - 8) * scale, v = (y - 8) * scale;
        return TPt{8 + u * co - v * si + dx, 8 + u * si + v * co + dy};
    };
}

TKvGlyph ToEm(char32_t ch, const TDrawing& d, double advance = 16) {
    TKvGlyph g;
    g.CodePoint = ch;
    g.Advance = static_cast<uint16_t>(advance * 64);
    g.Outline.Verbs = d.Outline.Verbs;
    for (const TOutlinePoint& p : d.Outline.Points)
        g.Outline.Points.push_back({p.X * 64.0f, (16.0f - p.Y) * 64.0f});
    return g;
}

TKvFontData NewFont() {
    TKvFontData font;
    font.Metrics.UnitsPerEm = 1024;
    font.Metrics.Ascent = 1024;
    font.Metrics.Descent = 0;
    font.Metrics.LineGap = 0;
    font.Metrics.CapHeight = 1024;
    font.Metrics.XHeight = 512;
    return font;
}

// ---- the icons --------------------------------------------------------------------------
TKvFontData Icons() {
    TKvFontData font = NewFont();
    std::vector<std::pair<char32_t, TDrawing>> glyphs;
    auto glyph = [&](char32_t ch) -> TDrawing& {
        glyphs.push_back({ch, TDrawing{}});
        return glyphs.back().second;
    };
    glyph('a').Poly({{6, 4}, {11, 8}, {6, 12}});                        // submenu arrow
    glyph('b').Polyline({{3.75, 8.25}, {6.5, 11}, {12.25, 5}}, 1.7);    // check mark
    glyph('c').Frame(3, 3, 13, 13, 1);                                  // empty box
    {
        TDrawing& d = glyph('d'); // drag grip: two columns of three dots
        for (double y : {4.0, 8.0, 12.0})
            for (double x : {6.0, 10.0})
                d.Disc(x, y, 1.1);
    }
    glyph('e').Poly({{10, 4}, {5, 8}, {10, 12}});                       // left arrow
    glyph('f').Poly({{4, 10}, {8, 5}, {12, 10}});                       // up arrow
    glyph('g').Poly({{4, 6}, {12, 6}, {8, 11}});                        // down arrow
    glyph('h').Polyline({{6.5, 4.5}, {10, 8}, {6.5, 11.5}}, 1.5);       // right chevron
    glyph('i').Polyline({{4.5, 6.5}, {8, 10}, {11.5, 6.5}}, 1.5);       // down chevron
    glyph('j').Ring(8, 8, 5.5, 4.5);                                    // ring
    glyph('k').Rect(6, 6, 10, 10);                                      // square bullet
    glyph('l').Disc(8, 8, 2.5);                                         // dot
    {
        TDrawing& d = glyph('m'); // close
        d.Stroke(4.5, 4.5, 11.5, 11.5, 1.4);
        d.Stroke(11.5, 4.5, 4.5, 11.5, 1.4);
    }
    glyph('n').Rect(4, 11, 12, 12);                                     // minimise
    {
        TDrawing& d = glyph('o'); // maximise: a window with a heavier top edge
        d.Frame(4, 4, 12, 12, 1);
        d.Rect(4, 4, 12, 6);
    }
    {
        TDrawing& d = glyph('p'); // restore: two overlapping windows
        d.Frame(6, 3, 13, 10, 1);
        d.Rect(3, 6, 10, 13);
        d.Rect(4, 8, 9, 12, true);
    }
    {
        TDrawing& d = glyph('q'); // captionize: a wide window whose caption is drawn
        d.Frame(2, 3, 14, 13, 1);
        d.Rect(3, 4, 13, 6);
        d.Polyline({{6, 8.5}, {8, 10.5}, {10, 8.5}}, 1.2);
    }
    {
        TDrawing& d = glyph(0xF09B); // multi-touch: two finger marks and a spread arrow
        d.Ring(5, 6, 3, 2);
        d.Disc(5, 6, 1);
        d.Ring(11, 6, 3, 2);
        d.Disc(11, 6, 1);
        d.Rect(4, 12, 12, 13);
        d.Poly({{1.5, 12.5}, {4.5, 10.5}, {4.5, 14.5}});
        d.Poly({{14.5, 12.5}, {11.5, 10.5}, {11.5, 14.5}});
    }
    {
        TDrawing& d = glyph(0xF464); // rename: a text field with a text cursor
        d.Rect(1, 4, 8, 5);
        d.Rect(13, 4, 15, 5);
        d.Rect(1, 11, 8, 12);
        d.Rect(13, 11, 15, 12);
        d.Rect(1, 4, 2, 12);
        d.Rect(14, 4, 15, 12);
        d.Rect(3, 7, 7, 9);
        d.Rect(10, 2, 11, 14);
        d.Rect(8.5, 1.5, 12.5, 2.5);
        d.Rect(8.5, 13.5, 12.5, 14.5);
    }
    {
        TDrawing& d = glyph(0xF468); // unassigned controller: a knob struck through
        d.Ring(8, 8, 6.5, 5.3);
        d.Stroke(8, 8, 8, 4, 1.4);
        d.Stroke(3.6, 12.4, 12.4, 3.6, 1.3);
    }
    for (auto& [ch, d] : glyphs)
        font.Glyphs.push_back(ToEm(ch, d));
    std::sort(font.Glyphs.begin(), font.Glyphs.end(),
              [](const TKvGlyph& a, const TKvGlyph& b) { return a.CodePoint < b.CodePoint; });
    return font;
}

// ---- the cursors ------------------------------------------------------------------------
TDrawing Arrow() {
    TDrawing d; // the pointer, tip at the top-left
    d.Poly({{1, 1}, {1, 13.5}, {4, 10.7}, {6.3, 15.2}, {8.4, 14.2}, {6.2, 9.8}, {10.2, 9.8}});
    return d;
}

TDrawing HorizontalDouble() {
    TDrawing d;
    d.Poly({{1, 8}, {5, 4}, {5, 12}});
    d.Poly({{15, 8}, {11, 4}, {11, 12}});
    d.Rect(4.5, 7, 11.5, 9);
    return d;
}

TDrawing Single(int eighths) { // an arrow pointing left, turned
    TDrawing base;
    base.Poly({{2, 8}, {7, 3}, {7, 13}});
    base.Rect(6.5, 6.5, 14, 9.5);
    TDrawing d;
    d.Add(base, Turn(eighths));
    return d;
}

TDrawing WithBadge(const std::function<void(TDrawing&)>& badge) {
    TDrawing d;
    d.Add(Arrow(), [](double x, double y) { return TPt{x * 0.8, y * 0.8}; });
    badge(d);
    return d;
}

TKvFontData Cursors() {
    TKvFontData font = NewFont();
    std::vector<std::pair<char32_t, TDrawing>> glyphs;
    auto add = [&](char32_t ch, TDrawing d) { glyphs.push_back({ch, std::move(d)}); };
    auto turned = [](const TDrawing& d, int eighths) {
        TDrawing t;
        t.Add(d, Turn(eighths));
        return t;
    };
    {
        TDrawing d; // crosshair: one-pixel bars on whole pixels round the centre pixel (8, 8)
        d.Rect(8, 1, 9, 6.5);
        d.Rect(8, 10.5, 9, 16);
        d.Rect(1, 8, 6.5, 9);
        d.Rect(10.5, 8, 16, 9);
        d.Rect(8, 8, 9, 9);
        add('A', d);
    }
    add('C', Single(0)); // step left (horizontal decrease)
    add('D', Single(4)); // step right
    add('E', Single(2)); // step up (vertical increase)
    add('F', Single(6)); // step down
    add('G', HorizontalDouble());              // size west-east
    add('H', turned(HorizontalDouble(), 2));   // size north-south
    add('N', turned(HorizontalDouble(), 3));   // size north-east / south-west
    add('O', turned(HorizontalDouble(), 1));   // size north-west / south-east
    {
        TDrawing d; // size all: four arrows on a cross
        d.Rect(7, 3, 9, 13);
        d.Rect(3, 7, 13, 9);
        d.Poly({{8, 0.5}, {11.5, 4}, {4.5, 4}});
        d.Poly({{8, 15.5}, {4.5, 12}, {11.5, 12}});
        d.Poly({{0.5, 8}, {4, 4.5}, {4, 11.5}});
        d.Poly({{15.5, 8}, {12, 11.5}, {12, 4.5}});
        add('M', d);
    }
    {
        TDrawing d; // horizontal split: a double bar with arrows out to both sides
        d.Rect(6, 1, 7, 15);
        d.Rect(9, 1, 10, 15);
        d.Poly({{0.5, 8}, {4, 4.5}, {4, 11.5}});
        d.Poly({{15.5, 8}, {12, 4.5}, {12, 11.5}});
        d.Rect(3.5, 7, 5.5, 9);
        d.Rect(10.5, 7, 12.5, 9);
        add('I', d);
        add('J', turned(d, 2)); // vertical split
    }
    {
        TDrawing d; // up arrow
        d.Poly({{8, 1}, {13, 7}, {3, 7}});
        d.Rect(6.5, 6.5, 9.5, 15);
        add('P', d);
    }
    {
        TDrawing d; // adjust (digit wheel, help): up and down with a bar between
        d.Poly({{8, 1}, {12.5, 5.5}, {3.5, 5.5}});
        d.Poly({{8, 15}, {3.5, 10.5}, {12.5, 10.5}});
        d.Rect(4, 7.25, 12, 8.75);
        add('R', d);
    }
    {
        TDrawing d; // pointing hand
        d.Stroke(6, 2, 6, 8.5, 2.4);
        d.Stroke(8.6, 7, 8.6, 8.5, 2.2);
        d.Stroke(11, 7.5, 11, 9, 2.2);
        d.Stroke(13.2, 8.5, 13.2, 10, 2);
        d.Stroke(3, 9.5, 4.8, 12, 2.2);
        d.Poly({{4.8, 8}, {14.2, 8.5}, {14.2, 12}, {12, 15}, {6.5, 15}, {4, 12}});
        add('U', d);
    }
    {
        TDrawing d; // pan: four small arrows round a ring
        d.Ring(8, 8, 2.6, 1.5);
        d.Poly({{8, 0.8}, {11, 4}, {5, 4}});
        d.Poly({{8, 15.2}, {5, 12}, {11, 12}});
        d.Poly({{0.8, 8}, {4, 5}, {4, 11}});
        d.Poly({{15.2, 8}, {12, 11}, {12, 5}});
        add('V', d);
    }
    {
        TDrawing d; // collapse: two arrows pointing at a bar
        d.Poly({{4, 2}, {12, 2}, {8, 6.5}});
        d.Poly({{4, 14}, {8, 9.5}, {12, 14}});
        d.Rect(2, 7.25, 14, 8.75);
        add('W', d);
    }
    {
        TDrawing d; // zoom: a magnifier
        d.Ring(6.5, 6.5, 5, 3.6);
        d.Stroke(10.5, 10.5, 14, 14, 2.4);
        add('Q', d);
    }
    {
        TDrawing d; // arrow (the default cursor)
        d = Arrow();
        add('Z', d);
    }
    {
        TDrawing d; // not allowed
        d.Ring(8, 8, 6.5, 4.9);
        d.Stroke(4, 12, 12, 4, 1.7);
        add('l', d);
    }
    add('m', WithBadge([](TDrawing& d) { // move
        d.Rect(11, 9, 12, 14);
        d.Rect(9, 11, 14, 12);
        d.Poly({{11.5, 7.3}, {13.2, 9}, {9.8, 9}});
        d.Poly({{11.5, 15.7}, {9.8, 14}, {13.2, 14}});
        d.Poly({{7.3, 11.5}, {9, 9.8}, {9, 13.2}});
        d.Poly({{15.7, 11.5}, {14, 13.2}, {14, 9.8}});
    }));
    add('n', WithBadge([](TDrawing& d) { d.Frame(9, 10, 15, 15, 1); }));          // drag
    add('q', WithBadge([](TDrawing& d) {                                           // no drop
        d.Ring(12, 12, 3.5, 2.5);
        d.Stroke(10, 14, 14, 10, 1);
    }));
    add('s', WithBadge([](TDrawing& d) {                                           // drag many
        d.Frame(8, 11, 13, 15, 1);
        d.Rect(10, 9, 15, 10);
        d.Rect(14, 9, 15, 13);
    }));
    {
        TDrawing d; // touch, light: a small ring
        d.Ring(8, 8, 3, 2);
        add('t', d);
    }
    {
        TDrawing d; // touch: a ring with a dot (the default cursor in touch mode)
        d.Ring(8, 8, 5.5, 4.5);
        d.Disc(8, 8, 1.5);
        add('u', d);
    }
    {
        TDrawing d; // touch, pressed
        d.Disc(8, 8, 5.5);
        add('v', d);
    }
    for (auto& [ch, d] : glyphs)
        font.Glyphs.push_back(ToEm(ch, d));
    std::sort(font.Glyphs.begin(), font.Glyphs.end(),
              [](const TKvGlyph& a, const TKvGlyph& b) { return a.CodePoint < b.CodePoint; });
    return font;
}

bool Write(const std::string& path, const TKvFontData& font) {
    std::string error;
    const std::optional<std::string> bytes = WriteKvFont(font, &error);
    if (!bytes) {
        std::fprintf(stderr, "make-glyph-fonts: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    // A failed write leaves the committed font as it was.
    if (!quillon::platform::ReplaceFileBytes(quillon::platform::PathFromUtf8(path), *bytes, &error)) {
        std::fprintf(stderr, "make-glyph-fonts: cannot write %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-glyph-fonts FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    return Write(folder + "KVGlyphsEx.kvfont", Icons()) && Write(folder + "KVCursors.kvfont", Cursors()) ? 0 : 1;
}
