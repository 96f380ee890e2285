// Frame, handles and file form of the smart frame element.
#include "host/elements/smart_frame_element.h"


namespace host {
namespace {

constexpr int kCornerCount = 4;
// The centre's index among this element's own key points. BoxHandlePoints keeps its centre at
// kBoxCentre instead, so the two constants cannot be swapped.
constexpr int kCentre = 4;

}  // namespace

std::vector<OwnedCurve> SmartFrameElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(box_, kCurveKindBox));
  return curves;
}

std::vector<KeyPoint> SmartFrameElement::KeyPoints() const {
  const auto handles = BoxHandlePoints(box_);
  std::vector<KeyPoint> points;
  for (int i = 0; i < kCornerCount; ++i) points.push_back({handles[static_cast<std::size_t>(i)], kKeyPointOrdinary, 0.0});
  // Pushed after the four corners, so that its place in the list is kCentre, the index
  // MoveKeyPoint expects.
  points.push_back({handles[kBoxCentre], kKeyPointWhole, 0.0});
  return points;
}

HRESULT SmartFrameElement::MoveKeyPoint(int index, Point2d to) {
  if (index < 0 || index > kCentre) return E_INVALIDARG;
  if (index == kCentre) {
    ApplyTransform(CreateTranslationMatrix2d(to - BoxHandlePoints(box_)[kBoxCentre]));
    return S_OK;
  }
  // MoveBoxCorner returns a new box, and box_ changes only if SetBox accepts it.
  return SetBox(MoveBoxCorner(box_, index, to)) ? S_OK : ZE_KEYPOINT_REFUSED;
}

// ApplyTransform and LoadGeometryFields assign box_ directly and do not pass through this check.
bool SmartFrameElement::SetBox(const Box2d& box) {
  if (!IsUsableBox(box)) return false;
  box_ = box;
  return true;
}

HRESULT SmartFrameElement::GetFrameBox(Box2d* box) {
  if (box == nullptr) return E_POINTER;
  *box = box_;
  return S_OK;
}

void SmartFrameElement::SaveGeometryFields(GeometryFields& geometry) const { SaveBoxGeometry(box_, geometry); }

bool SmartFrameElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  Box2d box{};
  if (!LoadBoxGeometry(geometry, "a smart frame", &box, error)) return false;
  box_ = box;
  return true;
}

}  // namespace host
