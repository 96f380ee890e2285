// Allocation, deep copy and release of curve records: a copy must own all of
// its data, so freeing the original leaves the copy intact (the sanitizer
// build checks that nothing leaks or is freed twice).
#include <gtest/gtest.h>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/line2d.h"

namespace {

// A complex string of a line and a B-spline, built in task memory.
TypedCurve2d MakeString() {
  TypedCurve2d string{AllocGeom2dMemory(sizeof(ComplexString2d)), kCurveKindComplexString};
  auto* record = static_cast<ComplexString2d*>(string.curve);
  EXPECT_EQ(AllocComplexString2dData(record, 2), kCurveOk);
  auto* line = static_cast<Line2d*>(AllocGeom2dMemory(sizeof(Line2d)));
  CreateLine2dFromPoints(line, {0, 0}, {1, 0});
  record->members[0] = {line, kCurveKindLine};
  BspCurve2d* bsp = AllocBspCurve2d();
  EXPECT_EQ(AllocBspCurve2dData(bsp, 4, 4), kCurveOk);
  Line2d span{};
  CreateLine2dFromPoints(&span, {1, 0}, {4, 3});
  EXPECT_EQ(SetBspCurve2dFromLine(bsp, &span), kCurveOk);
  record->members[1] = {bsp, kCurveKindBspline};
  return string;
}

TEST(Curves2dMemory, DeepCopySurvivesTheOriginal) {
  TypedCurve2d original = MakeString();
  TypedCurve2d copy{};
  ASSERT_EQ(CopyTypedCurve2d(&original, &copy), kCurveOk);
  FreeTypedCurve2dPointer(&original);
  EXPECT_EQ(original.curve, nullptr);
  const auto* string = static_cast<const ComplexString2d*>(copy.curve);
  ASSERT_EQ(string->count, 2);
  const auto* bsp = static_cast<const BspCurve2d*>(string->members[1].curve);
  Point2d end{};
  ASSERT_EQ(EvaluateBspCurve2d(bsp, 1.0, &end), kCurveOk);
  EXPECT_NEAR(end.x, 4.0, 1e-12);
  EXPECT_NEAR(end.y, 3.0, 1e-12);
  FreeTypedCurve2dPointer(&copy);
}

TEST(Curves2dMemory, ListsAndOpaqueRecords) {
  TypedCurve2dList list{};
  ASSERT_EQ(AllocTypedCurve2dListData(&list, 1), kCurveOk);
  list.curves[0] = MakeString();
  list.flags[1] = 7;
  TypedCurve2dList copy{};
  ASSERT_EQ(DuplicateTypedCurve2dList(&list, &copy), kCurveOk);
  EXPECT_EQ(copy.flags[1], 7);
  EXPECT_NE(copy.curves[0].curve, list.curves[0].curve);
  FreeTypedCurve2dList(&list);
  FreeTypedCurve2dList(&copy);
  EXPECT_EQ(copy.count, 0);

  Type145Curve2d opaque{};
  ASSERT_EQ(AllocType145Data(&opaque, 3), kCurveOk);
  static_cast<char*>(opaque.data)[2] = 'x';
  Type145Curve2d opaqueCopy{};
  ASSERT_EQ(CopyType145Data(&opaque, &opaqueCopy), kCurveOk);
  EXPECT_EQ(static_cast<char*>(opaqueCopy.data)[2], 'x');
  FreeType145Data(&opaque);
  FreeType145Data(&opaqueCopy);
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
