// The helper's life and the inference on each pointer move: the dynamic
// element, the drag state, the engine run at the cursor and the callback
// through which the engine snaps the point.
#include "framework/inference/zsm_helper2d.h"

#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/elements/iz_dynamic_point.h"
#include "host/glyphs/glyphs.h"
#include "host/inference/inference_engine_class_id.h"
#include "host/zassoc/objects.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

namespace {

// How many recently touched elements the engine keeps offering for alignment.
constexpr LONG kRememberedElements = 5;
// Where a failed engine creation is reported as being, in the host's
// fatal-error log: the helper's source unit and line, as the host's
// support reads them.
constexpr const char* kFatalErrorUnit = "SMHELP";
constexpr int kEngineCreationReportLine = 487;
constexpr std::size_t kCandidateGrowth = 10;

// The solver session the engine keeps across the moves of one edit; the
// host's engine holds its own, so none is handed over.
IUnknown* ConstraintSession() { return nullptr; }

Point3d Flat(const Point2d& point) { return Point3d{point.x, point.y, 0.0}; }

}  // namespace

BEGIN_INTERFACE_MAP(ZSMHelper2d, CCmdTarget)
MapInterface<&ZSMHelper2d::pointCallbackPart_>(),
END_INTERFACE_MAP()

ZSMHelper2d::ZSMHelper2d() { CreateEngine(); }

ZSMHelper2d::~ZSMHelper2d() {
  EraseIndicators();
  ReleaseInferred();
  ReleaseCandidates();
}

// Runs from the constructor and can only leave engine_ empty on failure. Methods that need the
// engine test for it, InferAtPoint by way of the E_FAIL from SetDragKeyPoint.
void ZSMHelper2d::CreateEngine() {
  InterfaceHolder<IUnknown> object;
  const HRESULT result = ZCoCreateInstance(host::CLSID_InferenceEngine, nullptr, CLSCTX_INPROC_SERVER,
                                           IUnknown::iid, object.OutVoid(), 1);
  if (FAILED(result)) {
    RCfatalerr(host::CLSID_InferenceEngine, 1, result, kFatalErrorUnit, kEngineCreationReportLine);
    return;
  }
  if (FAILED(QueryInterfaceOf(object.Get(), engine_.Out()))) return;
  engine_->Initialize(kRememberedElements);
}

int ZSMHelper2d::Initialize() {
  dragCount_ = 0;
  candidates_.clear();
  candidates_.reserve(kCandidateGrowth);
  // The colours are read even without glyphs: the construction geometry
  // and the highlights still need them.
  glyphModule_ = GetConstraintBitmapModule();
  // A failure is only noted: the remaining colours are still read and the fonts created, and the
  // answer becomes 1.
  int failed = glyphModule_ == nullptr ? 1 : 0;
  SkColorPrefs colours;
  const struct {
    ColorKind which;
    COLORREF* colour;
  } reads[] = {{kHighlightColor, &highlightColor_}, {kSelectedColor, &selectedColor_}, {kSheetColor, &sheetColor_},
               {kHandleColor, &panelHandleColor_}, {kDisabledColor, &disabledColor_}};
  for (const auto& read : reads) {
    if (FAILED(colours.GetColor(read.which, read.colour))) failed = 1;
  }
  HINSTANCE resources = nullptr;
  GetLocaleResourceInstance(&resources);
  // Fonts held from an earlier activation are replaced.
  fonts_.Create(resources);
  return failed;
}

// Candidates leave the highlight list before the rest is emptied, and both displays are cleared in
// the view last drawn in. The drag count, drag key point, last point and targetOn_ keep their
// values.
HRESULT ZSMHelper2d::Reset() {
  EraseIndicators();
  ReleaseCandidates();
  highlighted_.Reset();
  highlightList_.RemoveAllElements(1);
  RemoveDisplay(geometryDisplay_, geometryShown_);
  RemoveDisplay(targetDisplay_, targetShown_);
  ReleaseInferred();
  SetDynamicElement(nullptr);
  return engine_ ? engine_->Reset() : S_OK;
}

HRESULT ZSMHelper2d::SetDynamicElement(IUnknown* element) {
  if (element == nullptr) {
    dynamicGraphic_.Reset();
    dynamicKeyPoints_.Reset();
    return engine_ ? engine_->SetDynamicElement(nullptr, nullptr) : S_OK;
  }
  dynamicGraphic_ = host::QueryPtr<IZGraphicObject>(element);
  dynamicKeyPoints_ = host::QueryPtr<IZKeyPoints>(element);
  return engine_ ? engine_->SetDynamicElement(element, ConstraintSession()) : S_OK;
}

// Stored even without an engine, since PointChanged and RunEngine read it to decide whether the
// snapped point lives in the element's key point or, for -1, in lastPoint_.
HRESULT ZSMHelper2d::SetDragKeyPoint(LONG keyPoint) {
  dragKeyPoint_ = keyPoint;
  return engine_ ? engine_->SetDragKeyPoint(keyPoint) : E_FAIL;
}

// Drags nest: only the outermost call empties the highlight list, and RunEngine treats a count
// above 0 as a drag. Two calls here and one LeaveDrag leave the count at 1, so the drag goes on.
HRESULT ZSMHelper2d::EnterDrag() {
  if (dragCount_ == 0) highlightList_.RemoveAllElements(1);
  ++dragCount_;
  return S_OK;
}

HRESULT ZSMHelper2d::LeaveDrag() {
  // An unmatched call is ignored; a negative count would make RunEngine see a drag and EnterDrag
  // miss its first call.
  if (dragCount_ > 0) --dragCount_;
  return S_OK;
}

HRESULT ZSMHelper2d::ClearHighlight() { return highlightList_.RemoveAllElements(1); }

HRESULT ZSMHelper2d::SetAltInference(LONG on) {
  altInference_ = on;
  return engine_ ? engine_->SetAltMode(on) : S_OK;
}

HRESULT ZSMHelper2d::GetInferred(IZInferredRelation** first, IZInferredRelation** second) {
  if (first != nullptr) *first = host::ComPtr<IZInferredRelation>::Share(first_.Get()).Detach();
  if (second != nullptr) *second = host::ComPtr<IZInferredRelation>::Share(second_.Get()).Detach();
  return S_OK;
}

void ZSMHelper2d::ReleaseInferred() {
  first_.Reset();
  second_.Reset();
}

void ZSMHelper2d::MarkDynamicModified() {
  if (dynamicGraphic_) MarkAssocObjectModified(dynamicGraphic_.Get(), &IZDynamicPoint::iid);
}

// A failure to move the key point stops before inference. On E_INVALIDARG the answer is S_OK with
// the point unsnapped, and the collector and the inferred pair still hold what the previous move
// left.
HRESULT ZSMHelper2d::UpdateAtPoint(IUnknown* view, IUnknown* reserved, Point2d* point, ConstraintCollector* collector,
                                   LONG keyPoint) {
  if (point == nullptr) return E_POINTER;
  const HRESULT moved = MoveDynamicKeyPoint(reserved, *point, keyPoint);
  // A key point the element does not have: nothing to infer for.
  if (moved == E_INVALIDARG) return S_OK;
  if (FAILED(moved)) return moved;
  return InferAtPoint(view, reserved, point, collector, keyPoint);
}

// Without an element this succeeds, so inference can go on for a bare cursor. With -1 the element
// is only marked modified, since there is no key point to set.
HRESULT ZSMHelper2d::MoveDynamicKeyPoint(IUnknown*, const Point2d& point, LONG keyPoint) {
  if (!dynamicGraphic_) return S_OK;
  MarkDynamicModified();
  if (keyPoint == -1) return S_OK;
  if (!dynamicKeyPoints_) return E_NOINTERFACE;
  const Point3d at = Flat(point);
  return dynamicKeyPoints_->SetKeyPoint(keyPoint, &at);
}

HRESULT ZSMHelper2d::InferAtPoint(IUnknown* view, IUnknown*, Point2d* point, ConstraintCollector* collector,
                                  LONG keyPoint) {
  if (point == nullptr) return E_POINTER;
  // Also stops a helper without engine: the answer is then E_FAIL, and RunEngine below uses
  // engine_ without a test.
  if (const HRESULT result = SetDragKeyPoint(keyPoint); FAILED(result)) return result;
  if (collector != nullptr) collector->Clear();
  const HRESULT result = RunEngine(view, point);
  if (FAILED(result)) {
    ReleaseInferred();
    return result;
  }
  // From here on lastPoint_ is the snapped point, not the raw cursor; the pinpoint marks, the
  // glyph panel and SetTargetFromStored read it.
  lastPoint_ = *point;
  return collector != nullptr ? collector->TakeInferred(first_.Get(), second_.Get()) : S_OK;
}

HRESULT ZSMHelper2d::RunEngine(IUnknown* view, Point2d* point) {
  // The second pinpoint axis follows the cursor only outside a drag.
  if (const HRESULT result = SetSecondAxisLock(dragCount_ == 0 ? 1 : 0); FAILED(result)) return result;
  // Set before the run so that the point comes back unchanged if PointChanged is not called. The
  // old pair goes too, so the Alt branch, which infers nothing, ends with none.
  lastPoint_ = *point;
  ReleaseInferred();
  if (const HRESULT result = engine_->SetCursorPoint(view, point); FAILED(result)) return result;
  IUnknown* session = ConstraintSession();
  HRESULT result = S_OK;
  // The sign bit of GetAsyncKeyState is set while the key is down, so Alt counts only while held
  // at this very move.
  if (altInference_ != 0 && GetAsyncKeyState(VK_MENU) < 0) {
    LONG ok = 0;
    result = engine_->Evaluate(session, &ok);
  } else {
    result = engine_->Infer(pointCallback(), view, session, first_.Out(), second_.Out());
  }
  if (FAILED(result)) return result;
  // With a drag key point PointChanged writes to the element and not to lastPoint_, so the result
  // is read back from there. A cursor at (10.2, 5) snapped to (10, 5) sets the key point to (10,
  // 5, 0), and the caller's point becomes (10, 5).
  if (dynamicKeyPoints_ && dragKeyPoint_ != -1) {
    Point3d at{};
    double value1 = 0.0;
    double value2 = 0.0;
    LONG type = 0;
    result = dynamicKeyPoints_->GetKeyPoint(dragKeyPoint_, &at, &value1, &value2, &type);
    if (FAILED(result)) return result;
    *point = Point2d{at.x, at.y};
  } else {
    *point = lastPoint_;
  }
  return S_OK;
}

HRESULT ZSMHelper2d::EvaluateRelations(IUnknown*, ConstraintCollector* collector, LONG* ok) {
  if (ok == nullptr) return E_POINTER;
  // Nothing registered, nothing to break.
  *ok = 1;
  // This early answer leaves the collector and the inferred pair untouched; past it both are
  // emptied, as Evaluate infers nothing.
  if (!engine_ || !dynamicGraphic_) return S_OK;
  if (collector != nullptr) collector->Clear();
  ReleaseInferred();
  MarkDynamicModified();
  return engine_->Evaluate(ConstraintSession(), ok);
}

// A temporary through-point relation makes the engine bring the element to the point, and only
// when that can be met does inference follow. When it cannot, *ok is 0 with S_OK and the point is
// left as given.
HRESULT ZSMHelper2d::InferElementAtPoint(IUnknown* view, IUnknown* reserved, Point2d* point,
                                         ConstraintCollector* collector, LONG* ok) {
  if (point == nullptr || ok == nullptr) return E_POINTER;
  *ok = 0;
  if (!engine_ || !dynamicGraphic_) return S_OK;
  LONG id = 0;
  HRESULT result = AddPointRelationOn(kRelationThroughPoint, dynamicGraphic_.Get(), -1, point->x, point->y, &id);
  if (FAILED(result)) return result;
  result = EvaluateRelations(reserved, collector, ok);
  // Removed before the outcome is tested, so neither outcome leaves it registered; it would
  // otherwise go on holding the element during the inference below.
  RemoveRelation(&id);
  if (FAILED(result) || *ok == 0) return result;
  return InferAtPoint(view, reserved, point, collector, -1);
}

HRESULT ZSMHelper2d::InferKeyPointAtPoint(IUnknown* view, IUnknown* reserved, Point2d* point,
                                          ConstraintCollector* collector, LONG keyPoint, LONG* ok) {
  if (point == nullptr || ok == nullptr) return E_POINTER;
  *ok = 0;
  if (!engine_ || !dynamicGraphic_) return S_OK;
  LONG id = 0;
  HRESULT result = AddPointRelationOn(kRelationKeyPointAt, dynamicGraphic_.Get(), keyPoint, point->x, point->y, &id);
  if (FAILED(result)) return result;
  result = EvaluateRelations(reserved, collector, ok);
  RemoveRelation(&id);
  if (FAILED(result) || *ok == 0) return result;
  return InferAtPoint(view, reserved, point, collector, keyPoint);
}

HRESULT ZSMHelper2d::PointCallbackPart::PointChanged(const Point2d* point) {
  if (point == nullptr) return E_POINTER;
  ZSMHelper2d& helper = OwnerAs<ZSMHelper2d>();
  if (helper.dynamicKeyPoints_ && helper.dragKeyPoint_ != -1) {
    const Point3d at = Flat(*point);
    return helper.dynamicKeyPoints_->SetKeyPoint(helper.dragKeyPoint_, &at);
  }
  helper.lastPoint_ = *point;
  return S_OK;
}

HRESULT ZSMHelper2d::LoadDisplaySettings() { return E_NOTIMPL; }
HRESULT ZSMHelper2d::LoadLocateTolerance() { return E_NOTIMPL; }
HRESULT ZSMHelper2d::RegisterTargetClasses() { return E_NOTIMPL; }
HRESULT ZSMHelper2d::GetPinpointFlags(LONG* /*running*/, LONG* /*axesOn*/) { return E_NOTIMPL; }
// RunEngine stops when this fails, so a helper that leaves the hook unfilled cannot infer at a
// point.
HRESULT ZSMHelper2d::SetSecondAxisLock(LONG /*on*/) { return E_NOTIMPL; }
HRESULT ZSMHelper2d::SetTarget(double /*x*/, double /*y*/) { return E_NOTIMPL; }
HRESULT ZSMHelper2d::GetTarget(Point2d* /*target*/) { return E_NOTIMPL; }
HRESULT ZSMHelper2d::GetRotation(double* /*angle*/, double* /*sine*/, double* /*cosine*/, int* /*axisClass*/) {
  return E_NOTIMPL;
}
