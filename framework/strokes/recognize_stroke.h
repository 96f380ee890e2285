// Recognition of a free-hand stroke: the view-pixel points a user drew
// become lines, arcs, circles, rectangles, ellipses, a B-spline curve, or a
// chain of lines and arcs, as world curves for the command that wants them.
#pragma once

#include "framework/strokes/recognized_curve.h"
#include "framework/strokes/stroke_piece.h"
#include "host/zengine/iz_view_graphics.h"

// Option bits of a recognition.
constexpr int kStrokeTangencyOptions = 2 | 4;     // either: make chain junctions tangent
constexpr int kStrokeRightAngles = 8;             // lines become horizontal or vertical
constexpr int kStrokeExtendedInterpolation = 16;  // the B-spline passes over crowded points

// Appends the recognised curves to results. wantedKinds: StrokeKind bits
// (the ellipse and B-spline kinds only alone). 1 when curves were added (a
// shape whose curve cannot be built is left out); 0 for null arguments, a
// stroke that left the view, or a stroke that gives no curve. The caller
// keeps its points.
int RecognizeStroke(const ViewPoint points[], int count, int wantedKinds, int options, RecognizedCurveList* results,
                    IZViewGraphics* view);
