// Members, box, handles and transforms of the group element.
#include "host/elements/group_element.h"

#include <algorithm>
#include <string>

#include "host/vecmath/tolerance.h"
#include "host/zengine/document.h"

namespace host {

// Treats elements as one unit by passing moves, scaling, deletion and curve gathering down to a
// member list, while the box and handles are worked out from the members on request. Membership is
// recorded on two sides, in the list here and in each element's owner pointer, so adding, removing
// and destruction have to keep both in step. Before an element is added, the chain of owners is
// walked to rule out a cycle, because calls that descend through nested groups rely on there being
// none. Destruction and curve gathering use explicit lists in place of recursion.
GroupElement::~GroupElement() {
  IUnknown* self = Identity();
  members_.ForEach([self](IUnknown* member) {
    ElementBase* element = ElementOf(member);
    // Only a pointer that still names this group is cleared, as it would dangle once the group is
    // gone; an element that has since been given another owner keeps it.
    if (element != nullptr && element->owner() == self) element->SetOwnerPointer(nullptr);
  });
  // A member let go here may be the last hold on a group with members of its
  // own: the outermost group's destructor releases them all from one list, so
  // that nesting deeper than the call stack cannot exhaust it.
  static thread_local std::vector<ComPtr<IUnknown>>* releasing = nullptr;
  std::vector<ComPtr<IUnknown>> members = members_.TakeAll();
  // A list already set means that a group further out on this thread is in its release loop. The
  // holds are handed to it and released after this destructor has returned.
  if (releasing != nullptr) {
    for (ComPtr<IUnknown>& member : members) releasing->push_back(std::move(member));
    return;
  }
  releasing = &members;
  // When an outer group holds an inner one, releasing the inner group may run its destructor,
  // which appends its members here; the loop then releases them at the same stack depth.
  while (!members.empty()) {
    // The hold leaves the vector before it is released, because the release can append to this
    // same vector and move its storage.
    ComPtr<IUnknown> next = std::move(members.back());
    members.pop_back();
    next.Reset();
  }
  releasing = nullptr;
}

std::vector<OwnedCurve> GroupElement::Curves() const {
  // The members' curves: the group is found and measured where they are.
  // Groups within are opened from a stack of our own, in member order, so
  // that nesting deeper than the call stack cannot exhaust it.
  std::vector<OwnedCurve> curves;
  std::vector<const ElementBase*> pending;
  const auto push = [&pending](const GroupMembers& members) {
    const std::size_t first = pending.size();
    members.ForEach([&pending](IUnknown* member) {
      if (const ElementBase* element = ElementOf(member)) pending.push_back(element);
    });
    // The stack is read from the back, so the stretch just added is reversed: members 1, 2, 3 are
    // stored as 3, 2, 1 and come off as 1, 2, 3. Entries pushed earlier stay untouched below them.
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  };
  push(members_);
  while (!pending.empty()) {
    const ElementBase* element = pending.back();
    pending.pop_back();
    // A nested group is replaced on the stack by its members, so their curves come out at the
    // place the group had among its siblings.
    if (const auto* group = dynamic_cast<const GroupElement*>(element)) {
      push(group->members_);
      continue;
    }
    for (OwnedCurve& curve : element->Curves()) curves.push_back(std::move(curve));
  }
  return curves;
}

Box2d GroupElement::Box() const {
  const Range2d range = Range();
  // The axis is fixed along +x, so the sides are plain differences: a range from (1, 2) to (4, 6)
  // gives the corner (1, 2), width 3 and height 4.
  return Box2d{range.low, UnitVector2d{1.0, 0.0}, range.high.x - range.low.x, range.high.y - range.low.y};
}

std::vector<KeyPoint> GroupElement::KeyPoints() const {
  std::vector<KeyPoint> points;
  for (const Point2d& point : BoxHandlePoints(Box())) points.push_back({point, kKeyPointOrdinary, 0.0});
  return points;
}

HRESULT GroupElement::MoveKeyPoint(int index, Point2d to) {
  if (index < 0 || index >= kBoxHandleCount) return E_INVALIDARG;
  const auto handles = BoxHandlePoints(Box());
  // Moving by the centre needs no extent, so it also works for a group whose box is too small for
  // the scaling below.
  if (index == kBoxCentre) {
    ApplyTransform(CreateTranslationMatrix2d(to - handles[kBoxCentre]));
    return S_OK;
  }
  // Even scaling keeps every member's kind: a circle stays a circle.
  const Point2d anchor = handles[static_cast<std::size_t>(OppositeBoxHandle(index))];
  const Vector2d reach = handles[static_cast<std::size_t>(index)] - anchor;
  const double reachSquared = DotVector2d(reach, reach);
  // A handle lying on its anchor gives no direction to scale along, and the division below would
  // be by almost zero.
  if (reachSquared < GetDistanceTolerance() * GetDistanceTolerance()) return ZE_KEYPOINT_REFUSED;
  // The pull is projected onto the line from anchor to handle. With a reach of (4, 0) and a target
  // 6 right and 3 up from the anchor, 24 / 16 gives 1.5, and the sideways 3 has no effect.
  const double factor = DotVector2d(to - anchor, reach) / reachSquared;
  if (factor < GetZeroTolerance()) return ZE_KEYPOINT_REFUSED;  // it would flatten or turn the group inside out
  ApplyTransform(CreateScaleAboutPointMatrix2d(factor, anchor));
  return S_OK;
}

void GroupElement::ApplyTransform(const Matrix2d& matrix) {
  members_.ForEach([&matrix](IUnknown* member) {
    if (ElementBase* element = ElementOf(member)) element->ApplyTransform(matrix);
  });
}

bool GroupElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  if (!geometry.isObject()) {
    *error = "a group's 'geometry' must be an object";
    return false;
  }
  return true;
}

HRESULT GroupElement::Delete() {
  // A member without IZElement2d is passed over, and the members' own results are not looked at:
  // the caller gets the result for the group itself.
  members_.ForEach([](IUnknown* member) {
    if (auto element = QueryPtr<IZElement2d>(member)) element->Delete();
  });
  return ElementInterfaces::Delete(*this);
}

HRESULT GroupElement::GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) {
  return members_.Get(path, riid, member);
}

HRESULT GroupElement::GetMemberCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = members_.Count();
  return S_OK;
}

HRESULT GroupElement::AddMember(IUnknown* member, const ZMemberRoadmap* path) {
  // COM objects can be compared only by their IUnknown, so the member is reduced to it for the
  // cycle test and for the list.
  const ComPtr<IUnknown> identity = IdentityOf(member);
  if (!identity) return E_INVALIDARG;
  // Holding itself or a group it is in would make moves run for ever.
  for (IUnknown* group = Identity(); group != nullptr;) {
    if (IdentityOf(group).Get() == identity.Get()) return E_INVALIDARG;
    const ElementBase* element = ElementOf(group);
    // The climb ends at the first holder that is not an element or has no owner.
    group = element != nullptr ? element->owner() : nullptr;
  }
  const HRESULT added = members_.Add(identity.Get(), path);
  if (FAILED(added)) return added;
  // The owner changes only after the list has accepted the member, so a refused one keeps its old
  // owner.
  if (ElementBase* element = ElementOf(identity.Get())) element->SetOwnerPointer(Identity());
  return S_OK;
}

HRESULT GroupElement::RemoveMember(IUnknown* member) {
  const HRESULT removed = members_.Remove(member);
  if (FAILED(removed)) return removed;
  ElementBase* element = ElementOf(member);
  // An owner that is no longer this group is left alone. An element without a document ends up
  // with no owner.
  if (element != nullptr && element->owner() == Identity()) {
    element->SetOwnerPointer(element->document() != nullptr ? element->document()->Unknown() : nullptr);
  }
  return S_OK;
}

HRESULT GroupElement::TakeInMembers(LONG count, IUnknown* const* members) {
  if (count < 0 || (count > 0 && members == nullptr)) return E_INVALIDARG;
  for (LONG i = 0; i < count; ++i) {
    // A member of another group would be held twice.
    const ElementBase* element = ElementOf(members[i]);
    // An element listed twice is refused the second time, since its owner is by then this group.
    // Those added before a refusal stay in.
    if (element == nullptr || element->document() == nullptr || ElementOf(element->owner()) != nullptr) {
      return E_INVALIDARG;
    }
    if (const HRESULT added = AddMember(members[i], nullptr); FAILED(added)) return added;
  }
  return S_OK;
}

HRESULT GroupElement::GiveUpMembers(LONG count, IUnknown* const* members) {
  if (count < 0 || (count > 0 && members == nullptr)) return E_INVALIDARG;
  for (LONG i = 0; i < count; ++i) {
    if (const HRESULT removed = RemoveMember(members[i]); FAILED(removed)) return removed;
  }
  return S_OK;
}

HRESULT GroupElement::HoldsGroups(BOOL* holds) {
  if (holds == nullptr) return E_POINTER;
  bool found = false;
  // Only direct members are looked at, and a member that is no element counts as no group.
  members_.ForEach([&found](IUnknown* member) { found = found || dynamic_cast<GroupElement*>(ElementOf(member)) != nullptr; });
  *holds = found ? TRUE : FALSE;
  return S_OK;
}

HRESULT GroupElement::IsFiled(BOOL* filed) {
  if (filed == nullptr) return E_POINTER;
  *filed = document() != nullptr ? TRUE : FALSE;
  return S_OK;
}

HRESULT GroupElement::GetMemberKinds(BOOL* oneKind, BOOL* holdsClosed) {
  if (oneKind == nullptr || holdsClosed == nullptr) return E_POINTER;
  std::string first;
  bool same = true;
  bool closed = false;
  members_.ForEach([&](IUnknown* member) {
    const ElementBase* element = ElementOf(member);
    const std::string kind = element != nullptr ? element->KindName() : "";
    // The first kind found is the yardstick: circle, circle, group gives oneKind FALSE and
    // holdsClosed TRUE. A group without members gives TRUE and FALSE.
    if (first.empty()) first = kind;
    same = same && kind == first;
    closed = closed || kind == "circle" || kind == "ellipse" || kind == "rectangle";
  });
  *oneKind = same ? TRUE : FALSE;
  *holdsClosed = closed ? TRUE : FALSE;
  return S_OK;
}

}  // namespace host
