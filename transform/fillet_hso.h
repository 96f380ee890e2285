// HdlSvcObjectFillet2D: the handle object of fillets ("Fillet2d_HSO"). A grab
// of a tangent point or of the middle re-fits the fillet through the
// pointer, its radius following; the centre's handle moves it whole. A
// re-fit that would leave its legs is undone at once.
#pragma once

#include "host/elements/fillet_interfaces.h"
#include "transform/corner_hso.h"

// The key point a fillet hands over for a re-fit (its own are 0 to 3).
inline constexpr LONG kFilletRefitPoint = 4;

class HdlSvcObjectFillet2D : public CornerHSO {
  DECLARE_DYNCREATE(HdlSvcObjectFillet2D)

 public:
  HdlSvcObjectFillet2D();

 protected:
  LONG DragCodeOf(LONG keyPoint) const override;
  HRESULT ReadCorner(IUnknown* element) override;
  HRESULT RefitThrough(Point2d point) override;
  void ForgetHeld() override;

 private:
  host::ComPtr<IZFillet2d> fillet_;
};
