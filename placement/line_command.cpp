// The line command's life: ribbons and prompts, finishing a line with its
// relationships and dimensions, and going on along the chain.
#include "placement/line_command.h"

#include <numbers>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_dimension.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "host/inference/relationship_classes.h"
#include "host/vecmath/tolerance.h"
#include "placement/file_relationship.h"
#include "platform/win32/input.h"

IMPLEMENT_DYNCREATE(SkLineCmd, PlacementCommand)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkLineCmd, RUNTIME_CLASS(SkLineCmd)};

constexpr int kDefaultPromptIds[] = {12410, 12411, 12437};
constexpr int kPromptCount = 3;
constexpr UINT kStyleRibbonTemplate = 6083;
constexpr UINT kCommandRibbonTemplate = 6022;
constexpr int kDefaultFieldIds[] = {1008, 1009};  // length, angle
// Inference settings the line reads: end-point connections, and the
// horizontal or vertical line.
constexpr RelationKind kEndPointKind = 1;
constexpr RelationKind kHorizontalVerticalKind = 8;

bool HoldsConnection(SkConstraintCollector& collector) {
  LONG first = 0, second = 0;
  collector.GetTypeCodes(&first, &second);
  return first == kRelationKeyPointConnection || second == kRelationKeyPointConnection;
}

bool HoldsAxis(SkConstraintCollector& collector) {
  LONG first = 0, second = 0;
  collector.GetTypeCodes(&first, &second);
  for (const LONG code : {first, second}) {
    if (code == kRelationHorizontal || code == kRelationVertical) return true;
  }
  return false;
}

}  // namespace

SkLineCmd::SkLineCmd() { InitDefaults(); }

SkLineCmd::~SkLineCmd() {
  if (lineInterface_ != nullptr) lineInterface_->Release();
}

HRESULT SkLineCmd::InitDefaults() {
  lastPointer_ = LastPointerMessage{};
  fields_[kLengthKind] = fields_[kAngleKind] = ValueField{};
  return S_OK;
}

void SkLineCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkLineCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  strokeMode_ = 0;
  if (defaultPrompts_ && !promptsGiven_) LoadStrings(kPromptCount, kDefaultPromptIds, prompts_);
  relationPrefs_.GetInferFlag(kEndPointKind, &inferEndPoints_);
  relationPrefs_.GetInferFlag(kHorizontalVerticalKind, &inferHorizontalVertical_);
  result = OpenRibbons(document, kStyleRibbonTemplate, kCommandRibbonTemplate, kDefaultFieldIds, fields_, 2,
                       catalogue::CLSID_SkLineCmd);
  if (FAILED(result)) return result;
  chain_.newChain = 1;
  Restart();
  ShowStepPrompt();
  return S_OK;
}

HRESULT SkLineCmd::Deactivate(LONG flags) {
  helper_.EraseIndicators();
  ClearConstruction();
  return SkPlace::Deactivate(flags);
}

HRESULT SkLineCmd::Restart() {
  SkPlace::Restart();
  step_ = 0;
  strokeMode_ = 0;
  length_ = angle_ = 0.0;
  lengthLocked_ = angleLocked_ = 0;
  lengthRelation_ = angleRelation_ = startRelation_ = endRelation_ = 0;
  accepted_[0] = accepted_[1] = given_[0] = given_[1] = 0;
  assist_.Reset();
  assist_.SetTangentEnable(SkDragAssist::kAnchorLine, false);
  assist_.SetEngageEnable(kRelationKeyPointConnection, false);
  for (const SkDragAssist::AnchorType curve : {SkDragAssist::kAnchorEllipticalArc, SkDragAssist::kAnchorEllipse,
                                               SkDragAssist::kAnchorCircle, SkDragAssist::kAnchorBspline}) {
    assist_.SetPerpendicularEnable(curve, false);
  }
  if (commandRibbon_ != nullptr) {
    if (fields_[kAngleKind].present) commandRibbon_->SetFieldValueAndEntered(fields_[kAngleKind].controlId, 0.0, 0, 0);
    if (fields_[kLengthKind].present) commandRibbon_->SetFieldValueAndEntered(fields_[kLengthKind].controlId, 0.0, 0, 1);
  }
  return S_OK;
}

HRESULT SkLineCmd::ShowStepPrompt() {
  step_ = accepted_[0] ? 1 : 0;
  if (!defaultPrompts_ && !promptsGiven_) return S_OK;
  ShowPrompt(prompts_[strokeUnderWay_ ? 2 : step_]);
  return S_OK;
}

// A relationship the host refuses does not undo the line: it stays placed
// and the chain goes on from it, and the refusal is answered.
HRESULT SkLineCmd::FinishElement() {
  const bool altHeld = GetAsyncKeyState(VK_MENU) < 0;
  HRESULT result = S_OK;
  if (attach_) {
    result = SetOwnerToDocument(element());
    if (SUCCEEDED(result) && !strokeMode_) result = AddAxisRelationship(altHeld);
    if (SUCCEEDED(result) && autoDimension_) result = CreateKeyedDimensions();
    ClearConstruction();
    result = RecomputeFinished(result);
  }
  const int stroke = strokeMode_;
  Restart();
  // The stroke's other curves still come through the step machine.
  strokeMode_ = stroke;
  if (!stroke) {
    const HRESULT continued = ContinueFromLine(altHeld);
    if (SUCCEEDED(result)) result = continued;
  }
  if (FAILED(result)) graphicsShown_ = 0;
  if (lineInterface_ != nullptr) lineInterface_->Release();
  lineInterface_ = nullptr;
  ReleaseElement();
  return result;
}

// The inferred relationships go into the document; a line drawn level or
// plumb is held so, unless Alt is down, an end is connected to a key point,
// or the inference already made it so.
HRESULT SkLineCmd::AddAxisRelationship(bool altHeld) {
  const bool connected = HoldsConnection(collectors_[0]) || HoldsConnection(collectors_[1]);
  const bool alreadyAxial = HoldsAxis(collectors_[0]) || HoldsAxis(collectors_[1]);
  HRESULT result = collectors_[0].Commit(view_, 0);
  if (SUCCEEDED(result)) result = collectors_[1].Commit(view_, 0);
  if (SUCCEEDED(result) && assist_.IsEngaged()) {
    host::ComPtr<IUnknown> continuation;
    result = assist_.CreateRelationship(view_, &helper_, continuation.Out());
    if (SUCCEEDED(result)) result = FileRelationshipInViewDocument(view_, continuation.Get());
  }
  if (FAILED(result) || !inferHorizontalVertical_ || altHeld || connected || alreadyAxial) return result;
  Point2d start{}, end{};
  lineInterface_->GetStartPoint(&start.x, &start.y);
  lineInterface_->GetEndPoint(&end.x, &end.y);
  const LineAxis axis = AxisOfLine(start, end, GetDistanceTolerance());
  if (axis == kNoAxis) return result;
  const host::InferenceClass kind =
      axis == kHorizontalAxis ? host::InferenceClass::kHorizontalLine : host::InferenceClass::kVerticalLine;
  result = collectors_[0].CreateRelationshipOn(host::InferredClassId(kind), element(), -1);
  if (SUCCEEDED(result)) result = collectors_[0].Commit(view_, 0);
  collectors_[0].Clear();
  return result;
}

// The typed length and angle become dimensions, which hold them from now on.
HRESULT SkLineCmd::CreateKeyedDimensions() {
  HRESULT result = S_OK;
  if (lengthLocked_) {
    helper_.RemoveRelation(&lengthRelation_);
    result = CreateLineLengthDimension(document_, element(), 0, 0, nullptr, nullptr, nullptr);
  }
  if (SUCCEEDED(result) && angleLocked_) {
    helper_.RemoveRelation(&angleRelation_);
    result = CreateLineAngleDimension(document_, element(), 0, 0, nullptr, nullptr, nullptr);
  }
  return result;
}

// The next line starts at the end away from where this one's start was
// clicked, connected to it, until the chain comes back to its start.
HRESULT SkLineCmd::ContinueFromLine(bool altHeld) {
  const Point2d clickedStart = points_[0];
  Point2d start{}, end{};
  lineInterface_->GetStartPoint(&start.x, &start.y);
  lineInterface_->GetEndPoint(&end.x, &end.y);
  const NextStart next = ContinueChain(&chain_, clickedStart, start, end);
  if (!next.given) return S_OK;
  points_[0] = next.point;
  given_[0] = accepted_[0] = 1;
  step_ = 1;
  if (!inferEndPoints_ || altHeld) return S_OK;
  const LONG keyPoint = IsEqualPoint2d(next.point, start) ? 0 : 1;
  return collectors_[0].CreateRelationshipAtPoint(host::InferredClassId(host::InferenceClass::kKeyPoint), next.point,
                                                  element(), keyPoint);
}

HRESULT SkLineCmd::ReleaseTemporaryElement() {
  ClearConstruction();
  return DropElement(&lineInterface_);
}

HRESULT SkLineCmd::ResetDisplay() {
  const HRESULT result = helper_.Reset();
  lengthRelation_ = angleRelation_ = startRelation_ = endRelation_ = 0;
  collectors_[0].Clear();
  collectors_[1].Clear();
  return result;
}

HRESULT SkLineCmd::UpdateDynamics() {
  helper_.EraseIndicators();
  if (strokeUnderWay_) return S_OK;
  DrawConstruction();
  helper_.DrawRelationshipGraphics(view_);
  Refresh();
  helper_.ShowIndicators(view_);
  graphicsShown_ = 1;
  return S_OK;
}

HRESULT SkLineCmd::OnIdle(LONG count) {
  SkPlace::OnIdle(count);
  if (strokeUnderWay_) {
    UpdateDynamics();
  } else if (graphicsShown_) {
    // The pointer rests: the ribbon shows the line it chose.
    double angle = 0.0;
    double length = 0.0;
    const bool placed = lineInterface_ != nullptr;
    const bool keepAngle = angleLocked_ || !placed || FAILED(lineInterface_->GetAngle(&angle));
    const bool keepLength = lengthLocked_ || !placed || FAILED(lineInterface_->GetLength(&length));
    ShowRestingMeasures({{fields_[kAngleKind], angle, keepAngle}, {fields_[kLengthKind], length, keepLength}});
    graphicsShown_ = 0;
  }
  return 1;
}

// The line in dynamics, or the guide of a typed length; while the drag
// decides how the line leaves its anchor, a circle round the start and the
// two lines at 45 degrees to the tangent that part the two ways.
HRESULT SkLineCmd::DrawConstruction() {
  DisplayGeometry records[4];
  char types[4];
  COLORREF colours[4];
  int count = 0;
  const Point2d start = points_[0];
  bool lineShown = element() != nullptr;
  if (lineShown) {
    records[0].line = line_;
  } else if (step_ == 0 && lengthLocked_ && given_[0]) {
    lineShown = CreateLine2dAtAngle(&records[0].line, start, Point2d{start.x + 1.0, start.y}, length_) == kCurveOk;
  }
  if (lineShown) {
    types[count] = kCurveKindLine;
    colours[count++] = highlightColor_;
  }
  if (assist_.IsEngaged() &&
      CreateEllipse2d(&records[count].ellipse, start, 4.0 * intentZone_, 4.0 * intentZone_, 0.0) == kCurveOk) {
    types[count] = kCurveKindEllipse;
    colours[count++] = handleColor_;
    Point2d anchor{}, towards{};
    assist_.GetTangentLine(&anchor, &towards);
    const double tangent = GetAngleBetweenVectors2d({1.0, 0.0}, towards - anchor);
    for (const double turn : {std::numbers::pi / 4, -std::numbers::pi / 4}) {
      const UnitVector2d along = CreateUnitVector2dFromAngle(tangent + turn);
      if (CreateLine2dFromPointDirection(&records[count].line, start, along, -intentZone_, intentZone_) != kCurveOk) {
        continue;
      }
      types[count] = kCurveKindLine;
      colours[count++] = handleColor_;
    }
  }
  if (count == 0) {
    ClearConstruction();
    return S_OK;
  }
  const int kinds[4] = {};
  return construction_.SetGeometries(view_, 1, records, types, count, kinds, kinds, colours);
}

void SkLineCmd::ClearConstruction() { construction_.ClearGeometries(view_, 1); }

HRESULT SkLineCmd::SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                     const int* kinds, const int* controlIds) {
  return TakeRibbonTemplate(document, resources, templateId, count, kinds, controlIds, fields_, 2);
}

HRESULT SkLineCmd::SetPromptIds(int count, const int* stringIds) {
  if (count < 0 || count > kPromptCount) return S_OK;
  SkPlace::SetPromptIds(count, stringIds);
  return LoadStrings(count, stringIds, prompts_);
}

HRESULT SkLineCmd::SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) {
  SkPlace::SetStartConnection(previous, x, y, keyPoint);
  collectors_[0].Clear();
  const Point2d start{x, y};
  const HRESULT result = collectors_[0].CreateRelationshipAtPoint(
      host::InferredClassId(host::InferenceClass::kKeyPoint), start, previous, keyPoint);
  if (FAILED(result)) return result;
  // A driver's connection is meant to be continued: a line going on from the
  // end of an arc leaves it tangentially, although a start the user clicks
  // on an end point does not engage the assist.
  assist_.SetEngageEnable(kRelationKeyPointConnection, true);
  return assist_.Begin(&collectors_[0], start);
}

HRESULT SkLineCmd::CancelPlacement() {
  const HRESULT result = SkPlace::CancelPlacement();
  strokeMode_ = 0;
  chain_.newChain = 1;
  Restart();
  ShowStepPrompt();
  return result;
}
