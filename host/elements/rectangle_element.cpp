// Box, sides, handles, transforms and file form of the rectangle element.
#include "host/elements/rectangle_element.h"

#include <cmath>

#include "host/comkit/object_enumerator.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/line2d.h"
#include "host/docsupport/member_roadmap.h"
#include "host/vecmath/tolerance.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// The width axis turned a quarter turn counterclockwise: (1, 0) gives (0, 1), and (0, 1) gives
// (-1, 0).
UnitVector2d HeightAxis(const Box2d& box) { return UnitVector2d{-box.xAxis.y, box.xAxis.x}; }

// The member names of the four sides.
std::u16string SideName(int index) { return {u'l', static_cast<char16_t>(u'0' + index)}; }

}  // namespace

ComPtr<RectangleElement> RectangleElement::Create() {
  auto rectangle = ComPtr<RectangleElement>::Adopt(new RectangleElement);
  for (ComPtr<LineElement>& side : rectangle->sides_) {
    side = LineElement::Create();
    side->SetOwnerPointer(rectangle->Identity());
  }
  // Runs only after the loop, because UpdateSides dereferences all four sides.
  rectangle->UpdateSides();
  return rectangle;
}

// A side can outlive the rectangle when someone else holds a reference to it, so its pointer back
// is cleared. A side that has been given another owner since keeps that one.
RectangleElement::~RectangleElement() {
  for (const ComPtr<LineElement>& side : sides_) {
    if (side && side->owner() == Identity()) side->SetOwnerPointer(nullptr);
  }
}

// Every change to box_ goes through here, which is what keeps the lines on the box. The box is
// taken as given; callers settle beforehand whether it is usable.
void RectangleElement::SetBox(const Box2d& box) {
  box_ = box;
  UpdateSides();
}

// Each side runs from its corner to the next. For a box at (0, 0), 4 wide and 2 high, l0 runs from
// (0, 0) to (4, 0), and l3 from (0, 2) back to (0, 0), since (3 + 1) % 4 is corner 0.
void RectangleElement::UpdateSides() {
  const auto corners = BoxHandlePoints(box_);
  for (int i = 0; i < 4; ++i) {
    const Point2d start = corners[static_cast<std::size_t>(i)];
    const Point2d end = corners[static_cast<std::size_t>((i + 1) % 4)];
    int degenerate = 0;
    UnitVector2d direction = CreateUnitVector2d(end - start, &degenerate);
    if (degenerate != 0) direction = box_.xAxis;  // a box not yet set: the sides lie on its origin
    Line2d line{};
    CreateLine2dFromPointDirection(&line, start, direction, 0.0, GetDistancePoint2d(start, end));
    side(i).SetCurve(&line);
  }
}

std::vector<OwnedCurve> RectangleElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(box_, kCurveKindBox));
  return curves;
}

std::vector<KeyPoint> RectangleElement::KeyPoints() const {
  std::vector<KeyPoint> points;
  const auto handles = BoxHandlePoints(box_);
  // Corner 2 gets parameter 2, handle 6 in the middle of side 2 gets 2.5, and the centre gets 0.
  for (int i = 0; i < kBoxHandleCount; ++i) {
    // The box's parameter runs one unit per side, from the origin corner.
    const double parameter = i < 4 ? i : (i < kBoxCentre ? i - 4 + 0.5 : 0.0);
    points.push_back({handles[static_cast<std::size_t>(i)], i == kBoxCentre ? kKeyPointHidden : kKeyPointOrdinary,
                      parameter});
  }
  return points;
}

HRESULT RectangleElement::MoveKeyPoint(int index, Point2d to) {
  if (index < 0 || index >= kBoxHandleCount) return E_INVALIDARG;
  if (index == kBoxCentre) {
    // The offset is measured from the present centre, so the centre lands on the given point while
    // width, height and angle stay.
    ApplyTransform(CreateTranslationMatrix2d(to - BoxHandlePoints(box_)[kBoxCentre]));
    return S_OK;
  }
  const UnitVector2d x = box_.xAxis;
  const UnitVector2d y = HeightAxis(box_);
  Box2d moved = box_;
  if (index < 4) {
    moved = MoveBoxCorner(box_, index, to);
  } else {
    // Sides 0 and 2 run along the width and move across it; 1 and 3 the other way.
    const int sideIndex = index - 4;
    // Take a box at (0, 0), 4 wide and 2 high, with side 0 dragged to (1, -1). Here at is 0 and
    // fixed is (0, 2) on the opposite side; reach is -3, so resized is 3 and the origin becomes
    // (0, -1). With side 2 dragged to (1, 5), at is 1, fixed is the origin, and the height becomes
    // 5.
    const bool acrossHeight = sideIndex % 2 == 0;
    const int at = sideIndex == 0 || sideIndex == 3 ? 0 : 1;  // where the dragged side sits, 0 or 1
    const UnitVector2d axis = acrossHeight ? y : x;
    const double size = acrossHeight ? box_.height : box_.width;
    const Point2d fixed = box_.origin + ((1 - at) * size) * axis;
    // Only the part of the drag along the axis counts; sliding the pointer along the side itself
    // changes nothing.
    const double reach = DotVector2d(to - fixed, ConvertUnitVector2dToVector2d(axis));
    const double resized = (2 * at - 1) * reach;
    moved.origin = fixed - ((1 - at) * resized) * axis;
    (acrossHeight ? moved.height : moved.width) = resized;
  }
  // All the work so far was on a copy, so a refusal leaves the box and its sides untouched.
  // Dragging a side past the opposite one makes resized negative.
  if (!IsUsableBoxSide(moved.width) || !IsUsableBoxSide(moved.height)) return ZE_KEYPOINT_REFUSED;
  SetBox(moved);
  return S_OK;
}

void RectangleElement::ApplyTransform(const Matrix2d& matrix) { SetBox(TransformBox(matrix, box_)); }

void RectangleElement::SaveGeometryFields(GeometryFields& geometry) const { SaveBoxGeometry(box_, geometry); }

bool RectangleElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  // Loaded into a local, so a failed load leaves both the box and the sides as they were.
  Box2d box{};
  if (!LoadBoxGeometry(geometry, "a rectangle", &box, error)) return false;
  SetBox(box);
  return true;
}

HRESULT RectangleElement::SetGeometry(const Box2d* box) {
  if (box == nullptr) return E_POINTER;
  if (!IsUsableBox(*box)) return E_INVALIDARG;
  SetBox(*box);
  return S_OK;
}

template <class Change>
HRESULT RectangleElement::ChangeBox(bool usable, Change change) {
  if (!usable) return E_INVALIDARG;
  // The change is made to a copy that carries over the other fields, and SetBox then rebuilds the
  // sides once.
  Box2d moved = box_;
  change(&moved);
  SetBox(moved);
  return S_OK;
}

HRESULT RectangleElement::SetBoxWidth(double width) {
  return ChangeBox(IsUsableBoxSide(width), [width](Box2d* box) { box->width = width; });
}

HRESULT RectangleElement::SetHeight(double height) {
  return ChangeBox(IsUsableBoxSide(height), [height](Box2d* box) { box->height = height; });
}

HRESULT RectangleElement::SetAngle(double angle) {
  return ChangeBox(std::isfinite(angle), [angle](Box2d* box) { SetAngleRectangle2d(box, angle); });
}

HRESULT RectangleElement::SetReferencePoint(double x, double y) {
  return ChangeBox(std::isfinite(x) && std::isfinite(y), [x, y](Box2d* box) { box->origin = {x, y}; });
}

// Turns the four sides into elements of the document in the rectangle's place. The LineElement
// objects themselves are filed, not copies, so a pointer someone holds to a side stays good.
HRESULT RectangleElement::DropToLines() {
  Document* filedIn = document();
  if (filedIn == nullptr) return E_FAIL;
  // Keep this alive while it leaves the document, which may hold the last reference.
  const ComPtr<IUnknown> keep = ComPtr<IUnknown>::Share(Identity());
  IUnknown* owner = this->owner();
  // Only an owner that is itself an element is asked for its group interface. Otherwise ownerGroup
  // stays null, and the owner passed to AddObject is all that places the lines.
  const auto ownerGroup = ElementOf(owner) != nullptr ? QueryPtr<IZGroup>(owner) : ComPtr<IZGroup>();
  for (const ComPtr<LineElement>& line : sides_) {
    line->CopyLookFrom(*this);
    const HRESULT filed = filedIn->AddObject(line->Unknown(), nullptr, owner, nullptr);
    if (FAILED(filed)) return filed;
    if (ownerGroup) ownerGroup->AddMember(line->Unknown(), nullptr);
  }
  // The rectangle leaves its group before the document, so the group does not go on listing an
  // element that is no longer filed.
  if (ownerGroup) ownerGroup->RemoveMember(Identity());
  return filedIn->RemoveElement(Identity());
}

HRESULT RectangleElement::GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) {
  if (member == nullptr) return E_POINTER;
  *member = nullptr;
  if (path == nullptr) return E_INVALIDARG;
  for (int i = 0; i < 4; ++i) {
    // A known name with an interface the line does not answer returns the failure of
    // QueryInterface, not E_INVALIDARG.
    if (path->name() == SideName(i)) return side(i).QueryInterface(riid, member);
  }
  return E_INVALIDARG;
}

// Sides are recognised by address, not by their geometry. An element that is not one of the four
// gets an empty name.
std::u16string RectangleElement::NameOfMember(const ElementBase& member) const {
  for (int i = 0; i < 4; ++i) {
    if (&member == static_cast<const ElementBase*>(&side(i))) return SideName(i);
  }
  return {};
}

HRESULT RectangleElement::EnumMembers(IEnumUnknown** members) {
  if (members == nullptr) return E_POINTER;
  std::vector<ComPtr<IUnknown>> sides;
  // The enumerator receives counted references, so the lines stay alive for its holder even if the
  // rectangle goes first.
  for (int i = 0; i < 4; ++i) sides.push_back(IdentityOf(side(i).Identity()));
  *members = ObjectEnumerator::Create(std::move(sides)).Detach();
  return S_OK;
}

HRESULT RectangleElement::GetMemberCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = 4;
  return S_OK;
}

}  // namespace host
