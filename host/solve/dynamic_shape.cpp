// Reading and writing an element's shape through the geometry interface of
// its kind, so that every write is checked as any other caller's would be.
#include "host/solve/dynamic_shape.h"

#include <cmath>

#include "host/curves2d/line2d.h"
#include "host/elements/element_base.h"

namespace host {

// Turns an element into a flat list of doubles and back, so that a solver can move it without
// knowing its kind. Of picks one kind from the interfaces the element answers, tried in a fixed
// order, and keeps the pointer that kind needs; Read and Write then switch on the kind. The two
// must agree on the order and number of the values. A caller has to hand Write a list laid out as
// Read returned it, since Write does not check its length.
DynamicShape DynamicShape::Of(IUnknown* element) {
  DynamicShape shape;
  if (element == nullptr) return shape;
  if ((shape.line_ = QueryPtr<IZLine2d>(element))) {
    shape.kind_ = Kind::kLine;
  } else if ((shape.circle_ = QueryPtr<IZCircle2d>(element))) {
    shape.kind_ = Kind::kCircle;
  } else if ((shape.ellipse_ = QueryPtr<IZEllipse2d>(element))) {
    shape.kind_ = Kind::kEllipse;
  } else if (auto arc = QueryPtr<IZArc2d>(element); arc) {
    Arc2d record{};
    // Elliptical arcs keep their shape: only circular ones are varied.
    if (SUCCEEDED(arc->GetCurve(&record)) && record.majorRadius == record.minorRadius) {
      shape.arc_ = arc;
      shape.kind_ = Kind::kArc;
    }
  }
  if (shape.kind_ != Kind::kNone) return shape;
  // Key points that are only handles (a dimension's) are nothing to vary.
  if (const ElementBase* base = ElementOf(element); base != nullptr && base->KeyPoints().empty()) return shape;
  if ((shape.keyPoints_ = QueryPtr<IZKeyPoints>(element))) {
    LONG count = 0;
    shape.keyPoints_->GetCount(&count);
    for (LONG index = 0; index < count; ++index) {
      Point3d point{};
      LONG type = kKeyPointNone;
      // Only ordinary key points become parameters. Their indices are kept rather than their
      // positions, which Read fetches afresh each time.
      if (SUCCEEDED(shape.keyPoints_->GetKeyPoint(index, &point, nullptr, nullptr, &type)) &&
          type == kKeyPointOrdinary) {
        shape.movableKeyPoints_.push_back(index);
      }
    }
    if (!shape.movableKeyPoints_.empty()) shape.kind_ = Kind::kKeyPoints;
  }
  return shape;
}

std::vector<double> DynamicShape::Read() const {
  switch (kind_) {
    case Kind::kNone:
      return {};
    case Kind::kLine: {
      double sx = 0, sy = 0, ex = 0, ey = 0;
      line_->GetStartPoint(&sx, &sy);
      line_->GetEndPoint(&ex, &ey);
      return {sx, sy, ex, ey};
    }
    case Kind::kCircle: {
      Ellipse2d circle{};
      circle_->GetCurve(&circle);
      return {circle.center.x, circle.center.y, circle.majorRadius};
    }
    case Kind::kArc: {
      Arc2d arc{};
      arc_->GetCurve(&arc);
      return {arc.center.x, arc.center.y, arc.majorRadius, arc.startAngle, arc.sweepAngle};
    }
    case Kind::kEllipse: {
      Ellipse2d ellipse{};
      ellipse_->GetCurve(&ellipse);
      // The rotation is the angle of the major axis: an axis of (0, 1) reads as pi/2, and Write
      // turns that angle back into a unit vector.
      return {ellipse.center.x, ellipse.center.y, ellipse.majorRadius, ellipse.minorRadius,
              std::atan2(ellipse.majorAxis.y, ellipse.majorAxis.x)};
    }
    case Kind::kKeyPoints: {
      std::vector<double> parameters;
      // Two values per point: with movable indices 0 and 2 the list is x0, y0, x2, y2.
      for (LONG index : movableKeyPoints_) {
        Point3d point{};
        LONG type = kKeyPointNone;
        keyPoints_->GetKeyPoint(index, &point, nullptr, nullptr, &type);
        parameters.push_back(point.x);
        parameters.push_back(point.y);
      }
      return parameters;
    }
  }
  return {};
}

HRESULT DynamicShape::Write(std::span<const double> p) const {
  switch (kind_) {
    case Kind::kNone:
      return E_UNEXPECTED;
    case Kind::kLine: {
      Line2d line{};
      // Points that make no line are refused here, before the element is touched.
      if (CreateLine2dFromPoints(&line, {p[0], p[1]}, {p[2], p[3]}) != 0) return E_INVALIDARG;
      return line_->SetCurve(&line);
    }
    case Kind::kCircle: {
      Ellipse2d circle{};
      // Starts from the current curve so that fields outside the parameters, such as the major
      // axis, keep their values.
      circle_->GetCurve(&circle);
      // The negated test refuses NaN along with zero and negative radii.
      if (!(p[2] > 0.0)) return E_INVALIDARG;
      circle.center = {p[0], p[1]};
      circle.majorRadius = circle.minorRadius = p[2];
      return circle_->SetCurve(&circle);
    }
    case Kind::kArc: {
      Arc2d arc{};
      arc_->GetCurve(&arc);
      if (!(p[2] > 0.0)) return E_INVALIDARG;
      arc.center = {p[0], p[1]};
      // Both radii come from one value, which keeps the arc circular, as Of requires of an arc.
      arc.majorRadius = arc.minorRadius = p[2];
      arc.startAngle = p[3];
      arc.sweepAngle = p[4];
      return arc_->SetCurve(&arc);
    }
    case Kind::kEllipse: {
      Ellipse2d ellipse{};
      ellipse_->GetCurve(&ellipse);
      if (!(p[2] > 0.0) || !(p[3] > 0.0)) return E_INVALIDARG;
      ellipse.center = {p[0], p[1]};
      ellipse.majorRadius = p[2];
      ellipse.minorRadius = p[3];
      ellipse.majorAxis = CreateUnitVector2dFromAngle(p[4]);
      return ellipse_->SetCurve(&ellipse);
    }
    case Kind::kKeyPoints:
      for (std::size_t i = 0; i < movableKeyPoints_.size(); ++i) {
        // The second movable point, i = 1, takes p[2] and p[3]; z is set to 0.
        const Point3d point{p[2 * i], p[2 * i + 1], 0.0};
        if (const HRESULT hr = keyPoints_->SetKeyPoint(movableKeyPoints_[i], &point); FAILED(hr)) return hr;
      }
      return S_OK;
  }
  return E_UNEXPECTED;
}

}  // namespace host
