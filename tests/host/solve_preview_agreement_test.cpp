// A line placed with the engine's inference keeps, once the document solves
// the same relationships, the geometry its preview showed; and from one start
// the engine's solve and the document's numeric solve reach one answer: both
// measure through one residual table and step through one least-squares core.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "host/elements/ellipse_element.h"
#include "host/elements/iz_line2d.h"
#include "host/relations/numeric_sketch_solver.h"
#include "host/relations/relationship.h"
#include "host/relations/sketch_solver.h"
#include "tests/host/inference_fixture.h"

namespace inference_test {
namespace {

constexpr double kAgree = 1e-12;

struct Scene {
  std::vector<ComPtr<IUnknown>> targets;
  Point2d cursor;  // where the end is inferred
  Point2d off;     // where the pointer goes next, the relationship held
};

class PreviewAgreementTest : public InferenceTest,
                             public ::testing::WithParamInterface<host::RelationshipClassInfo> {
 protected:
  Scene SceneFor(host::InferenceClass inference) {
    using host::InferenceClass;
    switch (inference) {
      case InferenceClass::kKeyPoint:
        return {{Line({20.0, 0.0}, {20.0, 10.0})}, {20.1, 0.1}, {21.0, 1.0}};
      case InferenceClass::kPointOnElement:
        return {{Line({20.0, -10.0}, {20.0, 10.0})}, {20.2, 3.0}, {21.0, 4.0}};
      case InferenceClass::kCrossing:
        return {{Line({15.0, 0.0}, {25.0, 10.0}), Line({15.0, 10.0}, {25.0, 0.0})}, {20.1, 5.1}, {21.0, 6.0}};
      case InferenceClass::kLevel:
        return {{Noted(Line({10.0, 20.0}, {10.0, 30.0}))}, {25.0, 20.1}, {26.0, 22.0}};
      case InferenceClass::kPlumb:
        return {{Noted(Line({10.0, 20.0}, {10.0, 30.0}))}, {10.1, -8.0}, {12.0, -9.0}};
      case InferenceClass::kHorizontalLine:
        return {{}, {20.0, 0.1}, {21.0, 3.0}};
      case InferenceClass::kVerticalLine:
        return {{}, {0.1, 20.0}, {2.0, 21.0}};
      case InferenceClass::kPerpendicular:
        // The foot from the fixed start on the line x + 2y = 20 is (4, 8).
        return {{Line({20.0, 0.0}, {0.0, 10.0})}, {4.1, 8.1}, {5.0, 9.0}};
      case InferenceClass::kParallel:
        return {{Noted(Line({0.0, -20.0}, {10.0, -15.0}))}, {20.0, 10.1}, {21.0, 12.0}};
      case InferenceClass::kTangent: {
        // From the start, the line touches the circle at 120 degrees round it.
        const double turn = 2.0 * std::numbers::pi / 3.0;
        return {{Circle({10.0, 0.0}, 5.0)}, {10.0 + 5.0 * std::cos(turn) + 0.05, 5.0 * std::sin(turn) + 0.05}, {9.0, 6.0}};
      }
    }
    return {};
  }

  // Its key points are offered for alignment, and it is a line to be parallel to.
  ComPtr<IUnknown> Noted(ComPtr<IUnknown> element) {
    EXPECT_EQ(engine_->NoteFinishedElement(element.Get()), S_OK);
    return element;
  }

  static std::vector<Point2d> KeyPoints(const std::vector<IUnknown*>& elements) {
    std::vector<Point2d> points;
    for (IUnknown* element : elements) {
      for (const auto& keyPoint : host::ElementOf(element)->KeyPoints()) points.push_back(keyPoint.point);
    }
    return points;
  }
};

TEST_P(PreviewAgreementTest, TheDocumentKeepsThePreviewedGeometry) {
  const host::RelationshipClassInfo& info = GetParam();
  const Scene scene = SceneFor(info.inference);
  auto line = Line({0.0, 0.0}, {1.0, 1.0}, false);
  Drag(line.Get(), 1);
  Register(kRelationFix, {{line.Get(), 0}});
  Enable(info.inference);
  const Inferred inferred = MoveTo(line.Get(), 1, scene.cursor);
  ASSERT_GE(inferred.count(), 1);
  ASSERT_EQ(inferred.inference(0), info.inference);

  // The relationship of the inference, held while the pointer moves on.
  host::Relationship* relationship = host::RelationshipOf(inferred.first.Get());
  ASSERT_NE(relationship, nullptr);
  ASSERT_TRUE(relationship->IsComplete());
  std::vector<RelationOperand> operands;
  for (const host::HeldOperand& operand : relationship->operands()) {
    operands.push_back({operand.element.Get(), operand.keyPoint});
  }
  Register(info.typeCode, operands);
  ASSERT_EQ(engine_->ClearRelationClasses(), S_OK);
  MoveTo(line.Get(), 1, scene.off);
  std::vector<IUnknown*> elements{line.Get()};
  for (const ComPtr<IUnknown>& target : scene.targets) elements.push_back(target.Get());
  const std::vector<Point2d> preview = KeyPoints(elements);
  EXPECT_GT(GetDistancePoint2d(KeyPoint(line.Get(), 1), scene.off), 1e-3) << "the preview solved";

  // The document files the line and solves the same relationships.
  ASSERT_EQ(application_->document().AddObject(line.Get(), nullptr, nullptr, nullptr), S_OK);
  ComPtr<host::Relationship> fix = host::Relationship::Create(host::RelationshipKindInfoOf(host::RelationshipKind::kFix));
  ASSERT_TRUE(fix->SetOperands({{line, 0}}));
  host::Relationship* const solved[] = {relationship, fix.Get()};
  ASSERT_TRUE(host::SolveRelationships(solved, line.Get()).solved);
  const std::vector<Point2d> saved = KeyPoints(elements);
  ASSERT_EQ(saved.size(), preview.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    EXPECT_NEAR(saved[i].x, preview[i].x, kAgree) << "key point " << i;
    EXPECT_NEAR(saved[i].y, preview[i].y, kAgree) << "key point " << i;
  }
}

// Every relationship kind the engine infers.
INSTANTIATE_TEST_SUITE_P(InferredKinds, PreviewAgreementTest, ::testing::ValuesIn(host::kRelationshipClasses),
                         [](const ::testing::TestParamInfo<host::RelationshipClassInfo>& param) {
                           return std::string(host::FindEngineRelationKind(param.param.typeCode)->name);
                         });

// A relation the engine and the document both hold, on a line whose start is
// fixed and whose end the pointer left away from it; the targets stay put.
struct SharedCase {
  const char* name;
  host::RelationshipKind kind;
  LONG keyPoint;  // of the line
  Point2d end;
  std::vector<double> values;
};

class SameStartTest : public InferenceTest, public ::testing::WithParamInterface<SharedCase> {
 protected:
  ComPtr<IUnknown> Ellipse(Point2d center, double major, double minor) {
    auto ellipse = host::EllipseElement::Create();
    Ellipse2d record{};
    EXPECT_EQ(CreateEllipse2d(&record, center, 2.0 * major, 2.0 * minor, 0.0), 0);
    EXPECT_EQ(ellipse->SetCurve(&record), S_OK);
    EXPECT_EQ(application_->document().AddObject(ellipse->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return ComPtr<IUnknown>::Share(ellipse->Unknown());
  }
  static ComPtr<host::Relationship> Made(host::RelationshipKind kind, std::vector<host::HeldOperand> operands,
                                         std::vector<double> values = {}) {
    ComPtr<host::Relationship> made = host::Relationship::Create(host::RelationshipKindInfoOf(kind));
    EXPECT_TRUE(made->SetOperands(std::move(operands)));
    made->SetValues(std::move(values));
    return made;
  }
};

TEST_P(SameStartTest, TheEngineAndTheDocumentReachOneAnswer) {
  const SharedCase& c = GetParam();
  // A line below the start; or an ellipse, which a tangent meets at a point both solves move.
  ComPtr<IUnknown> target = c.kind == host::RelationshipKind::kTangent ? Ellipse({20.0, 0.0}, 6.0, 3.0)
                                                                       : Line({0.0, -10.0}, {40.0, -10.0});
  auto line = Line({0.0, 0.0}, c.end, false);
  const host::HeldOperand mine{line, c.keyPoint};
  const host::HeldOperand other{target, -1};
  const LONG typeCode = host::RelationshipKindInfoOf(c.kind).typeCode;

  Line2d before{};
  ASSERT_EQ(host::QueryPtr<IZLine2d>(line.Get())->GetCurve(&before), S_OK);
  ASSERT_EQ(engine_->SetDynamicElement(line.Get(), nullptr), S_OK);
  Register(kRelationFix, {{line.Get(), 0}});
  if (c.values.empty()) {
    Register(typeCode, {{line.Get(), c.keyPoint}, {target.Get(), -1}});
  } else {
    Register(typeCode, {{line.Get(), c.keyPoint}}, c.values);
  }
  LONG ok = 0;
  ASSERT_EQ(engine_->Evaluate(nullptr, &ok), S_OK);
  ASSERT_EQ(ok, 1);
  const Point2d previewEnd = KeyPoint(line.Get(), 1);
  EXPECT_GT(GetDistancePoint2d(previewEnd, c.end), 1e-3) << "the line had to move";

  // The document's solve from where the engine's began.
  ASSERT_EQ(host::QueryPtr<IZLine2d>(line.Get())->SetCurve(&before), S_OK);
  ASSERT_EQ(application_->document().AddObject(line.Get(), nullptr, nullptr, nullptr), S_OK);
  const ComPtr<host::Relationship> relationships[] = {
      Made(host::RelationshipKind::kFix, {{line, 0}}),
      c.values.empty() ? Made(c.kind, {mine, other}) : Made(c.kind, {mine}, c.values),
      Made(host::RelationshipKind::kFix, {other}),
  };
  host::Relationship* const solved[] = {relationships[0].Get(), relationships[1].Get(), relationships[2].Get()};
  ASSERT_TRUE(host::SolveNumerically(solved, line.Get()).solved);
  EXPECT_NEAR(KeyPoint(line.Get(), 1).x, previewEnd.x, kAgree);
  EXPECT_NEAR(KeyPoint(line.Get(), 1).y, previewEnd.y, kAgree);
}

// clang-format off
const SharedCase kSharedCases[] = {
  // On the whole line in both, not only on the segment.
  {"PointOnALinePastItsEnd", host::RelationshipKind::kPointOnElement, 1,  {50.0, 8.0}, {}},
  {"TangentToAnEllipse",     host::RelationshipKind::kTangent,        -1, {25.0, 8.0}, {}},
  {"Parallel",               host::RelationshipKind::kParallel,       -1, {20.0, 6.0}, {}},
  {"Length",                 host::RelationshipKind::kLength,         -1, {20.0, 6.0}, {25.0}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(SharedKinds, SameStartTest, ::testing::ValuesIn(kSharedCases),
                         [](const ::testing::TestParamInfo<SharedCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace inference_test
