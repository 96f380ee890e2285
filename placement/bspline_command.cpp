// The B-spline command's life: its ribbons and the open or closed choice
// kept for the process, finishing a curve, and what is drawn while placing.
#include "placement/bspline_command.h"

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/button.h"
#include "host/curves2d/curve_memory.h"
#include "placement/continuation_marks.h"
#include "placement/file_relationship.h"
#include "platform/win32/window.h"

IMPLEMENT_DYNCREATE(SkBspCurveCmd, PlacementCommand)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkBspCurveCmd, RUNTIME_CLASS(SkBspCurveCmd)};

constexpr int kPromptIds[] = {12420, 12437};
constexpr int kStrokePrompt = 1;
constexpr UINT kOpenStyleRibbon = 6083;
constexpr UINT kClosedStyleRibbon = 6084;
constexpr UINT kCommandRibbonTemplate = 6057;

// The last choice of any run, so that the next run starts with it.
int g_closedChoice = 0;

UINT StyleRibbonOf(int closed) { return closed ? kClosedStyleRibbon : kOpenStyleRibbon; }

}  // namespace

SkBspCurveCmd::SkBspCurveCmd() { InitDefaults(); }

SkBspCurveCmd::~SkBspCurveCmd() {
  if (curveInterface_ != nullptr) curveInterface_->Release();
  FreeCurve();
}

HRESULT SkBspCurveCmd::InitDefaults() {
  closed_ = g_closedChoice;
  return S_OK;
}

void SkBspCurveCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT SkBspCurveCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  LoadStrings(2, kPromptIds, prompts_);
  result = OpenRibbons(document, StyleRibbonOf(closed_), kCommandRibbonTemplate, nullptr, nullptr, 0,
                       catalogue::CLSID_SkBspCurveCmd);
  if (FAILED(result)) return result;
  ShowChoice();
  return Restart();
}

// A resumed command goes on with the curve it was placing: only the first
// activation starts afresh, and Initialize has done that.
HRESULT SkBspCurveCmd::Activate(LONG flags) {
  const HRESULT result = SkPlace::Activate(flags);
  ZButton::RegisterControlClass();
  return result;
}

HRESULT SkBspCurveCmd::Deactivate(LONG flags) {
  const HRESULT result = SkPlace::Deactivate(flags);
  ClearConstructionGraphics();
  return result;
}

void SkBspCurveCmd::FreeCurve() { FreeBspCurve2dData(&curve_); }

HRESULT SkBspCurveCmd::Restart() {
  SkPlace::Restart();
  points_.Clear();
  FreeCurve();
  assist_.Reset();
  finished_ = 0;
  creationFailed_ = 0;
  return ShowStepPrompt();
}

HRESULT SkBspCurveCmd::ShowStepPrompt() { return ShowPrompt(prompts_[strokeUnderWay_ ? kStrokePrompt : 0]); }

void SkBspCurveCmd::ShowChoice() {
  if (commandRibbon_ == nullptr) return;
  CheckDlgButton(commandRibbon_->m_hWnd, kOpenButton, closed_ ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(commandRibbon_->m_hWnd, kClosedButton, closed_ ? BST_CHECKED : BST_UNCHECKED);
}

void SkBspCurveCmd::OnOpenCurve() { ChooseClosed(0); }

void SkBspCurveCmd::OnClosedCurve() { ChooseClosed(1); }

// The style ribbon follows the choice: an open curve takes the styles of
// open elements, a closed one those of closed elements.
void SkBspCurveCmd::ChooseClosed(int closed) {
  if (closed == closed_) {
    ShowChoice();
    return;
  }
  closed_ = g_closedChoice = closed;
  ShowChoice();
  if (commandRibbon_ != nullptr) commandRibbon_->Hide();
  if (styleRibbon_ != nullptr) {
    styleRibbon_->Hide();
    delete styleRibbon_;
    HINSTANCE resources = nullptr;
    GetResourceInstance(&resources);
    styleRibbon_ = new SkRibbon(document_, this, StyleRibbonOf(closed_), resources);
    if (showStyleRibbon_ == 1) styleRibbon_->Show();
  }
  if (commandRibbon_ != nullptr) commandRibbon_->Show();
}

// A relationship the host refuses does not undo the curve: it stays placed,
// the command starts the next one, and the refusal is answered.
HRESULT SkBspCurveCmd::FinishElement() {
  HRESULT result = S_OK;
  if (!strokeMode_ && attach_) {
    result = collectors_[0].Commit(view_, 0);
    if (SUCCEEDED(result) && assist_.IsEngaged()) {
      host::ComPtr<IUnknown> continuation;
      result = assist_.CreateRelationship(view_, &helper_, continuation.Out());
      if (SUCCEEDED(result)) result = FileRelationshipInViewDocument(view_, continuation.Get());
    }
  }
  const HRESULT owned = SetOwnerToDocument(element());
  if (SUCCEEDED(result)) result = owned;
  ClearConstructionGraphics();
  result = RecomputeFinished(result);
  curveInterface_->Release();
  curveInterface_ = nullptr;
  ReleaseElement();
  Restart();
  return result;
}

HRESULT SkBspCurveCmd::ReleaseTemporaryElement() {
  ClearConstructionGraphics();
  return DropElement(&curveInterface_);
}

HRESULT SkBspCurveCmd::ResetDisplay() {
  const HRESULT result = helper_.Reset();
  for (SkConstraintCollector& collector : collectors_) collector.Clear();
  return result;
}

HRESULT SkBspCurveCmd::UpdateDynamics() {
  if (strokeUnderWay_) return helper_.EraseIndicators();
  RedrawDynamics([this] { DrawConstructionGraphics(); });
  return S_OK;
}

HRESULT SkBspCurveCmd::OnIdle(LONG count) {
  SkPlace::OnIdle(count);
  ShowChoice();
  return 1;
}

// The curve, and while it leaves an element, the marks across the way it
// leaves its first point.
HRESULT SkBspCurveCmd::DrawConstructionGraphics() {
  if (element() == nullptr || curve_.poleCount == 0) {
    ClearConstructionGraphics();
    return S_OK;
  }
  DisplayGeometry records[4];
  char types[4] = {static_cast<char>(kCurveKindBspline)};
  const int symbologyKinds[4] = {0, 0, 0, 0};
  const int weightKinds[4] = {1, 0, 0, 0};
  const COLORREF colours[4] = {highlightColor_, handleColor_, handleColor_, handleColor_};
  records[0].bspline = curve_;
  int count = 1;
  if (assist_.IsEngaged()) {
    const Point2d start = points_.placed(0);
    count = AppendMarkerCircle(start, intentZone_, records, types, count);
    count = AppendLeavingLines(assist_, start, intentZone_, records, types, count);
  }
  return construction_.SetGeometries(view_, 1, records, types, count, symbologyKinds, weightKinds, colours);
}

void SkBspCurveCmd::ClearConstructionGraphics() { construction_.ClearGeometries(view_, 1); }
