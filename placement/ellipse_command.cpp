// The ellipse command's life: its modes and ribbons, the prompt of each
// step, finishing an ellipse with its relationships and dimensions, and the
// axes drawn while it is placed.
#include "placement/ellipse_command.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_dimension.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"

// Carries an ellipse from its first prompt to a finished element. Initialize picks the mode from
// the argument and Restart clears the input; after that ShowStepPrompt works the step out afresh
// from the accepted points and locked values. UpdateDynamics draws the axes and raises
// indicatorsShown_, which OnIdle uses up once to put the resting measures into the ribbon.
// FinishElement commits the relationships, writes the curve, has typed radii turned into
// dimensions, lets the element go and restarts for the next ellipse.
IMPLEMENT_DYNCREATE(SkEllipseCmd, PlacementCommand)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkEllipseCmd, RUNTIME_CLASS(SkEllipseCmd)};

// Steps 0 to 5, then the stroke under way.
constexpr int kPromptIds[] = {12427, 12428, 12429, 12430, 12431, 12432, 12437};
// Must agree with the entries of kPromptIds and the size of prompts_; the stroke prompt is the
// last entry, index 6.
constexpr int kPromptCount = 7;
constexpr int kStrokePrompt = 6;
constexpr UINT kStyleRibbonTemplate = 6084;
constexpr UINT kCommandRibbonTemplate = 6026;

constexpr int kFieldIds[] = {SkEllipseCmd::kFirstRadiusField, SkEllipseCmd::kSecondRadiusField,
                             SkEllipseCmd::kAngleField};

}  // namespace


SkEllipseCmd::SkEllipseCmd() { InitDefaults(); }

SkEllipseCmd::~SkEllipseCmd() {
  if (ellipseInterface_ != nullptr) ellipseInterface_->Release();
}

HRESULT SkEllipseCmd::InitDefaults() { return S_OK; }

void SkEllipseCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkEllipseCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  LoadStrings(kPromptCount, kPromptIds, prompts_);
  ValueField fields[3];
  result = OpenRibbons(document, kStyleRibbonTemplate, kCommandRibbonTemplate, kFieldIds, fields, 3,
                       catalogue::CLSID_SkEllipseCmd);
  if (FAILED(result)) return result;
  // The match is exact and case-sensitive; a null or other argument fails, after the ribbons have
  // been opened. The mode must be set before Restart, which derives the first step from it.
  if (argument != nullptr && std::strcmp(argument, "CENTER") == 0) {
    mode_ = kModeCentre;
  } else if (argument != nullptr && std::strcmp(argument, "AXIS") == 0) {
    mode_ = kModeAxis;
  } else {
    return E_FAIL;
  }
  return Restart();
}

HRESULT SkEllipseCmd::Deactivate(LONG flags) {
  ClearConstructionGraphics();
  return SkPlace::Deactivate(flags);
}

void SkEllipseCmd::ClearInput() {
  for (int i = 0; i < 6; ++i) accepted_[i] = given_[i] = 0;
  firstRadius_ = secondRadius_ = angle_ = LockedValue{};
  for (LONG& relation : fixRelations_) relation = 0;
  ellipseShown_ = 0;
  creationFailed_ = 0;
}

HRESULT SkEllipseCmd::Restart() {
  SkPlace::Restart();
  ClearInput();
  ShowFields(1);
  return ShowStepPrompt();
}

void SkEllipseCmd::ShowFields(int withFocus) {
  if (commandRibbon_ == nullptr) return;
  commandRibbon_->SetFieldValueAndEntered(kFirstRadiusField, firstRadius_.value, firstRadius_.locked,
                                          withFocus);
  commandRibbon_->SetFieldValueAndEntered(kSecondRadiusField, secondRadius_.value, secondRadius_.locked, 0);
  commandRibbon_->SetFieldValueAndEntered(kAngleField, angle_.value, angle_.locked, 0);
}

// The six slots hold both modes side by side: steps 0 to 2 about a centre, 3 to 5 by the axis, so
// in AXIS mode the point on the ellipse is slot 5.
int SkEllipseCmd::FirstStep() const { return mode_ == kModeAxis ? 3 : 0; }

bool SkEllipseCmd::FirstAxisKnown() const {
  // A typed angle with a typed first radius replaces the second click: once the centre is
  // accepted, the step goes from 0 straight to 2.
  return accepted_[FirstStep() + 1] || (angle_.locked && firstRadius_.locked);
}

HRESULT SkEllipseCmd::ShowStepPrompt() {
  if (mode_ != kModeStroke) {
    const int first = FirstStep();
    if (!accepted_[first]) {
      stepIndex_ = first;
      phase_ = mode_ == kModeAxis ? kPhaseAxisEnd : kPhaseCentre;
    } else if (FirstAxisKnown()) {
      stepIndex_ = first + 2;
      phase_ = kPhasePointOnEllipse;
    } else {
      stepIndex_ = first + 1;
      phase_ = kPhaseAxisEnd;
    }
  }
  return ShowPrompt(prompts_[strokeUnderWay_ ? kStrokePrompt : stepIndex_]);
}

// A relationship the host refuses does not undo the ellipse: it stays
// placed, the command starts the next one, and the refusal is answered.
HRESULT SkEllipseCmd::FinishElement() {
  HRESULT result = S_OK;
  if (mode_ != kModeStroke) {
    // Commits stop at the first refusal, but the curve and the owner are still set below. The
    // result keeps the earliest failure, and dimensions are made only if there was none.
    for (int i = 0; SUCCEEDED(result) && i < 6; ++i) {
      if (accepted_[i]) result = collectors_[i].Commit(view_, 0);
    }
  }
  const HRESULT written = ellipseInterface_->SetCurve(&ellipse_);
  if (SUCCEEDED(result)) result = written;
  const HRESULT owned = SetOwnerToDocument(element());
  if (SUCCEEDED(result)) result = owned;
  if (SUCCEEDED(result) && autoDimension_ && mode_ != kModeStroke) result = CreateKeyedDimensions();
  ClearConstructionGraphics();
  result = RecomputeFinished(result);
  // The command's own interface goes before the element, and Restart comes last because it clears
  // the flags and locks that the steps above read.
  ellipseInterface_->Release();
  ellipseInterface_ = nullptr;
  ReleaseElement();
  Restart();
  return result;
}

// Keyed radii become dimensions, each on its own axis: the engine stops
// holding them, the dimensions hold them from now on. No dimension measures
// an ellipse's angle, so a keyed angle is only kept while placing.
HRESULT SkEllipseCmd::CreateKeyedDimensions() {
  HRESULT result = S_OK;
  if (firstRadius_.locked) {
    helper_.RemoveRelation(&firstRadius_.relation);
    result = CreateEllipseRadiusDimension(document_, element(), 1, 0, nullptr, nullptr, nullptr);
  }
  // After a failed first dimension the second is not tried, and its relation is left alone.
  if (SUCCEEDED(result) && secondRadius_.locked) {
    helper_.RemoveRelation(&secondRadius_.relation);
    result = CreateEllipseSecondRadiusDimension(document_, element(), 1, 0, nullptr, nullptr, nullptr);
  }
  return result;
}

HRESULT SkEllipseCmd::ReleaseTemporaryElement() {
  ClearConstructionGraphics();
  return DropElement(&ellipseInterface_);
}

HRESULT SkEllipseCmd::ResetDisplay() {
  for (SkConstraintCollector& collector : collectors_) collector.Clear();
  return S_OK;
}

HRESULT SkEllipseCmd::UpdateDynamics() {
  if (strokeUnderWay_) return helper_.EraseIndicators();
  RedrawDynamics([this] { DrawConstructionGraphics(); });
  indicatorsShown_ = 1;
  return S_OK;
}

HRESULT SkEllipseCmd::OnIdle(LONG count) {
  SkPlace::OnIdle(count);
  if (!indicatorsShown_) return 1;
  // The pointer rests: the ribbon shows the measures it chose.
  double first = 0.0, second = 0.0, angle = 0.0;
  bool noFirst = true, noSecond = true, noAngle = true;
  if (ellipseInterface_ != nullptr) {
    noFirst = FAILED(ellipseInterface_->GetPrimaryRadius(&first));
    noSecond = FAILED(ellipseInterface_->GetSecondaryRadius(&second));
    noAngle = FAILED(ellipseInterface_->GetOrientation(&angle));
  } else if (mode_ == kModeCentre && stepIndex_ == 1 && given_[1]) {
    // Before an ellipse exists, the centre and the pointer already give the first axis: (0, 0) and
    // (3, 4) show a radius of 5, while the second radius stays unmeasured.
    first = GetDistancePoint2d(points_[0], points_[1]);
    angle = FollowedAxisAngle(Input());
    noFirst = noAngle = false;
  }
  // The last flag of each entry marks a value to leave alone: a typed one, which must not be
  // overwritten, or one that could not be measured.
  ShowRestingMeasures({{{1, kFirstRadiusField}, first, firstRadius_.locked || noFirst},
                       {{1, kSecondRadiusField}, second, secondRadius_.locked || noSecond},
                       {{1, kAngleField}, angle, angle_.locked || noAngle}});
  indicatorsShown_ = 0;
  return 1;
}

// The first axis, the second axis through the ellipse's centre, and the
// ellipse itself while the pointer gives one that can be shown.
HRESULT SkEllipseCmd::DrawConstructionGraphics() {
  if (mode_ == kModeStroke || !given_[FirstStep()]) {
    ClearConstructionGraphics();
    return S_OK;
  }
  const EllipseInput input = Input();
  const EllipseAxis axis = ComputeEllipseAxis(input);
  const UnitVector2d along = CreateUnitVector2dFromAngle(axis.angle);
  // Counted from the mode's own first step, so slots 2 and 5 both give 2.
  const int step = stepIndex_ - FirstStep();
  DisplayGeometry records[3];
  char types[3] = {kCurveKindLine, kCurveKindLine, kCurveKindLine};
  int colourKinds[3] = {1, 1, 1};
  int weightKinds[3] = {0, 0, 0};
  COLORREF colours[3] = {handleColor_, handleColor_, handleColor_};
  int count = 0;
  // The line runs from minus to plus the radius, so the axis is drawn whole; a zero radius draws
  // none.
  if ((step >= 1 || firstRadius_.locked) && axis.firstRadius > 0.0 &&
      CreateLine2dFromPointDirection(&records[count].line, axis.centre, along, -axis.firstRadius, axis.firstRadius) ==
          kCurveOk) {
    ++count;
  }
  if ((step == 2 || secondRadius_.locked) && element() != nullptr) {
    // This is the first axis turned a quarter counterclockwise: (1, 0) becomes (0, 1).
    const UnitVector2d across{-along.y, along.x};
    const double second = ellipse_.minorRadius;
    if (CreateLine2dFromPointDirection(&records[count].line, ellipse_.center, across, -second, second) == kCurveOk) {
      ++count;
    }
  }
  // Each of the three blocks adds at most one record, which is what the arrays of three allow. A
  // skipped axis leaves no gap, since the next mark takes its slot.
  if (element() != nullptr && ellipseShown_) {
    records[count].ellipse = ellipse_;
    types[count] = kCurveKindEllipse;
    colourKinds[count] = 0;
    colours[count] = highlightColor_;
    ++count;
  }
  // Having nothing to show also means removing the marks left from the previous drawing.
  if (count == 0) {
    ClearConstructionGraphics();
    return S_OK;
  }
  return construction_.SetGeometries(view_, 1, records, types, count, colourKinds, weightKinds, colours);
}

void SkEllipseCmd::ClearConstructionGraphics() { construction_.ClearGeometries(view_, 1); }
