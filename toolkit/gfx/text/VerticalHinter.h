// The light vertical hinting of the text engine: where a glyph's horizontal features land on
// the pixel rows. Nothing moves horizontally.
//
// The font's alignment zones are found once per font object from the outlines of reference
// letters (the OS/2 heights where a letter is missing): the baseline with the round
// undershoot of "o", the x-height from the flat top of "x" to the round top of "o", the cap
// height from "H" to "O", the ascender of "l" and the descender of "p". Each zone's flat edge
// goes to its whole pixel row, and a round overshoot stays with it while it is less than half
// a pixel (it is rounded to whole pixels beyond), so small text has no faint row above the
// x-height or below the baseline.
//
// Each glyph is then read for its horizontal edges: straight runs that are nearly flat and
// the flat tops and bottoms of curves, each known as a top edge (ink below it) or a bottom
// edge (ink above) from the winding of the outline. A bottom edge and the nearest top edge
// above it that overlaps it sideways make a horizontal stem (a dash, a crossbar, the top or
// bottom of a bowl). A stem keeps its thickness rounded to whole rows (one at the least), and
// sits on whole rows: on its zone's row when one of its edges lies in a zone, else around its
// centre, a row apart from the stroke above or below when the outline has them apart (the
// eye of an "e", the dot of an "i"). Edges in no stem go to their zone or to the nearest
// row. The glyph's heights are
// then mapped piecewise linearly between these anchors (in the order of the outline, so the
// map never folds), which carries every point, control points included, and keeps curves
// between the snapped edges smooth.
//
// Rules: a value made by its font object, read on the UI thread. Design units in, pixels
// out, y upwards; only basic arithmetic, so every compiler gives the same bits.
#pragma once

#include <vector>

#include "toolkit/gfx/text/FontFace.h"

namespace quillon::toolkit::gfx {

class TVerticalHinter {
public:
    TVerticalHinter() = default;
    // For a face drawn at scaleY pixels per design unit.
    TVerticalHinter(const TFontFace& face, double scaleY);

    bool Active() const { return FActive; }
    double XHeight() const { return FX.Snapped; }
    double CapHeight() const { return FCap.Snapped; }

    // The hinted heights (pixels above the baseline) of the outline's points, in order.
    void Hint(const TGlyphOutline& units, std::vector<double>& ys) const;

private:
    // A zone in pixels: heights from Low to High go to Snapped (plus the rounded overshoot
    // for a round edge beyond the flat one).
    struct TZone {
        double Flat = 0, Round = 0, Snapped = 0;
        bool Top = true; // the zone holds top edges (else bottom edges)
        bool Valid = false;
    };
    const TZone* ZoneOf(double y, bool top) const;
    double ZoneTarget(const TZone& zone, double y) const;

    bool FActive = false;
    double FScale = 1;
    double FStemLimit = 0; // the thickest stem, pixels
    TZone FBase, FX, FCap, FAscender, FDescender;
};

} // namespace quillon::toolkit::gfx
