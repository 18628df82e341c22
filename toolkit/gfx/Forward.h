// Forward declarations of the toolkit's gfx layer (its classes land with the toolkit).
#pragma once

namespace quillon::toolkit::gfx {
// The vector renderer and its stages.
struct TAffine;
class TVectorPath;
class TEdgeBuilder;
class TBandStroker;
class TCoverageRasterizer;
struct TVectorPaint;
class TPreparedPaint;
class TVectorRenderer;
struct TStyledRectShape;
} // namespace quillon::toolkit::gfx
