// The rows of the fillet and chamfer modify commands, and their writes: the
// value set on the element, the result checked against its legs, and the
// value it had put back when the check fails.
#include "transform/trim_modify_commands.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "framework/modify/res_message_wnd.h"
#include "host/curves2d/curve_errors.h"
#include "transform/geometry/corner_validity.h"

IMPLEMENT_DYNCREATE(SkModFilletCmd, SkGeomModify)
IMPLEMENT_DYNCREATE(SkModChamferCmd, SkGeomModify)

namespace {

constexpr UINT kStyleRibbon = 6083;
constexpr UINT kFilletRibbon = 6031;
constexpr UINT kChamferRibbon = 6028;
constexpr UINT kCornerContextMenu = 8003;
constexpr int kInvalidChamferMessage = 12463;
constexpr int kInvalidChamferCaption = 12464;
constexpr int kAngleField = 1292;
constexpr int kFirstSetbackField = 1300;
constexpr int kSecondSetbackField = 1312;

HRESULT ReadRadius(IUnknown* face, double* radius) { return static_cast<IZFillet2d*>(face)->GetRadius(radius); }

// Refitting at the old radius puts the legs back as they were cut, which
// writing the old arc alone would not.
HRESULT WriteRadius(IUnknown* face, double radius) {
  auto* fillet = static_cast<IZFillet2d*>(face);
  double before = 0.0;
  HRESULT result = fillet->GetRadius(&before);
  LegCurvePair legs;
  if (SUCCEEDED(result)) result = GetFilletLegCurves(fillet, &legs);
  if (SUCCEEDED(result)) result = fillet->SetRadius(radius);
  if (FAILED(result)) return result;
  Arc2d arc{};
  const HRESULT read = fillet->GetArc(&arc);
  if (FAILED(read)) return read;
  if (result == S_FALSE || read == S_FALSE || CheckFilletLegs(arc, legs) != kCurveOk) {
    return fillet->SetRadius(before);
  }
  return S_OK;
}

template <HRESULT (IZChamfer2d::*Get)(double*)>
HRESULT ReadChamfer(IUnknown* face, double* value) {
  return (static_cast<IZChamfer2d*>(face)->*Get)(value);
}

void TellChamferKeepsItsValue() {
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  SkResMessageWnd().ShowMessage(resources, kInvalidChamferMessage, kInvalidChamferCaption, 0);
}

// A chamfer the value makes invalid or too short takes its old value back,
// and the user is told, as when the legs admit no chamfer with it.
template <HRESULT (IZChamfer2d::*Get)(double*), HRESULT (IZChamfer2d::*Set)(double)>
HRESULT WriteChamfer(IUnknown* face, double value) {
  auto* chamfer = static_cast<IZChamfer2d*>(face);
  double before = 0.0;
  HRESULT result = (chamfer->*Get)(&before);
  if (SUCCEEDED(result)) result = (chamfer->*Set)(value);
  if (FAILED(result)) return result;
  if (result == S_FALSE) {
    TellChamferKeepsItsValue();
    return S_OK;
  }
  Line2d line{};
  result = chamfer->GetLine(&line);
  LegCurvePair legs;
  if (SUCCEEDED(result)) result = GetChamferLegCurves(chamfer, &legs);
  if (FAILED(result)) return result;
  if (CheckChamferLengths(line, legs) == kCurveOk) return S_OK;
  result = (chamfer->*Set)(before);
  TellChamferKeepsItsValue();
  return result;
}

constexpr ModifyField kFilletFields[] = {
    {1331, ReadRadius, WriteRadius, ValueRule::kPositive, 1},
};
// Keying one of three values while the other two are keyed frees one of
// them: the chamfer has only two values of its own.
constexpr ModifyField kChamferFields[] = {
    {kAngleField, ReadChamfer<&IZChamfer2d::GetAngle>,
     WriteChamfer<&IZChamfer2d::GetAngle, &IZChamfer2d::SetAngle>, ValueRule::kAcuteAngle, 1, 0, 0.0, kSecondSetbackField},
    {kFirstSetbackField, ReadChamfer<&IZChamfer2d::GetFirstSetback>,
     WriteChamfer<&IZChamfer2d::GetFirstSetback, &IZChamfer2d::SetFirstSetback>, ValueRule::kMagnitude, 0, 0, 0.0,
     kSecondSetbackField},
    {kSecondSetbackField, ReadChamfer<&IZChamfer2d::GetSecondSetback>,
     WriteChamfer<&IZChamfer2d::GetSecondSetback, &IZChamfer2d::SetSecondSetback>, ValueRule::kMagnitude, 0, 0, 0.0,
     kFirstSetbackField},
};

const ModifyCommandRow kFilletRow{&catalogue::CLSID_SkModFilletCmd, kStyleRibbon, kFilletRibbon, &IZFillet2d::iid,
                                  kFilletFields, true, false, 0, 0, true, kCornerContextMenu};
const ModifyCommandRow kChamferRow{&catalogue::CLSID_SkModChamferCmd, kStyleRibbon, kChamferRibbon, &IZChamfer2d::iid,
                                   kChamferFields, true, false, 0, 0, true, kCornerContextMenu};

const CatalogueFactory g_filletFactory{catalogue::CLSID_SkModFilletCmd, RUNTIME_CLASS(SkModFilletCmd)};
const CatalogueFactory g_chamferFactory{catalogue::CLSID_SkModChamferCmd, RUNTIME_CLASS(SkModChamferCmd)};

}  // namespace

SkModFilletCmd::SkModFilletCmd() : SkGeomModify(kFilletRow) {}

SkModChamferCmd::SkModChamferCmd() : SkGeomModify(kChamferRow) {}
