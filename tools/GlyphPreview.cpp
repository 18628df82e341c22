// Draws every glyph of a .kvfont file with Cairo into a PNG, to look at a glyph font while
// it is being drawn (the toolkit draws with its own renderer; Cairo serves this tool only):
//   glyph-preview FONT.kvfont OUT.png [cursor]
// Each glyph appears at 16 px (its design size) and at 64 px over a pixel grid; with
// "cursor" the 16 px copies are drawn white with a black outline, as cursors look.
//   glyph-preview --text FONT.ttf OUT.png
// lays out sample lines with the text engine at 9 to 18 px, hinted (left) and unhinted
// (right), and fills the engine's glyph outlines with Cairo, to judge the hinting.
#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "toolkit/gfx/text/FontObject.h"
#include "toolkit/gfx/text/KvFont.h"

using namespace quillon::toolkit::gfx;

namespace {

// Appends one outline to cairo's current path and leaves filling or stroking to the caller.
// Coordinates go from font units, with y pointing up, to a box of 16 * scale pixels whose top left
// is (x, y). With upem 16 and scale 4, the point (4, 12) lands at (x + 16, y + 16), and Y = 0
// lands on the bottom edge at y + 64.
void PathOf(cairo_t* cr, const TGlyphOutline& outline, double x, double y, double scale, double upem) {
    size_t p = 0;
    auto pt = [&](size_t i, double& px, double& py) {
        px = x + outline.Points[i].X / upem * 16 * scale;
        py = y + (16 - outline.Points[i].Y / upem * 16) * scale;
    };
    for (TOutlineVerb verb : outline.Verbs) {
        double ax, ay, bx, by, cx, cy;
        switch (verb) {
        case TOutlineVerb::MoveTo: pt(p, ax, ay); cairo_move_to(cr, ax, ay); break;
        case TOutlineVerb::LineTo: pt(p, ax, ay); cairo_line_to(cr, ax, ay); break;
        case TOutlineVerb::QuadTo: {
            double x0, y0;
            // Cairo has only cubic curves, so the quadratic is raised to an equal cubic: each
            // control point lies two thirds of the way from an end point to the quadratic's
            // control. On one axis, 0, 3, 6 becomes 0, 2, 4, 6. The start is not among this verb's
            // points, so it is read back from cairo before the curve is added.
            cairo_get_current_point(cr, &x0, &y0);
            pt(p, ax, ay);
            pt(p + 1, bx, by);
            cairo_curve_to(cr, x0 + 2.0 / 3 * (ax - x0), y0 + 2.0 / 3 * (ay - y0), bx + 2.0 / 3 * (ax - bx),
                           by + 2.0 / 3 * (ay - by), bx, by);
            break;
        }
        case TOutlineVerb::CubicTo:
            pt(p, ax, ay);
            pt(p + 1, bx, by);
            pt(p + 2, cx, cy);
            cairo_curve_to(cr, ax, ay, bx, by, cx, cy);
            break;
        case TOutlineVerb::Close: cairo_close_path(cr); break;
        }
        // The step has to match the number of points the case above reads, one for a move or line,
        // two for a quadratic and three for a cubic, or all later verbs take the wrong points.
        p += static_cast<size_t>(PointsPerVerb(verb));
    }
}

// Returns 1 with the loader's message when the font cannot be loaded. Otherwise it draws one row
// per size, with both sample lines in a hinted and an unhinted column.
int TextSheet(const char* fontFile, const char* out) {
    std::string error;
    auto face = LoadFontFace(fontFile, &error);
    if (!face) {
        std::fprintf(stderr, "glyph-preview: %s\n", error.c_str());
        return 1;
    }
    const std::u16string lines[] = {u"Controller 14-bit NRPN  Channel 16  Port 255",
                                    u"\uE5A0" u"42\u0002\u2001 \u2001\uE5FFElectric Grand Piano"};
    const int width = 900, height = 360;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // With the winding rule, overlapping contours that run the same way merge, and a hole needs a
    // contour running the other way.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    double y = 6;
    for (float px : {9.0f, 10.0f, 11.0f, 12.0f, 13.0f, 16.0f, 18.0f}) {
        for (int hinted = 1; hinted >= 0; --hinted) {
            TFontParams params;
            params.Height = px;
            params.Aspect = 0.96f;
            params.Hinting = hinted ? TQFHinting::QFH_Default : TQFHinting::QFH_None;
            TFontObject font(face, params);
            // Both columns start from the same y, so the two renderings of a size stay side by
            // side.
            double lineY = y;
            for (const std::u16string& text : lines) {
                TLayoutRequest request;
                request.Text = text;
                request.Flags = tfSingleLine;
                // The columns span x 6 to 446 and 456 to 896 within the 900 pixel width.
                request.Left = hinted ? 6 : 456;
                request.Top = lineY;
                request.Right = request.Left + 440;
                request.Bottom = lineY + 40;
                TTextLayout layout;
                LayOutText(font, request, layout);
                for (const TLaidGlyph& g : layout.Glyphs) {
                    int ox = 0, oy = 0;
                    // KeyFor hands back the drawing origin in ox and oy. These are whole pixels,
                    // so a fractional glyph position can only show through the outline that the
                    // key selects.
                    const TGlyphKey key = font.KeyFor(g.Glyph, g.X, g.Baseline, false, ox, oy);
                    const TGlyphEntry& entry = font.Cache().Find(key);
                    // Alpha16 counts in sixteenths: 16 is opaque and 8 is half transparent.
                    cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, g.Alpha16 / 16.0);
                    size_t p = 0;
                    // Unlike in PathOf, the cached points are used as pixels with y pointing down,
                    // so they are only shifted by the origin, neither scaled nor flipped.
                    for (TOutlineVerb verb : entry.Outline.Verbs) {
                        const auto& pts = entry.Outline.Points;
                        switch (verb) {
                        case TOutlineVerb::MoveTo: cairo_move_to(cr, ox + pts[p].X, oy + pts[p].Y); break;
                        case TOutlineVerb::LineTo: cairo_line_to(cr, ox + pts[p].X, oy + pts[p].Y); break;
                        case TOutlineVerb::QuadTo: {
                            double x0, y0;
                            cairo_get_current_point(cr, &x0, &y0);
                            const double cx = ox + pts[p].X, cy = oy + pts[p].Y;
                            const double ex = ox + pts[p + 1].X, ey = oy + pts[p + 1].Y;
                            cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0),
                                           ex + 2.0 / 3 * (cx - ex), ey + 2.0 / 3 * (cy - ey), ex, ey);
                            break;
                        }
                        case TOutlineVerb::CubicTo:
                            cairo_curve_to(cr, ox + pts[p].X, oy + pts[p].Y, ox + pts[p + 1].X, oy + pts[p + 1].Y,
                                           ox + pts[p + 2].X, oy + pts[p + 2].Y);
                            break;
                        case TOutlineVerb::Close: cairo_close_path(cr); break;
                        }
                        p += static_cast<size_t>(PointsPerVerb(verb));
                    }
                    // Filling glyph by glyph lets each keep its own alpha, and it empties the path
                    // for the next one.
                    cairo_fill(cr);
                }
                lineY += font.LayoutMetrics().LineHeight;
            }
        }
        // Reserves two lines of 1.4 times the size plus a gap of 6, so 10 px takes 34. All seven
        // sizes end near y = 297, inside the 360 pixel height.
        y += 2 * (px * 1.4) + 6;
    }
    cairo_surface_write_to_png(surface, out);
    // The context holds its own reference to the surface, so the pixels are freed only after both
    // calls.
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--text")
        return TextSheet(argv[2], argv[3]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: glyph-preview FONT.kvfont OUT.png [cursor]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TKvFontReadResult read = ReadKvFont(bytes);
    if (!read.Font) {
        std::fprintf(stderr, "glyph-preview: %s\n", read.Error.c_str());
        return 1;
    }
    const bool cursor = argc > 3 && std::string(argv[3]) == "cursor";
    // Refers to the font held by read, which must stay alive until drawing ends.
    const TKvFontData& font = *read.Font;
    const int columns = 8, cell = 96;
    // Rounds up so that a partly filled last row still gets its space: 9 glyphs give (9 + 7) / 8 =
    // 2 rows.
    const int rows = static_cast<int>((font.Glyphs.size() + columns - 1) / columns);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * cell, rows * cell);
    cairo_t* cr = cairo_create(surface);
    // Cursor mode needs the darker background for its white glyphs to stand out.
    cairo_set_source_rgb(cr, cursor ? 0.55 : 0.96, cursor ? 0.6 : 0.96, cursor ? 0.65 : 0.96);
    cairo_paint(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (size_t i = 0; i < font.Glyphs.size(); ++i) {
        // Fills the sheet row by row: glyph 10 goes to column 2 of row 1, at (192, 96).
        const double x = static_cast<double>(i % columns) * cell, y = static_cast<double>(i / columns) * cell;
        const TKvGlyph& g = font.Glyphs[i];
        // 64 px copy over its pixel grid.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, x + 4, y + 28, 64, 64);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.08);
        cairo_set_line_width(cr, 1);
        // Seventeen lines each way bound 16 design pixels of 4 output pixels each. The 0.5 offset
        // centres a line on a pixel, so it stays one pixel wide and sharp.
        for (int k = 0; k <= 16; ++k) {
            cairo_move_to(cr, x + 4 + k * 4 + 0.5, y + 28);
            cairo_line_to(cr, x + 4 + k * 4 + 0.5, y + 92);
            cairo_move_to(cr, x + 4, y + 28 + k * 4 + 0.5);
            cairo_line_to(cr, x + 68, y + 28 + k * 4 + 0.5);
        }
        // One stroke for the whole grid keeps the crossings from getting darker than the
        // translucent lines.
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        PathOf(cr, g.Outline, x + 4, y + 28, 4, font.Metrics.UnitsPerEm);
        cairo_fill(cr);
        // 16 px copy.
        PathOf(cr, g.Outline, x + 74, y + 6, 1, font.Metrics.UnitsPerEm);
        if (cursor) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_line_width(cr, 2.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // The stroke must come before the fill and keep the path. The white fill then covers
            // the inner half of the 2.5 pixel line, leaving about 1.25 pixels of black outside the
            // shape.
            cairo_stroke_preserve(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
        }
        cairo_fill(cr);
    }
    cairo_surface_write_to_png(surface, argv[2]);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
