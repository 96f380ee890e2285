// Rebuilding a text's box and measuring to its outline.
#include "annotation/text_box_outline.h"

#include "framework/command/interface_holder.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/curve_project.h"
#include "host/elements/iz_text_box2d.h"

// Rebuilds a text element's turned rectangle from the values the element reports, and measures how
// far a point lies from that rectangle's edge. The distance function gets its box through the
// outline function and passes a failure there on unchanged, while a failed measurement becomes
// E_FAIL.
HRESULT GetTextOutline(IUnknown* text, Box2d* box) {
  InterfaceHolder<IZTextBox2d> textBox;
  HRESULT result = QueryInterfaceOf(text, textBox.Out());
  Point3d origin{};
  double width = 0.0;
  double height = 0.0;
  double angle = 0.0;
  if (SUCCEEDED(result)) result = textBox->GetOrigin(&origin.x, &origin.y, &origin.z);
  if (SUCCEEDED(result)) result = textBox->GetWidth(&width);
  if (SUCCEEDED(result)) result = textBox->GetHeight(&height);
  if (SUCCEEDED(result)) result = textBox->GetAngle(&angle);
  if (FAILED(result)) return result;
  // The height is negated so the box grows downwards: origin (2, 5) with height 3 spans y from 5
  // to 2. It is made unturned and checked, then checked again after the turn.
  if (CreateRectangle2d(box, Point2d{origin.x, origin.y}, width, -height, 0.0) != 0 || !IsValidRectangle2d(box)) {
    return E_FAIL;
  }
  SetAngleRectangle2d(box, angle);
  return IsValidRectangle2d(box) ? S_OK : E_FAIL;
}

HRESULT GetDistanceToTextOutline(IUnknown* text, Point2d world, double* distance) {
  Box2d box{};
  const HRESULT result = GetTextOutline(text, &box);
  if (FAILED(result)) return result;
  const TypedCurve2d outline{&box, kCurveKindBox};
  return GetDistanceToTypedCurve2d(&outline, world, distance) == 0 ? S_OK : E_FAIL;
}
