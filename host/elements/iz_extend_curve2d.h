// IZExtendCurve2d: an element lengthened to the nearest element ahead of an
// end, or to the corner it makes with another; the extension is a handle
// the element keeps.
#pragma once

#include "host/elements/iz_graphic_object.h"
#include "host/vecmath/points_vectors.h"

struct IZExtendCurve2d : IUnknown {
  static constexpr IID iid = MakeGuid("{4E8A2C17-B95D-4F36-8A01-C7D35B92E6A4}");
  // S_FALSE when nothing lies ahead.
  virtual HRESULT FindExtension(LONG count, IZGraphicObject** elements, const Point2d* point, LONG* extension) = 0;
  // S_FALSE when the two make no corner.
  virtual HRESULT FindCorner(IUnknown* other, const Point2d* pickOnOther, const Point2d* pickOnThis,
                             LONG* extension) = 0;
  virtual HRESULT IsNearPiece(const Point2d* point, double tolerance, LONG extension, LONG* isNear) = 0;
  // Draws only the added piece, through the context's output.
  virtual HRESULT DrawPiece(GraphicContext* context, LONG extension) = 0;
  virtual HRESULT ApplyExtension(LONG extension) = 0;
  virtual HRESULT ApplyCorner(LONG extension) = 0;
  virtual HRESULT ReleasePiece(LONG* extension) = 0;

 protected:
  ~IZExtendCurve2d() = default;
};
