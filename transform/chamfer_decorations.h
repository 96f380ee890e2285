// ChamferDecorations: what a chamfer shows besides its line while it is
// placed or dragged: the line from its first end to the legs' corner, the
// angle arc at that end, and the markers of its first and second leg beyond
// its ends. The chamfer command and the chamfer's handle object share it.
#pragma once

#include "framework/display/display_record.h"
#include "framework/inference/glyph_renderer.h"
#include "platform/com/unknown.h"

class ChamferDecorations {
 public:
  // The markers' bitmaps from the locale library.
  void LoadGlyphs(HINSTANCE resources);
  // The markers draw in the selected colour on the sheet's.
  void SetGlyphColours(COLORREF selected, COLORREF sheet);
  // Appends the line from the first end to the corner and, when the chamfer
  // and that line are both as long as the arc's radius (14 pixels in the
  // view), the angle arc between them; answers how many records it added.
  int AddConstruction(IUnknown* view, const Line2d& chamfer, Point2d firstEnd, Point2d corner,
                      DisplayGeometry* records, char* types) const;
  // The markers on the lines from the chamfer's corner point through each
  // end, beyond the end; none at an end on the corner. Nothing without a window.
  void DrawGlyphs(IUnknown* view, const Point2d ends[2], Point2d chamferCorner);
  void EraseGlyphs();

 private:
  // 1.5 times half the bitmap's diagonal, in world units: how far beyond
  // the chamfer's end the glyph's centre goes.
  double GlyphOffset(IUnknown* view, SkGlyphRenderer& glyph) const;

  SkGlyphRenderer glyphs_[2];
};
