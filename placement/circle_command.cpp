// The circle command's life: its modes and ribbons, the prompt of each
// phase, finishing a circle with its relationships and dimension, and
// dropping an unfinished one.
#include "placement/circle_command.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_dimension.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "placement/file_relationship.h"

// Carries a circle placement from start to finish. Initialize turns the start argument into a
// mode, and Restart clears what belongs to one circle and is run again after each finished one.
// The accepted_ flags are the source of progress: ShowStepPrompt derives the step and phase from
// them, and the phase picks the prompt. FinishElement attaches relationships to the placed circle,
// lets go of it and restarts, while ReleaseTemporaryElement drops an unfinished one. Drawing
// happens on updates, or on idle while a stroke is under way.
IMPLEMENT_DYNCREATE(SkCirCmd, PlacementCommand)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkCirCmd, RUNTIME_CLASS(SkCirCmd)};

constexpr int kDefaultPromptIds[] = {12412, 12413, 12414, 12415, 12416, 12437};
// Must equal the number of ids above and stay within the eight slots of prompts_; the stroke
// prompt is the last of them, at index 5.
constexpr int kPromptCount = 6;
constexpr int kStrokePrompt = 5;
constexpr UINT kStyleRibbonTemplate = 6084;
constexpr UINT kCommandRibbonTemplate = 6024;
// The order has to match kDiameterKind (0) and kRadiusKind (1), since fields_ is filled from this
// list and indexed by those constants.
constexpr int kDefaultFieldIds[] = {1571, 1570};  // diameter, radius

struct ModeName {
  const char* argument;
  int mode;
};
constexpr ModeName kModes[] = {{"3PT", kCircleThreePoints}, {"CENTER", kCircleCentre}, {"TANGENT", kCircleTangent}};

}  // namespace

SkCirCmd::SkCirCmd() { InitDefaults(); }

SkCirCmd::~SkCirCmd() {
  UnbindKeyPointSource();
  if (circleInterface_ != nullptr) circleInterface_->Release();
}

HRESULT SkCirCmd::InitDefaults() { return S_OK; }

void SkCirCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkCirCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  if (defaultPrompts_ && !promptsGiven_) LoadStrings(kPromptCount, kDefaultPromptIds, prompts_);
  result = OpenRibbons(document, kStyleRibbonTemplate, kCommandRibbonTemplate, kDefaultFieldIds, fields_, 2,
                       catalogue::CLSID_SkCirCmd);
  if (FAILED(result)) return result;
  // -1 marks that no name matched. The comparison is exact and case-sensitive, so a null argument
  // or "center" ends in E_FAIL. The mode has to be settled before Restart, which chooses the first
  // phase by it.
  mode_ = -1;
  for (const ModeName& name : kModes) {
    if (argument != nullptr && std::strcmp(argument, name.argument) == 0) mode_ = name.mode;
  }
  if (mode_ < 0) return E_FAIL;
  // Cleared here because Restart leaves the radius and its lock alone in centre mode.
  radius_ = 0.0;
  radiusLocked_ = 0;
  Restart();
  ShowStepPrompt();
  return S_OK;
}

HRESULT SkCirCmd::Deactivate(LONG flags) {
  helper_.EraseIndicators();
  ClearConstructionGraphics();
  return SkPlace::Deactivate(flags);
}

HRESULT SkCirCmd::Restart() {
  SkPlace::Restart();
  // Only the flags are cleared; points_ keeps its old coordinates.
  for (int i = 0; i < 3; ++i) accepted_[i] = given_[i] = 0;
  stepIndex_ = 0;
  phase_ = mode_ == kCircleCentre ? kPhaseCentre : kPhaseFirstPoint;
  // A keyed radius stays for the next circle about a centre, until a right
  // click or a withdrawal; the other modes forget it.
  if (mode_ != kCircleCentre) {
    radius_ = 0.0;
    radiusLocked_ = 0;
  }
  radiusRelation_ = secondPointRelation_ = firstPointRelation_ = 0;
  startOnCurve_ = 0;
  assist_.Reset();
  // Comes after the radius is settled, so the fields show either the kept value or zero.
  ShowRadiusFields(1);
  return S_OK;
}

void SkCirCmd::ShowRadiusFields(int withFocus) {
  if (commandRibbon_ == nullptr) return;
  // A radius of 12.5 shows as 25 here. Only the diameter field is passed withFocus; the radius
  // field gets 0.
  if (fields_[kDiameterKind].present) commandRibbon_->SetFieldValueAndEntered(fields_[kDiameterKind].controlId, 2.0 * radius_, radiusLocked_, withFocus);
  if (fields_[kRadiusKind].present) commandRibbon_->SetFieldValueAndEntered(fields_[kRadiusKind].controlId, radius_, radiusLocked_, 0);
}

// Does more than show text: it recomputes stepIndex_ and phase_ from accepted_, so it has to run
// after a point is accepted. In tangent mode with only the first point accepted and the assist
// engaged, the step becomes 1, the phase 9 and the prompt prompts_[3].
HRESULT SkCirCmd::ShowStepPrompt() {
  const bool assist = AssistEngaged();
  if (!accepted_[0]) {
    stepIndex_ = 0;
    phase_ = mode_ == kCircleCentre ? kPhaseCentre : kPhaseFirstPoint;
  } else if (!accepted_[1]) {
    stepIndex_ = 1;
    if (mode_ == kCircleCentre) {
      phase_ = kPhasePointOnCircle;
    } else {
      phase_ = mode_ == kCircleTangent && assist ? kPhaseTangentEnd : kPhaseSecondPoint;
    }
  } else {
    stepIndex_ = 2;
    phase_ = radiusLocked_ && ThreePointKind() ? kPhaseThirdPointOfRadius : kPhaseThirdPoint;
  }
  return ShowPhasePrompt();
}

HRESULT SkCirCmd::ShowPhasePrompt() {
  if (!defaultPrompts_ && !promptsGiven_) return S_OK;
  // A stroke outranks the phase, which keeps its value for when the stroke ends.
  if (strokeUnderWay_) return ShowPrompt(prompts_[kStrokePrompt]);
  switch (phase_) {
    case kPhaseCentre:
      return ShowPrompt(prompts_[0]);
    case kPhasePointOnCircle:
      return ShowPrompt(prompts_[1]);
    case kPhaseFirstPoint:
      return ShowPrompt(prompts_[2]);
    case kPhaseSecondPoint:
    case kPhaseTangentEnd:
      return ShowPrompt(prompts_[3]);
    // The third point shares one prompt, with or without a locked radius.
    default:
      return ShowPrompt(prompts_[4]);
  }
}

// A relationship the host refuses does not undo the circle: it stays
// placed, the command starts the next one, and the refusal is answered.
HRESULT SkCirCmd::FinishElement() {
  UnbindKeyPointSource();
  HRESULT result = S_OK;
  // Each step runs only if the one before succeeded, so the first failure is the one answered. The
  // cleanup below runs either way. The assist and the radius lock are read here because Restart
  // resets the assist and may clear the lock.
  if (attach_) {
    result = SetOwnerToDocument(element());
    for (int i = 0; SUCCEEDED(result) && i < 3; ++i) result = collectors_[i].Commit(view_, 0);
    if (SUCCEEDED(result) && AssistEngaged()) {
      host::ComPtr<IUnknown> tangent;
      result = assist_.CreateRelationship(view_, &helper_, tangent.Out());
      if (SUCCEEDED(result)) result = FileRelationshipInViewDocument(view_, tangent.Get());
    }
    if (SUCCEEDED(result) && autoDimension_ && radiusLocked_) result = CreateRadiusDimension();
  }
  ClearConstructionGraphics();
  result = RecomputeFinished(result);
  if (circleInterface_ != nullptr) circleInterface_->Release();
  circleInterface_ = nullptr;
  ReleaseElement();
  Restart();
  return result;
}

// The keyed radius becomes a dimension: the engine stops holding it, the
// dimension holds it from now on.
HRESULT SkCirCmd::CreateRadiusDimension() {
  helper_.RemoveRelation(&radiusRelation_);
  return CreateCircleRadiusDimension(document_, element(), 0, 0, nullptr, nullptr, nullptr);
}

HRESULT SkCirCmd::ReleaseTemporaryElement() {
  ClearConstructionGraphics();
  // The key point interface is let go before the element it may belong to is dropped.
  UnbindKeyPointSource();
  return DropElement(&circleInterface_);
}

HRESULT SkCirCmd::ResetDisplay() {
  const HRESULT result = helper_.Reset();
  // The ids are zeroed along with the engine's reset, so that no later step acts on a relation
  // from before it.
  radiusRelation_ = secondPointRelation_ = firstPointRelation_ = 0;
  for (SkConstraintCollector& collector : collectors_) collector.Clear();
  return result;
}

HRESULT SkCirCmd::UpdateDynamics() {
  helper_.EraseIndicators();
  if (strokeUnderWay_) return S_OK;
  helper_.DrawRelationshipGraphics(view_);
  DrawConstructionGraphics();
  Refresh();
  helper_.ShowIndicators(view_);
  // Tells OnIdle that the ribbon has yet to catch up with this update.
  indicatorsShown_ = 1;
  return S_OK;
}

HRESULT SkCirCmd::OnIdle(LONG count) {
  SkPlace::OnIdle(count);
  // During a stroke UpdateDynamics returns early, so the drawing is done here. Otherwise the flag
  // lets the ribbon update run once after the last redraw, not on every idle call.
  if (strokeUnderWay_) {
    helper_.EraseIndicators();
    helper_.DrawRelationshipGraphics(view_);
    DrawConstructionGraphics();
    Refresh();
    helper_.ShowIndicators(view_);
    indicatorsShown_ = 1;
  } else if (indicatorsShown_) {
    // The pointer rests: the ribbon shows the radius it chose.
    double radius = 0.0;
    // The order of the tests matters: the null check guards the GetRadius call. When keep is true,
    // radius may still be 0.0 and is not a measured value.
    const bool keep = radiusLocked_ || circleInterface_ == nullptr || FAILED(circleInterface_->GetRadius(&radius));
    ShowRestingMeasures({{fields_[kRadiusKind], radius, keep}, {fields_[kDiameterKind], 2.0 * radius, keep}});
    indicatorsShown_ = 0;
  }
  return 1;
}

HRESULT SkCirCmd::DrawConstructionGraphics() {
  if (element() != nullptr) {
    DisplayGeometry records[3];
    char types[3];
    int colourKinds[3] = {0, 0, 0};
    int weightKinds[3] = {1, 0, 0};
    COLORREF colours[3] = {highlightColor_, handleColor_, handleColor_};
    int count = 0;
    records[count].ellipse = circle_;
    types[count++] = kCurveKindEllipse;
    // Markers at the points the circle already passes through.
    for (int i = 0; ThreePointKind() && i < 2 && (i == 0 || accepted_[1]); ++i) {
      if (CreateEllipse2d(&records[count].ellipse, points_[i], 2.0 * intentZone_, 2.0 * intentZone_, 0.0) != kCurveOk) break;
      types[count++] = kCurveKindEllipse;
    }
    return construction_.SetGeometries(view_, 1, records, types, count, colourKinds, weightKinds, colours);
  }
  Line2d rubber;
  // Before a circle exists, a line joins the first two points, provided the second is given and no
  // radius is locked. If the line can't be made, control falls through and the old graphics are
  // cleared.
  if (stepIndex_ == 1 && !radiusLocked_ && given_[1] &&
      CreateLine2dFromPoints(&rubber, points_[0], points_[1]) == kCurveOk) {
    return construction_.SetGeometry(view_, 1, &rubber, kCurveKindLine, 1, 0, handleColor_);
  }
  ClearConstructionGraphics();
  return S_OK;
}

void SkCirCmd::ClearConstructionGraphics() { construction_.ClearGeometries(view_, 1); }
