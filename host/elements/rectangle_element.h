// The rectangle element: a box the user places as one element, which is at
// the same time a group of its four sides. The box is what the rectangle
// keeps; the member lines "l0" to "l3" follow it after every change: l0 runs
// from the origin corner along the angle (the width side), l1 up the height,
// l2 back along the width and l3 down the height to the origin.
//
// Handles (key points and dynamic points, as BoxElementObject numbers them):
// a corner moves with the opposite corner kept, a side's middle moves that
// side with the opposite side kept, the angle unchanged either way; the
// centre (8) is a hidden key point that moves the whole rectangle.
#pragma once

#include <array>

#include "host/elements/box_element_object.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/line_element.h"
#include "host/zengine/iz_group.h"

namespace host {

class RectangleElement final : public BoxElementObject<IZRectangle2dKind, IZGroup> {
 public:
  static constexpr CLSID kClassId = CLSID_RectangleElement;
  // The class a rectangle is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_RectangleAutomation;
  static ComPtr<RectangleElement> Create();

  const char* KindName() const override { return "rectangle"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  nlohmann::json SaveGeometry() const override;
  bool LoadGeometry(const nlohmann::json& geometry, std::string* error) override;
  Box2d Box() const override { return box_; }

  HRESULT SetGeometry(const Box2d* box) override;
  HRESULT SetBoxWidth(double width) override;
  HRESULT SetHeight(double height) override;
  HRESULT SetAngle(double angle) override;
  HRESULT SetReferencePoint(double x, double y) override;

  HRESULT DropToLines() override;

  // Members are the four sides, by the names "l0" to "l3"; they cannot change.
  HRESULT GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) override;
  HRESULT GetMemberCount(LONG* count) override;
  std::u16string NameOfMember(const ElementBase& member) const override;
  HRESULT AddMember(IUnknown*, const ZMemberRoadmap*) override { return E_NOTIMPL; }
  HRESULT RemoveMember(IUnknown*) override { return E_NOTIMPL; }
  HRESULT TakeInMembers(LONG, IUnknown* const*) override { return E_NOTIMPL; }
  HRESULT GiveUpMembers(LONG, IUnknown* const*) override { return E_NOTIMPL; }
  HRESULT EnumMembers(IEnumUnknown** members) override;

  LineElement& side(int index) const { return *sides_[static_cast<std::size_t>(index)].Get(); }

 private:
  RectangleElement() = default;
  ~RectangleElement() override;

  void SetBox(const Box2d& box);
  // Sets a copy of the box changed by change; a value the box cannot take
  // (usable false) is refused and changes nothing.
  template <class Change>
  HRESULT ChangeBox(bool usable, Change change);
  void UpdateSides();

  Box2d box_{{0.0, 0.0}, {1.0, 0.0}, 0.0, 0.0};
  std::array<ComPtr<LineElement>, 4> sides_;
};

}  // namespace host
