// IZTrimCurve2d: an element cutting away the piece of itself between the
// nearest boundaries around a point; the piece is a handle the element keeps.
#pragma once

#include "host/elements/iz_graphic_object.h"
#include "host/vecmath/points_vectors.h"

struct IZTrimCurve2d : IUnknown {
  static constexpr IID iid = MakeGuid("{9D3B6E21-47A8-4C0F-B5D2-6A18E9C47F30}");
  virtual HRESULT FindPiece(LONG count, IZGraphicObject** boundaries, const Point2d* point, LONG* piece) = 0;
  virtual HRESULT IsNearPiece(const Point2d* point, double tolerance, LONG piece, LONG* isNear) = 0;
  // Draws only the piece, through the context's output.
  virtual HRESULT DrawPiece(GraphicContext* context, LONG piece) = 0;
  // What remains of the element goes to the select set.
  virtual HRESULT TrimPiece(LONG piece) = 0;
  virtual HRESULT ReleasePiece(LONG* piece) = 0;

 protected:
  ~IZTrimCurve2d() = default;
};
