// The text handle object: hits on the turned box's outline, the I-beam
// inside it, and handle drags that reshape the box.
#include "annotation/text_hso.h"

#include "annotation/text_box_outline.h"
#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "framework/document/assoc_helpers.h"
#include "framework/locate/view_conversions.h"
#include "host/elements/iz_text2d.h"
#include "host/zassoc/objects.h"
#include "platform/win32/resources.h"

// Turns pointer hits on texts into either a drag or a place to edit. HitTest records in onBorder_
// whether a whole-element hit lies close to the outline; SetHandleCursor and BeginDrag read that
// flag, so a hit test for the same pointer position has to come before them. Once a handle is
// grabbed, the drag steps and the drop go through SetGrabbedKeyPoint, which moves the held
// element's key point to the pointer's world position.
IMPLEMENT_DYNCREATE(HdlSvcObjectText2D, DragHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectText2D, RUNTIME_CLASS(HdlSvcObjectText2D)};

// The text's key points for the whole text, one a mode.
constexpr LONG kWholeTextWithHandles = 8;
constexpr LONG kWholeTextWithoutHandles = 9;
// Far beyond any aperture: a text whose box is degenerate is passed over.
constexpr double kNotNear = 1e300;

HRESULT DistanceToOutline(IUnknown* element, Point2d world, double* distance) {
  const HRESULT result = GetDistanceToTextOutline(element, world, distance);
  // Only E_FAIL becomes a success with a huge distance; E_NOINTERFACE and other failures reach the
  // caller as they are.
  if (result == E_FAIL) *distance = kNotNear;
  return result == E_FAIL ? S_OK : result;
}

}  // namespace

HdlSvcObjectText2D::HdlSvcObjectText2D() = default;

HRESULT HdlSvcObjectText2D::HitTest(LONG x, LONG y, HandleHit* out) {
  if (out == nullptr) return E_POINTER;
  *out = HandleHit{};
  // Cleared before the search, so an early return cannot leave the border state of an earlier hit.
  onBorder_ = 0;
  const BodyHitQuery query{&IZTextGraphic::iid, EqualBodies::kLaterWins, kWholeElement};
  const HRESULT result = HitHandleOrBody(*this, handleView_.Get(), query, x, y, DistanceToOutline, out);
  if (FAILED(result) || out->element == nullptr) return result;
  // The key point that stands for the whole text, 9 when mode_ is 0 and 8 otherwise, is reported
  // as kWholeElement, so later checks need just one value.
  if ((out->keyPoint == kWholeTextWithoutHandles && mode_ == 0) ||
      (out->keyPoint == kWholeTextWithHandles && mode_ != 0)) {
    out->keyPoint = kWholeElement;
  }
  if (out->keyPoint != kWholeElement) return S_OK;
  const ViewPoint pointer{x, y};
  Point2d world{};
  double away = 0.0;
  // When the conversion or the measurement fails, onBorder_ stays 0 and the hit counts as inside
  // the text.
  if (SUCCEEDED(ConvertViewToWorldQI(handleView_.Get(), &pointer, &world)) &&
      SUCCEEDED(GetDistanceToTextOutline(out->element, world, &away)) && away < kTextBorderDistance) {
    onBorder_ = 1;
  }
  return S_OK;
}

HRESULT HdlSvcObjectText2D::SetHandleCursor(HandleHit* hit) {
  if (hit == nullptr || !InsideOffOutline(*hit)) return S_OK;
  const HRESULT result = SetCommandCursor(LoadCursor(nullptr, IDC_IBEAM));
  return SUCCEEDED(result) ? S_FALSE : result;
}

HRESULT HdlSvcObjectText2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  ReleaseOperandData();
  // Inside the box the press is for editing the text.
  if (InsideOffOutline(*grab)) return S_FALSE;
  const HRESULT started = StartDrag(*grab, flags, x, y, OtherGrabs::kNone);
  // Only a handle grabbed while handles are shown goes on to record the element and key point that
  // SetGrabbedKeyPoint works on.
  if (started != S_OK || grab->keyPoint == kWholeElement || mode_ != kHandlesShown) return started;
  HoldGrabbed(grab->element);
  grabbedKeyPoint_ = grab->keyPoint;
  return S_OK;
}

HRESULT HdlSvcObjectText2D::SetGrabbedKeyPoint(const HandleHit& grab, Point2d world) {
  // A grab of another key point, or one with no held element, changes nothing and still counts as
  // success.
  if (grab.keyPoint != grabbedKeyPoint_ || !grabbedElement_) return S_OK;
  const auto text = host::QueryPtr<IZText2d>(grabbedElement_.Get());
  const auto keyPoints = host::QueryPtr<IZKeyPoints>(grabbedElement_.Get());
  if (!text || !keyPoints) return E_NOINTERFACE;
  // The order matters: the selection is emptied, the key points are marked modified before the
  // move, and the change is notified after it. The first failure skips the rest.
  HRESULT result = text->SetSelection(0, 0, 0);
  const Point3d at = SetPoint3dFromPoint2d(world);
  if (SUCCEEDED(result)) result = MarkAssocObjectModified(grabbedElement_.Get(), &IZKeyPoints::iid);
  if (SUCCEEDED(result)) result = keyPoints->SetKeyPoint(grabbedKeyPoint_, &at);
  if (SUCCEEDED(result)) result = NotifyAssocInterfaceChanged(grabbedElement_.Get(), &IZGraphicObject::iid);
  return result;
}

HRESULT HdlSvcObjectText2D::StepHandle(const HandleHit& grab, ViewPoint*, Point2d world) {
  return SetGrabbedKeyPoint(grab, world);
}

HRESULT HdlSvcObjectText2D::DropHandle(const HandleHit& grab, LONG, LONG, Point2d world) {
  return SetGrabbedKeyPoint(grab, world);
}
