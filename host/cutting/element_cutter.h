// The host's cutting of lines, arcs, circles, ellipses, elliptical arcs and
// B-splines: the piece between the nearest crossings, the extension to the
// next element ahead, the corner of two elements, and their application
// with the rule for the relationships of what was cut.
#pragma once

#include "host/elements/curve_cutter.h"

namespace host {

class ElementCutter final : public CurveCutter {
 public:
  HRESULT FindPiece(ElementBase& element, std::span<IZGraphicObject* const> boundaries, Point2d point,
                    LONG* piece) override;
  HRESULT TrimPiece(ElementBase& element, LONG piece) override;
  HRESULT FindExtension(ElementBase& element, std::span<IZGraphicObject* const> elements, Point2d point,
                        LONG* extension) override;
  HRESULT FindCorner(ElementBase& element, IUnknown* other, Point2d pickOnOther, Point2d pickOnThis,
                     LONG* corner) override;
  HRESULT Apply(ElementBase& element, LONG handle, bool corner) override;
  HRESULT IsNearPiece(ElementBase& element, Point2d point, double tolerance, LONG handle, LONG* isNear) override;
  HRESULT DrawPiece(ElementBase& element, GraphicContext* context, LONG handle) override;
  HRESULT ReleasePiece(ElementBase& element, LONG* handle) override;
};

// The one the application installs.
ElementCutter& TheElementCutter();

}  // namespace host
