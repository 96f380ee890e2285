// A running host whose document gets lines, circles and points to relate,
// and the measures the tests check relationships by.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/circle_element.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"
#include "host/relations/relations_api.h"
#include "host/relations/relationship.h"
#include "host/zengine/application.h"

namespace relations_test {

using host::ComPtr;

inline constexpr double kTight = 1e-6;

class RelationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{800, 600, 0.1, 0.0, 0.0});
    ASSERT_TRUE(application_);
  }
  void TearDown() override { application_->Shutdown(); }

  host::Document& document() { return application_->document(); }
  IUnknown* group() { return document().Unknown(); }

  host::LineElement* Line(Point2d start, Point2d end) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
    return line.Get();  // the document holds it
  }
  host::CircleElement* Circle(Point2d center, double radius) {
    auto circle = host::CircleElement::Create();
    Ellipse2d record{};
    EXPECT_EQ(CreateEllipse2d(&record, center, 2.0 * radius, 2.0 * radius, 0.0), 0);
    EXPECT_EQ(circle->SetCurve(&record), S_OK);
    document().AddObject(circle->Unknown(), nullptr, nullptr, nullptr);
    return circle.Get();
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
    const double length = GetLengthVector2d(d);
    return {d.x / length, d.y / length};
  }
  static double Length(host::LineElement* line) { return GetDistancePoint2d(line->start(), line->end()); }
  // Distance of a point from the unbounded line.
  static double DistanceFromLine(host::LineElement* line, Point2d point) {
    return std::abs(CrossVector2d(Direction(line), point - line->start()));
  }

 private:
  ComPtr<host::Application> application_;
};

}  // namespace relations_test
