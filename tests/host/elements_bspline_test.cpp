// The B-spline element: its record copied in and out, poles as key points,
// node insertion and deletion, transforms and the saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_bezier.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/bspline_element.h"
#include "platform/com/task_memory.h"

namespace {

using host::BsplineElement;
using host::ComPtr;

// A curve record of the test's own over the poles, clamped, with evenly
// spaced interior knots each repeated `multiplicity` times; freed with it.
struct TestCurve {
  BspCurve2d record{};
  // A clamped curve has count + order knots: `order` zeros, the interior knots, then `order` ones.
  // The repeats at both ends make the curve pass through its first and last pole.
  TestCurve(std::vector<Point2d> poles, int order, int multiplicity = 1) {
    const int count = static_cast<int>(poles.size());
    EXPECT_EQ(AllocBspCurve2dData(&record, count, order), 0);
    std::copy(poles.begin(), poles.end(), record.poles);
    const int interior = count - order;
    for (int i = 0; i < order; ++i) {
      record.knots[i] = 0.0;
      record.knots[count + i] = 1.0;
    }
    for (int i = 0; i < interior; ++i) {
      // Both inner divisions are meant to be whole-number ones. With 13 poles, order 4 and
      // multiplicity 3 there are 9 interior knots, and i / 3 + 1 runs 1, 1, 1, 2, 2, 2, 3, 3, 3
      // over 9 / 3 + 1 = 4, which gives 0.25, 0.5 and 0.75 three times each.
      record.knots[order + i] = static_cast<double>(i / multiplicity + 1) / (interior / multiplicity + 1);
    }
  }
  ~TestCurve() { FreeBspCurve2dData(&record); }
};

// The curve's piecewise Bezier form, as editors write it back.
struct BezierForm {
  BspCurve2d record{};
  explicit BezierForm(const BspCurve2d& source) {
    // The target's data must have the right size before the conversion fills it. A cubic with 5
    // poles has one interior knot, hence two pieces, which share a pole where they meet: 7 poles.
    EXPECT_EQ(AllocBspCurve2dData(&record, GetBezierPoleCount(&source), source.order), 0);
    EXPECT_EQ(ConvertBspCurve2dToBezier(&source, &record), 0);
  }
  ~BezierForm() { FreeBspCurve2dData(&record); }
};

Point2d At(const BspCurve2d& curve, double t) {
  Point2d point{};
  EXPECT_EQ(EvaluateBspCurve2d(&curve, t, &point), 0);
  return point;
}

Point2d Start(const BspCurve2d& curve) {
  double start = 0;
  // The range is asked for and not taken as 0 to 1, because the curves passed in include those
  // left after nodes were deleted. The end that is not wanted is given as null.
  GetBspCurve2dParameterRange(&curve, &start, nullptr);
  return At(curve, start);
}

Point2d End(const BspCurve2d& curve) {
  double end = 0;
  GetBspCurve2dParameterRange(&curve, nullptr, &end);
  return At(curve, end);
}

class BsplineElementTest : public ::testing::Test {
 protected:
  // The element is left without a curve, so each test sets its own and the first can check the
  // empty state.
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(BsplineElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZBSplineCurve2d::iid,
                                reinterpret_cast<void**>(curve_.Out())),
              S_OK);
  }
  void TearDown() override { application_->Shutdown(); }

  template <class Interface>
  ComPtr<Interface> As() {
    return host::QueryPtr<Interface>(curve_.Get());
  }
  // Gives a direct view of the record the element keeps, so tests can compare it with what the
  // interfaces hand out. The cast holds because the object was made from this class's id.
  const BsplineElement& Element() { return *static_cast<BsplineElement*>(host::ElementOf(curve_.Get())); }

  ComPtr<host::Application> application_;
  ComPtr<IZBSplineCurve2d> curve_;
};

TEST_F(BsplineElementTest, TheRecordIsCopiedInAndHandedOutAsANewRecord) {
  BspCurve2d* none = nullptr;
  EXPECT_EQ(curve_->GetCurve(&none), E_FAIL) << "no curve yet";
  TestCurve source({{0, 0}, {10, 5}, {20, 0}, {30, 5}}, 4);
  ASSERT_EQ(As<IZBSplineGeometry2d>()->SetGeometry(&source.record), S_OK);
  // Changed after the element took the record. If the poles were shared, the check below would
  // read 99.
  source.record.poles[0] = {99, 99};
  BspCurve2d* out = nullptr;
  ASSERT_EQ(curve_->GetCurve(&out), S_OK);
  ASSERT_NE(out, nullptr);
  EXPECT_NE(out->poles, Element().curve().poles) << "the caller gets data of its own";
  EXPECT_DOUBLE_EQ(out->poles[0].x, 0.0) << "the element kept its own copy";
  EXPECT_EQ(out->order, 4);
  EXPECT_EQ(out->form, 1);
  // The record handed out belongs to the caller, who frees it together with its poles and knots.
  FreeBspCurve2d(out);
  LONG order = 0;
  ASSERT_EQ(curve_->GetBspCurveOrder(&order), S_OK);
  EXPECT_EQ(order, 4);
  double length = 0;
  ASSERT_EQ(curve_->GetLength(&length), S_OK);
  // The curve runs from its first pole (0, 0) to its last (30, 5), and no path between these is
  // shorter than about 30.4.
  EXPECT_GT(length, 30.0);
}

TEST_F(BsplineElementTest, ABrokenRecordIsRefusedAndChangesNothing) {
  TestCurve good({{0, 0}, {10, 5}, {20, 0}}, 3);
  ASSERT_EQ(curve_->SetCurve(&good.record), S_OK);
  struct Case {
    const char* meaning;
    void (*spoil)(BspCurve2d*);
  };
  // Every case changes one field of a record that was good before. Knots going down, for example,
  // come from a first knot of 5 followed by zeros.
  const Case cases[] = {
      {"a pole not a number", [](BspCurve2d* c) { c->poles[1].y = NAN; }},
      {"an infinite knot", [](BspCurve2d* c) { c->knots[c->knotCount - 1] = INFINITY; }},
      {"knots going down", [](BspCurve2d* c) { c->knots[0] = 5.0; }},
      {"fewer poles than the order", [](BspCurve2d* c) { c->order = 4; }},
      {"knot count off", [](BspCurve2d* c) { --c->knotCount; }},
  };
  for (const Case& each : cases) {
    // The poles differ from those of the good curve on purpose: pole 1 has x = 2 here and 10
    // there, so a record let through by mistake would show at once.
    TestCurve spoilt({{1, 1}, {2, 3}, {4, 1}}, 3);
    each.spoil(&spoilt.record);
    const BspCurve2d restore = spoilt.record;
    EXPECT_EQ(curve_->SetCurve(&spoilt.record), E_INVALIDARG) << each.meaning;
    EXPECT_DOUBLE_EQ(Element().curve().poles[1].x, 10.0) << each.meaning;
    spoilt.record = restore;  // its own data, whatever the case changed in the header
  }
  // A null record has an error code of its own, apart from the one for bad contents.
  EXPECT_EQ(curve_->SetCurve(nullptr), E_POINTER);
}

TEST_F(BsplineElementTest, KeyPointsAreThePolesWithTheEndsOfAnOpenCurve) {
  TestCurve source({{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}}, 4);
  // Five poles of order 4 become two cubic pieces with 7 poles in all, and each of these is a key
  // point with the pole's own index.
  BezierForm bezier(source.record);
  ASSERT_EQ(curve_->SetCurve(&bezier.record), S_OK);
  auto points = As<IZKeyPoints>();
  LONG count = 0;
  ASSERT_EQ(points->GetCount(&count), S_OK);
  ASSERT_EQ(count, bezier.record.poleCount);
  for (LONG i = 0; i < count; ++i) {
    Point3d point{};
    LONG type = 0;
    ASSERT_EQ(points->GetKeyPoint(i, &point, nullptr, nullptr, &type), S_OK);
    EXPECT_DOUBLE_EQ(point.x, bezier.record.poles[i].x) << i;
    EXPECT_EQ(type, kKeyPointOrdinary) << i;
  }
  const Point3d to{5, -5, 0};
  ASSERT_EQ(points->SetKeyPoint(1, &to), S_OK);
  EXPECT_DOUBLE_EQ(Element().curve().poles[1].y, -5.0);
  // Indices run from 0 to count - 1, so count is the first one out of range.
  EXPECT_EQ(points->SetKeyPoint(count, &to), E_INVALIDARG);
}

TEST_F(BsplineElementTest, TheSeamOfAClosedCurveMovesAsOnePoint) {
  // First and last pole are the same point, and a clamped curve meets both, so it is closed.
  TestCurve source({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 4);
  ASSERT_EQ(curve_->SetCurve(&source.record), S_OK);
  auto points = As<IZKeyPoints>();
  LONG count = 0;
  points->GetCount(&count);
  LONG type = 0;
  Point3d point{};
  ASSERT_EQ(points->GetKeyPoint(0, &point, nullptr, nullptr, &type), S_OK);
  EXPECT_EQ(type, kKeyPointOrdinary) << "a closed curve has no ends";
  const Point3d to{-1, -1, 0};
  // Only the last pole is named, but the first has to follow it. Otherwise the curve would come
  // apart at the seam.
  ASSERT_EQ(points->SetKeyPoint(count - 1, &to), S_OK);
  EXPECT_DOUBLE_EQ(Element().curve().poles[0].x, -1.0);
  EXPECT_DOUBLE_EQ(Element().curve().poles[count - 1].y, -1.0);
}

TEST_F(BsplineElementTest, NodesAreFoundInsertedAndDeleted) {
  TestCurve source({{0, 0}, {10, 5}, {20, 0}, {30, 5}, {40, 0}}, 4);
  BezierForm bezier(source.record);
  ASSERT_EQ(curve_->SetCurve(&bezier.record), S_OK);
  // Cubic pieces share their joints, so n pieces have 3n + 1 poles, and here (7 - 1) / 3 = 2.
  const int pieces = (bezier.record.poleCount - 1) / 3;
  ASSERT_EQ(pieces, 2);
  LONG node = 0;
  // The point need not lie on the curve. (39, 1) is close to the end (40, 0), and two pieces have
  // three nodes, so the answer is 3.
  ASSERT_EQ(curve_->GetBspCurveNodeAtPoint(39, 1, &node), S_OK);
  EXPECT_EQ(node, pieces + 1) << "nodes count from 1 at the start";

  // Insertion keeps the shape and adds a node where the point falls.
  const Point2d before = At(Element().curve(), 0.3);
  const Point2d onCurve = At(Element().curve(), 0.2);
  ASSERT_EQ(curve_->InsertBspCurveNode(1, onCurve.x, onCurve.y), S_OK);
  const Point2d after = At(Element().curve(), 0.3);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);
  ASSERT_EQ(curve_->GetBspCurveNodeAtPoint(onCurve.x, onCurve.y, &node), S_OK);
  // The new node at 0.2 falls between the start and the node at 0.5, so it becomes number 2 and
  // the later ones move up by one.
  EXPECT_EQ(node, 2);
  // S_FALSE counts as success in COM, so a caller that only tests for failure does not notice that
  // nothing was inserted.
  EXPECT_EQ(curve_->InsertBspCurveNode(1, onCurve.x, onCurve.y), S_FALSE) << "a node is there already";
  // For order 4 a node may be repeated 3 times at most, so 4 is refused wherever the point lies.
  EXPECT_EQ(curve_->InsertBspCurveNode(4, 5, 5), E_INVALIDARG) << "more than order - 1 times";

  // Deleting the interior node joins its pieces and keeps the curve's ends.
  const Point2d start = Start(Element().curve());
  const Point2d end = End(Element().curve());
  // Three pieces become two when node 2 goes, which leaves 3 * 2 + 1 = 7 poles.
  ASSERT_EQ(curve_->DeleteBspCurveNode(2), S_OK);
  EXPECT_EQ(Element().curve().poleCount, 3 * pieces + 1) << "back to two pieces, in the Bezier form";
  EXPECT_NEAR(GetDistancePoint2d(Start(Element().curve()), start), 0.0, 1e-9);
  EXPECT_NEAR(GetDistancePoint2d(End(Element().curve()), end), 0.0, 1e-9);

  // An end node takes its piece with it; a single piece cannot lose a node.
  ASSERT_EQ(curve_->DeleteBspCurveNode(pieces + 1), S_OK);
  EXPECT_EQ(Element().curve().poleCount, 4);
  EXPECT_NEAR(GetDistancePoint2d(Start(Element().curve()), start), 0.0, 1e-9);
  // One piece has just its two end nodes, and losing either would leave no curve. Node 0 is
  // refused as well, since counting starts at 1.
  EXPECT_EQ(curve_->DeleteBspCurveNode(1), E_INVALIDARG);
  EXPECT_EQ(curve_->DeleteBspCurveNode(0), E_INVALIDARG);
}

TEST_F(BsplineElementTest, DeletingTheSeamOfAClosedCurveKeepsItClosed) {
  // Four cubic pieces round a square, nodes at its corners.
  TestCurve source({{0, 0}, {4, -1}, {6, -1}, {10, 0}, {11, 4}, {11, 6}, {10, 10}, {6, 11}, {4, 11}, {0, 10},
                    {-1, 6}, {-1, 4}, {0, 0}},
                   4, 3);
  // With every interior knot tripled the 13 poles are already in Bezier form, and poles 0, 3, 6, 9
  // and 12 are the nodes: the four corners and the first corner again.
  ASSERT_EQ(curve_->SetCurve(&source.record), S_OK);
  const int pieces = 4;
  // Node 1 is where the curve both starts and ends. Removing it joins the last piece to the first,
  // so three pieces with 10 poles remain and the seam moves on to (10, 0).
  ASSERT_EQ(curve_->DeleteBspCurveNode(1), S_OK);
  const BspCurve2d& now = Element().curve();
  EXPECT_EQ(now.poleCount, 3 * (pieces - 1) + 1);
  EXPECT_NEAR(GetDistancePoint2d(Start(now), End(now)), 0.0, 1e-9);
  EXPECT_NEAR(GetDistancePoint2d(Start(now), Point2d{10, 0}), 0.0, 1e-6) << "it starts at the node after the seam";
}

TEST_F(BsplineElementTest, TransformsMoveThePolesAndCurvesComeWithTheirData) {
  TestCurve source({{0, 0}, {10, 5}, {20, 0}}, 3);
  ASSERT_EQ(curve_->SetCurve(&source.record), S_OK);
  // The mirror line is the x axis, so the middle pole goes from (10, 5) to (10, -5).
  const Matrix2d mirror = CreateMirrorMatrix2d(UnitVector2d{1, 0}, Point2d{0, 0});
  ASSERT_EQ(As<IZTransformable>()->Transform(&mirror), S_OK);
  EXPECT_DOUBLE_EQ(Element().curve().poles[1].y, -5.0);
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  ASSERT_EQ(As<IZKeyPoint>()->GetTypedCurves(&count, &curves, 1, 0), S_OK);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(curves[0].kind, kCurveKindBspline);
  const auto* record = static_cast<const BspCurve2d*>(curves[0].curve);
  EXPECT_NE(record->poles, Element().curve().poles);
  EXPECT_DOUBLE_EQ(record->poles[1].y, -5.0);
  // Two steps free the result: first the curve's own data, then the array that held it, which
  // comes from the COM task allocator. After the array is gone the curve could no longer be
  // reached.
  FreeTypedCurve2dPointer(&curves[0]);
  CoTaskMemFree(curves);
  EXPECT_TRUE(As<IZBSplineCurve2dKind>());
}

TEST_F(BsplineElementTest, TheSavedFormReadsBackAndDamageIsRefused) {
  TestCurve source({{0, 0}, {10, 5}, {20, 0}, {30, 5}}, 4);
  ASSERT_EQ(curve_->SetCurve(&source.record), S_OK);
  host::ElementBase* element = host::ElementOf(curve_.Get());
  const nlohmann::json saved = element->SaveGeometry();
  EXPECT_EQ(saved["poles"][1], nlohmann::json::array({10.0, 5.0}));
  auto copy = BsplineElement::Create();
  std::string error;
  ASSERT_TRUE(copy->LoadGeometry(saved, &error)) << error;
  EXPECT_EQ(copy->SaveGeometry(), saved);

  // Replaces one top-level value in a copy, so the saved form stays as it was for the next case.
  const auto damaged = [&](const char* key, nlohmann::json value) {
    nlohmann::json file = saved;
    file[key] = std::move(value);
    return file;
  };
  // Four poles of order 4 need 8 knots. Two knots are too few, while the second knot list has the
  // right count but falls from 1 to 0. The single pole and the order of 99 each leave fewer poles
  // than the order asks for.
  const nlohmann::json cases[] = {
      damaged("order", 1),
      damaged("order", 99),
      damaged("poles", nlohmann::json::array({{0, 0}})),
      damaged("knots", nlohmann::json::array({0, 0})),
      damaged("knots", nlohmann::json::array({1, 1, 1, 1, 0, 0, 0, 0})),
      damaged("poles", nlohmann::json::array({{0, 0}, {1, "x"}, {2, 0}, {3, 0}})),
  };
  for (const nlohmann::json& file : cases) {
    std::string reason;
    EXPECT_FALSE(copy->LoadGeometry(file, &reason)) << file.dump();
    EXPECT_FALSE(reason.empty());
    // The copy already holds the good curve, so equality here means that a bad file is refused
    // before any of it is taken over.
    EXPECT_EQ(copy->SaveGeometry(), saved) << "unchanged after " << file.dump();
  }
}

}  // namespace
