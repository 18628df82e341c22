// The vector renderer against Anti-Grain Geometry and Cairo, in one run, bl_bench style: the
// same shapes in the same colours drawn by each library on a 512 x 512 32-bit target.
//
//   shapes  RectA (aligned), RectU (fractional), RectRot (rotated), RoundU, RoundRot (rounded
//           rectangles), Poly10, Poly20, Poly40 (random polygons, non-zero), Gear (a knob's
//           dented gear: arcs and quadratic dips), Text (glyph outlines of Open Sans)
//   ops     Fill, Stroke (width 2, miter joins, flat ends)
//   sizes   8, 32, 128, 256
//   paints  Solid, Linear (corner to corner of the shape's box), Radial (centred, radius half
//           the size); two random colours per shape, alpha 128..255
//
// Each iteration draws a batch of 64 shapes; the geometry and colours come from a fixed seed and
// are the same for every library. Each library builds its path, its paint (a 256-entry table
// for gradients) and draws, per shape, through its public API: our TVectorRenderer; AGG's
// path_storage, conv_curve, conv_stroke, rasterizer_scanline_aa with scanline_p8 (solid) or
// scanline_u8 and span_gradient (gradients) into pixfmt_bgra32; Cairo's image surface.
//
// In the same run, the bitmap's own rasterisers of the two commonest shapes against the same
// shapes through each peer's general path: FillCircle (discs of diameter 8, 32, 128, 256 at
// fractional centres) against four cubic quarter circles through AGG's curve converter and
// Cairo's arc (which Cairo makes of cubics too), and FillRectF (squares with
// fractional edges) against a four-point path in both, solid colours with alpha 128..255.
// Ours draws with TDIB::FillCircle and TDIB::FillRectF on a 32-bit bitmap.
//
// scripts/bench-vector runs this with repetitions and prints the medians, the ratios and the
// geometric means per library (the renderer's cases and the shape rasterisers' apart).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "toolkit/gfx/bitmaps/DIB.h"
#include "toolkit/gfx/vector/GradientRamp.h"
#include "toolkit/gfx/core/PortableMath.h"
#include "toolkit/gfx/vector/VectorRenderer.h"

#ifdef QUILLON_HAVE_AGG
#include <agg_conv_curve.h>
#include <agg_conv_stroke.h>
#include <agg_gradient_lut.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_p.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>
#endif
#ifdef QUILLON_HAVE_CAIRO
#include <cairo.h>
#endif

#if __has_include(<stb/stb_truetype.h>)
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
// TextOutline tests this macro. Without the header it returns an empty outline, and the Text cases
// then end with an error instead of being timed.
#define QUILLON_HAVE_STB_TRUETYPE 1
#endif

namespace {

using namespace quillon::toolkit::gfx;

// Side of the square target in pixels. It also fixes the row stride handed to the libraries,
// Canvas * 4 = 2048 bytes, so buffers and strides change together.
constexpr int32_t Canvas = 512;
// Shapes per iteration. The item counts multiply by it, so items per second in the results means
// shapes per second, not batches.
constexpr int32_t Batch = 64;

// The registration loops cast plain indices to these three enums and use the same indices in the
// name tables below, so the order of enumerators and names has to match, and the loop bounds 2, 10
// and 3 have to follow any addition.
enum class TOp { Fill, Stroke };
enum class TShapeKind { RectA, RectU, RectRot, RoundU, RoundRot, Poly10, Poly20, Poly40, Gear, Text };
enum class TPaintStyle { Solid, Linear, Radial };

const char* const OpNames[] = {"Fill", "Stroke"};
const char* const ShapeNames[] = {"RectA", "RectU", "RectRot", "RoundU", "RoundRot",
                                  "Poly10", "Poly20", "Poly40", "Gear", "Text"};
const char* const PaintNames[] = {"Solid", "Linear", "Radial"};

struct TCmd {
    char Kind; // M L Q C Z
    // Points in x, y pairs with the end point last: M and L use one pair, Q has its control point
    // then the end, C has two control points then the end, Z uses none. Unused entries are not
    // read by the runners.
    double P[6];
};

struct TShape {
    // An index range into TScene::Cmds rather than a pointer, because that vector still grows and
    // may move while later shapes are added.
    size_t First = 0, Count = 0; // commands
    uint32_t Colour = 0, Colour2 = 0; // $AARRGGBB, straight alpha
    // Taken before any rotation. The corners of a turned rectangle can reach outside this box,
    // while the gradients are still laid out from it.
    double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0; // the shape's box
};

struct TScene {
    std::vector<TCmd> Cmds;
    std::vector<TShape> Shapes;
    // False only for Text without glyph outlines. The scene then has no shapes, and the benchmark
    // checks this before it starts a runner.
    bool Usable = true;
};

// Glyph outlines of "Quillon" from Open Sans, in font units with y up; empty without the font.
struct TGlyphs {
    std::vector<TCmd> Cmds;
    // Font units: the sum of the letters' advances, and ascent minus descent. AddShape takes the
    // shape's aspect ratio and scale from them.
    double Width = 0, Height = 0;
};

const TGlyphs& TextOutline() {
    // The font is read and parsed once, on the first call, and later calls share the result.
    // Scenes are built before the timed loop, so this cost stays out of the measurements.
    static const TGlyphs glyphs = [] {
        TGlyphs g;
#ifdef QUILLON_HAVE_STB_TRUETYPE
        std::ifstream file("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf", std::ios::binary);
        // stbtt_fontinfo keeps a pointer into these bytes, so data has to live as long as font is
        // used.
        std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        stbtt_fontinfo font;
        // A font file that is absent leaves data empty. That and a file stb_truetype rejects both
        // give the empty outline that marks a Text scene unusable.
        if (data.empty() || !stbtt_InitFont(&font, data.data(), 0))
            return g;
        int ascentUnits = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&font, &ascentUnits, &descent, &gap);
        const double ascent = ascentUnits;
        double pen = 0;
        for (const char ch : std::string("Quillon")) {
            const int glyph = stbtt_FindGlyphIndex(&font, ch);
            stbtt_vertex* v = nullptr;
            const int n = stbtt_GetGlyphShape(&font, glyph, &v);
            // stb_truetype marks only the start of each contour, not its end. A Z is therefore
            // added before every further move and after the last contour; a glyph without contours
            // adds nothing.
            bool open = false;
            for (int i = 0; i < n; ++i) {
                // Font y points up and the canvas y down. Subtracting from the ascent puts the
                // ascent line at 0 and the baseline at y = ascent; x is shifted by the advances of
                // the letters before.
                const double x = pen + v[i].x, y = ascent - v[i].y;
                switch (v[i].type) {
                case STBTT_vmove:
                    if (open)
                        g.Cmds.push_back({'Z', {}});
                    g.Cmds.push_back({'M', {x, y}});
                    open = true;
                    break;
                case STBTT_vline: g.Cmds.push_back({'L', {x, y}}); break;
                case STBTT_vcurve: g.Cmds.push_back({'Q', {pen + v[i].cx, ascent - v[i].cy, x, y}}); break;
                case STBTT_vcubic:
                    g.Cmds.push_back(
                        {'C', {pen + v[i].cx, ascent - v[i].cy, pen + v[i].cx1, ascent - v[i].cy1, x, y}});
                    break;
                }
            }
            if (open)
                g.Cmds.push_back({'Z', {}});
            // stbtt_GetGlyphShape allocates the vertices anew for each letter, so they are
            // released here, once their values have been copied into g.Cmds.
            stbtt_FreeShape(&font, v);
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&font, glyph, &advance, &bearing);
            // Letters are placed by advance width alone, without kerning.
            pen += advance;
        }
        g.Width = pen;
        // stb_truetype gives the descent as a negative number below the baseline, so subtracting
        // it adds its depth to the ascent.
        g.Height = ascent - descent;
#endif
        return g;
    }();
    return glyphs;
}

class TSceneBuilder {
public:
    // The seed depends on kind and size only, for example 5 * 1000 + 32 = 5032 for Poly10 at 32.
    // Fill and Stroke, and the three paints, therefore get identical geometry. Sizes stay below
    // 1000, so no two kinds share a seed.
    TSceneBuilder(TShapeKind kind, int32_t size) : Kind_(kind), Size_(size), Random_(1000 * int(kind) + size) {}

    TScene Build() {
        TScene scene;
        // AddShape and Cmd append through this pointer. It refers to the local scene and is
        // meaningful only while Build runs.
        Scene_ = &scene;
        if (Kind_ == TShapeKind::Text && TextOutline().Cmds.empty())
            scene.Usable = false;
        for (int i = 0; i < Batch && scene.Usable; ++i)
            AddShape();
        return scene;
    }

private:
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(Random_); }
    // The two draws are separate statements, which fixes their order and so the colours. The shift
    // binds tighter than the or: rgb 0x3366CC with alpha 0x80 gives 0x803366CC.
    uint32_t Colour() {
        const uint32_t rgb = static_cast<uint32_t>(Random_()) & 0xFFFFFF;
        const uint32_t alpha = 128 + (static_cast<uint32_t>(Random_()) & 127);
        return rgb | alpha << 24;
    }
    // Points are turned by Angle_ about (Cx_, Cy_) for the rotated shapes.
    void Point(double& x, double& y) const {
        // Both offsets are taken before x is overwritten, as y needs the old x. With a quarter
        // turn (Sin_ 1, Cos_ 0) the point 10 to the right of the centre lands 10 below it,
        // clockwise on the canvas.
        const double dx = x - Cx_, dy = y - Cy_;
        x = Cx_ + dx * Cos_ - dy * Sin_;
        y = Cy_ + dx * Sin_ + dy * Cos_;
    }
    // Takes at most six numbers, the room in TCmd::P; the rest stay zero. Each pair goes through
    // Point, so Cx_, Cy_, Sin_ and Cos_ must already be set for the current shape.
    void Cmd(char kind, std::initializer_list<double> p) {
        TCmd c{kind, {}};
        int i = 0;
        for (double v : p)
            c.P[i++] = v;
        for (int k = 0; k + 1 < i; k += 2)
            Point(c.P[k], c.P[k + 1]);
        Scene_->Cmds.push_back(c);
    }
    void RoundRect(double l, double t, double r, double b, double radius) {
        // This is 1 - 0.5523, the usual cubic handle for a quarter circle measured from the corner
        // instead of from the arc's end. With radius 8, k is about 3.58, which leaves handles
        // about 4.42 long.
        const double k = radius * 0.44771525016920644;
        // Starts on the left side just below the top corner and runs clockwise on the canvas. The
        // left side itself is the line that Z draws back to this point.
        Cmd('M', {l, t + radius});
        Cmd('C', {l, t + k, l + k, t, l + radius, t});
        Cmd('L', {r - radius, t});
        Cmd('C', {r - k, t, r, t + k, r, t + radius});
        Cmd('L', {r, b - radius});
        Cmd('C', {r, b - k, r - k, b, r - radius, b});
        Cmd('L', {l + radius, b});
        Cmd('C', {l + k, b, l, b - k, l, b - radius});
        Cmd('Z', {});
    }

    void AddShape() {
        TShape s;
        // Noted before the first command is added. Count is the growth of Cmds since then, so a
        // case below may add any number of commands.
        s.First = Scene_->Cmds.size();
        s.Colour = Colour();
        s.Colour2 = Colour();
        const double size = Size_;
        double w = size, h = size;
        const TGlyphs& text = TextOutline();
        if (Kind_ == TShapeKind::Text) {
            h = size;
            // For text, size is the line height and the width follows the font's proportions, so
            // the box is not square as it is for the other kinds.
            w = size * text.Width / text.Height;
        }
        double x = Uniform(0, Canvas - w), y = Uniform(0, Canvas - h);
        // Whole-pixel corners make the edges fall on pixel boundaries. The sizes are even, so the
        // centre is whole too and passing through Point with angle 0 leaves the corners exact.
        if (Kind_ == TShapeKind::RectA) {
            x = std::floor(x);
            y = std::floor(y);
        }
        // Set before the first Cmd call, which turns points about this centre. The gear also
        // measures its radii from it.
        Cx_ = x + w / 2;
        Cy_ = y + h / 2;
        const bool rotated = Kind_ == TShapeKind::RectRot || Kind_ == TShapeKind::RoundRot;
        // Half a turn covers every orientation of a rectangle. The other kinds draw no random
        // number here and get sine 0 and cosine 1, which makes Point the identity.
        const double angle = rotated ? Uniform(0, PiF64) : 0.0;
        Sin_ = std::sin(angle);
        Cos_ = std::cos(angle);
        switch (Kind_) {
        case TShapeKind::RectA:
        case TShapeKind::RectU:
        case TShapeKind::RectRot:
            Cmd('M', {x, y});
            Cmd('L', {x + w, y});
            Cmd('L', {x + w, y + h});
            Cmd('L', {x, y + h});
            Cmd('Z', {});
            break;
        case TShapeKind::RoundU:
        case TShapeKind::RoundRot: RoundRect(x, y, x + w, y + h, size / 4); break;
        case TShapeKind::Poly10:
        case TShapeKind::Poly20:
        case TShapeKind::Poly40: {
            const int n = Kind_ == TShapeKind::Poly10 ? 10 : (Kind_ == TShapeKind::Poly20 ? 20 : 40);
            // Points are picked inside the box independently, so the outline crosses itself and
            // the fill rule matters. A braced list is evaluated left to right, which keeps x drawn
            // before y and the sequence repeatable.
            for (int i = 0; i < n; ++i)
                Cmd(i == 0 ? 'M' : 'L', {Uniform(x, x + w), Uniform(y, y + h)});
            Cmd('Z', {});
            break;
        }
        case TShapeKind::Gear: {
            // Ten dents: arcs on the outer circle alternating with quadratic dips.
            const int dents = 10;
            // One step is 18 degrees. Each dent takes two, one for the arc and one for the dip, so
            // ten of them close the circle.
            const double r = size / 2, step = PiF64 / dents;
            // Handle length, relative to the radius, of a cubic that follows an arc of one step.
            // For 18 degrees it is about 0.105, so a gear of size 32 (r = 16) has handles about
            // 1.68 long.
            const double k = 4.0 / 3.0 * std::tan(step / 4);
            const double phase = Uniform(0, 2 * PiF64);
            auto at = [&](double a, double radius, double& px, double& py) {
                px = Cx_ + radius * std::cos(a);
                py = Cy_ + radius * std::sin(a);
            };
            double px, py;
            at(phase, r, px, py);
            Cmd('M', {px, py});
            for (int i = 0; i < dents; ++i) {
                const double a0 = phase + 2 * i * step, a1 = a0 + step, a2 = a1 + step;
                // The direction along the circle at angle a is (-sin a, cos a). The first control
                // point goes forward from the arc's start, the second one below goes back from its
                // end. px and py must still hold the start here.
                double c1x = px - k * r * std::sin(a0), c1y = py + k * r * std::cos(a0);
                double ex, ey;
                at(a1, r, ex, ey);
                const double c2x = ex + k * r * std::sin(a1), c2y = ey - k * r * std::cos(a1);
                Cmd('C', {c1x, c1y, c2x, c2y, ex, ey});
                double qx, qy;
                // The control point lies at 0.72 of the radius, but the curve only goes halfway
                // towards it: its lowest point is at about 0.5 * 0.988 + 0.5 * 0.72 = 0.85 of the
                // radius.
                at((a1 + a2) / 2, r * 0.72, qx, qy);
                // Moves px and py to the end of the dip, which is also the start of the next arc
                // in the following pass.
                at(a2, r, px, py);
                Cmd('Q', {qx, qy, px, py});
            }
            Cmd('Z', {});
            break;
        }
        case TShapeKind::Text: {
            const double scale = h / text.Height;
            // Appended directly instead of through Cmd, as the points only need scaling and
            // shifting. All three pairs are converted whatever the kind; the unused zero pairs
            // become x, y and are ignored later.
            for (const TCmd& c : text.Cmds) {
                TCmd t = c;
                for (int i = 0; i < 6; i += 2) {
                    t.P[i] = x + c.P[i] * scale;
                    t.P[i + 1] = y + c.P[i + 1] * scale;
                }
                Scene_->Cmds.push_back(t);
            }
            break;
        }
        }
        s.X0 = x;
        s.Y0 = y;
        s.X1 = x + w;
        s.Y1 = y + h;
        s.Count = Scene_->Cmds.size() - s.First;
        Scene_->Shapes.push_back(s);
    }

    TShapeKind Kind_;
    int32_t Size_;
    std::mt19937 Random_;
    TScene* Scene_ = nullptr;
    double Cx_ = 0, Cy_ = 0, Sin_ = 0, Cos_ = 1;
};

struct TTarget {
    // Starts opaque white. Drawing over opaque pixels keeps them opaque, so the straight and the
    // premultiplied form of a pixel are the same, and Cairo's premultiplied format can share this
    // layout with the others.
    std::vector<uint32_t> Pixels = std::vector<uint32_t>(size_t(Canvas) * Canvas, 0xFFFFFFFF);
    // On a little-endian machine a word $AARRGGBB lies in memory as B, G, R, A, the order AGG's
    // bgra32 format expects.
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(Pixels.data()); }
};

// Brings an 8-bit channel to Cairo's 0..1 range; shift is 16 for red, 8 for green, 0 for blue and
// 24 for alpha. A value of 128 becomes about 0.502.
double Channel(uint32_t c, int shift) {
    return ((c >> shift) & 255) / 255.0;
}

// ---- ours ----

void RunOurs(benchmark::State& state, const TScene& scene, TOp op, TPaintStyle paint) {
    TTarget target;
    TVectorRenderer r;
    r.Attach(target.Bytes(), Canvas, Canvas, Canvas * 4);
    r.SetLineWidth(2);
    r.SetLineJoin(0);
    // The paint is set for one target and drawn by the matching mode, so both are chosen from op
    // together. Changing only one would set the colour of a part that Draw does not paint.
    const TPaintTarget which = op == TOp::Fill ? ptFill : ptBand;
    const int32_t mode = op == TOp::Fill ? rdFill : rdBand;
    // The target is not cleared between iterations: each batch blends over the one before, and no
    // clearing enters the time. The peers' loops work the same way.
    for (auto _ : state) {
        for (const TShape& s : scene.Shapes) {
            r.BeginPath();
            for (size_t i = s.First; i < s.First + s.Count; ++i) {
                const TCmd& c = scene.Cmds[i];
                switch (c.Kind) {
                case 'M': r.MoveTo(c.P[0], c.P[1]); break;
                case 'L': r.LineTo(c.P[0], c.P[1]); break;
                case 'Q': r.QuadCurveTo(c.P[0], c.P[1], c.P[2], c.P[3]); break;
                case 'C': r.CubicCurveTo(c.P[0], c.P[1], c.P[2], c.P[3], c.P[4], c.P[5]); break;
                default: r.ClosePolygon(); break;
                }
            }
            if (paint == TPaintStyle::Solid) {
                if (op == TOp::Fill)
                    r.SetFillColour(s.Colour);
                else
                    r.SetBandColour(s.Colour);
            } else {
                SetGradientRamp(r, s.Colour, s.Colour2, 0.0, 0, which);
                // Linear runs from the box's top-left to its bottom-right corner. Radial is
                // centred with half the height as radius: a box from 100 to 132 gives centre 116
                // and radius 16.
                if (paint == TPaintStyle::Linear)
                    r.SetLinearGradient(s.X0, s.Y0, s.X1, s.Y1, which);
                else
                    r.SetRadialGradient((s.X0 + s.X1) / 2, (s.Y0 + s.Y1) / 2, (s.Y1 - s.Y0) / 2, 0, 1, which);
            }
            r.Draw(mode);
        }
    }
    benchmark::DoNotOptimize(target.Pixels.data());
}

// ---- AGG ----

#ifdef QUILLON_HAVE_AGG
void RunAgg(benchmark::State& state, const TScene& scene, TOp op, TPaintStyle paint) {
    using TPixFmt = agg::pixfmt_bgra32;
    using TBase = agg::renderer_base<TPixFmt>;
    using TLut = agg::gradient_lut<agg::color_interpolator<agg::rgba8>, 256>;
    using TInterpolator = agg::span_interpolator_linear<>;
    TTarget target;
    agg::rendering_buffer buffer(target.Bytes(), Canvas, Canvas, Canvas * 4);
    TPixFmt pixf(buffer);
    // Clips to the buffer, which is needed because turned corners and the outer half of a stroke
    // can pass the canvas edge.
    TBase base(pixf);
    // Rasteriser, scanlines, path and span allocator live outside the loop, so the memory they
    // have grown is reused from shape to shape.
    agg::rasterizer_scanline_aa<> ras;
    agg::scanline_p8 packed;
    agg::scanline_u8 unpacked;
    agg::path_storage path;
    agg::span_allocator<agg::rgba8> spans;
    TLut lut;
    agg::gradient_x linear;
    agg::gradient_circle radial;
    auto rgba = [](uint32_t c) {
        return agg::rgba8((c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24);
    };
    for (auto _ : state) {
        for (const TShape& s : scene.Shapes) {
            path.remove_all();
            for (size_t i = s.First; i < s.First + s.Count; ++i) {
                const TCmd& c = scene.Cmds[i];
                switch (c.Kind) {
                case 'M': path.move_to(c.P[0], c.P[1]); break;
                case 'L': path.line_to(c.P[0], c.P[1]); break;
                case 'Q': path.curve3(c.P[0], c.P[1], c.P[2], c.P[3]); break;
                case 'C': path.curve4(c.P[0], c.P[1], c.P[2], c.P[3], c.P[4], c.P[5]); break;
                default: path.close_polygon(); break;
                }
            }
            // Turns the curves into line segments while the rasteriser or the stroker reads them.
            // It refers to path without copying it, so path must stay unchanged until add_path is
            // done.
            agg::conv_curve<agg::path_storage> curves(path);
            // Drops the previous shape's cells, which would otherwise be filled again with this
            // one. The fill rule stays at AGG's default, non-zero, which is Cairo's default too.
            ras.reset();
            if (op == TOp::Fill) {
                ras.add_path(curves);
            } else {
                agg::conv_stroke<agg::conv_curve<agg::path_storage>> stroke(curves);
                // Caps keep AGG's default, butt, and the miter limit its default of 4, which the
                // Cairo runner sets explicitly.
                stroke.width(2.0);
                stroke.line_join(agg::miter_join);
                ras.add_path(stroke);
            }
            if (paint == TPaintStyle::Solid) {
                agg::render_scanlines_aa_solid(ras, packed, base, rgba(s.Colour));
                continue;
            }
            // The table is rebuilt for each shape as part of the timed work. Without the removal
            // the stops of earlier shapes would stay in it.
            lut.remove_all();
            lut.add_color(0.0, rgba(s.Colour));
            lut.add_color(1.0, rgba(s.Colour2));
            lut.build_lut();
            // Gradient space runs 0..256 along the gradient; mtx maps pixels into it.
            agg::trans_affine mtx;
            if (paint == TPaintStyle::Linear) {
                const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
                // Built from gradient space to pixels: scale, then turn, then move to the corner.
                // For a square of 32 the diagonal is 45.25, so the scale is 0.177 and gradient
                // position 256 lands on the opposite corner. Another order of the three steps
                // would turn or scale the offset as well.
                mtx = agg::trans_affine_scaling(std::sqrt(dx * dx + dy * dy) / 256.0);
                mtx *= agg::trans_affine_rotation(std::atan2(dy, dx));
                mtx *= agg::trans_affine_translation(s.X0, s.Y0);
            } else {
                // Distance 256 in gradient space becomes the radius: for a height of 32 the scale
                // is 16 / 256 = 0.0625.
                mtx = agg::trans_affine_scaling((s.Y1 - s.Y0) / 2 / 256.0);
                mtx *= agg::trans_affine_translation((s.X0 + s.X1) / 2, (s.Y0 + s.Y1) / 2);
            }
            // Up to here mtx leads from the gradient to pixels. The interpolator walks over pixels
            // and needs the opposite direction, and it keeps a pointer to mtx, so the inversion
            // comes first and mtx outlives the drawing.
            mtx.invert();
            TInterpolator interpolator(mtx);
            if (paint == TPaintStyle::Linear) {
                agg::span_gradient<agg::rgba8, TInterpolator, agg::gradient_x, TLut> sg(interpolator, linear, lut, 0,
                                                                                        256);
                agg::render_scanlines_aa(ras, unpacked, base, spans, sg);
            } else {
                agg::span_gradient<agg::rgba8, TInterpolator, agg::gradient_circle, TLut> sg(interpolator, radial, lut,
                                                                                             0, 256);
                agg::render_scanlines_aa(ras, unpacked, base, spans, sg);
            }
        }
    }
    benchmark::DoNotOptimize(target.Pixels.data());
}
#endif

// ---- Cairo ----

#ifdef QUILLON_HAVE_CAIRO
void RunCairo(benchmark::State& state, const TScene& scene, TOp op, TPaintStyle paint) {
    TTarget target;
    // Cairo draws straight into target's pixels without a copy, so target has to outlive the
    // surface.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(target.Bytes(), CAIRO_FORMAT_ARGB32, Canvas, Canvas, Canvas * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_width(cr, 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Cairo's own default is 10. With 4, corners sharper than about 29 degrees are cut off instead
    // of drawn to their full point, which matters for the random polygons.
    cairo_set_miter_limit(cr, 4.0);
    for (auto _ : state) {
        for (const TShape& s : scene.Shapes) {
            cairo_new_path(cr);
            // The current point, kept by hand because raising a quadratic curve to a cubic needs
            // its start. Closing does not update it; in these scenes a closed contour is followed
            // by an M, which sets it again.
            double cx = 0, cy = 0;
            for (size_t i = s.First; i < s.First + s.Count; ++i) {
                const TCmd& c = scene.Cmds[i];
                switch (c.Kind) {
                case 'M':
                    cairo_move_to(cr, c.P[0], c.P[1]);
                    cx = c.P[0];
                    cy = c.P[1];
                    break;
                case 'L':
                    cairo_line_to(cr, c.P[0], c.P[1]);
                    cx = c.P[0];
                    cy = c.P[1];
                    break;
                case 'Q': // Cairo has cubics only
                    // Each cubic control point lies two thirds of the way from an end to the
                    // quadratic one. With start 0, control 30 and end 60 in one coordinate they
                    // are 20 and 40. The curve is exactly the same.
                    cairo_curve_to(cr, cx + 2.0 / 3.0 * (c.P[0] - cx), cy + 2.0 / 3.0 * (c.P[1] - cy),
                                   c.P[2] + 2.0 / 3.0 * (c.P[0] - c.P[2]), c.P[3] + 2.0 / 3.0 * (c.P[1] - c.P[3]),
                                   c.P[2], c.P[3]);
                    cx = c.P[2];
                    cy = c.P[3];
                    break;
                case 'C':
                    cairo_curve_to(cr, c.P[0], c.P[1], c.P[2], c.P[3], c.P[4], c.P[5]);
                    cx = c.P[4];
                    cy = c.P[5];
                    break;
                default: cairo_close_path(cr); break;
                }
            }
            cairo_pattern_t* pattern = nullptr;
            if (paint == TPaintStyle::Solid) {
                cairo_set_source_rgba(cr, Channel(s.Colour, 16), Channel(s.Colour, 8), Channel(s.Colour, 0),
                                      Channel(s.Colour, 24));
            } else {
                if (paint == TPaintStyle::Linear) {
                    pattern = cairo_pattern_create_linear(s.X0, s.Y0, s.X1, s.Y1);
                } else {
                    const double x = (s.X0 + s.X1) / 2, y = (s.Y0 + s.Y1) / 2;
                    pattern = cairo_pattern_create_radial(x, y, 0, x, y, (s.Y1 - s.Y0) / 2);
                }
                for (const auto& [offset, colour] : {std::pair{0.0, s.Colour}, std::pair{1.0, s.Colour2}})
                    cairo_pattern_add_color_stop_rgba(pattern, offset, Channel(colour, 16), Channel(colour, 8),
                                                      Channel(colour, 0), Channel(colour, 24));
                // The context takes its own reference to the pattern, so the one held here can be
                // dropped after drawing. A solid colour has no pattern and leaves the pointer
                // null.
                cairo_set_source(cr, pattern);
            }
            if (op == TOp::Fill)
                cairo_fill(cr);
            else
                cairo_stroke(cr);
            if (pattern)
                cairo_pattern_destroy(pattern);
        }
    }
    // Completes any drawing still pending on the surface before the pixels are looked at directly.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(target.Pixels.data());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
#endif

// ---- the bitmap's own shapes against the peers' general paths ----

enum class TSimpleShape { Circle, RectF };

struct TSimpleItem {
    double X, Y, Size; // circle: centre and diameter; rectangle: top-left corner and side
    uint32_t Colour;   // $AARRGGBB, straight alpha
};

std::vector<TSimpleItem> SimpleScene(TSimpleShape shape, int32_t size) {
    // The shape and size give the seed, for example 7000 + 100 + 32 = 7132 for RectF at 32, so
    // each library's run gets the same list.
    std::mt19937 random(7000 + 100 * int(shape) + size);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    std::vector<TSimpleItem> items;
    for (int i = 0; i < Batch; ++i) {
        const double half = size / 2.0;
        TSimpleItem item{};
        item.Size = size;
        // Keeps the whole shape on the canvas: for size 8 a centre lies between 4 and 508, a
        // rectangle's corner between 0 and 504.
        item.X = shape == TSimpleShape::Circle ? uniform(half, Canvas - half) : uniform(0, Canvas - size);
        item.Y = shape == TSimpleShape::Circle ? uniform(half, Canvas - half) : uniform(0, Canvas - size);
        const uint32_t rgb = static_cast<uint32_t>(random()) & 0xFFFFFF;
        item.Colour = rgb | (128 + (static_cast<uint32_t>(random()) & 127)) << 24;
        items.push_back(item);
    }
    return items;
}

void RunOursSimple(benchmark::State& state, const std::vector<TSimpleItem>& items, TSimpleShape shape) {
    TDIB target = TDIB::CreateSized(Canvas, Canvas);
    // White like TTarget, so all three libraries blend over the same background.
    target.FillRect({0, 0, Canvas, Canvas}, 0xFFFFFFFF);
    for (auto _ : state) {
        for (const TSimpleItem& s : items) {
            // The colour opaque, its alpha as the shape's opacity: the same straight-alpha
            // "over" as the peers draw.
            const uint32_t opaque = s.Colour | 0xFF000000u;
            // FillCircle takes the opacity as a fraction of 1, FillRectF as a whole number up to
            // 256. For the latter 128 becomes (32768 + 127) / 255 = 129, and 255 becomes 256,
            // fully opaque.
            const uint32_t alpha = s.Colour >> 24;
            if (shape == TSimpleShape::Circle)
                target.FillCircle(float(s.X), float(s.Y), 0, float(s.Size / 2), opaque, float(alpha) / 255.0f);
            else
                target.FillRectF({float(s.X), float(s.Y), float(s.X + s.Size), float(s.Y + s.Size)}, opaque,
                                 int32_t((alpha * 256 + 127) / 255), 0);
        }
    }
    benchmark::DoNotOptimize(target.Image().Pixels());
}

#ifdef QUILLON_HAVE_AGG
void RunAggSimple(benchmark::State& state, const std::vector<TSimpleItem>& items, TSimpleShape shape) {
    using TPixFmt = agg::pixfmt_bgra32;
    TTarget target;
    agg::rendering_buffer buffer(target.Bytes(), Canvas, Canvas, Canvas * 4);
    TPixFmt pixf(buffer);
    agg::renderer_base<TPixFmt> base(pixf);
    agg::rasterizer_scanline_aa<> ras;
    agg::scanline_p8 packed;
    agg::path_storage path;
    for (auto _ : state) {
        for (const TSimpleItem& s : items) {
            ras.reset();
            path.remove_all();
            if (shape == TSimpleShape::Circle) {
                // Our bitmap samples a pixel at its integer coordinates, AGG at its centre.
                const double x = s.X + 0.5, y = s.Y + 0.5, r = s.Size / 2, k = r * 0.5522847498307936;
                // Starts at the rightmost point and makes four quarter arcs, each ending where the
                // next begins. For diameter 8, r is 4 and the handles k are about 2.21.
                path.move_to(x + r, y);
                path.curve4(x + r, y + k, x + k, y + r, x, y + r);
                path.curve4(x - k, y + r, x - r, y + k, x - r, y);
                path.curve4(x - r, y - k, x - k, y - r, x, y - r);
                path.curve4(x + k, y - r, x + r, y - k, x + r, y);
                path.close_polygon();
                agg::conv_curve<agg::path_storage> curves(path);
                ras.add_path(curves);
            } else {
                // No half-pixel shift here, unlike the circle: the coordinates are the square's
                // edges and are passed on as they are. Without curves the path goes to the
                // rasteriser directly.
                path.move_to(s.X, s.Y);
                path.line_to(s.X + s.Size, s.Y);
                path.line_to(s.X + s.Size, s.Y + s.Size);
                path.line_to(s.X, s.Y + s.Size);
                path.close_polygon();
                ras.add_path(path);
            }
            const uint32_t c = s.Colour;
            agg::render_scanlines_aa_solid(ras, packed, base, agg::rgba8((c >> 16) & 255, (c >> 8) & 255, c & 255, c >> 24));
        }
    }
    benchmark::DoNotOptimize(target.Pixels.data());
}
#endif

#ifdef QUILLON_HAVE_CAIRO
void RunCairoSimple(benchmark::State& state, const std::vector<TSimpleItem>& items, TSimpleShape shape) {
    TTarget target;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(target.Bytes(), CAIRO_FORMAT_ARGB32, Canvas, Canvas, Canvas * 4);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        for (const TSimpleItem& s : items) {
            cairo_new_path(cr);
            if (shape == TSimpleShape::Circle) {
                // The path is empty at this point, so the arc starts a fresh contour with no line
                // leading to it. The half pixel is the same shift as in the AGG runner.
                cairo_arc(cr, s.X + 0.5, s.Y + 0.5, s.Size / 2, 0, 2 * PiF64);
            } else {
                cairo_move_to(cr, s.X, s.Y);
                cairo_line_to(cr, s.X + s.Size, s.Y);
                cairo_line_to(cr, s.X + s.Size, s.Y + s.Size);
                cairo_line_to(cr, s.X, s.Y + s.Size);
                cairo_close_path(cr);
            }
            cairo_set_source_rgba(cr, Channel(s.Colour, 16), Channel(s.Colour, 8), Channel(s.Colour, 0),
                                  Channel(s.Colour, 24));
            cairo_fill(cr);
        }
    }
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(target.Pixels.data());
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
#endif

using TSimpleRunner = void (*)(benchmark::State&, const std::vector<TSimpleItem>&, TSimpleShape);

using TRunner = void (*)(benchmark::State&, const TScene&, TOp, TPaintStyle);

// Initialising this constant runs the lambda during static initialisation, so all cases are
// registered before main starts. The value only gives the lambda something to initialise.
const bool Registered = [] {
    const std::pair<const char*, TRunner> libraries[] = {
        {"Ours", RunOurs},
#ifdef QUILLON_HAVE_AGG
        {"Agg", RunAgg},
#endif
#ifdef QUILLON_HAVE_CAIRO
        {"Cairo", RunCairo},
#endif
    };
    const std::pair<const char*, TSimpleRunner> simpleLibraries[] = {
        {"Ours", RunOursSimple},
#ifdef QUILLON_HAVE_AGG
        {"Agg", RunAggSimple},
#endif
#ifdef QUILLON_HAVE_CAIRO
        {"Cairo", RunCairoSimple},
#endif
    };
    for (const TSimpleShape shape : {TSimpleShape::Circle, TSimpleShape::RectF})
        for (const int32_t size : {8, 32, 128, 256})
            for (const auto& [library, run] : simpleLibraries) {
                const std::string name = std::string("Vector/") + (shape == TSimpleShape::Circle ? "FillCircle" : "FillRectF") +
                                         "/Solid/" + std::to_string(size) + "/" + library;
                // The lambda runs long after these loops have ended, so it keeps copies of shape,
                // size and the function pointer. run is captured by name with an initialiser
                // because it is a structured binding.
                benchmark::RegisterBenchmark(name.c_str(), [=, run = run](benchmark::State& state) {
                    // The scene is built as an argument, before the runner enters its timed loop.
                    run(state, SimpleScene(shape, size), shape);
                    state.SetItemsProcessed(state.iterations() * Batch);
                })->Unit(benchmark::kMicrosecond);
            }
    // 2 operations, 10 shapes, 3 paints and 4 sizes make 240 cases per library. The library loop
    // is innermost, which registers the libraries next to each other for the same case.
    for (int op = 0; op < 2; ++op)
        for (int shape = 0; shape < 10; ++shape)
            for (int paint = 0; paint < 3; ++paint)
                for (const int32_t size : {8, 32, 128, 256})
                    for (const auto& [library, run] : libraries) {
                        // Gives names such as Vector/FillRectA/Linear/32/Ours. Only the last part
                        // differs between libraries, so results for the same case can be matched
                        // by the rest.
                        const std::string name = std::string("Vector/") + OpNames[op] + ShapeNames[shape] + "/" +
                                                 PaintNames[paint] + "/" + std::to_string(size) + "/" + library;
                        benchmark::RegisterBenchmark(
                            name.c_str(), [=, run = run](benchmark::State& state) {
                                // Built again for each run of the benchmark function, outside the
                                // timing. The fixed seed makes every rebuild identical.
                                const TScene scene = TSceneBuilder(TShapeKind(shape), size).Build();
                                if (!scene.Usable) {
                                    // Reports the case as skipped with this message. The return
                                    // keeps the runner from timing a scene without shapes, which
                                    // would look extremely fast.
                                    state.SkipWithError("no glyph outlines: Open Sans (fonts-open-sans) or stb_truetype (libstb-dev) is missing");
                                    return;
                                }
                                run(state, scene, TOp(op), TPaintStyle(paint));
                                state.SetItemsProcessed(state.iterations() * Batch);
                            })
                            ->Unit(benchmark::kMicrosecond);
                    }
    return true;
}();

} // namespace
