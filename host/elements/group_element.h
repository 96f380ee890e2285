// The group element: elements held together, so that they move, turn, scale
// and are deleted as one. Its box is the axis-aligned box around its members.
//
// Handles (key points and dynamic points, as BoxElementObject numbers them):
// 0 to 7 scale the group evenly about the opposite handle, 8 moves it.
#pragma once

#include <utility>

#include "host/elements/box_element_object.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_group_properties.h"
#include "host/zengine/group_members.h"
#include "host/zengine/iz_group.h"

namespace host {

class GroupElement final : public BoxElementObject<IZGroup, IZGroupProperties> {
 public:
  static constexpr CLSID kClassId = CLSID_GroupElement;
  static ComPtr<GroupElement> Create() { return ComPtr<GroupElement>::Adopt(new GroupElement); }

  const char* KindName() const override { return "group"; }
  bool IsDrawnByItsMembers() const override { return true; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  std::vector<KeyPoint> KeyPoints() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  // A group's members are saved as elements owned by it; it has no geometry of its own.
  void SaveGeometryFields(GeometryFields&) const override {}
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;
  Box2d Box() const override;

  // The members go with the group.
  HRESULT Delete() override;
  // Each direct member, in member order.
  template <class Visit>
  void ForEachMember(Visit&& visit) const {
    members_.ForEach(std::forward<Visit>(visit));
  }

  // A member becomes owned by the group; a group cannot hold itself or a group it is in.
  HRESULT GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) override;
  HRESULT GetMemberCount(LONG* count) override;
  HRESULT AddMember(IUnknown* member, const ZMemberRoadmap* path) override;
  // The member goes back to the document's root group.
  HRESULT RemoveMember(IUnknown* member) override;
  HRESULT EnumMembers(IEnumUnknown** members) override { return members_.Enumerate(members); }
  HRESULT TakeInMembers(LONG count, IUnknown* const* members) override;
  HRESULT GiveUpMembers(LONG count, IUnknown* const* members) override;

  HRESULT HoldsGroups(BOOL* holds) override;
  HRESULT IsFiled(BOOL* filed) override;
  // Closed curves are circles, ellipses and rectangles.
  HRESULT GetMemberKinds(BOOL* oneKind, BOOL* holdsClosed) override;

  // The box follows the members: it cannot be set.
  HRESULT SetGeometry(const Box2d*) override { return E_NOTIMPL; }
  HRESULT SetBoxWidth(double) override { return E_NOTIMPL; }
  HRESULT SetHeight(double) override { return E_NOTIMPL; }
  HRESULT SetAngle(double) override { return E_NOTIMPL; }
  HRESULT SetReferencePoint(double, double) override { return E_NOTIMPL; }

 private:
  GroupElement() = default;
  ~GroupElement() override;

  GroupMembers members_;
};

}  // namespace host
