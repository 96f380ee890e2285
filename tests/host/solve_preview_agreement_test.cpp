// A line placed with the engine's inference keeps, once the document solves
// the same relationships, the geometry its preview showed: both measure
// through one residual table and one least-squares core.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace inference_test
