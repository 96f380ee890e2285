// The point element through the interfaces components use: its position,
// its one key point, the curve it hands out, transforms and its file form.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/point_element.h"
#include "platform/com/task_memory.h"

namespace {

using host::ComPtr;
using host::PointElement;

// Each test gets a running application and a point created by class id, as a component would
// create it, then placed at (3, -4). The two coordinates differ in size and sign, so a swapped x
// and y would show.
class PointElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(PointElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZPoint2d::iid,
                                reinterpret_cast<void**>(point_.Out())),
              S_OK);
    const Point2d at{3.0, -4.0};
    ASSERT_EQ(host::QueryPtr<IZPointGeometry2d>(point_.Get())->SetGeometry(&at), S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  Point2d Position() {
    Point2d at{};
    EXPECT_EQ(point_->GetPointLocation(&at), S_OK);
    return at;
  }

  ComPtr<host::Application> application_;
  ComPtr<IZPoint2d> point_;
};

TEST_F(PointElementTest, EachSetterChangesOnlyItsCoordinates) {
  // SetX must leave y at -4, and the SetY after it must leave x at 7. Each step builds on the one
  // before.
  ASSERT_EQ(point_->SetX(7.0), S_OK);
  EXPECT_DOUBLE_EQ(Position().x, 7.0);
  EXPECT_DOUBLE_EQ(Position().y, -4.0);
  ASSERT_EQ(point_->SetY(1.5), S_OK);
  double x = 0;
  double y = 0;
  ASSERT_EQ(point_->GetXY(&x, &y), S_OK);
  EXPECT_DOUBLE_EQ(x, 7.0);
  EXPECT_DOUBLE_EQ(y, 1.5);
  ASSERT_EQ(point_->SetXY(-1.0, -2.0), S_OK);
  // The result codes are not looked at here. The variables still hold 7 and 1.5, so a getter that
  // wrote nothing would fail the comparisons below.
  point_->GetX(&x);
  point_->GetY(&y);
  EXPECT_DOUBLE_EQ(x, -1.0);
  EXPECT_DOUBLE_EQ(y, -2.0);
}

TEST_F(PointElementTest, ANumberThatIsNotFiniteIsRefusedAndChangesNothing) {
  const Point2d bad{INFINITY, 0.0};
  EXPECT_EQ(host::QueryPtr<IZPointGeometry2d>(point_.Get())->SetGeometry(&bad), E_INVALIDARG);
  EXPECT_EQ(point_->SetX(NAN), E_INVALIDARG);
  // The first number is good and the second is not. A setter that stored x before checking y would
  // leave x at 0, and the check for 3 below would catch it.
  EXPECT_EQ(point_->SetXY(0.0, NAN), E_INVALIDARG);
  EXPECT_DOUBLE_EQ(Position().x, 3.0);
  EXPECT_DOUBLE_EQ(Position().y, -4.0);
  EXPECT_EQ(point_->GetXY(nullptr, nullptr), E_POINTER);
}

TEST_F(PointElementTest, ItsOnlyKeyPointIsADraggablePosition) {
  auto points = host::QueryPtr<IZKeyPoints>(point_.Get());
  LONG count = 0;
  ASSERT_EQ(points->GetCount(&count), S_OK);
  ASSERT_EQ(count, 1);
  Point3d at{};
  LONG type = 0;
  // The two null arguments are outputs this caller does not want, and the call must succeed
  // without them.
  ASSERT_EQ(points->GetKeyPoint(0, &at, nullptr, nullptr, &type), S_OK);
  EXPECT_EQ(type, kKeyPointOrdinary) << "a grab must move the point itself, not the element as a whole";
  EXPECT_DOUBLE_EQ(at.x, 3.0);
  const Point3d to{5.0, 6.0, 0.0};
  ASSERT_EQ(points->SetKeyPoint(0, &to), S_OK);
  EXPECT_DOUBLE_EQ(Position().x, 5.0);
  EXPECT_DOUBLE_EQ(Position().y, 6.0);
  // With a count of 1 the only index is 0, so 1 is the first index out of range.
  EXPECT_EQ(points->SetKeyPoint(1, &to), E_INVALIDARG);
}

TEST_F(PointElementTest, TheCurveIsAPointRecord) {
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  ASSERT_EQ(host::QueryPtr<IZKeyPoint>(point_.Get())->GetTypedCurves(&count, &curves, 1, 0), S_OK);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(curves[0].kind, kCurveKindPoint);
  // The curve pointer is untyped and the record's kind says what it points at. For a point record
  // that is a single Point2d.
  EXPECT_DOUBLE_EQ(static_cast<const Point2d*>(curves[0].curve)->y, -4.0);
  // The record's own curve is freed before the array that holds the record. In the other order the
  // pointer to the curve would be read from freed memory.
  FreeTypedCurve2dPointer(&curves[0]);
  CoTaskMemFree(curves);
  double lowX, lowY, highX, highY;
  ASSERT_EQ(host::QueryPtr<IZElement2d>(point_.Get())->GetRange2d(&lowX, &lowY, &highX, &highY), S_OK);
  // A point's range has no extent, so the low and high corners are both the position. One
  // coordinate is checked from each corner.
  EXPECT_DOUBLE_EQ(lowX, 3.0);
  EXPECT_DOUBLE_EQ(highY, -4.0);
}

TEST_F(PointElementTest, TransformsCarryThePosition) {
  // The point lies at (0, -4) from the centre (3, 0). A quarter turn counterclockwise takes that
  // to (4, 0), which gives (7, 0).
  const Matrix2d turn = CreateRotationAboutPointMatrix2d(std::numbers::pi / 2, {3.0, 0.0});
  ASSERT_EQ(host::QueryPtr<IZTransformable>(point_.Get())->Transform(&turn), S_OK);
  // The cosine of a rounded pi / 2 is not exactly zero, so the result is compared within a
  // tolerance.
  EXPECT_NEAR(Position().x, 7.0, 1e-12);
  EXPECT_NEAR(Position().y, 0.0, 1e-12);
}

TEST_F(PointElementTest, TheDocumentFileKeepsThePositionAndRefusesABadOne) {
  host::Document& document = application_->document();
  ASSERT_EQ(document.AddObject(point_.Get(), nullptr, nullptr, nullptr), S_OK);
  const nlohmann::json saved = host::SaveDocument(document);
  EXPECT_EQ(saved["elements"][0]["kind"], "point");
  EXPECT_EQ(saved["elements"][0]["geometry"], (nlohmann::json{{"position", {3.0, -4.0}}}));
  std::string error;
  // The document still holds the point when its own saved form is loaded. Loading must replace the
  // contents, since adding to them would save two elements and break the comparison below.
  ASSERT_TRUE(host::LoadDocument(document, saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document), saved);

  nlohmann::json damaged = saved;
  // A position needs two numbers and this one has one. The refusal must name the field and leave
  // the document as it was, so nothing may be cleared before the file has been read.
  damaged["elements"][0]["geometry"] = {{"position", {1.0}}};
  EXPECT_FALSE(host::LoadDocument(document, damaged, &error));
  EXPECT_NE(error.find("'position' must be a point"), std::string::npos) << error;
  EXPECT_EQ(host::SaveDocument(document), saved);
}

}  // namespace
