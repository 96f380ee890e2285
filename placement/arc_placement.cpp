// The arc commands' shared life: ribbons and prompts, a new arc, the
// resting pointer's radius and sweep, and handing over a finished arc.
#include "placement/arc_placement.h"

#include "framework/module/locale_instance.h"
#include "framework/ribbon/z_ribbon.h"
#include "framework/strokes/recognized_curve.h"
#include "placement/arc_dimensions.h"

namespace {

// Carries an arc command from its ribbons and prompts through the resting display to the finished
// arc, leaving the steps themselves to the derived command. InitializeArc sets up the base and
// fields, ResetArc and ResetArcDisplay clear the input and the engine's hold on it, and
// EndFinishedArc hands the arc over and restarts. UpdateDynamics sets indicatorsShown_, which
// makes the next OnIdle show the measured radius and sweep once. The lock flags decide whether a
// field keeps a typed value or takes a measured one.
constexpr int kDefaultPromptIds[] = {12422, 12423, 12424, 12426, 12437};
constexpr int kPromptCount = 5;
constexpr UINT kStyleRibbonTemplate = 6083;
constexpr UINT kCommandRibbonTemplate = 6023;
// Indexed by kRadiusKind (0) and kSweepKind (1), so the order matters.
constexpr int kDefaultFieldIds[] = {1172, 1158};  // radius, sweep

}  // namespace

ArcPlacement::~ArcPlacement() {
  if (arcInterface_ != nullptr) arcInterface_->Release();
}

HRESULT ArcPlacement::InitDefaults() { return S_OK; }

void ArcPlacement::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT ArcPlacement::InitializeArc(IUnknown* document, IUnknown* view, const char* argument,
                                    const CLSID& commandClass) {
  const HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  if (defaultPrompts_ && !promptsGiven_) LoadStrings(kPromptCount, kDefaultPromptIds, prompts_);
  return OpenRibbons(document, kStyleRibbonTemplate, kCommandRibbonTemplate, kDefaultFieldIds, fields_, 2,
                     commandClass);
}

HRESULT ArcPlacement::SetPromptIds(int count, const int* stringIds) {
  // prompts_ has five slots; a count outside 0 to 5 is ignored with S_OK and the present prompts
  // stay.
  if (count < 0 || count > kPromptCount) return S_OK;
  SkPlace::SetPromptIds(count, stringIds);
  return LoadStrings(count, stringIds, prompts_);
}

HRESULT ArcPlacement::CancelPlacement() {
  const HRESULT result = SkPlace::CancelPlacement();
  Restart();
  ShowStepPrompt();
  return result;
}

HRESULT ArcPlacement::Deactivate(LONG flags) {
  helper_.EraseIndicators();
  ClearConstructionGraphics();
  return SkPlace::Deactivate(flags);
}

// A keyed radius or sweep never carries over to the next arc.
void ArcPlacement::ResetArc() {
  for (int i = 0; i < 3; ++i) accepted_[i] = given_[i] = 0;
  stepIndex_ = 0;
  radius_ = sweep_ = 0.0;
  radiusLocked_ = sweepLocked_ = 0;
  // Zeroing forgets the handles without removing the relations; ResetArcDisplay makes the engine
  // drop them.
  radiusRelation_ = sweepRelation_ = 0;
  ShowFields(1);
}

HRESULT ArcPlacement::ResetArcDisplay() {
  const HRESULT result = helper_.Reset();
  // Reset has dropped the relations, so the old handles must not reach RemoveRelation or
  // SetRelationValue.
  radiusRelation_ = sweepRelation_ = 0;
  for (SkConstraintCollector& collector : collectors_) collector.Clear();
  return result;
}

// The focus request goes to the radius field; the sweep field is passed 0.
void ArcPlacement::ShowFields(int withFocus) {
  if (commandRibbon_ == nullptr) return;
  if (fields_[kRadiusKind].present) {
    commandRibbon_->SetFieldValueAndEntered(fields_[kRadiusKind].controlId, radius_, radiusLocked_, withFocus);
  }
  if (fields_[kSweepKind].present) {
    commandRibbon_->SetFieldValueAndEntered(fields_[kSweepKind].controlId, sweep_, sweepLocked_, 0);
  }
}

HRESULT ArcPlacement::DimensionKeyedValues() {
  return DimensionKeyedArcValues(helper_, document_, element(), {radiusLocked_ != 0, &radiusRelation_},
                                 {sweepLocked_ != 0, &sweepRelation_});
}

HRESULT ArcPlacement::EndFinishedArc(HRESULT result) {
  ClearConstructionGraphics();
  // The recompute runs while arcInterface_ and the base's element are still held.
  result = RecomputeFinished(result);
  if (arcInterface_ != nullptr) arcInterface_->Release();
  arcInterface_ = nullptr;
  ReleaseElement();
  Restart();
  return result;
}

HRESULT ArcPlacement::ReleaseTemporaryElement() {
  ClearConstructionGraphics();
  return DropElement(&arcInterface_);
}

HRESULT ArcPlacement::UpdateDynamics() {
  helper_.EraseIndicators();
  // During a stroke nothing is redrawn and indicatorsShown_ keeps its value.
  if (strokeUnderWay_) return S_OK;
  helper_.DrawRelationshipGraphics(view_);
  DrawConstructionGraphics();
  Refresh();
  helper_.ShowIndicators(view_);
  indicatorsShown_ = 1;
  return S_OK;
}

bool ArcPlacement::RadiusBeforeArc(double*) const { return false; }

HRESULT ArcPlacement::OnIdle(LONG count) {
  SkPlace::OnIdle(count);
  if (!indicatorsShown_) return 1;
  // The pointer rests: the ribbon shows the radius and sweep the arc has.
  double radius = 0.0, sweep = 0.0;
  const bool noArc = arcInterface_ == nullptr;
  // A typed radius is not measured: with radiusLocked_ set the test ends before GetRadius, radius
  // stays 0.0 and keepRadius is true.
  bool keepRadius = radiusLocked_ || noArc || FAILED(arcInterface_->GetRadius(&radius));
  // Before the arc exists a derived command may supply a radius; the base answers false, so the
  // field is kept.
  if (noArc && !radiusLocked_) keepRadius = !RadiusBeforeArc(&radius);
  const bool keepSweep = sweepLocked_ || noArc || FAILED(arcInterface_->GetSweepAngle(&sweep));
  ShowRestingMeasures({{fields_[kRadiusKind], radius, keepRadius}, {fields_[kSweepKind], sweep, keepSweep}});
  indicatorsShown_ = 0;
  return 1;
}

void ArcPlacement::OnLButtonDown(UINT flags, POINT point) {
  helper_.EraseIndicators();
  // given_[0] is not tested, since in SkArcCmd a mere mouse move sets it before the press.
  if (stepIndex_ != 0 || given_[1] || given_[2] || radiusLocked_ || sweepLocked_ || !strokeInput_) return;
  if (BeginStroke(flags, point, &points_[0], &collectors_[0], 0)) ShowStepPrompt();
}

bool ArcPlacement::PlaceArcStroke(UINT flags) {
  const bool placed = PlaceStroke(flags, points_[stepIndex_], kStrokeArc, 0, &fromStroke_, 1);
  ShowStepPrompt();
  return placed;
}

bool ArcPlacement::TakeStrokeArc() {
  if (!fromStroke_) return false;
  // The cast holds because PlaceStroke is asked for kStrokeArc when it is given fromStroke_ to
  // set.
  arc_ = *static_cast<const Arc2d*>(strokeCurve_.curve);
  return true;
}

HRESULT ArcPlacement::RelateStrokeArc() {
  return strokeCapture_.ApplyRelationships(element(), nullptr, strokeCurve_.kind, document_, view_, &helper_);
}

void ArcPlacement::ClearConstructionGraphics() { construction_.ClearGeometries(view_, 1); }
