// The parts of an element that do not depend on its kind.
#include "host/elements/element_base.h"

#include "host/comkit/com_object.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/typed_curve.h"

namespace host {

// Supplies curve ownership and the default element operations that kinds build on. An OwnedCurve
// frees its record exactly once: assignment frees the old record, takes the new one and empties
// the source, and self-assignment is skipped because it would free the record being kept. The
// element defaults derive one form of an operation from another, such as key points from the full
// list and the range from the visited curves.
OwnedCurve& OwnedCurve::operator=(OwnedCurve&& other) noexcept {
  if (this != &other) {
    FreeTypedCurve2dPointer(&curve_);
    curve_ = other.curve_;
    other.curve_ = {};
  }
  return *this;
}

OwnedCurve::~OwnedCurve() { FreeTypedCurve2dPointer(&curve_); }

TypedCurve2d OwnedCurve::Release() {
  // Emptying the member keeps the destructor from freeing the record, which the caller must now
  // free.
  const TypedCurve2d curve = curve_;
  curve_ = {};
  return curve;
}

ElementBase::~ElementBase() = default;

nlohmann::json ElementBase::SaveGeometry() const {
  GeometryFields geometry;
  // The two save defaults call each other, as do the two load defaults, so a kind that overrides
  // neither of a pair would recurse without end.
  SaveGeometryFields(geometry);
  return geometry.ToJson();
}

std::optional<KeyPoint> ElementBase::KeyPointAt(int index) const {
  const std::vector<KeyPoint> points = KeyPoints();
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return std::nullopt;
  return points[static_cast<std::size_t>(index)];
}

void ElementBase::SaveGeometryFields(GeometryFields& geometry) const { geometry.SetWhole() = SaveGeometry(); }

bool ElementBase::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  GeometryFields fields;
  fields.Assign(geometry);
  return LoadGeometryFields(fields, error);
}

bool ElementBase::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  return LoadGeometry(geometry.ToJson(), error);
}

void ElementBase::VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const {
  for (const OwnedCurve& curve : Curves()) visit(curve.get());
}

Range2d ElementBase::Range() const {
  bool first = true;
  Range2d range{};
  VisitCurves([&](const TypedCurve2d& typed) {
    Range2d part{};
    if (typed.kind == kCurveKindPoint) {
      part = CreateRange2dFromPoint(*static_cast<const Point2d*>(typed.curve));
    } else if (GetRangeTypedCurve2d(&typed, &part) != 0) {
      return;
    }
    // The first range replaces the initial one; extending it instead would pull in the origin,
    // turning 100 to 200 into 0 to 200.
    if (first) {
      range = part;
      first = false;
    } else {
      ExtendRange2d(&range, part);
    }
  });
  return range;
}

ElementBase* ElementOf(IUnknown* object) {
  // The queried reference is released on return, so the caller must keep the object alive while
  // using the element.
  const ComPtr<IZHostElement> element = QueryPtr<IZHostElement>(object);
  return element ? element->Element() : nullptr;
}

}  // namespace host
