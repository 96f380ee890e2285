// The legs of fillets and chamfers: the curve a leg has now, and how a leg
// is cut back (or drawn out) to end where the corner piece meets it. Shared
// by both corner kinds, which end their legs the same way.
#pragma once

#include "host/elements/element_base.h"

namespace host {

// The leg's first curve, or an empty one for an object that is no element.
OwnedCurve LegCurve(IUnknown* leg);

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

}  // namespace host
