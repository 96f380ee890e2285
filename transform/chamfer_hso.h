// HdlSvcObjectChamfer2D: the handle object of chamfers ("Chamfer2d_HSO").
// A grab of the chamfer's ends or line moves it across the corner through
// the pointer at its angle, showing its construction to the corner, angle
// arc and leg markers meanwhile; a chamfer that would shrink to nothing is
// refused with "Zero Length Chamfer", and one that would turn or leave its
// legs is undone.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "host/elements/chamfer_interfaces.h"
#include "transform/chamfer_decorations.h"
#include "transform/corner_hso.h"

// The key point a chamfer hands over for a re-fit (its own are 0 to 2).
inline constexpr LONG kChamferRefitPoint = 3;

class HdlSvcObjectChamfer2D : public CornerHSO {
  DECLARE_DYNCREATE(HdlSvcObjectChamfer2D)

 public:
  HdlSvcObjectChamfer2D();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  // The handles, then the decorations of the chamfer being re-fitted.
  HRESULT DrawHandles() override;
  HRESULT EraseHandles() override;
  HRESULT HideHandleMarks(LONG reserved) override;
  const ZDisplayGType2d& decorationsDisplay() const { return decorationsDisplay_; }

 protected:
  LONG DragCodeOf(LONG keyPoint) const override;
  HRESULT ReadCorner(IUnknown* element) override;
  HRESULT RefitThrough(Point2d point) override;
  void ForgetHeld() override;

 private:
  // Back to the line it had, the legs with it.
  HRESULT Restore(const Line2d& saved);
  HRESULT DrawDecorations();
  HRESULT EraseDecorations();

  host::ComPtr<IZChamfer2d> chamfer_;
  double angle_ = 0.0;
  Point2d corner_{0.0, 0.0};
  ZDisplayGType2d decorationsDisplay_;
  ChamferDecorations decorations_;
  COLORREF highlightColour_ = 0;
};
