// IZTextBox2d of the text box element: its turned box as the text commands
// read and change it.
#include <cmath>

#include "host/elements/conic_geometry.h"
#include "host/elements/text_box_element.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Reads and changes the box through its top-left corner, although the element stores the
// lower-left one. Up gives the direction between the two, which GetOrigin and SetHeight follow.
// The setters check their argument before writing, so a refused call changes nothing, and setting
// a width or height also stops the box growing with its text.
Vector2d Up(double angle) {
  const UnitVector2d along = CreateUnitVector2dFromAngle(angle);
  return {-along.y, along.x};
}

bool UsableSide(double length) { return std::isfinite(length) && length > GetDistanceTolerance(); }

}  // namespace

HRESULT TextBoxElement::GetOrigin(double* x, double* y, double* z) {
  if (z == nullptr) return E_POINTER;
  const HRESULT result = GivePoint2d(origin_ + height_ * Up(angle_), x, y);
  if (SUCCEEDED(result)) *z = 0.0;
  return result;
}

HRESULT TextBoxElement::GetBoxWidth(double* width) { return GiveValue(width_, width); }

HRESULT TextBoxElement::GetHeight(double* height) { return GiveValue(height_, height); }

HRESULT TextBoxElement::GetAngle(double* angle) { return GiveValue(angle_, angle); }

HRESULT TextBoxElement::SetBoxWidth(double width) {
  if (!UsableSide(width)) return E_INVALIDARG;
  width_ = width;
  grows_ = false;
  return S_OK;
}

HRESULT TextBoxElement::SetHeight(double height) {
  if (!UsableSide(height)) return E_INVALIDARG;
  // The text hangs from its top-left corner.
  origin_ = origin_ + (height_ - height) * Up(angle_);
  height_ = height;
  grows_ = false;
  return S_OK;
}

HRESULT TextBoxElement::SetAngle(double angle) {
  if (!std::isfinite(angle)) return E_INVALIDARG;
  angle_ = angle;
  return S_OK;
}

HRESULT TextBoxElement::SetReferencePoint(Point3d point) {
  const Point2d at{point.x, point.y};
  if (!IsFinitePoint2d(at)) return E_INVALIDARG;
  origin_ = at - Vector2d{0.0, height_};
  return S_OK;
}

HRESULT TextBoxElement::SetJustification(LONG justification) {
  const LONG horizontal = justification & 3;
  const LONG vertical = justification & ~3;
  // Splitting the bits lets 9 pass as 1 plus 8, while 3 and 12 are refused.
  if (horizontal > 2 || (vertical != 0 && vertical != 4 && vertical != 8)) return E_INVALIDARG;
  justification_ = justification;
  return S_OK;
}

}  // namespace host
