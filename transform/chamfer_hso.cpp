// The chamfer's handle grabs, its move through the dragged point and what
// the move shows.
#include "transform/chamfer_hso.h"

#include <cmath>

#include "framework/command/catalogue_factory.h"
#include "framework/preferences/color_prefs.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"
#include "platform/win32/message_box.h"

// Lets an existing chamfer be dragged across its corner at the angle it had when it was read.
// ReadCorner takes the chamfer, its angle, corner and leg curves; RefitThrough then moves it
// through each dragged point and checks the outcome against those held values, going back to the
// saved line when it does not fit. The decorations follow the handles: they are drawn, erased and
// hidden with them, and go when the chamfer is forgotten.
IMPLEMENT_DYNCREATE(HdlSvcObjectChamfer2D, CornerHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectChamfer2D, RUNTIME_CLASS(HdlSvcObjectChamfer2D)};

}  // namespace

HdlSvcObjectChamfer2D::HdlSvcObjectChamfer2D()
    : CornerHSO(kChamferRefitPoint, IZChamfer2dKind::iid,
                CornerCurveDistance<IZChamfer2d, Line2d, &IZChamfer2d::GetLine>(kCurveKindLine)) {}

HRESULT HdlSvcObjectChamfer2D::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = CornerHSO::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  decorations_.LoadGlyphs(resources);
  return S_OK;
}

HRESULT HdlSvcObjectChamfer2D::Activate(LONG flags) {
  HRESULT result = CornerHSO::Activate(flags);
  if (FAILED(result)) return result;
  SkColorPrefs colours;
  COLORREF sheet = 0;
  COLORREF selected = 0;
  result = colours.GetColor(kSheetColor, &sheet);
  if (SUCCEEDED(result)) result = colours.GetColor(kSelectedColor, &selected);
  if (SUCCEEDED(result)) result = colours.GetColor(kHighlightColor, &highlightColour_);
  decorations_.SetGlyphColours(selected, sheet);
  return result;
}

HRESULT HdlSvcObjectChamfer2D::DrawHandles() {
  const HRESULT result = CornerHSO::DrawHandles();
  if (FAILED(result)) return result;
  // With no handles or no chamfer held, decorations left from an earlier draw are cleared.
  if (store_.count() == 0 || !chamfer_) return EraseDecorations();
  return DrawDecorations();
}

HRESULT HdlSvcObjectChamfer2D::EraseHandles() {
  const HRESULT result = CornerHSO::EraseHandles();
  if (FAILED(result)) return result;
  return EraseDecorations();
}

HRESULT HdlSvcObjectChamfer2D::HideHandleMarks(LONG) { return EraseHandles(); }

HRESULT HdlSvcObjectChamfer2D::DrawDecorations() {
  Point2d ends[2]{};
  Point2d chamferCorner{};
  Line2d line{};
  HRESULT result = chamfer_->GetEndPoints(&ends[0].x, &ends[0].y, &ends[1].x, &ends[1].y);
  if (SUCCEEDED(result)) result = chamfer_->GetCorner(&chamferCorner.x, &chamferCorner.y);
  if (FAILED(result)) return result;
  // When the ends make no line there is nothing to decorate, so the old decorations are removed.
  if (CreateLine2dFromPoints(&line, ends[0], ends[1]) != 0) return EraseDecorations();
  DisplayGeometry records[2]{};
  char types[2] = {};
  const int count = decorations_.AddConstruction(handleView_.Get(), line, ends[0], corner_, records, types);
  const int colourKinds[2] = {1, 1};
  const int weightKinds[2] = {0, 0};
  const COLORREF colours[2] = {highlightColour_, highlightColour_};
  result = decorationsDisplay_.SetGeometries(handleView_.Get(), 1, records, types, count, colourKinds, weightKinds,
                                             colours);
  decorations_.DrawGlyphs(handleView_.Get(), ends, chamferCorner);
  return result;
}

HRESULT HdlSvcObjectChamfer2D::EraseDecorations() {
  decorations_.EraseGlyphs();
  return decorationsDisplay_.ClearGeometries(handleView_.Get(), 1);
}

// Ends and body alike move the chamfer across the corner.
LONG HdlSvcObjectChamfer2D::DragCodeOf(LONG) const { return kChamferRefitPoint; }

// Has to succeed before a drag, because RefitThrough compares against the angle, corner and legs
// stored here.
HRESULT HdlSvcObjectChamfer2D::ReadCorner(IUnknown* element) {
  chamfer_ = host::QueryPtr<IZChamfer2d>(element);
  if (!chamfer_) return E_NOINTERFACE;
  HRESULT result = chamfer_->GetAngle(&angle_);
  if (SUCCEEDED(result)) result = chamfer_->GetCorner(&corner_.x, &corner_.y);
  if (SUCCEEDED(result)) result = GetChamferLegCurves(chamfer_.Get(), &legs_);
  return result;
}

void HdlSvcObjectChamfer2D::ForgetHeld() {
  CornerHSO::ForgetHeld();
  chamfer_.Reset();
  EraseDecorations();
}

// Puts the chamfer back by re-fitting it through the saved line's start at the held angle, rather
// than by setting the line, so the same routine does the move and its reversal.
HRESULT HdlSvcObjectChamfer2D::Restore(const Line2d& saved) {
  Point2d start{};
  Point2d end{};
  GetLine2dEndPoints(&saved, &start, &end);
  return chamfer_->RefitThroughPoint(start.x, start.y, angle_);
}

// Tries the move on the chamfer itself and checks it afterwards, which is why the line is saved
// first. A point where no chamfer fits is not reported as a failure: the answer is S_OK and the
// drag can go on.
HRESULT HdlSvcObjectChamfer2D::RefitThrough(Point2d point) {
  if (!chamfer_) return S_OK;
  Line2d saved{};
  HRESULT result = chamfer_->GetLine(&saved);
  if (FAILED(result)) return result;
  // A chamfer through the corner itself would have no length, so this point is refused before the
  // chamfer is touched.
  if (IsEqualPoint2d(point, corner_)) {
    MessageBox(nullptr, "Zero Length Chamfer", "", MB_OK);
    return S_OK;
  }
  result = chamfer_->RefitThroughPoint(point.x, point.y, angle_);
  if (FAILED(result) && result != E_FAIL) return result;
  if (result != S_OK) return S_OK;  // no chamfer there: nothing changed
  Line2d fitted{};
  double angle = 0.0;
  result = chamfer_->GetLine(&fitted);
  if (SUCCEEDED(result)) result = chamfer_->GetAngle(&angle);
  if (FAILED(result)) return result;
  if (GetLengthLine2d(&fitted) <= GetDistanceTolerance()) {
    MessageBox(nullptr, "Zero Length Chamfer", "", MB_OK);
    return Restore(saved);
  }
  // A re-fit may succeed and still be unwanted: if the angle came out different from the held one,
  // or the new line fails the check against the legs, the earlier position returns.
  if (std::fabs(angle - angle_) > GetDistanceTolerance() || CheckChamferLengths(fitted, legs_) != 0) {
    return Restore(saved);
  }
  return S_OK;
}
