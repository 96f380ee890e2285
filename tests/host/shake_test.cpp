// The shake library: a set that its relationships cannot meet after the
// moves goes back whole, a new session repeats the same moves, and a call
// without a session or elements is refused.
#include "host/shake/shake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/comkit/object_enumerator.h"
#include "tests/host/relations_fixture.h"

namespace {

using relations_test::RelationsTest;

class ShakeTest : public RelationsTest {
 protected:
  void TearDown() override {
    EndShake(&state_);
    RelationsTest::TearDown();
  }
  void Begin(std::vector<IUnknown*> taking) {
    ASSERT_EQ(BeginShake(&state_), S_OK);
    std::vector<host::ComPtr<IUnknown>> elements;
    for (IUnknown* element : taking) elements.push_back(host::ComPtr<IUnknown>::Share(element));
    const auto listing = host::ObjectEnumerator::Create(std::move(elements));
    ASSERT_EQ(AddShakeElements(listing->Unknown(), &state_), S_OK);
  }
  ShakeState state_;
};

TEST_F(ShakeTest, ASetThatCannotBeMetGoesBackWhole) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({0, 5}, {10, 5});
  host::ComPtr<IUnknown> length;
  ASSERT_EQ(CreateLengthRelation(a->Unknown(), 10.0, group(), nullptr), S_OK);
  ASSERT_EQ(CreateLengthRelation(b->Unknown(), 10.0, group(), length.Out()), S_OK);
  ASSERT_EQ(CreateEqualRelation(a->Unknown(), b->Unknown(), group(), nullptr), S_OK);
  // Equal lines of lengths 10 and 20.
  host::RelationshipOf(length.Get())->SetValues({20.0});
  Begin({a->Unknown(), b->Unknown()});
  EXPECT_EQ(Shake(1.0, &state_), RELATIONS_E_CANNOT_ADD);
  EXPECT_EQ(GetDistancePoint2d(a->start(), {0, 0}), 0.0);
  EXPECT_EQ(GetDistancePoint2d(a->end(), {10, 0}), 0.0);
  EXPECT_EQ(GetDistancePoint2d(b->start(), {0, 5}), 0.0);
  EXPECT_EQ(GetDistancePoint2d(b->end(), {10, 5}), 0.0);
}

// Each element moves in proportion to its size, so lines do and points do not.
TEST_F(ShakeTest, ANewSessionRepeatsTheSameMoves) {
  auto* line = Line({0, 0}, {10, 0});
  Begin({line->Unknown()});
  ASSERT_EQ(Shake(1.0, &state_), S_OK);
  const Point2d first = line->start();
  EXPECT_GT(GetDistancePoint2d(first, {0, 0}), 0.0);
  line->SetStartPoint(0, 0);
  line->SetEndPoint(10, 0);
  Begin({line->Unknown()});
  ASSERT_EQ(Shake(1.0, &state_), S_OK);
  EXPECT_EQ(GetDistancePoint2d(line->start(), first), 0.0);
}

TEST_F(ShakeTest, NoSessionOrNoElementsIsRefused) {
  EXPECT_EQ(Shake(1.0, &state_), E_FAIL);
  ASSERT_EQ(BeginShake(&state_), S_OK);
  EXPECT_EQ(Shake(1.0, &state_), E_FAIL);
  EXPECT_EQ(AddShakeElements(nullptr, &state_), E_INVALIDARG);
  Begin({Line({0, 0}, {10, 0})->Unknown()});
  EXPECT_EQ(Shake(std::nan(""), &state_), E_FAIL);
}

}  // namespace
