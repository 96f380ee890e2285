// A handle object initialised in the application's view and document, with
// elements filed in the document, the pixel positions of world points and
// drags driven as the master command drives them.
#pragma once

#include <gtest/gtest.h>

#include "framework/create/create_elements.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relationship.h"
#include "host/zengine/view.h"
#include "tests/editing/filed_line.h"
#include "tests/framework/command_fixture.h"

template <class Handles>
class HandleObjectTest : public CommandTest<Handles> {
 protected:
  HandleObjectTest() : CommandTest<Handles>("Handles") {}

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CommandTest<Handles>::SetUp());
    host::ViewWindow window = this->application_->view().geometry();
    window.scale = worldPerPixel_;
    this->application_->view().SetGeometry(window);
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
  IUnknown* FilePoint(Point2d at) {
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreatePoint2d(nullptr, &at, nullptr, &element, 0), S_OK);
    return Keep(element);
  }
  // Held until the test ends; created with a reference of the test's.
  IUnknown* Keep(IUnknown* element) {
    lines_.push_back(host::ComPtr<IUnknown>::Adopt(element));
    return element;
  }
  IUnknown* AddOperand(IUnknown* element) {
    EXPECT_EQ(handles()->AddOperand(element, nullptr), S_OK);
    EXPECT_EQ(handles()->RefreshAllOperands(), S_OK);
    return element;
  }
  // Filed and made an operand with its key points read.
  IUnknown* AddLine(Point2d start, Point2d end) {
    return AddOperand(FileLine(start, end));
  }
  // Press, one move a pixel point, release, as the master command drives a drag.
  void Drag(HandleHit grab, LONG flags, const std::vector<ViewPoint>& path) {
    const ViewPoint start = path.front();
    ASSERT_EQ(handles()->BeginDrag(&grab, flags, 0, start.x, start.y), S_OK);
    for (std::size_t step = 1; step < path.size(); ++step) {
      ASSERT_EQ(handles()->EndDynamics(&grab, flags, 0, path[step].x, path[step].y), S_OK);
      ASSERT_EQ(handles()->DragStep(&grab, flags, 0, path[step].x, path[step].y), S_OK);
    }
    const ViewPoint end = path.back();
    ASSERT_EQ(handles()->EndDynamics(&grab, flags, 0, end.x, end.y), S_OK);
    ASSERT_EQ(handles()->Drop(&grab, flags, 0, end.x, end.y), S_OK);
  }
  HandleHit HitAt(Point2d world) {
    const ViewPoint at = Pixel(world);
    HandleHit hit{};
    EXPECT_EQ(handles()->HitTest(at.x, at.y, &hit), S_OK);
    return hit;
  }
  static void ExpectPoint(IUnknown* element, Point2d expected) {
    Point2d at{};
    ASSERT_EQ(host::QueryPtr<IZPoint2d>(element)->GetPointLocation(&at), S_OK);
    EXPECT_NEAR(at.x, expected.x, 1e-9);
    EXPECT_NEAR(at.y, expected.y, 1e-9);
  }
  std::vector<const host::Relationship*> Relationships() {
    std::vector<const host::Relationship*> found;
    for (const host::Relationship* relationship : host::RelationshipsIn(this->application_->document())) {
      found.push_back(relationship);
    }
    return found;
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

  std::vector<host::ComPtr<IUnknown>> lines_;  // every element a test filed
  // Set by a derived fixture's constructor: fine drags need small pixels.
  double worldPerPixel_ = 1.0;
};
