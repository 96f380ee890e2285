// The cutting that the elements' trim and extend services hand their calls
// to. It files remainders and lets go of relationships, which lie above the
// elements, so the application installs it as it installs the kinds.
#pragma once

#include <span>

#include "host/elements/element_base.h"
#include "host/elements/iz_graphic_object.h"

namespace host {

class CurveCutter {
 public:
  virtual ~CurveCutter() = default;
  virtual HRESULT FindPiece(ElementBase& element, std::span<IZGraphicObject* const> boundaries, Point2d point,
                            LONG* piece) = 0;
  virtual HRESULT TrimPiece(ElementBase& element, LONG piece) = 0;
  virtual HRESULT FindExtension(ElementBase& element, std::span<IZGraphicObject* const> elements, Point2d point,
                                LONG* extension) = 0;
  virtual HRESULT FindCorner(ElementBase& element, IUnknown* other, Point2d pickOnOther, Point2d pickOnThis,
                             LONG* corner) = 0;
  // An extension or a corner, as `corner` says; a handle of the other kind is refused.
  virtual HRESULT Apply(ElementBase& element, LONG handle, bool corner) = 0;
  virtual HRESULT IsNearPiece(ElementBase& element, Point2d point, double tolerance, LONG handle, LONG* isNear) = 0;
  virtual HRESULT DrawPiece(ElementBase& element, GraphicContext* context, LONG handle) = 0;
  virtual HRESULT ReleasePiece(ElementBase& element, LONG* handle) = 0;
};

// Null uninstalls; the cutter stays the caller's.
void InstallCurveCutter(CurveCutter* cutter);
CurveCutter* InstalledCurveCutter();

}  // namespace host
