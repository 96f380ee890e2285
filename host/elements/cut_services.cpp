// The curve kinds' trim and extend services: argument checks, then the
// installed cutter with the element behind the interface.
#include "host/elements/cut_services.h"

#include <span>

#include "host/basekit/failure_injection.h"
#include "host/elements/curve_cutter.h"

namespace host {
namespace {

// Stands between the trim and extend interfaces and the one cutter installed for them all. Each
// service method checks the pointers it must have, the finding and nearness calls also clear their
// result, and Forward then looks up the element and runs the call on the cutter. The cutter is
// held by a plain pointer that is never freed here, so whoever installs it must uninstall it
// before destroying it.
CurveCutter *g_cutter = nullptr;

// Runs the call (named for failure injection) on the cutter with the
// element behind the service; E_FAIL when either is missing.
template <class Call>
HRESULT Forward(IUnknown *service, std::string_view name, Call call) {
  // Tested before the element and the cutter are looked up, so an injected failure comes back even
  // when no cutter is installed.
  if (const HRESULT injected = InjectedFailure(name); FAILED(injected)) return injected;
  ElementBase *element = ElementOf(service);
  // The cutter is read afresh on each call, so installing or removing one affects services that
  // already exist.
  if (element == nullptr || g_cutter == nullptr) return E_FAIL;
  return call(*g_cutter, *element);
}

std::span<IZGraphicObject *const> Elements(LONG count, IZGraphicObject **elements) {
  // Negative counts must stop here: cast to size_t, -1 would become an enormous length.
  if (count <= 0 || elements == nullptr) return {};
  return {elements, static_cast<std::size_t>(count)};
}

}  // namespace

void InstallCurveCutter(CurveCutter *cutter) { g_cutter = cutter; }

CurveCutter *InstalledCurveCutter() { return g_cutter; }

HRESULT TrimCurveService::FindPiece(LONG count, IZGraphicObject **boundaries, const Point2d *point, LONG *piece) {
  // A null array is accepted when count is zero or less, and the cutter then gets an empty span.
  // The result is cleared before Forward, so an injected failure or a missing cutter leaves it 0.
  if (point == nullptr || piece == nullptr || (count > 0 && boundaries == nullptr)) return E_POINTER;
  *piece = 0;
  // The lambda can capture by reference because Forward runs it before returning and does not keep
  // it.
  return Forward(this, "IZTrimCurve2d::FindPiece", [&](CurveCutter &cutter, ElementBase &element) {
    return cutter.FindPiece(element, Elements(count, boundaries), *point, piece);
  });
}

HRESULT TrimCurveService::IsNearPiece(const Point2d *point, double tolerance, LONG piece, LONG *isNear) {
  if (point == nullptr || isNear == nullptr) return E_POINTER;
  *isNear = 0;
  return Forward(this, "IZTrimCurve2d::IsNearPiece", [&](CurveCutter &cutter, ElementBase &element) {
    return cutter.IsNearPiece(element, *point, tolerance, piece, isNear);
  });
}

HRESULT TrimCurveService::DrawPiece(GraphicContext *context, LONG piece) {
  return Forward(this, "IZTrimCurve2d::DrawPiece",
                 [&](CurveCutter &cutter, ElementBase &element) { return cutter.DrawPiece(element, context, piece); });
}

HRESULT TrimCurveService::TrimPiece(LONG piece) {
  return Forward(this, "IZTrimCurve2d::TrimPiece",
                 [&](CurveCutter &cutter, ElementBase &element) { return cutter.TrimPiece(element, piece); });
}

HRESULT TrimCurveService::ReleasePiece(LONG *piece) {
  // Unlike the finding calls, this does not clear *piece first: it carries the handle in, and
  // clearing it would lose what is to be released.
  if (piece == nullptr) return E_POINTER;
  return Forward(this, "IZTrimCurve2d::ReleasePiece",
                 [&](CurveCutter &cutter, ElementBase &element) { return cutter.ReleasePiece(element, piece); });
}

HRESULT ExtendCurveService::FindExtension(LONG count, IZGraphicObject **elements, const Point2d *point,
                                          LONG *extension) {
  if (point == nullptr || extension == nullptr || (count > 0 && elements == nullptr)) return E_POINTER;
  *extension = 0;
  return Forward(this, "IZExtendCurve2d::FindExtension", [&](CurveCutter &cutter, ElementBase &element) {
    return cutter.FindExtension(element, Elements(count, elements), *point, extension);
  });
}

HRESULT ExtendCurveService::FindCorner(IUnknown *other, const Point2d *pickOnOther, const Point2d *pickOnThis,
                                       LONG *extension) {
  // The second curve is required here, but it goes on as a bare IUnknown; only this service's own
  // element is resolved by Forward.
  if (other == nullptr || pickOnOther == nullptr || pickOnThis == nullptr || extension == nullptr) return E_POINTER;
  *extension = 0;
  return Forward(this, "IZExtendCurve2d::FindCorner", [&](CurveCutter &cutter, ElementBase &element) {
    return cutter.FindCorner(element, other, *pickOnOther, *pickOnThis, extension);
  });
}

HRESULT ExtendCurveService::IsNearPiece(const Point2d *point, double tolerance, LONG extension, LONG *isNear) {
  if (point == nullptr || isNear == nullptr) return E_POINTER;
  *isNear = 0;
  // Trimming and extending share the cutter's IsNearPiece, DrawPiece and ReleasePiece, but the
  // names differ by interface, so failure injection can tell the two apart.
  return Forward(this, "IZExtendCurve2d::IsNearPiece", [&](CurveCutter &cutter, ElementBase &element) {
    return cutter.IsNearPiece(element, *point, tolerance, extension, isNear);
  });
}

HRESULT ExtendCurveService::DrawPiece(GraphicContext *context, LONG extension) {
  return Forward(this, "IZExtendCurve2d::DrawPiece", [&](CurveCutter &cutter, ElementBase &element) {
    return cutter.DrawPiece(element, context, extension);
  });
}

HRESULT ExtendCurveService::ApplyExtension(LONG extension) {
  // Both apply calls end in the cutter's Apply; false marks the handle as an extension, true in
  // ApplyCorner as a corner.
  return Forward(this, "IZExtendCurve2d::ApplyExtension",
                 [&](CurveCutter &cutter, ElementBase &element) { return cutter.Apply(element, extension, false); });
}

HRESULT ExtendCurveService::ApplyCorner(LONG extension) {
  return Forward(this, "IZExtendCurve2d::ApplyCorner",
                 [&](CurveCutter &cutter, ElementBase &element) { return cutter.Apply(element, extension, true); });
}

HRESULT ExtendCurveService::ReleasePiece(LONG *extension) {
  if (extension == nullptr) return E_POINTER;
  return Forward(this, "IZExtendCurve2d::ReleasePiece",
                 [&](CurveCutter &cutter, ElementBase &element) { return cutter.ReleasePiece(element, extension); });
}

}  // namespace host
