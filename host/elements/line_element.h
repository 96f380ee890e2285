// The line element: a straight segment from a start point to an end point.
#pragma once

#include "host/curves2d/line2d.h"
#include "host/elements/cut_services.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/element_object.h"
#include "host/elements/iz_line2d.h"

namespace host {

class LineElement final
    : public ElementObject<IZLine2d, IZLineGeometry2d, IZLine2dKind, TrimCurveService, ExtendCurveService> {
 public:
  static constexpr CLSID kClassId = CLSID_LineElement;
  // The class a line is filed under in a document.
  static constexpr CLSID kAutomationClassId = CLSID_LineAutomation;
  static ComPtr<LineElement> Create() { return ComPtr<LineElement>::Adopt(new LineElement); }

  const char* KindName() const override { return "line"; }
  CLSID ClassId() const override { return kClassId; }
  std::vector<OwnedCurve> Curves() const override;
  void VisitCurves(const std::function<void(const TypedCurve2d&)>& visit) const override;
  std::vector<KeyPoint> KeyPoints() const override;
  std::optional<KeyPoint> KeyPointAt(int index) const override;
  int KeyPointCount() const override;
  HRESULT MoveKeyPoint(int index, Point2d to) override;
  void ApplyTransform(const Matrix2d& matrix) override;
  void SaveGeometryFields(GeometryFields& geometry) const override;
  bool LoadGeometryFields(const GeometryFields& geometry, std::string* error) override;

  HRESULT GetGeometry(Line2d* line) override { return GetCurve(line); }
  HRESULT SetGeometry(const Line2d* line) override { return SetCurve(line); }
  HRESULT GetAngle(double* angle) override;
  HRESULT SetAngle(double angle) override;
  HRESULT GetLength(double* length) override;
  HRESULT SetLength(double length) override;
  HRESULT GetStartPoint(double* x, double* y) override;
  HRESULT GetEndPoint(double* x, double* y) override;
  HRESULT SetStartPoint(double x, double y) override;
  HRESULT SetEndPoint(double x, double y) override;
  HRESULT GetCurve(Line2d* line) override;
  HRESULT SetCurve(const Line2d* line) override;

  Point2d start() const { return start_; }
  Point2d end() const { return end_; }
  // The one curve the line shows, handed over without a std::function for
  // callers that draw many lines: a zero-length line is still shown and
  // located, as its point.
  template <class Visit>
  auto VisitShownCurve(Visit&& visit) const {
    Line2d line{};
    Point2d point = start_;
    if (CreateLine2dFromPoints(&line, start_, end_) != 0) return visit(TypedCurve2d{&point, kCurveKindPoint});
    return visit(TypedCurve2d{&line, kCurveKindLine});
  }

 private:
  LineElement() = default;

  // A line is kept by its end points; the record is made from them on demand.
  Point2d start_{0.0, 0.0};
  Point2d end_{0.0, 0.0};
};

}  // namespace host
