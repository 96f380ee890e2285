// What the free-form command asks of the stroke recogniser: the kinds of
// curve it wants and the recognition options, from the ribbon's settings,
// and the rules of the ribbon's kind check boxes.
#pragma once

// The command's modes, as its argument chooses them.
enum FreeFormMode : int {
  kFreeFormPlacing = 0,     // a finished stroke is turned into elements
  kFreeFormRecognise = 1,   // "RECOG": lines, arcs and circles
  kFreeFormBspline = 2,     // "BSPLINE": one smooth curve a stroke
};

// The kinds a user may switch on the ribbon, in the order of its check boxes.
enum FreeFormKind : int { kFreeFormLines, kFreeFormArcs, kFreeFormCircles, kFreeFormRectangles, kFreeFormKindCount };

struct FreeFormSettings {
  int recognise[kFreeFormKindCount] = {1, 1, 1, 0};
  int adjust = 1;
  int smooth = 1;
};

// Recognising: the bits of the kinds switched on (rectangles never);
// B-splines: the B-spline bit alone.
int FreeFormWantedKinds(int mode, const FreeFormSettings& settings);
// Recognising: right angles and tangent junctions when adjusting, else the
// plain chain; B-splines: the smoothing pass over crowded points or not.
int FreeFormRecognitionOptions(int mode, const FreeFormSettings& settings);
// A click on a kind's check box: a kind that is off goes on; one that is on
// goes off only while another kind stays on. Rectangles always end off.
// The kind's setting after the click.
int ToggleFreeFormKind(FreeFormSettings* settings, int kind);
// Read settings kept as 0 or 1, with rectangles off.
void NormaliseFreeFormSettings(FreeFormSettings* settings);
