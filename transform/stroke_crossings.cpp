// The intersections of elements with a trim family's stroke.
#include "transform/stroke_crossings.h"

#include "framework/document/document_helpers.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/iz_key_point.h"

// Finds where elements meet a stroke and files one meeting per element in a crossing list,
// together with the service that will act on it. AddStrokeCrossing asks NearestStrokeMeeting for
// the element's meeting, which runs this intersection curve by curve and keeps the lowest stroke
// parameter. The meetings vector is cleared on each call, so a caller can reuse it, and it stays
// empty on an error. The three arrays belong to this function and are freed on both outcomes.
HRESULT IntersectWithStroke(const TypedCurve2d& stroke, const TypedCurve2d& curve,
                            std::vector<CurveIntersection2d>* meetings) {
  int count = 0;
  Point2d* points = nullptr;
  double* onStroke = nullptr;
  double* onCurve = nullptr;
  int overlap = 0;
  const int err = IntersectTypedCurves2d(&stroke, &curve, &count, &points, &onStroke, &onCurve, &overlap);
  meetings->clear();
  for (int i = 0; err == 0 && i < count; ++i) meetings->push_back({points[i], onStroke[i], onCurve[i]});
  FreeGeom2dMemory(points);
  FreeGeom2dMemory(onStroke);
  FreeGeom2dMemory(onCurve);
  return err == 0 ? S_OK : E_FAIL;
}

HRESULT NearestStrokeMeeting(const TypedCurve2d& stroke, IUnknown* element, bool allCurves,
                             CurveIntersection2d* nearest) {
  const auto keyPoint = host::QueryPtr<IZKeyPoint>(element);
  if (!keyPoint) return E_NOINTERFACE;
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  HRESULT result = keyPoint->GetTypedCurves(&count, &curves, 4, 0);
  if (FAILED(result)) return result;
  bool found = false;
  std::vector<CurveIntersection2d> meetings;
  // With allCurves false the loop ends after the first curve that meets the stroke, though that
  // curve's meetings are still all compared. Stroke parameters 0.7, 0.2 and 0.5 on it give 0.2.
  for (LONG i = 0; i < count && SUCCEEDED(result) && (allCurves || !found); ++i) {
    TypedCurve2d accepted{};
    int err = 0;
    if (!AcceptCurveKind(&curves[i], &accepted, &err)) continue;
    result = IntersectWithStroke(stroke, accepted, &meetings);
    for (const CurveIntersection2d& meeting : meetings) {
      // Only a strictly nearer meeting replaces one found before.
      if (!found || meeting.paramA < nearest->paramA) *nearest = meeting;
      found = true;
    }
  }
  // The curve array is freed before the result is looked at, so a failed intersection does not
  // leak it.
  FreeCurveArray(static_cast<int>(count), curves);
  if (FAILED(result)) return result;
  return found ? S_OK : S_FALSE;
}

HRESULT AddStrokeCrossing(const TypedCurve2d& stroke, IUnknown* element, IUnknown* service, bool allCurves,
                          StrokeCrossingList* crossings) {
  CurveIntersection2d meeting{};
  const HRESULT result = NearestStrokeMeeting(stroke, element, allCurves, &meeting);
  // This also catches S_FALSE, which SUCCEEDED would let through. The caller's reference to the
  // service is used up either way: released here or passed to the list, so the caller must not
  // release it.
  if (result != S_OK) {
    service->Release();
    return result;
  }
  crossings->Insert({service, meeting.point.x, meeting.point.y, meeting.paramA});
  return S_OK;
}
