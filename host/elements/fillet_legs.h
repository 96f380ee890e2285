// The legs of fillets and chamfers: the curve a leg has now, and how a leg
// is cut back (or drawn out) to end where the corner piece meets it. Shared
// by both corner kinds, which end their legs the same way.
#pragma once

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"

namespace host {

// The leg's first curve, or an empty one for an object that is no element.
OwnedCurve LegCurve(IUnknown* leg);

// The ends of a leg that has them: a line or a circular arc.
bool LegEndPoints(const TypedCurve2d& curve, Point2d* start, Point2d* end);

// A leg's new end. Lines and circular arcs are cut; closed curves, elliptical
// arcs and B-splines stay whole, the corner piece only touching them.
struct LegTrim {
  IUnknown* leg = nullptr;  // held by the caller
  bool cut = false;
  bool keepStart = false;  // which end of the leg stays
  Point2d at{0.0, 0.0};
};

// Plans the leg to end at `at`, where the corner piece leaves it in the
// direction `into`. False when nothing of the leg would be left: the piece
// reaches beyond the leg's far end.
bool PlanLegTrim(IUnknown* leg, const TypedCurve2d& curve, Point2d at, Vector2d into, LegTrim* trim);
HRESULT ApplyLegTrim(const LegTrim& trim);

// The two legs of a corner element, counted. A corner read from a file
// knows its legs by id and finds them in its document when first asked.
class LegPair {
 public:
  // Null when the leg is not known (or no longer filed).
  IUnknown* Get(int index, const ElementBase& corner);
  void Set(IUnknown* first, IUnknown* second);
  HRESULT Give(IUnknown** first, IUnknown** second, const ElementBase& corner);
  nlohmann::json Save() const;
  // geometry["legs"] must be two ids (0 for none).
  bool Load(const nlohmann::json& geometry, std::string* error);
  // The legs known only by id so far: those a loaded corner names.
  std::vector<ElementBase::NamedElement> Named() const;

 private:
  ComPtr<IUnknown> legs_[2];
  int ids_[2] = {0, 0};
};

}  // namespace host
