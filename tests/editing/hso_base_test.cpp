// The handle object base: one operand per element whatever pointer names it,
// records reused after removal, key points read as handle records (fixed
// ones grab the whole element), and the nearest-handle search's bounds.
#include <gtest/gtest.h>

#include "editing/hso_base.h"
#include "host/relations/relations_api.h"
#include "tests/editing/hso_fixture.h"

namespace {

// The base's own operations, with the overrides every handle object needs.
class PlainHandles : public HSOBase {
 public:
  HRESULT ResetDrag() override { return ResetDragState(); }
  HRESULT ReleaseOperandData() override { return S_OK; }
};

class HsoBaseTest : public HandleObjectTest<PlainHandles> {
 protected:
  const HsoOperand& OnlyOperand() { return command_->store().operands().front(); }
};

TEST_F(HsoBaseTest, AnElementIsOneOperandWhicheverInterfaceNamesIt) {
  IUnknown* line = FileLine({10, 10}, {50, 10});
  const auto asLine = host::QueryPtr<IZLine2d>(line);
  EXPECT_EQ(handles()->AddOperand(line, nullptr), S_OK);
  EXPECT_EQ(handles()->AddOperand(asLine.Get(), nullptr), S_OK);
  LONG count = 0;
  ASSERT_EQ(handles()->GetOperandCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(command_->FindOperand(asLine.Get()), 1);
  EXPECT_EQ(handles()->RemoveOperand(asLine.Get()), S_OK);
  ASSERT_EQ(handles()->GetOperandCount(&count), S_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(command_->FindOperand(line), 0);
}

TEST_F(HsoBaseTest, AnElementWithoutGraphicsIsRefused) {
  EXPECT_EQ(handles()->AddOperand(View(), nullptr), E_NOINTERFACE);
  EXPECT_EQ(command_->store().count(), 0);
}

TEST_F(HsoBaseTest, RemovedRecordsServeTheNextOperands) {
  AddLine({10, 10}, {50, 10});
  AddLine({10, 30}, {50, 30});
  ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
  EXPECT_EQ(command_->store().freeCount(), 2u);
  EXPECT_EQ(command_->FindOperand(lines_[0].Get()), 0);
  AddLine({10, 50}, {50, 50});
  EXPECT_EQ(command_->store().freeCount(), 1u);
  EXPECT_EQ(command_->store().count(), 1);
  // A reused record holds the new element's key points alone.
  const HsoOperand& reused = OnlyOperand();
  ASSERT_EQ(reused.records.size(), 3u);
  EXPECT_EQ(reused.records[0].position.x, Pixel({10, 50}).x);
  EXPECT_EQ(reused.records[0].position.y, Pixel({10, 50}).y);
  EXPECT_EQ(reused.records[1].position.x, Pixel({50, 50}).x);
  EXPECT_EQ(reused.keyPointIndexes.size(), 3u);
  EXPECT_EQ(reused.keyPointPair[0], -1);
  ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
  IUnknown* point = FilePoint({30, 30});
  ASSERT_EQ(handles()->AddOperand(point, nullptr), S_OK);
  ASSERT_EQ(handles()->RefreshAllOperands(), S_OK);
  ASSERT_EQ(OnlyOperand().records.size(), 1u) << "a point's one key point, nothing left of the line";
  EXPECT_EQ(OnlyOperand().records[0].position.x, Pixel({30, 30}).x);
  EXPECT_EQ(OnlyOperand().keyPointIndexes.size(), 1u);
}

// The mid point is for relationships only: a record without a mark.
TEST_F(HsoBaseTest, ALineShowsItsTwoEndsAsDraggableHandles) {
  AddLine({100, 100}, {200, 150});
  const HsoOperand& operand = OnlyOperand();
  ASSERT_EQ(operand.records.size(), 3u);
  const Point2d points[] = {{100, 100}, {200, 150}, {150, 125}};
  const LONG kinds[] = {0, 0, kKeyPointMarkHidden};
  for (std::size_t index = 0; index < 3; ++index) {
    EXPECT_EQ(operand.records[index].kind, kinds[index]);
    EXPECT_EQ(operand.records[index].position.x, Pixel(points[index]).x);
    EXPECT_EQ(operand.records[index].position.y, Pixel(points[index]).y);
    EXPECT_EQ(operand.keyPointIndexes[index], static_cast<LONG>(index));
  }
  EXPECT_EQ(operand.handleClass, kHandleClassOrdinary);
  // The ends' pixels bound the range (pixel y grows downward); the unmarked mid point is inside anyway.
  EXPECT_EQ(command_->overallRange().left, Pixel(points[0]).x);
  EXPECT_EQ(command_->overallRange().top, Pixel(points[1]).y);
  EXPECT_EQ(command_->overallRange().right, Pixel(points[1]).x);
  EXPECT_EQ(command_->overallRange().bottom, Pixel(points[0]).y);
}

// A fix on the end, or on the whole line, makes the end's handle grab the
// whole line (a fixed mid point gets a mark); a connection to another line,
// or a fix on that line, does not.
TEST_F(HsoBaseTest, AFixedEndGrabsTheWholeLine) {
  const struct {
    bool onOther;  // the fix is on the other line
    LONG fixed;    // -1: the whole line
    LONG startKind, endKind, midKind;
    int handleClass;
    LONG endGrabs;
  } cases[] = {
      {false, 1, 0, kKeyPointMarkWhole, kKeyPointMarkHidden, kHandleClassWhole, kWholeElement},
      {false, kWholeElement, kKeyPointMarkWhole, kKeyPointMarkWhole, kKeyPointMarkWhole, kHandleClassWhole,
       kWholeElement},
      {true, kWholeElement, 0, 0, kKeyPointMarkHidden, kHandleClassOrdinary, 1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
    IUnknown* line = FileLine({100, 100}, {200, 150});
    IUnknown* other = FileLine({100, 100}, {50, 150});
    ASSERT_EQ(CreateFixRelation(c.onOther ? other : line, c.fixed, application_->document().Unknown(), nullptr), S_OK);
    ASSERT_EQ(CreateKeyPointOnRelation(line, 0, other, 0, application_->document().Unknown(), nullptr), S_OK);
    ASSERT_EQ(handles()->AddOperand(line, nullptr), S_OK);
    ASSERT_EQ(handles()->RefreshAllOperands(), S_OK);
    ASSERT_EQ(OnlyOperand().records.size(), 3u);
    EXPECT_EQ(OnlyOperand().records[0].kind, c.startKind) << c.onOther << c.fixed;
    EXPECT_EQ(OnlyOperand().records[1].kind, c.endKind) << c.onOther << c.fixed;
    EXPECT_EQ(OnlyOperand().records[2].kind, c.midKind) << c.onOther << c.fixed;
    EXPECT_EQ(OnlyOperand().handleClass, c.handleClass) << c.onOther << c.fixed;
    const ViewPoint end = Pixel({200, 150});
    HandleHit hit{};
    ASSERT_EQ(handles()->HitTest(end.x, end.y, &hit), S_OK);
    EXPECT_EQ(hit.element, host::IdentityOf(line).Get());
    EXPECT_EQ(hit.keyPoint, c.endGrabs) << c.onOther << c.fixed;
  }
}

TEST_F(HsoBaseTest, WithoutTheShownModeNoKeyPointIsRead) {
  ASSERT_EQ(handles()->SetMode(0), S_OK);
  AddLine({100, 100}, {200, 150});
  EXPECT_TRUE(OnlyOperand().records.empty());
  const ViewPoint end = Pixel({200, 150});
  HandleHit hit{};
  ASSERT_EQ(handles()->HitTest(end.x, end.y, &hit), S_OK);
  EXPECT_EQ(hit.element, nullptr);
}

// The intent zone is 7 pixels: a handle counts within the square of that
// half-width and nearer than 8 pixels.
TEST_F(HsoBaseTest, AHandleIsHitWithinTheIntentZone) {
  AddLine({100, 100}, {200, 150});
  const ViewPoint end = Pixel({200, 150});
  const struct {
    LONG dx, dy;
    bool hit;
    double distance;
  } cases[] = {
      {0, 0, true, 0.0}, {3, -4, true, 5.0}, {7, 0, true, 7.0}, {0, -7, true, 7.0},
      {5, 6, true, 7.8102496759}, {8, 0, false, 0.0}, {6, 6, false, 0.0}, {-7, 7, false, 0.0},
  };
  for (const auto& c : cases) {
    HandleHit hit{};
    ASSERT_EQ(handles()->HitTest(end.x + c.dx, end.y + c.dy, &hit), S_OK);
    EXPECT_EQ(hit.element != nullptr, c.hit) << c.dx << "," << c.dy;
    if (!c.hit) continue;
    EXPECT_EQ(hit.keyPoint, 1);
    EXPECT_NEAR(hit.distance, c.distance, 1e-9);
  }
}

TEST_F(HsoBaseTest, OfEquallyNearHandlesTheEarlierOperandWins) {
  IUnknown* first = AddLine({100, 100}, {200, 150});
  AddLine({204, 150}, {300, 300});
  const ViewPoint between = Pixel({202, 150});
  HandleHit hit{};
  ASSERT_EQ(handles()->HitTest(between.x, between.y, &hit), S_OK);
  EXPECT_EQ(hit.element, host::IdentityOf(first).Get());
  EXPECT_EQ(hit.keyPoint, 1);
}

TEST_F(HsoBaseTest, AViewAlreadyHeldOrNoneChangesNothing) {
  EXPECT_EQ(handles()->SetHandleView(View(), 0), S_OK);
  EXPECT_EQ(handles()->SetHandleView(nullptr, 0), S_OK);
}

TEST_F(HsoBaseTest, ADynamicPointTheObjectCannotGiveHasNoState) {
  Point3d point{};
  LONG flags = 0;
  LONG state = 1;
  EXPECT_EQ(command_->DynamicPointInterface()->GetPoint(0, &point, &flags, &state), E_NOTIMPL);
  EXPECT_EQ(state, 0);
}

TEST_F(HsoBaseTest, AltDropsTheRelationshipsOfEveryOperand) {
  IUnknown* line = AddLine({100, 100}, {200, 150});
  IUnknown* other = FileLine({200, 150}, {300, 100});
  ASSERT_EQ(CreateKeyPointOnRelation(line, 1, other, 0, application_->document().Unknown(), nullptr), S_OK);
  LONG held = 0;
  const LONG end = 1;
  ASSERT_EQ(IsKeyPointConstrained(line, 1, &end, &held), S_OK);
  ASSERT_EQ(held, 1);
  ASSERT_EQ(command_->DropOperandRelationships(), S_OK);
  ASSERT_EQ(IsKeyPointConstrained(line, 1, &end, &held), S_OK);
  EXPECT_EQ(held, 0);
}

// The base leaves the two drag hooks to the concrete objects; without them
// its deactivation stops at once.
TEST(HsoBaseHooks, DeactivationNeedsTheConcreteHooks) {
  const auto application = host::Application::Start();
  ASSERT_TRUE(application);
  auto* base = new HSOBase;
  IZCommand* command = base->CommandInterface();
  ASSERT_EQ(command->Initialize(application->document().Unknown(), application->view().Unknown(), "Base"), S_OK);
  ASSERT_EQ(command->Activate(3), S_OK);
  EXPECT_EQ(base->Deactivate(1), E_NOTIMPL);
  EXPECT_EQ(base->ResetDrag(), E_NOTIMPL);
  command->Release();
  application->Shutdown();
}

}  // namespace
