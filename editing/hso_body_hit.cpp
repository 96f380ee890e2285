// The handle objects' hit test: the base's handles, then the located operands measured.
#include "editing/hso_body_hit.h"

#include "framework/locate/sk_locator.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/curve_project.h"

namespace {

// Ranks bodies by a distance the caller supplies, compared in world units and reported in pixels,
// and only after the marks have had their chance. Besides the search there is a helper that
// measures the distance to a curve record.
constexpr int kAcceptTopLevel = 2;

}  // namespace

HRESULT HitHandleOrBody(HSOBase& handles, IUnknown* view, const BodyHitQuery& query, LONG x, LONG y,
                        const BodyDistance& measure, HandleHit* out) {
  // The qualified name skips a derived HitTest. A virtual call would come back here without end if
  // that override is built on this function.
  HRESULT result = handles.HSOBase::HitTest(x, y, out);
  if (FAILED(result) || out->element != nullptr) return result;
  const ViewPoint pointer{x, y};
  const LONG zone = handles.intentZone();
  Point2d world{0.0, 0.0};
  double best = 0.0;
  result = ConvertViewToWorldQI(view, &pointer, &world);
  // The limit is one pixel beyond the zone, in world units: a zone of 7 starts best at the length
  // of 8 pixels.
  if (SUCCEEDED(result)) result = ConvertPixelsToWorldQI(view, static_cast<int>(zone) + 1, &best);
  SkSingleLocator locator;
  locator.SetAcceptableInterface(query.filter);
  if (SUCCEEDED(result)) result = locator.LocateAtPoint(view, kAcceptTopLevel, x, y, zone);
  unsigned count = 0;
  if (SUCCEEDED(result)) result = locator.CountHits(&count);
  if (FAILED(result)) return result;
  IUnknown* candidate = nullptr;
  int resume = 0;
  for (unsigned walked = 0; walked < count; ++walked) {
    LocateHit hit{};
    int next = 0;
    result = locator.GetNextHit(resume, &next, &hit);
    // An answer other than S_OK ends the walk; a success code such as S_FALSE still reports the
    // candidate found so far.
    if (result != S_OK) break;
    resume = next;
    const host::ComPtr<IUnknown> identity = host::IdentityOf(hit.element);
    // The hit's reference is given back only after the identity has been taken from it.
    ReleaseHitElement(&hit);
    if (handles.FindOperand(identity.Get()) == 0) continue;
    double away = 0.0;
    result = measure(identity.Get(), world, &away);
    if (FAILED(result)) return result;
    // The tolerance is the first best: the later-wins kinds take a body right at it.
    if (query.ties == EqualBodies::kLaterWins ? away <= best : away < best) {
      best = away;
      candidate = identity.Get();
    }
  }
  if (FAILED(result)) return result;
  if (candidate == nullptr) return S_OK;
  int pixels = 0;
  result = ConvertWorldToPixelsQI(view, best, &pixels);
  if (FAILED(result)) return result;
  // The store holds the element, so the borrowed pointer outlives the hit.
  *out = HandleHit{candidate, query.keyPoint, static_cast<double>(pixels)};
  return S_OK;
}

HRESULT DistanceToCurve(const void* record, CurveKind kind, Point2d world, double* distance) {
  const TypedCurve2d curve{const_cast<void*>(record), kind};
  // The library's nonzero codes are turned into E_FAIL, since a positive one returned as it is
  // would pass SUCCEEDED.
  return GetDistanceToTypedCurve2d(&curve, world, distance) == 0 ? S_OK : E_FAIL;
}
