// The trim and extend services of the curve kinds (lines, arcs, circles,
// ellipses, elliptical arcs, B-splines): listed among a kind's interfaces,
// they hand every call to the installed cutter with the element behind them.
#pragma once

#include "host/elements/iz_extend_curve2d.h"
#include "host/elements/iz_trim_curve2d.h"

namespace host {

struct TrimCurveService : IZTrimCurve2d {
  HRESULT FindPiece(LONG count, IZGraphicObject** boundaries, const Point2d* point, LONG* piece) final;
  HRESULT IsNearPiece(const Point2d* point, double tolerance, LONG piece, LONG* isNear) final;
  HRESULT DrawPiece(GraphicContext* context, LONG piece) final;
  HRESULT TrimPiece(LONG piece) final;
  HRESULT ReleasePiece(LONG* piece) final;

 protected:
  ~TrimCurveService() = default;
};

struct ExtendCurveService : IZExtendCurve2d {
  HRESULT FindExtension(LONG count, IZGraphicObject** elements, const Point2d* point, LONG* extension) final;
  HRESULT FindCorner(IUnknown* other, const Point2d* pickOnOther, const Point2d* pickOnThis, LONG* extension) final;
  HRESULT IsNearPiece(const Point2d* point, double tolerance, LONG extension, LONG* isNear) final;
  HRESULT DrawPiece(GraphicContext* context, LONG extension) final;
  HRESULT ApplyExtension(LONG extension) final;
  HRESULT ApplyCorner(LONG extension) final;
  HRESULT ReleasePiece(LONG* extension) final;

 protected:
  ~ExtendCurveService() = default;
};

}  // namespace host
