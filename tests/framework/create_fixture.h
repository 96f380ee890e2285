// The running host and its document that the creation routine tests make
// elements in, with the lines most of them start from.
#pragma once

#include <gtest/gtest.h>

#include "framework/create/create_elements.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/basekit/fatal_error.h"
#include "host/curves2d/line2d.h"

class CreateRoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    host::ClearFatalErrorReports();
  }
  void TearDown() override {
    host::ClearInjectedFailures();
    application_->Shutdown();
  }

  IUnknown* document() { return application_->document().Unknown(); }
  LONG FiledCount() {
    LONG count = -1;
    application_->document().GetCount(&count);
    return count;
  }
  host::ComPtr<IUnknown> Line(Point2d from, Point2d to) {
    Line2d record{};
    EXPECT_EQ(CreateLine2dFromPoints(&record, from, to), 0);
    host::ComPtr<IUnknown> line;
    EXPECT_EQ(HCreateLine2d(nullptr, &record, nullptr, line.Out(), 1), S_OK);
    return line;
  }

  host::ComPtr<host::Application> application_;
};
