// The boundary handle object: a pick on the outline re-seeds the fill at the
// drop with the fill cursor shown meanwhile; the loop's handle moves it.
#include <gtest/gtest.h>

#include "editing/boundary_hso.h"
#include "framework/create/create_boundary.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/iz_boundary2d.h"
#include "platform/com/task_memory.h"
#include "platform/win32/cursor.h"
#include "tests/editing/hso_fixture.h"

namespace {

// Checks how the boundary handle object tells two grabs apart: key point 0 on the outline moves
// the fill point, and the loop's handle moves the whole boundary. Each test builds the same box
// boundary, drives the drag call by call, and reads the fill point and the box origin back through
// the element's interfaces. Reading both shows which of the two a drag changed.
class BoundaryHsoTest : public HandleObjectTest<HdlSvcObjectBoundary2D> {
 protected:
  // The box from (100, 100) to (200, 160), filled from (150, 130).
  IUnknown* AddBoundary() {
    Box2d box{{100, 100}, {1.0, 0.0}, 100, 60};
    TypedCurve2d curve{&box, kCurveKindBox};
    // The one element entry is null, so the loop is described by its curve alone.
    IUnknown* const elements[] = {nullptr};
    const ULONG flags[] = {1};
    const BoundaryLoop loop{TypedCurve2dList{&curve, 1, {0, 0}}, elements, flags};
    const BoundaryLoop* loops[] = {&loop};
    const Point2d fill{150, 130};
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateBoundary2d(nullptr, BoundaryLoops{loops, 1}, &fill, nullptr, &element, 0), S_OK);
    return AddOperand(Keep(element));
  }
  static Point2d FillPoint(IUnknown* boundary) {
    Point2d at{};
    EXPECT_EQ(host::QueryPtr<IZBoundaryFillPoint>(boundary)->GetFillPoint(&at.x, &at.y), S_OK);
    return at;
  }
  static Point2d LoopStart(IUnknown* boundary) {
    TypedCurve2dList* loops = nullptr;
    EXPECT_EQ(host::QueryPtr<IZBoundary2d>(boundary)->GetBoundaryLoops(&loops), S_OK);
    // The result is a list of loops, each again a list of curves. The casts go unchecked and hold
    // because AddBoundary makes one loop of one box.
    const auto* loop = static_cast<const TypedCurve2dList*>(loops->curves[0].curve);
    const Point2d start = static_cast<const Box2d*>(loop->curves[0].curve)->origin;
    // The origin was copied out above, because this call frees the nested curve data. The outer
    // list is a separate block and is freed after it.
    FreeTypedCurve2dData(kCurveKindList, loops);
    CoTaskMemFree(loops);
    return start;
  }
};

TEST_F(BoundaryHsoTest, APickOnTheOutlineReseedsTheFillWithTheFillCursorMeanwhile) {
  IUnknown* boundary = AddBoundary();
  HandleHit grab = HitAt({150, 102});
  ASSERT_EQ(grab.element, host::IdentityOf(boundary).Get());
  ASSERT_EQ(grab.keyPoint, 0);
  const HCURSOR before = GetCursor();
  const ViewPoint press = Pixel({150, 102});
  const ViewPoint moved = Pixel({160, 120});
  const ViewPoint release = Pixel({170, 140});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
  // The next line reads through the cursor, so a null one has to end the test here.
  ASSERT_NE(GetCursor(), nullptr);
  EXPECT_EQ(GetCursor()->name, "2D.RSL#1566");
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, release.x, release.y), S_OK);
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, release.x, release.y), S_OK);
  EXPECT_EQ(GetCursor(), before);
  EXPECT_NEAR(FillPoint(boundary).x, 170, 1e-9);
  EXPECT_NEAR(FillPoint(boundary).y, 140, 1e-9);
  // The outline stays where it was, since this drag moves the fill point alone.
  EXPECT_NEAR(LoopStart(boundary).x, 100, 1e-9);
  EXPECT_NEAR(LoopStart(boundary).y, 100, 1e-9);
}

TEST_F(BoundaryHsoTest, TheLoopHandleMovesTheBoundaryAtEveryStep) {
  IUnknown* boundary = AddBoundary();
  HandleHit grab = HitAt({100, 100});
  ASSERT_EQ(grab.keyPoint, kWholeElement);
  const ViewPoint press = Pixel({100, 100});
  const ViewPoint moved = Pixel({110, 105});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
  // Read before the drop, so the move by (10, 5) must already be in the element after one step.
  EXPECT_NEAR(LoopStart(boundary).x, 110, 1e-9);
  EXPECT_NEAR(LoopStart(boundary).y, 105, 1e-9);
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, moved.x, moved.y), S_OK);
  // The fill point travels with the loop, from (150, 130) to (160, 135).
  EXPECT_NEAR(FillPoint(boundary).x, 160, 1e-9);
  EXPECT_NEAR(FillPoint(boundary).y, 135, 1e-9);
}

TEST_F(BoundaryHsoTest, AFillPointOutsideTheRegionIsRefusedAndTheOldOneKept) {
  IUnknown* boundary = AddBoundary();
  HandleHit grab = HitAt({150, 102});
  const ViewPoint press = Pixel({150, 102});
  const ViewPoint outside = Pixel({300, 300});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, outside.x, outside.y), S_OK);
  // The step outside the box is accepted; the refusal comes from the drop, which leaves the fill
  // point as it was.
  EXPECT_TRUE(FAILED(handles()->Drop(&grab, 0, 0, outside.x, outside.y)));
  EXPECT_NEAR(FillPoint(boundary).x, 150, 1e-9);
  EXPECT_NEAR(FillPoint(boundary).y, 130, 1e-9);
}

}  // namespace
