// The smart frame element: a rectangular frame. Its handles, as key points
// and dynamic points alike: 0 to 3 the corners in the box's order, each
// moved with the opposite corner kept and the angle unchanged, and 4 the
// centre, which stands for the whole frame (state 1) and moves it.
#pragma once

#include "host/elements/box_element_object.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/handle_element_object.h"
#include "host/elements/iz_smart_frame2d.h"

namespace host {

class SmartFrameElement final : public HandleElementObject<IZSmartFrame2d> {
 public:
  static constexpr CLSID kClassId = CLSID_SmartFrameElement;
  static ComPtr<SmartFrameElement> Create() { return ComPtr<SmartFrameElement>::Adopt(new SmartFrameElement); }

  const char* KindName() const override { return "smart-frame"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override { box_ = TransformBox(matrix, box_); }
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetFrameBox(Box2d* box) override;
  // False, and nothing changes, for a box that is no usable frame.
  bool SetBox(const Box2d& box);

 private:
  SmartFrameElement() = default;

  Box2d box_{{0.0, 0.0}, {1.0, 0.0}, 1.0, 1.0};
};

}  // namespace host
