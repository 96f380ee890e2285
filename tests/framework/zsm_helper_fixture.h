// A running host with one view of 200 x 100 pixels at one world unit per
// pixel (pixel (x, y) is world (x, 100 - y)), the real inference engine, and
// a line being placed from a fixed start to the cursor, as a placement
// command holds it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "framework/create/create_elements.h"
#include "framework/inference/constraint_collector.h"
#include "framework/inference/sk_sm_helper.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_key_points.h"
#include "host/inference/inference_engine.h"
#include "host/vecmath/tolerance.h"
#include "platform/win32/input.h"

inline constexpr LONG kLineStart = 0;
inline constexpr LONG kLineEnd = 1;

class ZSMHelperFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{200, 100, 1.0, 0.0, 0.0});
    ASSERT_TRUE(application_);
    helper_ = std::make_unique<SkSMHelper>();
    ASSERT_NE(helper_->engine(), nullptr);
    helper_->Initialize();
  }
  void TearDown() override {
    collector_.Clear();
    helper_.reset();
    dynamic_.Reset();
    platform::ResetInputState();
    host::ClearInjectedFailures();
    application_->Shutdown();
  }

  IUnknown* view() { return application_->view().Unknown(); }
  host::InferenceEngine& engine() { return static_cast<host::InferenceEngine&>(*helper_->engine()); }

  host::ComPtr<IUnknown> FileLine(Point2d start, Point2d end) {
    Line2d line{};
    EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
    return host::ComPtr<IUnknown>::Adopt(element);
  }
  host::ComPtr<IUnknown> FileArc(Point2d start, Point2d through, Point2d end) {
    Arc2d arc{};
    EXPECT_EQ(CreateArc2dThroughPoints(&arc, start, end, through), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateArc2d(nullptr, &arc, nullptr, &element, 0), S_OK);
    return host::ComPtr<IUnknown>::Adopt(element);
  }
  // The line being placed: its start fixed, its end following the cursor.
  void StartDynamicLine(Point2d start) {
    dynamic_ = FileLine(start, {start.x + 1.0, start.y});
    ASSERT_EQ(helper_->Reset(), S_OK);
    ASSERT_EQ(helper_->SetDynamicElement(dynamic_.Get()), S_OK);
  }
  // One pointer move of the dynamic line's end, as a placement command runs it.
  Point2d MoveEnd(Point2d cursor) {
    EXPECT_EQ(helper_->UpdateAtPoint(view(), nullptr, &cursor, &collector_, kLineEnd), S_OK);
    return cursor;
  }
  Point2d KeyPoint(IUnknown* element, LONG index) {
    auto keyPoints = host::QueryPtr<IZKeyPoints>(element);
    Point3d at{};
    LONG type = 0;
    EXPECT_EQ(keyPoints->GetKeyPoint(index, &at, nullptr, nullptr, &type), S_OK);
    return {at.x, at.y};
  }
  std::pair<LONG, LONG> TypeCodes() {
    std::pair<LONG, LONG> codes{0, 0};
    EXPECT_EQ(collector_.GetTypeCodes(&codes.first, &codes.second), S_OK);
    return codes;
  }
  double DynamicLength() { return GetDistancePoint2d(KeyPoint(dynamic_.Get(), kLineStart), KeyPoint(dynamic_.Get(), kLineEnd)); }

  host::ComPtr<host::Application> application_;
  std::unique_ptr<SkSMHelper> helper_;
  host::ComPtr<IUnknown> dynamic_;
  SkConstraintCollector collector_;
};

inline void ExpectNear(Point2d actual, Point2d expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}
