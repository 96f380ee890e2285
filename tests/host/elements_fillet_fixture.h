// The document, its fillet and chamfer factory and the legs that the fillet
// and chamfer tests make corners between.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "host/application/application.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/arc_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/fillet_interfaces.h"
#include "host/elements/line_element.h"
#include "host/helper/extension_object.h"

namespace corner_tests {

// An absolute tolerance, used for lengths as well as for angles in radians.
constexpr double kNear = 1e-6;

inline double Distance(Point2d a, Point2d b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Both factory interfaces are taken from one extension object of the document. A derived fixture
// with pointers of its own releases them first and then calls this TearDown, which ends the
// application.
class CornerFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    host::ComPtr<IUnknown> extension;
    ASSERT_EQ(GetExtensionObject(kFilletFactoryExtensionId, application_->document().Unknown(), extension.Out()),
              S_OK);
    // Each query holds its own reference, so the factories stay usable after the local extension
    // pointer goes out of scope.
    fillets_ = host::QueryPtr<IZFilletFactory>(extension.Get());
    chamfers_ = host::QueryPtr<IZFilletChamferFactory>(extension.Get());
    ASSERT_TRUE(fillets_);
    ASSERT_TRUE(chamfers_);
  }
  void TearDown() override {
    // The factories belong to the document's extension, so they are let go before the application
    // shuts down.
    fillets_.Reset();
    chamfers_.Reset();
    application_->Shutdown();
  }

  host::ComPtr<host::LineElement> AddLine(Point2d start, Point2d end) {
    host::ComPtr<host::LineElement> line = host::LineElement::Create();
    Line2d record{};
    EXPECT_EQ(CreateLine2dFromPoints(&record, start, end), 0);
    EXPECT_EQ(line->SetCurve(&record), S_OK);
    File(line->Unknown());
    return line;
  }
  host::ComPtr<host::CircleElement> AddCircle(Point2d center, double radius) {
    host::ComPtr<host::CircleElement> circle = host::CircleElement::Create();
    Ellipse2d record{};
    // The record builder takes full axis lengths: a circle of radius 5 is passed as 10 by 10 and
    // reads back as radius 5.
    EXPECT_EQ(CreateEllipse2d(&record, center, 2 * radius, 2 * radius, 0.0), 0);
    EXPECT_EQ(circle->SetCurve(&record), S_OK);
    File(circle->Unknown());
    return circle;
  }
  // Counter-clockwise from start, angles in radians.
  host::ComPtr<host::ArcElement> AddArc(Point2d center, double radius, double start, double sweep) {
    host::ComPtr<host::ArcElement> arc = host::ArcElement::Create();
    // The axis along +x makes the start angle count from +x, the two equal radii make the arc
    // circular, and the final 1 sets the counter-clockwise sense.
    const Arc2d record{center, UnitVector2d{1.0, 0.0}, radius, radius, start, sweep, 1};
    EXPECT_EQ(arc->SetCurve(&record), S_OK);
    File(arc->Unknown());
    return arc;
  }
  // Filing comes after the geometry is set, so an element enters the document with its final
  // curve.
  void File(IUnknown* element) {
    EXPECT_EQ(application_->document().AddObject(element, nullptr, nullptr, nullptr), S_OK);
  }
  std::size_t FiledCount() { return application_->document().filed().size(); }
  static IDispatch* AsDispatch(IUnknown* element) { return reinterpret_cast<IDispatch*>(element); }

  host::ComPtr<host::Application> application_;
  host::ComPtr<IZFilletFactory> fillets_;
  host::ComPtr<IZFilletChamferFactory> chamfers_;
};

}  // namespace corner_tests
