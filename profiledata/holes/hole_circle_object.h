// HoleCircleObject: the automation part of a host hole circle: its position
// and the measures of its circle (the circle of the hole's diameter).
#pragma once

#include "host/elements/iz_circle2d.h"
#include "profiledata/holes/hole_circle_interfaces.h"
#include "profiledata/module/object_patterns.h"

namespace profiledata {

class HoleCircleObject final : public PartObject<IZHoleCircleObject, IZCircle2d> {
 public:
  static AutomationObject* Make(IUnknown* outer);
  HRESULT Initialize() override;

  HRESULT GetPosition(double* x, double* y) override;
  HRESULT SetPosition(double x, double y) override;

  HRESULT GetRadius(double* radius) override;
  HRESULT SetRadius(double) override { return E_NOTIMPL; }
  HRESULT GetDiameter(double* diameter) override;
  HRESULT SetDiameter(double) override { return E_NOTIMPL; }
  HRESULT GetCircumference(double* length) override;
  HRESULT GetArea(double* area) override;
  HRESULT GetCenter(double* x, double* y) override;
  HRESULT SetCenter(double x, double y) override;
  // The point of the circle at its first axis.
  HRESULT GetAxisPoint(double* x, double* y) override;
  HRESULT GetCurve(Ellipse2d* circle) override;
  HRESULT SetCurve(const Ellipse2d*) override { return E_NOTIMPL; }

 private:
  using PartObject::PartObject;
  IUnknown* CustomPart(REFIID riid) override;
  // The element's circle; E_FAIL when it is no usable circle.
  HRESULT ReadCircle(Ellipse2d* circle);
  // Reads the circle, hands it to `measure`, and writes the measure.
  template <class Measure>
  HRESULT Measured(double* out, Measure measure);
};

}  // namespace profiledata
