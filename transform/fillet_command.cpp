// The fillet command's steps: preview, re-fit while the pointer moves,
// commit with the optional radius dimension, and the radius field.
#include "transform/fillet_command.h"

#include "framework/command/catalogue_factory.h"
#include "framework/command/interface_holder.h"
#include "framework/create/create_dimension.h"
#include "framework/create/create_fillet.h"
#include "framework/document/assoc_helpers.h"
#include "framework/preferences/color_prefs.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_fillet.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_owned_object.h"
#include "host/elements/iz_transformable.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/objects.h"
#include "platform/win32/message_box.h"

// Builds a fillet between two picked elements, re-fits it as the point or radius changes, and
// commits it to the document. Preview creates the element, SolveFromValues re-fits the existing
// one, and ContinueStep draws its arc; Commit applies it for good and restarts the command. The
// steps share filletPoint_, the radius with its entered and locked flags, and previewElement_ with
// its interface fillet_. After a fit, CheckAndRestoreFillet records in valuesEntered_ whether the
// arc meets its legs, and the later steps branch on that flag.
IMPLEMENT_DYNCREATE(SkFilletCmd, CornerPickTarget)

BEGIN_MESSAGE_MAP(SkFilletCmd, CornerPickTarget)
  MapMessage<&SkFilletCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkFilletCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkFilletCmd, RUNTIME_CLASS(SkFilletCmd)};

constexpr int kRibbonTemplate = 6031;
constexpr int kRadiusField = 1331;
// The host's answer when the pair admits no fillet.
constexpr HRESULT kNoFillet = S_FALSE;

// Both curves must be arcs or ellipse records, because whatever is not an arc is read as an
// Ellipse2d. Circles qualify, being stored as ellipse records. The low byte of kind selects the
// record type.
bool SameCenter(const TypedCurve2d& a, const TypedCurve2d& b) {
  const auto center = [](const TypedCurve2d& curve) {
    return (curve.kind & 0xFF) == kCurveKindArc ? GetCenterArc2d(static_cast<const Arc2d*>(curve.curve))
                                                 : static_cast<const Ellipse2d*>(curve.curve)->center;
  };
  return IsEqualPoint2d(center(a), center(b));
}

// Projects the point to a curve parameter, evaluates the foot there and measures to it. A failure
// gives -1, which no real distance can be, so the caller can tell it from a point lying on the
// curve.
double DistanceToCurve(const TypedCurve2d& curve, Point2d at) {
  Point2d foot{};
  double param = 0.0;
  switch (curve.kind & 0xFF) {
    case kCurveKindLine: {
      const auto* line = static_cast<const Line2d*>(curve.curve);
      ProjectPointOnLine2d(line, at, &param);
      EvaluateLine2d(line, param, &foot);
      return GetDistancePoint2d(foot, at);
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve.curve);
      if (ProjectPointOnArc2d(arc, at, &param) != 0) return -1.0;
      EvaluateArc2d(arc, param, &foot);
      return GetDistancePoint2d(foot, at);
    }
    default: {
      double distance = 0.0;
      return GetDistanceToTypedCurve2d(&curve, at, &distance) == 0 ? distance : -1.0;
    }
  }
}

}  // namespace

SkFilletCmd::SkFilletCmd()
    : CornerPickTarget({{12185, 12186, 12187}, true, &IZTransformable::iid}) {
  InitDefaults();
}

SkFilletCmd::~SkFilletCmd() { ReleaseInterface(fillet_); }

void SkFilletCmd::InitDefaults() {
  ReleaseInterface(fillet_);
  lastMove_ = POINT{-500, -500};
}

HRESULT SkFilletCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = CornerPickTarget::Initialize(document, view, argument);
  if (SUCCEEDED(result)) result = OpenRibbons(document, kRibbonTemplate, {kRadiusField});
  if (FAILED(result)) return result;
  dynamics_.Attach(view_, 1);
  // Cleared before Restart, which keeps the old radius while the lock is set. The ribbon is
  // already open by then, so Restart can show the radius in its field.
  radiusLocked_ = 0;
  return Restart();
}

HRESULT SkFilletCmd::Activate(LONG flags) {
  const HRESULT result = CornerPickTarget::Activate(flags);
  if (FAILED(result)) return result;
  return SkColorPrefs().GetColor(kHighlightColor, &highlightColour_);
}

HRESULT SkFilletCmd::Deactivate(LONG flags) {
  dynamics_.ClearGeometries(view_, 1);
  return CornerPickTarget::Deactivate(flags);
}

// Does its work once per ContinueStep, which sets idleRefresh_. The field gets the radius read
// back from the fitted fillet, not the estimate in radius_, and a keyed radius is not overwritten.
HRESULT SkFilletCmd::OnIdle(LONG) {
  if (idleRefresh_ && commandRibbon_ != nullptr) {
    double radius = 0.0;
    if (fillet_ != nullptr && !radiusEntered_ && valuesEntered_ && SUCCEEDED(fillet_->GetRadius(&radius))) {
      commandRibbon_->SetFieldValue(kRadiusField, radius, 0);
    }
    commandRibbon_->FocusCurrentField();
    idleRefresh_ = 0;
  }
  return 1;
}

void SkFilletCmd::ShowRadius(int focus) {
  if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(kRadiusField, radius_, radiusEntered_, focus);
}

HRESULT SkFilletCmd::Restart() {
  const HRESULT result = CornerPickTarget::Restart();
  // A locked radius carries over to the next fillet. A radius from a stroke is entered but not
  // locked, so it is dropped here.
  if (!radiusLocked_) radius_ = 0.0, radiusEntered_ = 0;
  pointGiven_ = solvedPoint_ = createNew_ = previewVisible_ = 0;
  ShowRadius(1);
  if (view_ != nullptr) SetupSelector();
  return result;
}

bool SkFilletCmd::AcceptsPair(const SkTrimPick& reference, IUnknown*, const CornerCurve& curve) {
  const TypedCurve2d first = PickCurve(reference);
  const TypedCurve2d second = curve.Typed();
  const std::uint8_t kinds[2] = {reference.elementKind, curve.elementKind};
  // Lines that do not cross, such as parallel ones, are refused. The parameters of the crossing
  // are not examined, so where it lies on each line does not matter.
  if (kinds[0] == kLegLine && kinds[1] == kLegLine) {
    Point2d crossing{};
    double onFirst = 0.0, onSecond = 0.0;
    return IntersectLines2d(&reference.geometry->line, &curve.geometry.line, &crossing, &onFirst, &onSecond) == 0;
  }
  // Concentric arcs and circles have no fillet between them; a circle after
  // an arc is not tested.
  const bool round[2] = {kinds[0] == kLegArc || kinds[0] == kLegCircle, kinds[1] == kLegArc || kinds[1] == kLegCircle};
  if (round[0] && round[1] && !(kinds[0] == kLegArc && kinds[1] == kLegCircle)) return !SameCenter(first, second);
  return true;
}

// Distances of 4 and 6 give a radius of 5, and a point equally far from both curves gives exactly
// that distance.
double SkFilletCmd::FilletRadiusAtPoint(Point2d at) const {
  const double first = DistanceToCurve(PickCurve(first_), at);
  const double second = DistanceToCurve(PickCurve(second_), at);
  if (first < 0.0 || second < 0.0) return 0.0;
  return 0.5 * (first + second);
}

void SkFilletCmd::OnPlaceClick(Point2d at) {
  pointGiven_ = 1;
  filletPoint_ = at;
}

// Moving changes the point but does not set pointGiven_, so it does not count as placing the
// fillet. With a keyed radius only the point follows the pointer.
void SkFilletCmd::OnPointerWithPair(Point2d at) {
  filletPoint_ = at;
  if (!radiusEntered_) radius_ = FilletRadiusAtPoint(at);
}

// Treats the two stroke points as the ends of a diameter: (0,0) and (6,8) are 10 apart, giving
// radius 5 and the point (3,4). The second pick point moves there too, because Preview starts from
// it unless createNew_ or solvedPoint_ is set.
void SkFilletCmd::OnStrokePicks(Point2d first, Point2d second) {
  radius_ = 0.5 * GetDistancePoint2d(first, second);
  radiusEntered_ = 1;
  filletPoint_ = InterpolatePoint2d(first, second, 0.5);
  second_.pickPoint = filletPoint_;
  pointGiven_ = 1;
}

// A placed point is enough to solve. Without one, a locked radius solves by itself only when it
// leaves exactly one possible centre; with two or more, the choice waits for a click.
int SkFilletCmd::CanSolve(int ready) {
  if (!ready) return 0;
  if (pointGiven_) return 1;
  if (!radiusLocked_) return 0;
  LegCurvePair pair;
  std::vector<Point2d> centers;
  if (pair.Prepare(PickCurve(first_), first_.elementKind, PickCurve(second_), second_.elementKind) != 0 ||
      IntersectCurvePair2d(&pair.curve(0), &pair.curve(1), radius_, &centers) != 0 || centers.size() != 1) {
    solvedPoint_ = 0;
    return 0;
  }
  filletPoint_ = centers.front();
  solvedPoint_ = 1;
  return 1;
}

HRESULT SkFilletCmd::CheckAndRestoreFillet() {
  Arc2d arc{};
  HRESULT result = fillet_->GetArc(&arc);
  if (FAILED(result)) return result;
  LegCurvePair pair;
  if (pair.Prepare(PickCurve(first_), first_.elementKind, PickCurve(second_), second_.elementKind) != 0) return E_FAIL;
  valuesEntered_ = CheckFilletLegs(arc, pair) == 0;
  // Remembered only while the radius follows the point, as the place Commit returns to when the
  // final fit fails.
  if (valuesEntered_ && !radiusEntered_) lastValidPoint_ = filletPoint_;
  // The restore relies on savedArc_ holding the arc from before the fit. Callers clear
  // previewVisible_ beforehand when they want the bare verdict in valuesEntered_.
  if (!valuesEntered_ && previewVisible_) {
    result = fillet_->SetArc(&savedArc_);
    valuesEntered_ = 1;
  }
  return result;
}

HRESULT SkFilletCmd::Preview() {
  ReleasePreview();
  const Point2d at = createNew_ || solvedPoint_ ? filletPoint_ : second_.pickPoint;
  IUnknown* made = nullptr;
  HRESULT result = HCreateFillet2d(nullptr, second_.element, first_.element, at.x, at.y, RadiusArgument(), nullptr,
                                   &made, 0);
  // kNoFillet is S_FALSE, a success code that FAILED would let through, so it is tested
  // separately. Setting createNew_ makes the next attempt use filletPoint_ instead of the second
  // pick point.
  if (result == E_FAIL || result == kNoFillet || made == nullptr) {
    ReleaseInterface(made);
    createNew_ = 1;
    strokeUnderWay_ = 0;
    return kNoFillet;
  }
  if (FAILED(result)) {
    ReleaseInterface(made);
    return result;
  }
  // Stored before the interface query, so that ReleasePreview can still remove the element if the
  // query fails.
  previewElement_ = made;
  result = QueryInterfaceOf(made, &fillet_);
  if (FAILED(result)) return result;
  // This element has no earlier arc to go back to, so the restore is switched off during the first
  // check.
  previewVisible_ = 0;
  filletPoint_ = at;
  result = CheckAndRestoreFillet();
  previewVisible_ = 1;
  if (FAILED(result)) return result;
  if (!valuesEntered_) {
    ReleasePreview();
    createNew_ = 1;
    strokeUnderWay_ = 0;
    return S_OK;
  }
  InterfaceHolder<IZOwnedObject> owned;
  InterfaceHolder<IUnknown> document;
  if (SUCCEEDED(QueryInterfaceOf(made, owned.Out())) && SUCCEEDED(view_->GetDocument(document.Out()))) {
    owned->SetOwner(document.Get());
  }
  createNew_ = 0;
  return S_OK;
}

HRESULT SkFilletCmd::SolveFromValues() {
  valuesEntered_ = 1;
  // The arc is saved before the re-fit changes it, so that the check can put it back. fillet_ must
  // already be held here.
  HRESULT result = fillet_->GetArc(&savedArc_);
  if (FAILED(result)) return result;
  result = ApplyFillet2d(nullptr, second_.element, first_.element, filletPoint_.x, filletPoint_.y, RadiusArgument(),
                         nullptr, &previewElement_, 0);
  if (result == E_FAIL || result == kNoFillet) {
    previewVisible_ = 0;
    return kNoFillet;
  }
  if (FAILED(result)) return result;
  previewVisible_ = 1;
  return CheckAndRestoreFillet();
}

HRESULT SkFilletCmd::ContinueStep() {
  Arc2d arc{};
  if (valuesEntered_ && fillet_ != nullptr && SUCCEEDED(fillet_->GetArc(&arc))) {
    dynamics_.SetGeometry(view_, 1, &arc, static_cast<char>(kCurveKindArc), 0, 1, highlightColour_);
    Refresh();
  } else {
    // With no valid arc the placed point is withdrawn, so CanSolve does not take it as given
    // again.
    pointGiven_ = 0;
  }
  idleRefresh_ = 1;
  return S_OK;
}

HRESULT SkFilletCmd::Commit() {
  HRESULT result = ApplyFillet2d(document_, second_.element, first_.element, filletPoint_.x, filletPoint_.y,
                                 RadiusArgument(), nullptr, &previewElement_, 0);
  if (FAILED(result)) return result;
  if (previewVisible_ || strokeUnderWay_) {
    // Cleared so that the check reports on the new fit without restoring the old arc, which would
    // set valuesEntered_ back to 1.
    previewVisible_ = 0;
    result = CheckAndRestoreFillet();
    if (FAILED(result)) return result;
  } else {
    valuesEntered_ = 0;
  }
  dynamics_.ClearGeometries(view_, 1);
  // A valid fit keeps its point. A failed one with an entered radius falls back to the centre of
  // the saved arc, and otherwise to the saved arc with the last valid point.
  Point2d final = filletPoint_;
  if (!valuesEntered_ && radiusEntered_) {
    final = GetCenterArc2d(&savedArc_);
  } else if (!valuesEntered_) {
    fillet_->SetArc(&savedArc_);
    final = lastValidPoint_;
  }
  result = ApplyFillet2d(document_, second_.element, first_.element, final.x, final.y, RadiusArgument(), nullptr,
                         &previewElement_, 1);
  if (FAILED(result)) return result;
  previewVisible_ = 1;
  result = CheckAndRestoreFillet();
  if (FAILED(result)) return result;
  // The dimension is made only for a keyed radius, not a stroke's, and its result is ignored so
  // that a failure does not stop the commit.
  if (!strokeUnderWay_ && autoDimension_ && radiusEntered_) {
    InterfaceHolder<IUnknown> dimension;
    CreateArcRadiusDimension(document_, previewElement_, 1, 1, nullptr, nullptr, dimension.Out());
  }
  NotifyAssocInterfaceChanged(previewElement_, &IZGraphicObject::iid);
  result = LetCutLegsGo();
  if (SUCCEEDED(result)) result = Recompute();
  if (FAILED(result)) return result;
  // The document keeps the fillet; the command lets go of its references.
  ReleaseInterface(fillet_);
  ReleaseInterface(previewElement_);
  AfterCommit();
  return Restart();
}

// With no preview this does nothing and succeeds, so Preview can call it every time. Both
// interface references go, the element is removed from the document's associations, and the legs
// are restored before the recompute.
HRESULT SkFilletCmd::ReleasePreview() {
  if (previewElement_ == nullptr) return S_OK;
  dynamics_.ClearGeometries(view_, 1);
  ReleaseInterface(fillet_);
  RemoveAssocObject(previewElement_);
  ReleaseInterface(previewElement_);
  RestoreLegs();
  return Recompute();
}

LRESULT SkFilletCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  if (static_cast<int>(controlId) != kRadiusField || commandRibbon_ == nullptr) return 0;
  const double value = commandRibbon_->GetFieldValue(kRadiusField);
  // Zero, negative and vanishingly small values are refused with a beep, and the field goes back
  // to the radius in force.
  if (value <= GetZeroTolerance()) {
    MessageBeep(0xFFFFFFFF);
    ShowRadius(1);
    return 0;
  }
  radius_ = value;
  // Locking as well as entering lets the radius survive Restart and lets CanSolve place the fillet
  // without a click.
  radiusEntered_ = radiusLocked_ = 1;
  ProcessStep();
  return 0;
}

LRESULT SkFilletCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  if (static_cast<int>(controlId) != kRadiusField || commandRibbon_ == nullptr) return 0;
  // The radius follows the point again once two elements are picked; before that there is nothing
  // to measure, so it is 0.
  radius_ = PickCount() == 2 ? FilletRadiusAtPoint(filletPoint_) : 0.0;
  radiusEntered_ = radiusLocked_ = 0;
  ShowRadius(1);
  ProcessStep();
  return 0;
}
