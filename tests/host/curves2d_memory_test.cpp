// Allocation, deep copy and release of curve records: a copy must own all of
// its data, so freeing the original leaves the copy intact (the sanitizer
// build checks that nothing leaks or is freed twice).
#include <gtest/gtest.h>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/line2d.h"

namespace {

// A complex string of a line and a B-spline over records the fixture holds.
class StringOfTwo : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateLine2dFromPoints(&line_, {0, 0}, {1, 0});
    ASSERT_EQ(AllocBspCurve2dData(&bsp_, 4, 4), kCurveOk);
    Line2d span{};
    CreateLine2dFromPoints(&span, {1, 0}, {4, 3});
    ASSERT_EQ(SetBspCurve2dFromLine(&bsp_, &span), kCurveOk);
    ASSERT_EQ(AllocComplexString2dData(&string_, 2), kCurveOk);
    string_.members[0] = {&line_, kCurveKindLine};
    string_.members[1] = {&bsp_, kCurveKindBspline};
  }
  void TearDown() override {
    FreeComplexString2dData(&string_);
    FreeBspCurve2dData(&bsp_);
  }

  Line2d line_{};
  BspCurve2d bsp_{};
  ComplexString2d string_{};
  TypedCurve2d typed_{&string_, kCurveKindComplexString};
};

void ExpectSplineEnd(const ComplexString2d& string) {
  const auto* bsp = static_cast<const BspCurve2d*>(string.members[1].curve);
  Point2d end{};
  ASSERT_EQ(EvaluateBspCurve2d(bsp, 1.0, &end), kCurveOk);
  EXPECT_NEAR(end.x, 4.0, 1e-12);
  EXPECT_NEAR(end.y, 3.0, 1e-12);
}

TEST_F(StringOfTwo, CopyIsOneBlockThatSurvivesTheOriginal) {
  TypedCurve2d copy{};
  ASSERT_EQ(CopyTypedCurve2d(&typed_, &copy), kCurveOk);
  auto* string = static_cast<ComplexString2d*>(copy.curve);
  ASSERT_EQ(string->count, 2);
  EXPECT_NE(string->members[1].curve, static_cast<void*>(&bsp_));
  // Change the original: the copy keeps its own poles.
  bsp_.poles[3] = {9, 9};
  ExpectSplineEnd(*string);
  // Freeing the block at the record's first word and then the record frees
  // everything (the sanitizer build sees a leak otherwise).
  FreeGeom2dMemory(string->members);
  FreeGeom2dMemory(copy.curve);
}

TEST_F(StringOfTwo, ListsCopyTheirCurvesDeeply) {
  TypedCurve2dList list{};
  ASSERT_EQ(AllocTypedCurve2dListData(&list, 1), kCurveOk);
  ASSERT_EQ(CopyTypedCurve2d(&typed_, &list.curves[0]), kCurveOk);
  list.flags[1] = 7;
  TypedCurve2dList copy{};
  ASSERT_EQ(DuplicateTypedCurve2dList(&list, &copy), kCurveOk);
  EXPECT_EQ(copy.flags[1], 7);
  EXPECT_NE(copy.curves[0].curve, list.curves[0].curve);
  FreeTypedCurve2dList(&list);
  ExpectSplineEnd(*static_cast<ComplexString2d*>(copy.curves[0].curve));
  FreeTypedCurve2dList(&copy);
  EXPECT_EQ(copy.count, 0);

  ComplexString2d nested{};
  ASSERT_EQ(AllocComplexString2dData(&nested, 1), kCurveOk);
  nested.members[0] = typed_;
  ComplexString2d refused{};
  EXPECT_EQ(CopyComplexString2dData(&nested, &refused), kCurveUnsupportedKind);
  FreeComplexString2dData(&nested);
}

TEST(Curves2dMemory, OpaqueRecords) {
  Type145Curve2d opaque{};
  ASSERT_EQ(AllocType145Data(&opaque, 3), kCurveOk);
  static_cast<char*>(opaque.data)[2] = 'x';
  Type145Curve2d opaqueCopy{};
  ASSERT_EQ(CopyType145Data(&opaque, &opaqueCopy), kCurveOk);
  EXPECT_EQ(static_cast<char*>(opaqueCopy.data)[2], 'x');
  FreeType145Data(&opaque);
  FreeType145Data(&opaqueCopy);
}

TEST(Curves2dMemory, SplineDataIsOneBlock) {
  BspCurve2d* bsp = AllocBspCurve2d();
  ASSERT_EQ(AllocBspCurve2dData(bsp, 5, 3), kCurveOk);
  EXPECT_EQ(static_cast<void*>(bsp->knots), static_cast<void*>(bsp->poles + 5));
  FreeGeom2dMemory(bsp->poles);  // as a holder that knows only the first word does
  FreeGeom2dMemory(bsp);
}

TEST(Curves2dMemory, KindsAndRefusals) {
  Line2d line{};
  TypedCurve2d typed{};
  EXPECT_EQ(GetTypedCurve2dOfRecord(kCurveKindLine, &line, &typed), kCurveOk);
  EXPECT_EQ(typed.kind, kCurveKindLine);
  Point2d point{};
  EXPECT_EQ(GetTypedCurve2dOfRecord(kCurveKindPoint, &point, &typed), kCurveUnsupportedKind);
  EXPECT_EQ(GetTypedCurve2dOfRecord(42, &line, &typed), kCurveUnsupportedKind);
  EXPECT_EQ(GetTypedCurve2dRecordSize(kCurveKindArc), sizeof(Arc2d));

  BspCurve2d bsp{};
  EXPECT_EQ(AllocBspCurve2dData(&bsp, 3, 4), kCurveInvalidArgument);  // fewer poles than the order
  ASSERT_EQ(AllocBspCurve2dData(&bsp, 5, 3, 20), kCurveOk);
  EXPECT_EQ(bsp.knotCount, 8);
  TypedCurve2d model{&bsp, kCurveKindBspline};
  TypedCurve2d like{};
  ASSERT_EQ(AllocTypedCurve2dLike(&model, &like), kCurveOk);
  EXPECT_EQ(static_cast<BspCurve2d*>(like.curve)->poleCount, 5);
  FreeTypedCurve2dPointer(&like);
  FreeBspCurve2dData(&bsp);
  EXPECT_EQ(bsp.poles, nullptr);
}

}  // namespace
