// Filling, clearing and releasing the picks of a trim-family command.
#include <new>

#include "framework/trim/sk_trim_msg_target.h"
#include "host/curves2d/curve_memory.h"

namespace {

// Frees the B-spline data a curve copy of that type owns.
void FreeCurveData(DisplayGeometry* geometry, int type) {
  if (geometry != nullptr && type == kCurveKindBspline) FreeBspCurve2dData(&geometry->bspline);
}

// The copy of a curve record of one of the picked types, with its own data.
HRESULT CopyPickedCurve(const DisplayGeometry& curve, int type, DisplayGeometry* copy) {
  switch (type) {
    case kCurveKindLine:
      copy->line = curve.line;
      return S_OK;
    case kCurveKindEllipse:
      copy->ellipse = curve.ellipse;
      return S_OK;
    case kCurveKindArc:
      copy->arc = curve.arc;
      return S_OK;
    case kCurveKindBspline:
      copy->bspline = BspCurve2d{};
      return CopyBspCurve2dData(&curve.bspline, &copy->bspline) == 0 ? S_OK : E_FAIL;
    default:
      return E_INVALIDARG;
  }
}

}  // namespace

SkTrimPick* SkTrimMsgTarget::ClearPick(SkTrimPick* pick) {
  if (pick == nullptr) return nullptr;
  pick->element = nullptr;
  pick->geometry = nullptr;
  pick->secondGeometry = nullptr;
  pick->interfaces[0] = pick->interfaces[1] = nullptr;
  pick->kindTest = nullptr;
  pick->flags[0] = pick->flags[1] = 0;
  pick->valid = 0;
  pick->word = 0;
  pick->secondWord = 0;
  return pick;
}

void SkTrimMsgTarget::ReleasePick(SkTrimPick* pick) {
  if (pick == nullptr) return;
  FreeCurveData(pick->geometry, pick->geometryType);
  FreeCurveData(pick->secondGeometry, pick->secondGeometryType);
  ReleaseInterface(pick->element);
  ReleaseInterface(pick->interfaces[0]);
  ReleaseInterface(pick->interfaces[1]);
  ReleaseInterface(pick->kindTest);
  delete pick->geometry;
  pick->geometry = nullptr;
  delete pick->secondGeometry;
  pick->secondGeometry = nullptr;
  pick->flags[0] = pick->flags[1] = 0;
  pick->valid = 0;
  pick->word = 0;
  pick->secondWord = 0;
}

HRESULT SkTrimMsgTarget::SetPick(SkTrimPick* pick, const DisplayGeometry& curve, std::uint8_t elementKind, int type,
                                 double x, double y, IUnknown* element, IUnknown* kindTest) {
  if (pick == nullptr) return E_POINTER;
  if (pick->geometry == nullptr) {
    pick->geometry = new (std::nothrow) DisplayGeometry{};
    if (pick->geometry == nullptr) return E_FAIL;
  } else {
    // A buffer used again lets go of the B-spline data of its last copy.
    FreeCurveData(pick->geometry, pick->geometryType);
  }
  pick->geometryType = type;
  pick->elementKind = elementKind;
  const HRESULT result = CopyPickedCurve(curve, type, pick->geometry);
  // What the record held for an earlier pick goes in either case.
  ReleaseInterface(pick->element);
  ReleaseInterface(pick->kindTest);
  if (FAILED(result)) return result;
  if (element != nullptr) element->AddRef();
  if (kindTest != nullptr) kindTest->AddRef();
  pick->element = element;
  pick->kindTest = kindTest;
  pick->pickPoint = Point2d{x, y};
  pick->valid = 1;
  return S_OK;
}
