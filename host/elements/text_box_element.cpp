// Box, handles, transforms and file form of the text box element.
#include "host/elements/text_box_element.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/curve_records.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Far above any note a person types; refuses files made to exhaust memory.
constexpr std::size_t kMaxTextBytes = 65'536;

}  // namespace

std::vector<OwnedCurve> TextBoxElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(Box2d{origin_, UnitVector2d{1.0, 0.0}, width_, height_}, kCurveKindBox));
  return curves;
}

std::vector<KeyPoint> TextBoxElement::KeyPoints() const {
  return {{origin_, kKeyPointOrdinary, 0.0}, {Point2d{origin_.x + width_, origin_.y + height_}, kKeyPointOrdinary, 2.0}};
}

HRESULT TextBoxElement::MoveKeyPoint(int index, Point2d to) {
  if (index == 0) {
    if (!IsFinitePoint2d(to)) return ZE_KEYPOINT_REFUSED;
    origin_ = to;
    return S_OK;
  }
  if (index != 1) return E_INVALIDARG;
  // The opposite corner cannot cross the kept one.
  if (to.x - origin_.x <= GetDistanceTolerance() || to.y - origin_.y <= GetDistanceTolerance()) {
    return ZE_KEYPOINT_REFUSED;
  }
  return SetCorners(origin_, to) ? S_OK : ZE_KEYPOINT_REFUSED;
}

void TextBoxElement::ApplyTransform(const Matrix2d& matrix) {
  // Text stays level: the box becomes the one around the moved corners.
  const Point2d a = TransformPoint2d(matrix, origin_);
  const Point2d b = TransformPoint2d(matrix, Point2d{origin_.x + width_, origin_.y + height_});
  SetCorners(a, b);
}

void TextBoxElement::SaveGeometryFields(GeometryFields& geometry) const {
  geometry.SetPoint("origin", origin_);
  geometry.SetValue("width") = width_;
  geometry.SetValue("height") = height_;
  geometry.SetValue("text") = text_;
}

bool TextBoxElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  Point2d origin{};
  double width = 0.0;
  double height = 0.0;
  if (!PointFromJson(geometry, "origin", &origin, error) || !NumberFromJson(geometry, "width", &width, error) ||
      !NumberFromJson(geometry, "height", &height, error)) {
    return false;
  }
  const nlohmann::json* text = FieldValue(geometry, "text");
  if (text == nullptr || !text->is_string() || text->get_ref<const std::string&>().size() > kMaxTextBytes) {
    *error = "'text' must be a text of at most 65536 bytes";
    return false;
  }
  if (width <= GetDistanceTolerance() || height <= GetDistanceTolerance()) {
    *error = "a text box needs a width and a height above the distance tolerance";
    return false;
  }
  origin_ = origin;
  width_ = width;
  height_ = height;
  text_ = text->get<std::string>();
  return true;
}

HRESULT TextBoxElement::GetOrigin(double* x, double* y, double* z) {
  if (z == nullptr) return E_POINTER;
  const HRESULT result = GivePoint2d(origin_, x, y);
  if (SUCCEEDED(result)) *z = 0.0;
  return result;
}

HRESULT TextBoxElement::GetBoxWidth(double* width) { return GiveValue(width_, width); }

HRESULT TextBoxElement::GetHeight(double* height) { return GiveValue(height_, height); }

bool TextBoxElement::SetCorners(Point2d corner, Point2d opposite) {
  if (!IsFinitePoint2d(corner) || !IsFinitePoint2d(opposite)) return false;
  const double width = std::fabs(opposite.x - corner.x);
  const double height = std::fabs(opposite.y - corner.y);
  if (width <= GetDistanceTolerance() || height <= GetDistanceTolerance()) return false;
  origin_ = Point2d{std::min(corner.x, opposite.x), std::min(corner.y, opposite.y)};
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace host
