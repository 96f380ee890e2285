// The key-point inference of the relationship commands that take key points:
// what each move and click infers, and which relationship kinds are offered.
#include "relationships/key_point_command.h"

#include "framework/locate/view_conversions.h"
#include "framework/preferences/relation_prefs.h"

// Runs each pointer position through the inference helper into the current collector and shows
// what it found. A move locates in deferred mode, OnIdle completes what is still pending, and a
// click locates afresh or keeps the last result before the base class takes the pick. The derived
// commands read the outcome through TypeCode, NothingInferred and InferredKeyPoint.
// collectorIndex_ selects both the collector and the entry of points_, so it has to match the step
// before anything is inferred.
IMPLEMENT_DYNAMIC(KeyPointCommand, ConstraintTarget)

BEGIN_MESSAGE_MAP(KeyPointCommand, ConstraintTarget)
  MapMouse<&KeyPointCommand::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&KeyPointCommand::OnMouseMove>(WM_MOUSEMOVE),
END_MESSAGE_MAP()

KeyPointCommand::KeyPointCommand() { refreshOnHover_ = 0; }

// Replaces the offered classes instead of adding to them. A kind whose preference is off or cannot
// be read stays out.
void KeyPointCommand::OfferKinds(std::initializer_list<RelationKind> kinds) {
  IZInferenceEngine* engine = helper_.engine();
  if (engine == nullptr) return;
  engine->ClearRelationClasses();
  SkRelationPrefs prefs;
  for (const RelationKind kind : kinds) {
    LONG infer = 0;
    if (SUCCEEDED(prefs.GetInferFlag(kind, &infer)) && infer != 0) {
      engine->EnableRelationClass(RelationKindOf(kind)->classId);
    }
  }
}

void KeyPointCommand::ResetInference() {
  for (SkConstraintCollector& collector : collectors_) collector.Clear();
  helper_.Reset();
}

LONG KeyPointCommand::TypeCode() {
  LONG first = ConstraintCollector::kNoRelationship;
  LONG second = ConstraintCollector::kNoRelationship;
  collectors_[collectorIndex_].GetTypeCodes(&first, &second);
  return first;
}

// Both codes have to be empty, whereas TypeCode looks at the first alone; a second relationship by
// itself still blocks whole elements.
bool KeyPointCommand::NothingInferred() {
  LONG first = ConstraintCollector::kNoRelationship;
  LONG second = ConstraintCollector::kNoRelationship;
  collectors_[collectorIndex_].GetTypeCodes(&first, &second);
  return first == ConstraintCollector::kNoRelationship && second == ConstraintCollector::kNoRelationship;
}

// Takes at most three operands and skips those without an element. The collector's references are
// counted, so each one is released here, after the identity has been taken from it.
HRESULT KeyPointCommand::InferredOperands(std::vector<HeldKeyPoint>* operands) {
  operands->clear();
  RelationOperand records[3] = {{nullptr, -1}, {nullptr, -1}, {nullptr, -1}};
  int count = 0;
  const HRESULT result = collectors_[collectorIndex_].GetOperands(0, 3, records, &count);
  for (int i = 0; i < count; ++i) {
    if (records[i].element == nullptr) continue;
    operands->push_back({ElementIdentity(records[i].element), records[i].keyPoint});
    records[i].element->Release();
  }
  return result;
}

HeldKeyPoint KeyPointCommand::InferredKeyPoint() {
  std::vector<HeldKeyPoint> operands;
  if (FAILED(InferredOperands(&operands)) || operands.empty()) return {};
  return operands.front();
}

HRESULT KeyPointCommand::InferAt(POINT pixel, LONG deferred) {
  Point2d& point = points_[collectorIndex_];
  HRESULT result = ConvertViewToWorldQI(view_, &pixel, &point);
  if (FAILED(result)) return result;
  // The old indicators go before the new locate, while the helper still knows where they were
  // drawn.
  helper_.EraseIndicators();
  result = helper_.LocateAt(view_, pixel.x, pixel.y, deferred);
  if (SUCCEEDED(result)) {
    result = helper_.UpdateAtPoint(view_, document_, &point, &collectors_[collectorIndex_], collectorIndex_);
  }
  return result;
}

HRESULT KeyPointCommand::ShowCandidates(const std::vector<IUnknown*>& elements) {
  // The same elements lit again would only cost a repaint; emptied lists
  // (a pick, a reset) no longer match and are lit afresh.
  bool same = highlightList_.elementCount() == static_cast<int>(shownCandidates_.size()) &&
              elements.size() == shownCandidates_.size();
  // The comparison goes by pointer and by order, so the same elements in another order are lit
  // again.
  for (std::size_t i = 0; same && i < elements.size(); ++i) same = elements[i] == shownCandidates_[i].Get();
  HRESULT result = S_OK;
  if (!same) {
    result = highlightList_.RemoveAllElements(1);
    helper_.ClearHighlight();
    shownCandidates_.clear();
    for (IUnknown* element : elements) {
      if (SUCCEEDED(result)) result = highlightList_.AddElement(element, 1);
      shownCandidates_.push_back(host::ComPtr<IUnknown>::Share(element));
    }
    const HRESULT refreshed = Refresh();
    if (SUCCEEDED(result)) result = refreshed;
  }
  // InferAt has erased the indicators, so they are drawn again even when the highlighted elements
  // have not changed.
  if (!elements.empty()) helper_.ShowIndicators(view_);
  return result;
}

void KeyPointCommand::OnMouseMove(UINT, POINT point) {
  if (IgnoresMoveTo(point)) return;
  if (HoversElements()) {
    HoverAt(point);
  } else {
    // The position has to be kept even without an element hover, because OnIdle and StartOver work
    // from mousePoint_.
    mousePoint_ = point;
  }
  if (FAILED(InferAt(point, 1))) return;
  if (FAILED(ShowKeyPointCandidates())) return;
  UpdateSteps();
}

// The prompt comes before the new inference because a derived ShowStepPrompt may switch
// collectorIndex_, and the first step's collector has to receive the result.
HRESULT KeyPointCommand::StartOver() {
  ReleaseOperands();
  ResetSteps();
  ShowStepPrompt();
  // The cleared collectors see again what is under the pointer, so a click
  // without a move in between takes it.
  if (SUCCEEDED(InferAt(mousePoint_, 1))) ShowKeyPointCandidates();
  return UpdateSteps();
}

HRESULT KeyPointCommand::OnIdle(LONG count) {
  if (listShown_ != 0 || (mousePoint_.x == idlePoint_.x && mousePoint_.y == idlePoint_.y)) return 1;
  // Finishes the locate that a move left deferred, using the world point that move stored in
  // points_.
  if (helper_.locatePending()) {
    helper_.EraseIndicators();
    helper_.LocatePending(view_);
    helper_.UpdateAtPoint(view_, document_, &points_[collectorIndex_], &collectors_[collectorIndex_], collectorIndex_);
  }
  ConstraintTarget::OnIdle(count);
  ShowKeyPointCandidates();
  return 1;
}

void KeyPointCommand::OnLButtonDown(UINT flags, POINT point) {
  if (listShown_ != 0) return;
  // Zero asks for an immediate locate: no idle call comes between here and the pick, so a deferred
  // result would arrive too late.
  if (LocatesAtClick()) {
    InferAt(point, 0);
  } else {
    helper_.EraseIndicators();
  }
  // The click's own position: directions between key points are taken from it.
  ConvertViewToWorldQI(view_, &point, &points_[collectorIndex_]);
  // The base class comes last, since its click handling leads to ProcessPick, which reads the
  // collector and the point set above.
  ConstraintTarget::OnLButtonDown(flags, point);
}
