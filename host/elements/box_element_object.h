// BoxElementObject: the kinds drawn around a box, rectangles and groups.
// They share the box's readings through IZRectangle2d and the numbering of
// its handles; each kind says how its box comes about and how it reshapes.
//
// Handles, as key points and dynamic points alike: 0 to 3 the corners in the
// box's order (origin, along the x axis, opposite, along the height), 4 to 7
// the middles of the sides from corner i to corner i + 1, 8 the centre.
#pragma once

#include <array>

#include "host/elements/geometry_fields.h"
#include "host/elements/handle_element_object.h"
#include "host/elements/iz_rectangle2d.h"

namespace host {

inline constexpr int kBoxHandleCount = 9;
inline constexpr int kBoxCentre = 8;

std::array<Point2d, kBoxHandleCount> BoxHandlePoints(const Box2d& box);
// Finite numbers, an x axis of unit length and sides not shorter than the distance tolerance.
bool IsUsableBox(const Box2d& box);
bool IsUsableBoxSide(double size);
// Turns, even scales and mirrors keep a box a box; a mirror puts the height
// on the other side of the new x axis.
Box2d TransformBox(const Matrix2d& matrix, const Box2d& box);
// The box with the corner (0 to 3) on the point and the opposite corner
// kept, its angle unchanged; the sides may come out too short to use.
Box2d MoveBoxCorner(const Box2d& box, int corner, Point2d to);
// The file form of a box: origin, angle, width and height. Loading refuses
// sides too short to use, naming the kind ("a rectangle") in the error.
void SaveBoxGeometry(const Box2d& box, GeometryFields& geometry);
bool LoadBoxGeometry(const GeometryFields& geometry, const char* kind, Box2d* box, std::string* error);
// The handle across the box from a corner or side handle (0 to 7).
inline int OppositeBoxHandle(int handle) { return handle < 4 ? (handle + 2) % 4 : 4 + (handle - 2) % 4; }

// IZRectangle2d with the box's width under names of its own, apart from the
// line width of the element's style.
struct Rectangle2dNames : IZRectangle2d {
  HRESULT GetWidth(double* width) final { return GetBoxWidth(width); }
  HRESULT SetWidth(double width) final { return SetBoxWidth(width); }
  virtual HRESULT GetBoxWidth(double* width) = 0;
  virtual HRESULT SetBoxWidth(double width) = 0;

 protected:
  ~Rectangle2dNames() = default;
};

template <class... KindInterfaces>
class BoxElementObject : public HandleElementObject<Rectangle2dNames, IZRectangleGeometry2d, KindInterfaces...> {
 public:
  virtual Box2d Box() const = 0;

  HRESULT GetGeometry(Box2d* box) override { return GetCurve(box); }
  HRESULT GetCurve(Box2d* box) override {
    if (box == nullptr) return E_POINTER;
    *box = Box();
    return S_OK;
  }
  HRESULT GetBoxWidth(double* width) override { return Read(width, Box().width); }
  HRESULT GetHeight(double* height) override { return Read(height, Box().height); }
  HRESULT GetAngle(double* angle) override;
  HRESULT GetReferencePoint(double* x, double* y) override {
    if (x == nullptr || y == nullptr) return E_POINTER;
    *x = Box().origin.x;
    *y = Box().origin.y;
    return S_OK;
  }
  HRESULT GetPerimeter(double* perimeter) override;
  HRESULT GetArea(double* area) override;

 protected:
  BoxElementObject() = default;

 private:
  static HRESULT Read(double* out, double value) {
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
  }
};

}  // namespace host

#include "host/elements/box_element_object_inline.h"
