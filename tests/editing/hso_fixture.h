// A handle object initialised in the application's view and document, with
// lines filed in the document and the pixel positions of world points.
#pragma once

#include <gtest/gtest.h>

#include "framework/create/create_elements.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_line2d.h"
#include "tests/editing/filed_line.h"
#include "tests/framework/command_fixture.h"

template <class Handles>
class HandleObjectTest : public CommandTest<Handles> {
 protected:
  HandleObjectTest() : CommandTest<Handles>("Handles") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandTest<Handles>::SetUp());
    this->command_ = new Handles;
    ASSERT_NO_FATAL_FAILURE(this->Start());
    ASSERT_EQ(handles()->SetHandleView(View(), 0), S_OK);
    ASSERT_EQ(handles()->SetMode(kHandlesShown), S_OK);
  }
  void TearDown() override {
    lines_.clear();
    CommandTest<Handles>::TearDown();
  }

  IUnknown* View() { return this->application_->view().Unknown(); }
  IZHandleService* handles() { return this->command_->HandleServiceInterface(); }

  IUnknown* FileLine(Point2d start, Point2d end) { return FileLineKept(&lines_, start, end); }
  // Filed and made an operand with its key points read.
  IUnknown* AddLine(Point2d start, Point2d end) {
    IUnknown* line = FileLine(start, end);
    EXPECT_EQ(handles()->AddOperand(line, nullptr), S_OK);
    EXPECT_EQ(handles()->RefreshAllOperands(), S_OK);
    return line;
  }
  ViewPoint Pixel(Point2d world) {
    ViewPoint point{};
    EXPECT_EQ(ConvertWorldToViewQI(View(), &world, &point), S_OK);
    return point;
  }
  static void ExpectEnds(IUnknown* element, Point2d start, Point2d end) {
    const auto line = host::QueryPtr<IZLine2d>(element);
    ASSERT_TRUE(line);
    Point2d at{};
    ASSERT_EQ(line->GetStartPoint(&at.x, &at.y), S_OK);
    EXPECT_NEAR(at.x, start.x, 1e-9);
    EXPECT_NEAR(at.y, start.y, 1e-9);
    ASSERT_EQ(line->GetEndPoint(&at.x, &at.y), S_OK);
    EXPECT_NEAR(at.x, end.x, 1e-9);
    EXPECT_NEAR(at.y, end.y, 1e-9);
  }

  std::vector<host::ComPtr<IUnknown>> lines_;
};
