// A running host whose document gets lines, circles and points to relate,
// and the measures the tests check relationships by.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/application/application.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/arc_element.h"
#include "host/elements/bspline_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"
#include "host/relations/relations_api.h"
#include "host/relations/relationship.h"

namespace relations_test {

using host::ComPtr;

// Starts an application for each test, builds elements straight into its document and reads their
// geometry back for the checks. A builder creates an element, gives it its shape, files it in the
// document and returns a plain pointer that the document's reference keeps alive. The measuring
// helpers work from the elements' current coordinates, so they have to be called after the solve
// they are meant to judge. This constant is the tolerance for comparing solved coordinates and
// lengths.
inline constexpr double kTight = 1e-6;

class RelationsTest : public ::testing::Test {
 public:  // case tables build their drawings through it
  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{800, 600, 0.1, 0.0, 0.0});
    // A fatal failure in SetUp keeps the test body from running, so tests may use document()
    // without checking the application first.
    ASSERT_TRUE(application_);
  }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  host::Application& application() { return *application_.Get(); }
  // The document itself is passed as the group of the relationships the tests make.
  IUnknown* group() { return document().Unknown(); }

  host::LineElement* Line(Point2d start, Point2d end) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    // Filing has to come before the return: the local ComPtr gives up its reference there, and the
    // plain pointer then relies on the document's.
    document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
    return line.Get();  // the document holds it
  }
  host::CircleElement* Circle(Point2d center, double radius) {
    auto circle = host::CircleElement::Create();
    Ellipse2d record{};
    // The call gets full axis lengths, so a radius of 4 is passed as 8 and 8. The checks are
    // EXPECT, not ASSERT, because a fatal assertion returns without a value and cannot stand in a
    // function that returns a pointer.
    EXPECT_EQ(CreateEllipse2d(&record, center, 2.0 * radius, 2.0 * radius, 0.0), 0);
    EXPECT_EQ(circle->SetCurve(&record), S_OK);
    document().AddObject(circle->Unknown(), nullptr, nullptr, nullptr);
    return circle.Get();
  }
  // Counterclockwise from the start angle unless `sense` is 0.
  host::ArcElement* Arc(Point2d center, double radius, double startAngle, double sweepAngle, std::uint8_t sense = 1) {
    auto arc = host::ArcElement::Create();
    // Equal radii make the arc circular, which is why ArcRadius can read majorRadius alone.
    const Arc2d record{center, {1.0, 0.0}, radius, radius, startAngle, sweepAngle, sense};
    EXPECT_EQ(arc->SetCurve(&record), S_OK);
    document().AddObject(arc->Unknown(), nullptr, nullptr, nullptr);
    return arc.Get();
  }
  host::EllipseElement* Ellipse(Point2d center, double major, double minor, double angle) {
    auto ellipse = host::EllipseElement::Create();
    Ellipse2d record{};
    // `major` and `minor` are half lengths, doubled here as in Circle: 5 and 3 are passed as 10
    // and 6.
    EXPECT_EQ(CreateEllipse2d(&record, center, 2.0 * major, 2.0 * minor, angle), 0);
    EXPECT_EQ(ellipse->SetCurve(&record), S_OK);
    document().AddObject(ellipse->Unknown(), nullptr, nullptr, nullptr);
    return ellipse.Get();
  }
  // A cubic through the points; its last key point is its end.
  host::BsplineElement* Bspline(std::vector<Point2d> through) {
    auto bspline = host::BsplineElement::Create();
    BspCurve2d record{};
    // Order 4 means degree 3, the cubic.
    EXPECT_EQ(CreateBspCurve2dFromPoints(&record, through.data(), static_cast<int>(through.size()), 4), 0);
    EXPECT_EQ(bspline->SetCurve(&record), S_OK);
    // Releases the data behind the record, which itself lives on the stack; Samples instead frees
    // a whole curve that it received by pointer.
    FreeBspCurve2dData(&record);
    document().AddObject(bspline->Unknown(), nullptr, nullptr, nullptr);
    return bspline.Get();
  }
  host::PointElement* Point(Point2d at) {
    auto point = host::PointElement::Create();
    point->SetXY(at.x, at.y);
    document().AddObject(point->Unknown(), nullptr, nullptr, nullptr);
    return point.Get();
  }

  static Point2d Center(host::CircleElement* circle) {
    double x = 0, y = 0;
    circle->GetCenter(&x, &y);
    return {x, y};
  }
  static double Radius(host::CircleElement* circle) {
    double r = 0;
    circle->GetRadius(&r);
    return r;
  }
  static Vector2d Direction(host::LineElement* line) {
    const Vector2d d = line->end() - line->start();
    // The line must have length: with equal ends this divides zero by zero, and the resulting NaN
    // fails the comparisons made with it. A line from (0, 0) to (3, 4) gives (0.6, 0.8).
    const double length = GetLengthVector2d(d);
    return {d.x / length, d.y / length};
  }
  static Point2d ArcStart(host::ArcElement* arc) {
    double x = 0, y = 0;
    arc->GetStartPoint(&x, &y);
    return {x, y};
  }
  static Point2d ArcEnd(host::ArcElement* arc) {
    double x = 0, y = 0;
    arc->GetEndPoint(&x, &y);
    return {x, y};
  }
  static Point2d ArcCenter(host::ArcElement* arc) { return arc->arc().center; }
  static double ArcRadius(host::ArcElement* arc) { return arc->arc().majorRadius; }
  static Ellipse2d EllipseOf(host::EllipseElement* ellipse) {
    Ellipse2d record{};
    EXPECT_EQ(ellipse->GetCurve(&record), S_OK);
    return record;
  }
  // Points along the B-spline, its ends included.
  static std::vector<Point2d> Samples(host::BsplineElement* bspline, int count = 2000) {
    BspCurve2d* curve = nullptr;
    EXPECT_EQ(bspline->GetCurve(&curve), S_OK);
    double start = 0, end = 0;
    GetBspCurve2dParameterRange(curve, &start, &end);
    // `count` is the number of steps, so both ends need one point more: 2000 steps give 2001
    // points. It must be at least 1, since the loop divides by it.
    std::vector<Point2d> points(count + 1);
    for (int i = 0; i <= count; ++i) EvaluateBspCurve2d(curve, start + (end - start) * i / count, &points[i]);
    FreeBspCurve2d(curve);
    return points;
  }
  // The geometry of every element in the document, as it is saved.
  std::vector<std::string> Geometry() {
    std::vector<std::string> saved;
    for (const ComPtr<IUnknown>& filed : document().filed()) {
      // The document also files objects that are not elements; ElementOf gives null for those and
      // they are left out. The strings keep filing order, so two results can be compared entry by
      // entry.
      if (const host::ElementBase* element = host::ElementOf(filed.Get())) saved.push_back(element->SaveGeometry().dump());
    }
    return saved;
  }
  static double Length(host::LineElement* line) { return GetDistancePoint2d(line->start(), line->end()); }
  // Distance of a point from the unbounded line.
  static double DistanceFromLine(host::LineElement* line, Point2d point) {
    // The cross product with a unit direction is the signed distance across the line. For the line
    // (0, 0) to (10, 0) and the point (4, 1) it is 1 * 1 - 0 * 4 = 1.
    return std::abs(CrossVector2d(Direction(line), point - line->start()));
  }

 private:
  // Set in SetUp; document(), application() and group() all go through it, so they cannot be used
  // before that, for instance in a derived fixture's constructor.
  ComPtr<host::Application> application_;
};

}  // namespace relations_test
