// Box, handles, transforms and file form of the text box element.
#include "host/elements/text_box_element.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/curve_records.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"
#include "platform/com/bstr.h"

namespace host {
namespace {

// Far above any note a person types; refuses files made to exhaust memory.
constexpr std::size_t kMaxTextBytes = 65'536;

// A handle's place in the box, as fractions along and across it.
constexpr Point2d kHandleFractions[10] = {{0, 0},   {1, 0}, {1, 1},   {0, 1},   {0.5, 0},
                                          {1, 0.5}, {0.5, 1}, {0, 0.5}, {0.5, 0.5}, {0, 1}};

// A quarter turn counter-clockwise from the direction along the box, so (1, 0) gives (0, 1). The
// length stays 1, so multiples of it are distances from the bottom side towards the top.
Vector2d Across(UnitVector2d along) { return {-along.y, along.x}; }

}  // namespace

// Only the outline is given; the characters add no curve of their own.
std::vector<OwnedCurve> TextBoxElement::Curves() const {
  std::vector<OwnedCurve> curves;
  curves.push_back(MakeFlatCurve(Box2d{origin_, CreateUnitVector2dFromAngle(angle_), width_, height_}, kCurveKindBox));
  return curves;
}

// Each handle is its fractions scaled by the sides and laid off from origin_ in the turned frame.
// With origin (10, 5), width 4, height 2 and angle 0, handle 2 at (1, 1) lies at (14, 7) and
// handle 5 at (1, 0.5) at (14, 6).
std::vector<KeyPoint> TextBoxElement::KeyPoints() const {
  const UnitVector2d along = CreateUnitVector2dFromAngle(angle_);
  std::vector<KeyPoint> points;
  for (int i = 0; i < 10; ++i) {
    const Point2d at = origin_ + (kHandleFractions[i].x * width_ * along + kHandleFractions[i].y * height_ * Across(along));
    points.push_back({at, kKeyPointOrdinary, static_cast<double>(i)});
  }
  return points;
}

// Every refusal comes before the first member is written, so a refused drag leaves the box as it
// was. The index is the place in the list KeyPoints gives.
HRESULT TextBoxElement::MoveKeyPoint(int index, Point2d to) {
  if (index < 0 || index > 9) return E_INVALIDARG;
  if (!IsFinitePoint2d(to)) return ZE_KEYPOINT_REFUSED;
  const UnitVector2d along = CreateUnitVector2dFromAngle(angle_);
  const Point2d handle = KeyPoints()[static_cast<std::size_t>(index)].point;
  // These handles shift the origin by the drag alone; sides, angle and growing stay.
  if (index >= 8) {
    origin_ = origin_ + (to - handle);
    return S_OK;
  }
  // In the box's own frame: the dragged corner or side goes to `to`, the
  // opposite one stays.
  const Vector2d local{DotVector2d(to - origin_, {along.x, along.y}), DotVector2d(to - origin_, Across(along))};
  const Point2d fraction = kHandleFractions[index];
  // Both ranges start as the present box, measured from origin_. A fraction of 0 moves the low
  // end, 1 the high end, and 0.5 leaves that axis alone. In a box 4 wide, handle 7 dragged to 1
  // along gives the range 1 to 4: width 3, origin moved by 1.
  double low[2] = {0.0, 0.0};
  double high[2] = {width_, height_};
  const double reach[2] = {local.x, local.y};
  const double parts[2] = {fraction.x, fraction.y};
  for (int axis = 0; axis < 2; ++axis) {
    if (parts[axis] == 0.0) low[axis] = reach[axis];
    if (parts[axis] == 1.0) high[axis] = reach[axis];
    // The dragged side cannot cross the kept one.
    if (high[axis] - low[axis] <= GetDistanceTolerance()) return ZE_KEYPOINT_REFUSED;
  }
  origin_ = origin_ + (low[0] * along + low[1] * Across(along));
  width_ = high[0] - low[0];
  height_ = high[1] - low[1];
  // A size set by hand is kept: later typing no longer widens the box.
  grows_ = false;
  return S_OK;
}

// Three moved corners are enough to rebuild the box. Only the direction of the bottom side and two
// side lengths are taken from them, so the result is a rectangle even when the matrix skews.
void TextBoxElement::ApplyTransform(const Matrix2d& matrix) {
  // The moved corners give the new box; a mirrored box keeps its text
  // readable by hanging from the moved top side.
  const UnitVector2d along = CreateUnitVector2dFromAngle(angle_);
  const Point2d corner = TransformPoint2d(matrix, origin_);
  const Point2d right = TransformPoint2d(matrix, origin_ + width_ * along);
  const Point2d up = TransformPoint2d(matrix, origin_ + height_ * Across(along));
  const Vector2d newAlong = right - corner;
  const Vector2d newUp = up - corner;
  const double width = GetLengthVector2d(newAlong);
  const double height = GetLengthVector2d(newUp);
  // A matrix that flattens the box leaves it unchanged, without telling the caller.
  if (width <= GetDistanceTolerance() || height <= GetDistanceTolerance()) return;
  // A negative cross product means the up side now lies clockwise of the bottom one. Mirroring a 4
  // by 2 box at (0, 0) in the x axis gives (4, 0) and (0, -2), product -8, so the origin becomes
  // (0, -2) and the angle stays 0.
  const bool mirrored = CrossVector2d(newAlong, newUp) < 0.0;
  origin_ = mirrored ? up : corner;
  angle_ = std::atan2(newAlong.y, newAlong.x);
  width_ = width;
  height_ = height;
}

// grows_ is not saved, so a box read back keeps its width whatever is typed.
void TextBoxElement::SaveGeometryFields(GeometryFields& geometry) const {
  geometry.SetPoint("origin", origin_);
  geometry.SetValue("width") = width_;
  geometry.SetValue("height") = height_;
  geometry.SetValue("angle") = angle_;
  geometry.SetValue("justification") = justification_;
  geometry.SetValue("styleFlags") = styleFlags_;
  geometry.SetValue("text") = text_;
}

// Values are gathered in locals and stored only after the last check, so a refused file leaves the
// element unchanged. Origin, width, height and text are required; angle, justification and style
// flags default to 0.
bool TextBoxElement::LoadGeometryFields(const GeometryFields& geometry, std::string* error) {
  Point2d origin{};
  double width = 0.0;
  double height = 0.0;
  double angle = 0.0;
  if (!PointFromJson(geometry, "origin", &origin, error) || !NumberFromJson(geometry, "width", &width, error) ||
      !NumberFromJson(geometry, "height", &height, error)) {
    return false;
  }
  if (FieldValue(geometry, "angle") != nullptr && !NumberFromJson(geometry, "angle", &angle, error)) return false;
  LONG justification = 0;
  int styleFlags = 0;
  if (const nlohmann::json* value = FieldValue(geometry, "justification"); value != nullptr) {
    // The same values SetJustification takes: 6 is 2 plus 4 and passes, while 3 and 7 are refused.
    if (!value->is_number_integer() || (*value != 0 && *value != 1 && *value != 2 && *value != 4 && *value != 5 &&
                                         *value != 6 && *value != 8 && *value != 9 && *value != 10)) {
      *error = "'justification' must be 0, 1 or 2 plus 0, 4 or 8";
      return false;
    }
    justification = value->get<LONG>();
  }
  if (const nlohmann::json* value = FieldValue(geometry, "styleFlags"); value != nullptr) {
    if (!value->is_number_integer() || *value < 0 || *value > 15) {
      *error = "'styleFlags' must be a whole number from 0 to 15";
      return false;
    }
    styleFlags = value->get<int>();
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
  angle_ = angle;
  justification_ = justification;
  styleFlags_ = styleFlags;
  grows_ = false;
  text_ = text->get<std::string>();
  // The UTF-16 copy being edited must match text_, since TextChanged later rebuilds text_ from it.
  edit_.Reset(platform::Utf8ToUtf16(text_));
  return true;
}

bool TextBoxElement::SetCorners(Point2d corner, Point2d opposite) {
  if (!IsFinitePoint2d(corner) || !IsFinitePoint2d(opposite)) return false;
  const double width = std::fabs(opposite.x - corner.x);
  const double height = std::fabs(opposite.y - corner.y);
  if (width <= GetDistanceTolerance() || height <= GetDistanceTolerance()) return false;
  // Taking the lesser coordinates makes the order of the corners irrelevant: (5, 1) and (2, 3)
  // give origin (2, 1), width 3 and height 2.
  origin_ = Point2d{std::min(corner.x, opposite.x), std::min(corner.y, opposite.y)};
  angle_ = 0.0;
  width_ = width;
  height_ = height;
  grows_ = height < kLeastSetHeight;
  if (grows_) height_ = kDefaultHeight;
  // Comes after the height is settled, because the cell width that decides the growth derives from
  // it.
  TextChanged();
  return true;
}

// The low two bits pick left, centre or right. In a box 10 wide with cells of 3, two characters
// start at 0, 2 or 4. Text wider than the box starts left of it when centred or right-justified:
// four characters give -1 or -2.
double TextBoxElement::TextStart() const {
  const double textWidth = CellWidth() * static_cast<double>(edit_.text().size());
  switch (justification_ & 3) {
    case 1: return (width_ - textWidth) / 2.0;
    case 2: return width_ - textWidth;
    default: return 0.0;
  }
}

// Boundary 0 is the start of the text and boundary n the end of its nth character. The index is
// not checked against the text's length.
Point2d TextBoxElement::BoundaryPoint(unsigned index) const {
  const UnitVector2d along = CreateUnitVector2dFromAngle(angle_);
  return origin_ + (TextStart() + CellWidth() * static_cast<double>(index)) * along;
}

void TextBoxElement::TextChanged() {
  text_ = platform::Utf16ToUtf8(edit_.text());
  // The width only grows here; deleting characters does not shrink it. At height 3.5 a cell is
  // 2.1, so five characters need 10.5.
  if (grows_) width_ = std::max(width_, CellWidth() * static_cast<double>(edit_.text().size()));
}

}  // namespace host
