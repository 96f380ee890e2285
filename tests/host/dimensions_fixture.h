// What the dimension tests share: a running application, its document's
// dimension factory, and elements of each kind filed in the document.
#pragma once

#include <gtest/gtest.h>

#include <numbers>

#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/line2d.h"
#include "host/dimensions/dimension_element.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/arc_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"
#include "host/helper/extension_object.h"

// Starts an application for each test, fetches the dimension factory of its document and offers
// builders that create an element, set its geometry and file it. A test passes what a builder
// returns to factory_ and reads the result back through ValueOf or DimensionOf. The filing matters
// because the factory refuses an element of no document. A derived fixture with a SetUp of its own
// must call this one first, as application_ and factory_ are empty until then.
class DimensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    host::ComPtr<IUnknown> extension;
    // A fatal failure in SetUp makes gtest skip the test body, but TearDown still runs.
    ASSERT_EQ(GetExtensionObject(kDimensionFactoryExtensionId, document().Unknown(), extension.Out()), S_OK);
    factory_ = host::QueryPtr<IZDimensionFactory>(extension.Get());
    ASSERT_TRUE(factory_);
  }
  void TearDown() override {
    // Injected failures go first, so that one left unused can strike neither the shutdown nor the
    // next test. The factory is then released while its application is still running.
    host::ClearInjectedFailures();
    factory_.Reset();
    application_->Shutdown();
  }

  host::Document& document() { return application_->document(); }

  host::ComPtr<IUnknown> File(IUnknown* element) {
    // The builders return a value, so they use EXPECT; the ASSERT macros work only in functions
    // that return void.
    EXPECT_EQ(document().AddObject(element, nullptr, nullptr, nullptr), S_OK);
    return host::ComPtr<IUnknown>::Share(element);
  }
  host::ComPtr<IUnknown> Line(Point2d from, Point2d to) {
    auto line = host::LineElement::Create();
    Line2d record{};
    EXPECT_EQ(CreateLine2dFromPoints(&record, from, to), 0);
    EXPECT_EQ(host::QueryPtr<IZLineGeometry2d>(line->Unknown())->SetGeometry(&record), S_OK);
    return File(line->Unknown());
  }
  host::ComPtr<IUnknown> Circle(Point2d center, double radius) {
    auto circle = host::CircleElement::Create();
    // A circle is recorded as an ellipse with two equal radii.
    const Ellipse2d record{center, UnitVector2d{1.0, 0.0}, radius, radius, 1};
    EXPECT_EQ(host::QueryPtr<IZCircleGeometry2d>(circle->Unknown())->SetGeometry(&record), S_OK);
    return File(circle->Unknown());
  }
  host::ComPtr<IUnknown> Ellipse(Point2d center, double major, double minor) {
    auto ellipse = host::EllipseElement::Create();
    const Ellipse2d record{center, UnitVector2d{1.0, 0.0}, major, minor, 1};
    EXPECT_EQ(host::QueryPtr<IZEllipseGeometry2d>(ellipse->Unknown())->SetGeometry(&record), S_OK);
    return File(ellipse->Unknown());
  }
  // Counter-clockwise from the start angle.
  host::ComPtr<IUnknown> Arc(Point2d center, double radius, double start, double sweep) {
    auto arc = host::ArcElement::Create();
    // The fifth value is the sweep and not the end angle: a start of pi / 6 with a sweep of pi / 2
    // ends at 2 pi / 3.
    const Arc2d record{center, UnitVector2d{1.0, 0.0}, radius, radius, start, sweep, 1};
    EXPECT_EQ(host::QueryPtr<IZArcGeometry2d>(arc->Unknown())->SetGeometry(&record), S_OK);
    return File(arc->Unknown());
  }
  host::ComPtr<IUnknown> Point(Point2d at) {
    auto point = host::PointElement::Create();
    EXPECT_EQ(host::QueryPtr<IZPointGeometry2d>(point->Unknown())->SetGeometry(&at), S_OK);
    return File(point->Unknown());
  }

  static double ValueOf(IUnknown* dimension) {
    // Starts below zero, so a value that was never written cannot pass for a length.
    double value = -1.0;
    EXPECT_EQ(host::QueryPtr<IZDimension>(dimension)->GetValue(&value), S_OK);
    return value;
  }
  static host::DimensionElement* DimensionOf(IUnknown* dimension) {
    // Gives null when the element is not a dimension, so pass only what the factory made.
    return dynamic_cast<host::DimensionElement*>(host::ElementOf(dimension));
  }
  static DimPick PickAt(double x, double y) { return DimPick{x, y, 0, 0}; }

  static constexpr double kPi = std::numbers::pi;

  host::ComPtr<host::Application> application_;
  host::ComPtr<IZDimensionFactory> factory_;
};
