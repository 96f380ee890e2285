// Making fillets and chamfers in the factory's document: the pair is fitted
// first, so that a pair that admits none leaves the document as it was;
// then the new element is filed, fitted (its legs cut) and related to them.
#include "host/elements/fillet_factory.h"

#include <cmath>

#include "host/basekit/failure_injection.h"
#include "host/elements/chamfer_element.h"
#include "host/elements/fillet_element.h"
#include "host/zengine/document.h"

namespace host {
namespace {

bool IsFinitePick(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// An IDispatch pointer is one of the object's interfaces, so its identity
// is the element's.
ComPtr<IUnknown> LegOf(IDispatch* leg) { return IdentityOf(reinterpret_cast<IUnknown*>(leg)); }

}  // namespace

ComPtr<IUnknown> FilletFactory::CreateFor(Document& document) {
  // The new object's first reference is adopted, not added to. The cast names one of the two
  // factory interfaces, since each leads to its own IUnknown and the conversion would otherwise be
  // ambiguous.
  auto* factory = new FilletFactory(document);
  return ComPtr<IUnknown>::Adopt(static_cast<IZFilletFactory*>(factory));
}

// The member is a plain reference, so the count is taken by hand here and given back in the
// destructor; the two must stay paired.
FilletFactory::FilletFactory(Document& document) : document_(document) { document_.AddRef(); }

FilletFactory::~FilletFactory() { document_.Release(); }

HRESULT FilletFactory::CreateFillet(IDispatch* first, IDispatch* second, double radius, double x, double y,
                                    IUnknown** fillet) {
  // The result pointer is checked first so that it can be cleared at once: after any later failure
  // the caller finds null there.
  if (fillet == nullptr) return E_POINTER;
  *fillet = nullptr;
  if (first == nullptr || second == nullptr) return E_POINTER;
  // Only finite values are asked for. A negative radius passes and makes FitFillet look for the
  // arc through (x, y).
  if (!std::isfinite(radius) || !IsFinitePick(x, y)) return E_INVALIDARG;
  // The injected failure comes after the argument checks and before any work on the document, so
  // it leaves nothing behind.
  if (const HRESULT injected = InjectedFailure("IZFilletFactory::CreateFillet"); FAILED(injected)) return injected;
  // These hold a reference on each leg until the call returns, which covers the raw pointers
  // handed to the fits and the relation below.
  const ComPtr<IUnknown> legs[2] = {LegOf(first), LegOf(second)};
  FilletFit check{};
  // A trial run whose result is thrown away. S_FALSE for a pair without a fillet is passed on as
  // it is, so a caller must compare with S_OK: SUCCEEDED would accept it with a null result.
  if (const HRESULT fits = FitFillet(legs[0].Get(), legs[1].Get(), radius, {x, y}, &check); fits != S_OK) {
    return fits;
  }
  ComPtr<FilletElement> element = FilletElement::Create();
  // Filing comes before the fit that cuts the legs, so if the document does not take the element
  // the legs are still whole.
  if (const HRESULT filed = document_.AddObject(element->Unknown(), nullptr, nullptr,
                                                &FilletElement::kAutomationClassId);
      FAILED(filed)) {
    return filed;
  }
  // This solves the pair again, and this time cuts the legs and stores the arc in the element.
  if (const HRESULT fitted = element->Fit(legs[0].Get(), legs[1].Get(), radius, {x, y}); fitted != S_OK) {
    return fitted;
  }
  // The relation is made last, when the element is filed and already holds its legs and arc; it
  // carries the routine that recomputes the fillet.
  if (const HRESULT related = RelateCornerToLegs(element->Unknown(), IZFillet2d::iid, kFilletRecomputeRoutine,
                                                 legs[0].Get(), legs[1].Get());
      FAILED(related)) {
    return related;
  }
  *fillet = element.Detach()->Unknown();
  // The element's reference was passed to the caller by the detach, so the caller must release it.
  // The result is written only after every step has succeeded.
  return S_OK;
}

// The shared body of the six public chamfer calls, with the same order of steps as CreateFillet.
// The given argument says which of the values the caller chose; the others are filled from the
// starting values.
HRESULT FilletFactory::CreateChamfer(IDispatch* first, IDispatch* second, Point2d pick, ChamferGiven given,
                                     ChamferValues values, IUnknown** chamfer) {
  if (chamfer == nullptr) return E_POINTER;
  *chamfer = nullptr;
  if (first == nullptr || second == nullptr) return E_POINTER;
  // All three values are checked, whichever the caller chose, since the whole set is passed to the
  // fit.
  if (!IsFinitePick(pick.x, pick.y) || !std::isfinite(values.angle) || !std::isfinite(values.first) ||
      !std::isfinite(values.second)) {
    return E_INVALIDARG;
  }
  if (const HRESULT injected = InjectedFailure("IZFilletChamferFactory::CreateChamfer"); FAILED(injected)) {
    return injected;
  }
  const ComPtr<IUnknown> legs[2] = {LegOf(first), LegOf(second)};
  ChamferFit check{};
  // The trial fit takes hints made from the pick point, while the element's own Fit below takes
  // the point itself. As with fillets, any answer but S_OK ends the call before the document
  // changes.
  if (const HRESULT fits = FitChamfer(legs[0].Get(), legs[1].Get(), HintsFromPick(pick), given, values, &check); fits != S_OK) {
    return fits;
  }
  ComPtr<ChamferElement> element = ChamferElement::Create();
  if (const HRESULT filed = document_.AddObject(element->Unknown(), nullptr, nullptr,
                                                &ChamferElement::kAutomationClassId);
      FAILED(filed)) {
    return filed;
  }
  // From here on the legs are cut, which is why the trial fit and the filing come first.
  if (const HRESULT fitted = element->Fit(legs[0].Get(), legs[1].Get(), pick, given, values); fitted != S_OK) {
    return fitted;
  }
  if (const HRESULT related = RelateCornerToLegs(element->Unknown(), IZChamfer2d::iid, kChamferRecomputeRoutine,
                                                 legs[0].Get(), legs[1].Get());
      FAILED(related)) {
    return related;
  }
  *chamfer = element.Detach()->Unknown();
  return S_OK;
}

HRESULT FilletFactory::CreateChamferBC(IDispatch* first, IDispatch* second, double x, double y, double b, double c,
                                       IUnknown** chamfer) {
  const ChamferValues start = ChamferElement::kStartValues;
  // The values go in the order angle, first, second, and the given kind must name the ones taken
  // from the caller. Here b and c are the caller's and the angle is the starting one.
  return CreateChamfer(first, second, {x, y}, ChamferGiven::kFirstSecond, {start.angle, b, c}, chamfer);
}

HRESULT FilletFactory::CreateChamferAB(IDispatch* first, IDispatch* second, double x, double y, double a, double b,
                                       IUnknown** chamfer) {
  const ChamferValues start = ChamferElement::kStartValues;
  // With a = 0.5 and b = 3 the values are 0.5, 3 and the starting second value.
  return CreateChamfer(first, second, {x, y}, ChamferGiven::kAngleFirst, {a, b, start.second}, chamfer);
}

HRESULT FilletFactory::CreateChamferAC(IDispatch* first, IDispatch* second, double x, double y, double a, double c,
                                       IUnknown** chamfer) {
  const ChamferValues start = ChamferElement::kStartValues;
  // The caller's c goes into the third place; the middle one keeps its starting value.
  return CreateChamfer(first, second, {x, y}, ChamferGiven::kAngleSecond, {a, start.first, c}, chamfer);
}

HRESULT FilletFactory::CreateChamferA(IDispatch* first, IDispatch* second, double x, double y, double a,
                                      IUnknown** chamfer) {
  const ChamferValues start = ChamferElement::kStartValues;
  // Only the angle is the caller's, so both other values are starting ones.
  return CreateChamfer(first, second, {x, y}, ChamferGiven::kAngle, {a, start.first, start.second}, chamfer);
}

HRESULT FilletFactory::CreateChamferB(IDispatch* first, IDispatch* second, double x, double y, double b,
                                      IUnknown** chamfer) {
  const ChamferValues start = ChamferElement::kStartValues;
  // Here b alone is the caller's, placed second, between the starting angle and the starting
  // second value.
  return CreateChamfer(first, second, {x, y}, ChamferGiven::kFirst, {start.angle, b, start.second}, chamfer);
}

HRESULT FilletFactory::CreateChamferC(IDispatch* first, IDispatch* second, double x, double y, double c,
                                      IUnknown** chamfer) {
  const ChamferValues start = ChamferElement::kStartValues;
  // The mirror case of CreateChamferB: c goes third, and the kind changes with it to kSecond.
  return CreateChamfer(first, second, {x, y}, ChamferGiven::kSecond, {start.angle, start.first, c}, chamfer);
}

}  // namespace host
