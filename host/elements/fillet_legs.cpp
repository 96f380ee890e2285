// Cutting a fillet's or chamfer's legs back to the corner piece.
#include "host/elements/fillet_legs.h"

#include <cstdint>

#include "host/comkit/com_object.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"
#include "host/zengine/document.h"

namespace host {

// Works out where a corner piece's two legs end and writes those ends back into them. PlanLegTrim
// reads a leg's curve and changes nothing; ApplyLegTrim later carries the plan out through the
// leg's line or arc interface, so a caller can plan both legs and give up before either is
// touched. LegPair holds each leg as a counted pointer and an id: after Load only the ids are set,
// and Get turns an id into a pointer at first use.
bool LegEndPoints(const TypedCurve2d& curve, Point2d* start, Point2d* end) {
  switch (curve.kind & 0xFF) {
    case kCurveKindLine:
      GetLine2dEndPoints(static_cast<const Line2d*>(curve.curve), start, end);
      return true;
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve.curve);
      // An elliptical arc counts as having no ends to cut, so its plan succeeds with nothing to
      // trim.
      if (arc->majorRadius != arc->minorRadius) return false;
      GetArc2dEndPoints(arc, start, end);
      return true;
    }
    default:
      return false;
  }
}

OwnedCurve LegCurve(IUnknown* leg) {
  const ElementBase* element = ElementOf(leg);
  if (element == nullptr) return {};
  std::vector<OwnedCurve> curves = element->Curves();
  if (curves.empty()) return {};
  return std::move(curves.front());
}

bool PlanLegTrim(IUnknown* leg, const TypedCurve2d& curve, Point2d at, Vector2d into, LegTrim* trim) {
  *trim = LegTrim{leg, false, false, at};
  Point2d start{};
  Point2d end{};
  // A leg without usable ends is no failure: the plan keeps cut false, and ApplyLegTrim then
  // answers S_OK without touching it.
  if (!LegEndPoints(curve, &start, &end)) return true;
  const UnitVector2d along = CreateUnitVector2d(into);
  // The end that stays lies back from the corner piece, against its direction.
  const double fromStart = DotVector2d(start - at, ConvertUnitVector2dToVector2d(along));
  const double fromEnd = DotVector2d(end - at, ConvertUnitVector2dToVector2d(along));
  // Leg (0,0) to (10,0), at (8,0), into (1,0): fromStart is -8 and fromEnd 2, so the start stays
  // and the end moves to x = 8. With at (-1,0) they are 1 and 11; even the smaller is not behind
  // the tangent point, so the plan is refused.
  trim->keepStart = fromStart < fromEnd;
  trim->cut = true;
  return (trim->keepStart ? fromStart : fromEnd) < -GetDistanceTolerance();
}

namespace {

HRESULT CutLeg(const LegTrim& trim) {
  if (const auto line = QueryPtr<IZLine2d>(trim.leg)) {
    return trim.keepStart ? line->SetEndPoint(trim.at.x, trim.at.y) : line->SetStartPoint(trim.at.x, trim.at.y);
  }
  const auto arc = QueryPtr<IZArc2d>(trim.leg);
  if (!arc) return E_NOINTERFACE;
  Arc2d record{};
  if (const HRESULT result = arc->GetCurve(&record); FAILED(result)) return result;
  // Works on a local record: if the end cannot be slid to the point, the leg keeps its curve.
  if (!SlideArcEnd(&record, !trim.keepStart, trim.at)) return E_FAIL;
  return arc->SetCurve(&record);
}

}  // namespace

HRESULT ApplyLegTrim(const LegTrim& trim) {
  if (!trim.cut) return S_OK;
  const HRESULT result = CutLeg(trim);
  // What measures or relates the leg follows its new end at the next recompute.
  if (SUCCEEDED(result)) MarkAssocObjectModified(trim.leg, nullptr);
  return result;
}

IUnknown* LegPair::Get(int index, const ElementBase& corner) {
  // Looks the leg up again on each call until it is found. The pointer returned is borrowed, its
  // reference staying with the pair.
  if (!legs_[index] && ids_[index] != 0 && corner.document() != nullptr) {
    legs_[index] = ComPtr<IUnknown>::Share(corner.document()->FindElement(ids_[index]));
  }
  return legs_[index].Get();
}

void LegPair::Set(IUnknown* first, IUnknown* second) {
  IUnknown* legs[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    if (legs_[i].Get() != legs[i]) legs_[i] = ComPtr<IUnknown>::Share(legs[i]);
    const ElementBase* element = ElementOf(legs[i]);
    ids_[i] = element != nullptr ? element->id() : 0;
  }
}

HRESULT LegPair::Give(IUnknown** first, IUnknown** second, const ElementBase& corner) {
  IUnknown** out[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    // Each leg handed out carries a reference the caller must release; an unknown leg comes out
    // null, still with S_OK.
    if (out[i] != nullptr) *out[i] = ComPtr<IUnknown>::Share(Get(i, corner)).Detach();
  }
  return S_OK;
}

nlohmann::json LegPair::Save() const {
  nlohmann::json ids = nlohmann::json::array();
  for (int i = 0; i < 2; ++i) {
    const ElementBase* element = ElementOf(legs_[i].Get());
    // The stored id stands in for a leg not looked up yet, so saving a freshly loaded corner keeps
    // its ids.
    ids.push_back(element != nullptr ? element->id() : ids_[i]);
  }
  return ids;
}

std::vector<ElementBase::NamedElement> LegPair::Named() const {
  std::vector<ElementBase::NamedElement> named;
  for (int i = 0; i < 2; ++i) {
    if (!legs_[i] && ids_[i] != 0) named.push_back({ids_[i], "legs"});
  }
  return named;
}

bool LegPair::Load(const nlohmann::json& geometry, std::string* error) {
  const auto found = geometry.is_object() ? geometry.find("legs") : geometry.end();
  // The type tests come before get, and all of them before any member changes, so a refused Load
  // leaves the pair as it was.
  if (found == geometry.end() || !found->is_array() || found->size() != 2 || !(*found)[0].is_number_integer() ||
      !(*found)[1].is_number_integer() || (*found)[0].get<long long>() < 0 || (*found)[1].get<long long>() < 0 ||
      (*found)[0].get<long long>() > INT32_MAX || (*found)[1].get<long long>() > INT32_MAX) {
    *error = "'legs' must be the ids of two elements (0 for none)";
    return false;
  }
  // Get searches only when the pointer is null; an old leg left here would hide the newly read id.
  legs_[0].Reset();
  legs_[1].Reset();
  ids_[0] = (*found)[0].get<int>();
  ids_[1] = (*found)[1].get<int>();
  return true;
}

}  // namespace host
