// The exact band, by brute force: the fraction of 16 x 16 sample points of a pixel whose signed
// distance from the path (positive outside the non-zero fill) lies between lo and hi. This is
// the band's definition with round joins, independent of any offsetting; the oracle tests use
// it to settle the few pixels where our renderer and AGG disagree.
#pragma once

#include <cmath>
#include <vector>

#include "toolkit/gfx/core/Affine.h"
#include "toolkit/gfx/vector/VectorFlatten.h"
#include "toolkit/gfx/vector/VectorPath.h"

namespace quillon::test {

class TBandTruth {
public:
    TBandTruth(const toolkit::gfx::TVectorPath& path, double lo, double hi) : Lo_(lo), Hi_(hi) {
        toolkit::gfx::FlattenPath(path, toolkit::gfx::TAffine(), 1e-4, toolkit::gfx::TCullBox{}, *this);
        ClosePath();
    }

    // Coverage of pixel (x, y) as 0..255.
    int Coverage(int x, int y) const {
        int inside = 0;
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i) {
                const double px = x + (i + 0.5) / 16.0, py = y + (j + 0.5) / 16.0;
                const double d = Distance(px, py);
                const double sd = Winding(px, py) != 0 ? -d : d;
                if (sd >= Lo_ && sd <= Hi_)
                    ++inside;
            }
        return static_cast<int>(std::lround(inside * 255.0 / 256.0));
    }

    void MoveTo(double x, double y) {
        ClosePath();
        Sx_ = Cx_ = x;
        Sy_ = Cy_ = y;
        Open_ = true;
    }
    void LineTo(double x, double y) {
        Segs_.push_back({Cx_, Cy_, x, y});
        Cx_ = x;
        Cy_ = y;
    }
    void CurvePoint(double x, double y) { LineTo(x, y); }
    void ClosePath() {
        if (!Open_)
            return;
        Segs_.push_back({Cx_, Cy_, Sx_, Sy_});
        Open_ = false;
    }

private:
    struct TSeg {
        double X0, Y0, X1, Y1;
    };
    double Distance(double px, double py) const {
        double best = 1e300;
        for (const TSeg& s : Segs_) {
            const double dx = s.X1 - s.X0, dy = s.Y1 - s.Y0;
            const double l2 = dx * dx + dy * dy;
            double t = l2 > 0 ? ((px - s.X0) * dx + (py - s.Y0) * dy) / l2 : 0.0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const double ex = s.X0 + t * dx - px, ey = s.Y0 + t * dy - py;
            best = std::fmin(best, ex * ex + ey * ey);
        }
        return std::sqrt(best);
    }
    int Winding(double px, double py) const {
        int w = 0;
        for (const TSeg& s : Segs_) {
            const double c = (s.X1 - s.X0) * (py - s.Y0) - (px - s.X0) * (s.Y1 - s.Y0);
            if (s.Y0 <= py) {
                if (s.Y1 > py && c > 0)
                    ++w;
            } else if (s.Y1 <= py && c < 0) {
                --w;
            }
        }
        return w;
    }

    std::vector<TSeg> Segs_;
    double Lo_, Hi_;
    double Sx_ = 0, Sy_ = 0, Cx_ = 0, Cy_ = 0;
    bool Open_ = false;
};

} // namespace quillon::test
