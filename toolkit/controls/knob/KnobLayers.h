// What the knob's layers share during one paint (KnobPainter.h lists the steps): the canvas,
// the look and the scene, the radii and angles, and the colours of step 1. Filled in by the
// painter before the layers run; each layer reads it and draws.
#pragma once

#include "toolkit/controls/knob/KnobCanvas.h"
#include "toolkit/controls/knob/KnobGeometry.h"
#include "toolkit/controls/knob/KnobLook.h"

namespace quillon::toolkit::controls {

struct TKnobPaint {
    TKnobPaint(TKnobCanvas& canvas, const TKnobLook& look, const TKnobScene& scene)
        : Canvas(canvas), Look(look), Scene(scene) {}
    TKnobCanvas& Canvas;
    const TKnobLook& Look;
    const TKnobScene& Scene;
    TKnobRadii K;
    TKnobAngles Angles;
    TValueArc Arc;
    double Pointer = 0; // pointer angle
    bool OnPause = false; // the value rests on a pause, pauses on
    TColor Fill{0}, Rail{0}, RailDark{0}, Lit{0};
    double PointerOpacity = 1;
    // Set by the gear step, read by the cap and the pointer.
    double GearRadius = 0; // the body's radius this frame
    double Dent = 0;       // dent depth w
    double Face = 0;       // cap outer radius F
    bool HasGear = false;

    double Cx() const { return K.Cx; }
    double Cy() const { return K.Cy; }
    double Effect() const { return Scene.Effect; }
};

void PaintPauseMarks(TKnobPaint& p);
void PaintRail(TKnobPaint& p);
void PaintGear(TKnobPaint& p);
void PaintCap(TKnobPaint& p);
void PaintPointer(TKnobPaint& p);

// The cap radius c = (g - w) CapSize of the gear step (rounded unless the texture is plain),
// with g the rail step's gear radius; the face radius F the pointer works from.
double CapRadius(const TKnobPaint& p);

} // namespace quillon::toolkit::controls
