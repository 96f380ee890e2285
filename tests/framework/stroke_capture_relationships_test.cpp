// Relationships of elements placed from a stroke: connections to what lies
// under the stroke's ends, connections between the elements of one stroke,
// and horizontal or vertical lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/create/create_elements.h"
#include "framework/inference/sk_sm_helper.h"
#include "host/curves2d/line2d.h"
#include "host/relations/relationship.h"
#include "tests/framework/stroke_capture_fixture.h"
#include "tests/framework/stroke_generator.h"

namespace {

using host::ComPtr;
using host::RelationshipKind;

// A relationship as the document holds it: kind and operands.
struct Held {
  RelationshipKind kind;
  std::vector<std::pair<IUnknown*, LONG>> operands;  // identities and key points
};

class StrokeRelationshipsTest : public StrokeCaptureTest {
 protected:
  void SetUp() override {
    StrokeCaptureTest::SetUp();
    helper_ = std::make_unique<SkSMHelper>();
  }
  void TearDown() override {
    helper_.reset();
    StrokeCaptureTest::TearDown();
  }

  static ComPtr<IUnknown> FileLine(Point2d start, Point2d end) {
    Line2d line{};
    EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
    return ComPtr<IUnknown>::Adopt(element);
  }
  // What a placement command does with a stroke: the size test, then each
  // curve placed as an element and related (the command's Reset follows).
  std::vector<ComPtr<IUnknown>> PlaceStroke(const std::vector<ViewPoint>& points, int wanted, int options) {
    Stroke(points, wanted, options);
    std::vector<ComPtr<IUnknown>> placed;
    if (capture_->HasSizeableCurve(viewUnknown()) != 1) return placed;
    for (int i = 0; i < CurveCount(); ++i) {
      RecognizedCurve curve;
      int got = 0;
      EXPECT_EQ(capture_->GetCurves(1, &curve, &got, i), S_OK);
      placed.push_back(Place(curve));
      EXPECT_EQ(capture_->ApplyRelationships(placed.back().Get(), nullptr, curve.kind, documentUnknown(), viewUnknown(),
                                             helper_.get()),
                S_OK);
    }
    return placed;
  }
  static ComPtr<IUnknown> Place(const RecognizedCurve& curve) {
    IUnknown* element = nullptr;
    switch (curve.kind) {
      case kStrokeLine:
        EXPECT_EQ(HCreateLine2d(nullptr, static_cast<const Line2d*>(curve.curve), nullptr, &element, 0), S_OK);
        break;
      case kStrokeArc:
        EXPECT_EQ(HCreateArc2d(nullptr, static_cast<const Arc2d*>(curve.curve), nullptr, &element, 0), S_OK);
        break;
      case kStrokeBspline:
        EXPECT_EQ(HCreateBspCurve2d(nullptr, static_cast<const BspCurve2d*>(curve.curve), nullptr, &element, 0), S_OK);
        break;
      default:
        ADD_FAILURE() << "unexpected kind " << curve.kind;
    }
    return ComPtr<IUnknown>::Adopt(element);
  }
  std::vector<Held> Relationships() {
    std::vector<Held> held;
    for (const ComPtr<IUnknown>& filed : application_->document().filed()) {
      const host::Relationship* relationship = host::RelationshipOf(filed.Get());
      if (relationship == nullptr) continue;
      Held entry{relationship->kind().kind, {}};
      for (const host::HeldOperand& operand : relationship->operands()) {
        entry.operands.emplace_back(operand.element.Get(), operand.keyPoint);
      }
      held.push_back(std::move(entry));
    }
    return held;
  }
  std::size_t Count(RelationshipKind kind) {
    const std::vector<Held> held = Relationships();
    return std::count_if(held.begin(), held.end(), [kind](const Held& h) { return h.kind == kind; });
  }
  // Whether a relationship of the kind joins the two key points (either order).
  bool Joins(RelationshipKind kind, IUnknown* a, LONG aKey, IUnknown* b, LONG bKey) {
    const auto first = std::make_pair(host::IdentityOf(a).Get(), aKey);
    const auto second = std::make_pair(host::IdentityOf(b).Get(), bKey);
    for (const Held& h : Relationships()) {
      if (h.kind != kind || h.operands.size() != 2) continue;
      if ((h.operands[0] == first && h.operands[1] == second) || (h.operands[0] == second && h.operands[1] == first)) {
        return true;
      }
    }
    return false;
  }
  static std::vector<ViewPoint> Traced(const std::vector<Point2d>& path) {
    return StrokeGenerator(11, 0.3, 0.2).Trace(path);
  }

  std::unique_ptr<SkSMHelper> helper_;
};

TEST_F(StrokeRelationshipsTest, StrokeEndsConnectToTheElementsUnderThem) {
  // Pixel (40, 200) is world (20, 50); the stroke runs from the end of one
  // line to the start of another, 160 pixels further right.
  auto left = FileLine({0, 50}, {20, 50});
  auto right = FileLine({100, 50}, {120, 50});
  const auto placed = PlaceStroke(Traced(StrokeGenerator::Segment({40, 200}, {200, 200})), kStrokeLine, 1);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_TRUE(Joins(RelationshipKind::kKeyPointConnection, left.Get(), 1, placed[0].Get(), 0));
  EXPECT_TRUE(Joins(RelationshipKind::kKeyPointConnection, right.Get(), 0, placed[0].Get(), 1));
  // The solve put the ends on the key points.
  auto line = host::QueryPtr<IZLine2d>(placed[0].Get());
  double x = 0;
  double y = 0;
  ASSERT_EQ(line->GetStartPoint(&x, &y), S_OK);
  EXPECT_NEAR(x, 20, 1e-6);
  EXPECT_NEAR(y, 50, 1e-6);
  ASSERT_EQ(line->GetEndPoint(&x, &y), S_OK);
  EXPECT_NEAR(x, 100, 1e-6);
}

TEST_F(StrokeRelationshipsTest, StrokeInEmptySpaceRelatesToNothing) {
  const auto placed = PlaceStroke(Traced(StrokeGenerator::Segment({40, 200}, {200, 180})), kStrokeLine, 1);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(StrokeRelationshipsTest, CornerStrokeGivesConnectedHorizontalAndVerticalLines) {
  const auto placed =
      PlaceStroke(Traced(StrokeGenerator::Polyline({{60, 250}, {260, 250}, {260, 60}})), kLinesAndArcs, 14);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_TRUE(Joins(RelationshipKind::kKeyPointConnection, placed[0].Get(), 1, placed[1].Get(), 0));
  EXPECT_EQ(Count(RelationshipKind::kHorizontal), 1u);
  EXPECT_EQ(Count(RelationshipKind::kVertical), 1u);
  // Two lines are never tangent, and with horizontal and vertical inferred
  // no perpendicular is made.
  EXPECT_EQ(Count(RelationshipKind::kTangent), 0u);
  EXPECT_EQ(Count(RelationshipKind::kPerpendicular), 0u);
}

TEST_F(StrokeRelationshipsTest, BsplineRelatesOnlyAtItsStart) {
  std::vector<Point2d> wave;
  for (int x = 40; x <= 280; x += 4) {
    wave.push_back({static_cast<double>(x), 200 - 40 * std::sin((x - 40) * std::numbers::pi / 120)});
  }
  // A line under the curve's end: the end is not inferred at.
  auto under = FileLine({140, 50}, {160, 50});  // starts at pixel (280, 200)
  const auto placed = PlaceStroke(Traced(wave), kStrokeBspline, 1);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(StrokeRelationshipsTest, PointerInferenceAfterwardsOffersMoreThanConnections) {
  auto base = FileLine({0, 50}, {20, 50});
  PlaceStroke(Traced(StrokeGenerator::Segment({100, 100}, {300, 60})), kStrokeLine, 1);
  capture_->Reset();
  // The pointer touches the base line's end, then moves level with it.
  SkConstraintCollector collector;
  Point2d point{20, 50};
  ASSERT_EQ(helper_->UpdateAtPoint(viewUnknown(), nullptr, &point, &collector, -1), S_OK);
  point = Point2d{60, 50.4};
  ASSERT_EQ(helper_->UpdateAtPoint(viewUnknown(), nullptr, &point, &collector, -1), S_OK);
  LONG first = 0;
  ASSERT_EQ(collector.GetTypeCodes(&first, nullptr), S_OK);
  EXPECT_EQ(first, kRelationLevel);
  EXPECT_NEAR(point.y, 50, 1e-9);
}

TEST_F(StrokeRelationshipsTest, MissingArgumentsFail) {
  auto line = FileLine({0, 0}, {10, 0});
  EXPECT_EQ(
      capture_->ApplyRelationships(nullptr, nullptr, kStrokeLine, documentUnknown(), viewUnknown(), helper_.get()),
      E_FAIL);
  EXPECT_EQ(capture_->ApplyRelationships(line.Get(), nullptr, kStrokeLine, nullptr, viewUnknown(), helper_.get()),
            E_FAIL);
  EXPECT_EQ(capture_->ApplyRelationships(line.Get(), nullptr, kStrokeLine, documentUnknown(), nullptr, helper_.get()),
            E_FAIL);
  EXPECT_EQ(capture_->ApplyRelationships(line.Get(), nullptr, kStrokeLine, documentUnknown(), viewUnknown(), nullptr),
            E_FAIL);
}

}  // namespace
