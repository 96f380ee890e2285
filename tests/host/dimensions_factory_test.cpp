// The dimension factory: each operation measures the geometry of the
// elements it is given, refuses what it cannot measure, files the new
// dimension, and keeps the overrides set on it for the document.
#include "host/dimensions/dimension_factory.h"

#include <cmath>
#include <functional>
#include <string>

#include "tests/host/dimensions_fixture.h"

namespace {

using host::ComPtr;

using OneElementCreate = HRESULT (IZDimensionFactory::*)(IUnknown*, IUnknown**);

// Two picked elements and the value the dimension between them must have.
struct PairCase {
  const char* what;
  // The case only borrows its elements. The ComPtr locals of the test own them and are declared
  // before the table, so they outlive it.
  IUnknown* first;
  // A pick can change the result: in the angle cases it chooses the side of the crossing, and in
  // the key-point cases it chooses the end of the line.
  DimPick firstPick;
  IUnknown* second;
  DimPick secondPick;
  // Lengths are in drawing units and angles in radians, as GetValue returns them.
  double expected;
};

// Each row makes one element, calls one factory operation on it and checks the value, the
// displayed text and the filing. The value of an angle is in radians while its text is in degrees,
// so kPi / 4 goes with 45.
TEST_F(DimensionsTest, OneElementDimensionsReadTheElementsGeometry) {
  struct Case {
    const char* what;
    // A callable rather than a finished element, so that each element is created and filed inside
    // the loop, under the trace of its own row.
    std::function<ComPtr<IUnknown>()> element;
    // The one-element operations share a signature, so a member pointer lets a row name the
    // operation it tests.
    OneElementCreate create;
    double expected;
    const char* text;
  };
  // The slanted line spans 3 by 4 and so measures 5. The quarter arc of radius 4 is 4 * pi / 2 =
  // 6.283 long and shows as 6.28. The arc with the sweep case starts at kPi / 6, so a result of 90
  // degrees can only be the sweep and not the end angle. Where digits follow a hex escape the text
  // is split into two literals, because the escape would otherwise take in the digits as well.
  const Case cases[] = {
      {"a 30 mm line's length", [&] { return Line({0, 0}, {30, 0}); }, &IZDimensionFactory::CreateLinearDimension, 30,
       "30"},
      {"a slanted line's length", [&] { return Line({1, 1}, {4, 5}); }, &IZDimensionFactory::CreateLinearDimension, 5,
       "5"},
      {"a line's direction", [&] { return Line({0, 0}, {10, 10}); }, &IZDimensionFactory::CreateAngularDimension,
       kPi / 4, "45\xC2\xB0"},
      {"a line pointing left", [&] { return Line({0, 0}, {-10, 0}); },
       &IZDimensionFactory::CreateAngularDimension, kPi, "180\xC2\xB0"},
      {"a circle's radius", [&] { return Circle({5, 5}, 5); }, &IZDimensionFactory::CreateRadialDimension, 5, "R5"},
      {"a circle's diameter", [&] { return Circle({5, 5}, 5); }, &IZDimensionFactory::CreateDiameterDimension, 10,
       "\xC3\x98" "10"},
      {"an arc's radius", [&] { return Arc({0, 0}, 4, 0, kPi / 2); }, &IZDimensionFactory::CreateRadialDimension, 4,
       "R4"},
      {"an arc's diameter", [&] { return Arc({0, 0}, 4, 0, kPi / 2); }, &IZDimensionFactory::CreateDiameterDimension,
       8, "\xC3\x98" "8"},
      {"an arc's sweep", [&] { return Arc({0, 0}, 4, kPi / 6, kPi / 2); },
       &IZDimensionFactory::CreateAngularDimension, kPi / 2, "90\xC2\xB0"},
      {"an arc's length", [&] { return Arc({0, 0}, 4, 0, kPi / 2); }, &IZDimensionFactory::CreateLinearDimension,
       2 * kPi, "6.28"},
      {"an ellipse's major radius", [&] { return Ellipse({0, 0}, 6, 2); }, &IZDimensionFactory::CreateRadialDimension,
       6, "R6"},
      {"an ellipse's second radius", [&] { return Ellipse({0, 0}, 6, 2); },
       &IZDimensionFactory::CreateSecondRadialDimension, 2, "R2"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    ComPtr<IUnknown> element = each.element();
    ComPtr<IUnknown> dimension;
    // A failed creation ends the test here, since the checks below need a dimension to read.
    ASSERT_EQ((factory_.Get()->*each.create)(element.Get(), dimension.Out()), S_OK);
    EXPECT_NEAR(ValueOf(dimension.Get()), each.expected, 1e-9);
    EXPECT_EQ(DimensionOf(dimension.Get())->DisplayText(), each.text);
    // The test never files the dimension itself, so this shows that the factory did it.
    EXPECT_TRUE(document().IsFiled(dimension.Get()));
  }
}

TEST_F(DimensionsTest, WhatAnOperationCannotMeasureIsRefusedAndNothingIsFiled) {
  const ComPtr<IUnknown> line = Line({0, 0}, {10, 0});
  const ComPtr<IUnknown> ellipse = Ellipse({0, 0}, 6, 2);
  const ComPtr<IUnknown> circle = Circle({0, 0}, 3);
  const ComPtr<IUnknown> arc = Arc({0, 0}, 4, 0, kPi / 2);
  // Counted after the four elements are filed, so any rise by the end would come from a dimension.
  LONG before = 0;
  document().GetCount(&before);
  ComPtr<IUnknown> dimension;
  EXPECT_EQ(factory_->CreateRadialDimension(line.Get(), dimension.Out()), E_INVALIDARG);
  // The ellipse has radii 6 and 2, so there is no single diameter to give.
  EXPECT_EQ(factory_->CreateDiameterDimension(ellipse.Get(), dimension.Out()), E_INVALIDARG);
  EXPECT_EQ(factory_->CreateSecondRadialDimension(line.Get(), dimension.Out()), E_INVALIDARG);
  EXPECT_EQ(factory_->CreateSecondRadialDimension(arc.Get(), dimension.Out()), E_INVALIDARG)
      << "only a whole ellipse has a second axis to measure";
  EXPECT_EQ(factory_->CreateAngularDimension(circle.Get(), dimension.Out()), E_INVALIDARG);  // a whole circle has no sweep
  // A null element is told apart from an unsuitable one by its own code, E_POINTER.
  EXPECT_EQ(factory_->CreateLinearDimension(nullptr, dimension.Out()), E_POINTER);
  // An element of no document cannot be kept up to date or saved with the dimension.
  auto loose = host::LineElement::Create();
  EXPECT_EQ(factory_->CreateLinearDimension(loose->Unknown(), dimension.Out()), E_INVALIDARG);
  const DimPick pick = PickAt(0, 0);
  EXPECT_EQ(factory_->CreateDistanceBetween(line.Get(), pick, 0, line.Get(), pick, 0, dimension.Out()), E_INVALIDARG)
      << "a line is not apart from itself";
  // A circle has no direction, so it makes no angle with a line.
  EXPECT_EQ(factory_->CreateAngleBetween(line.Get(), pick, 0, circle.Get(), pick, 0, dimension.Out()), E_INVALIDARG);
  // One pointer served for all the refusals, so none of them may have handed out an object.
  EXPECT_FALSE(dimension);
  LONG after = 0;
  document().GetCount(&after);
  EXPECT_EQ(after, before);
}

// With the flag after each pick at 0, a line counts as a whole and the distance is taken square to
// it. The point (0, 0) is 2 from the floor at y = -2, even though the floor was picked at x = 8.
TEST_F(DimensionsTest, DistanceBetweenPointsAndLines) {
  const ComPtr<IUnknown> a = Point({0, 0});
  const ComPtr<IUnknown> b = Point({3, 4});
  const ComPtr<IUnknown> floor = Line({-10, -2}, {10, -2});
  // This line runs from right to left and the floor from left to right. The distance is still 7 -
  // (-2) = 9, so direction must not enter into it.
  const ComPtr<IUnknown> ceiling = Line({20, 7}, {-5, 7});
  // This line follows y = x + 10, and the foot of the perpendicular from (3, 4) is (-1.5, 8.5),
  // before the line's start. The expected 9 / sqrt(2), about 6.36, is therefore the distance to
  // the line extended; the nearer end is about 6.71 away.
  const ComPtr<IUnknown> slanted = Line({0, 10}, {10, 20});
  const PairCase cases[] = {
      {"two points", a.Get(), PickAt(0, 0), b.Get(), PickAt(3, 4), 5},
      {"a point and a line", b.Get(), PickAt(3, 4), floor.Get(), PickAt(0, -2), 6},
      {"a line and a point", floor.Get(), PickAt(8, -2), a.Get(), PickAt(0, 0), 2},
      {"parallel lines, running opposite ways", floor.Get(), PickAt(1, -2), ceiling.Get(), PickAt(0, 7), 9},
      {"a point off a slanted line", slanted.Get(), PickAt(9, 19), b.Get(), PickAt(3, 4), 9 / std::sqrt(2.0)},
  };
  for (const PairCase& each : cases) {
    SCOPED_TRACE(each.what);
    ComPtr<IUnknown> dimension;
    ASSERT_EQ(factory_->CreateDistanceBetween(each.first, each.firstPick, 0, each.second, each.secondPick, 0,
                                              dimension.Out()),
              S_OK);
    EXPECT_NEAR(ValueOf(dimension.Get()), each.expected, 1e-9);
  }
  // A line taken at an inferred key point is measured from the key point
  // nearest its pick, whichever side it is on.
  const PairCase atKeyPoints[] = {
      {"a line's end and a point", floor.Get(), PickAt(9, -2), a.Get(), PickAt(0, 0), std::sqrt(104.0)},
      {"a point and a line's start", b.Get(), PickAt(3, 4), floor.Get(), PickAt(-9, -2), std::sqrt(205.0)},
  };
  for (const PairCase& each : atKeyPoints) {
    SCOPED_TRACE(each.what);
    // Exactly one side is the line, and only that side gets the key-point flag. The pick (9, -2)
    // leads to the end (10, -2), and from there to (0, 0) is sqrt(100 + 4). The pick (-9, -2)
    // leads to (-10, -2), and from there to (3, 4) is sqrt(169 + 36).
    const LONG lineFirst = each.first == floor.Get() ? 1 : 0;
    ComPtr<IUnknown> dimension;
    ASSERT_EQ(factory_->CreateDistanceBetween(each.first, each.firstPick, lineFirst, each.second, each.secondPick,
                                              1 - lineFirst, dimension.Out()),
              S_OK);
    // The same pairs gave 2 and 6 above without the flag, so ignoring it would fail here.
    EXPECT_NEAR(ValueOf(dimension.Get()), each.expected, 1e-9);
  }
  ComPtr<IUnknown> refused;
  // The two lines cross at (-12, -2), beyond the ends of both. Lines count as meeting when their
  // extensions do, and it is not enough that the drawn parts stay apart.
  EXPECT_EQ(factory_->CreateDistanceBetween(floor.Get(), PickAt(0, -2), 0, slanted.Get(), PickAt(5, 15), 0,
                                            refused.Out()),
            E_INVALIDARG)
      << "lines that meet have no distance";
}

TEST_F(DimensionsTest, AnglesBetweenLinesOpenTowardsThePicks) {
  const ComPtr<IUnknown> across = Line({-10, 0}, {10, 0});
  const ComPtr<IUnknown> up = Line({0, 0}, {0, 10});
  const ComPtr<IUnknown> slope = Line({-10, -10}, {10, 10});  // 45 degrees through the origin
  // Each pick names a ray from the crossing at the origin. Picks at (5, 0) and (5, 5) give rays at
  // 0 and 45 degrees, hence 45. Moving the first pick to (-5, 0) turns its ray to 180 degrees, and
  // the same two lines give 135.
  const PairCase cases[] = {
      {"perpendicular lines", across.Get(), PickAt(5, 0), up.Get(), PickAt(0, 5), kPi / 2},
      {"the sharp side of a crossing", across.Get(), PickAt(5, 0), slope.Get(), PickAt(5, 5), kPi / 4},
      {"the blunt side of the same crossing", across.Get(), PickAt(-5, 0), slope.Get(), PickAt(5, 5), 3 * kPi / 4},
  };
  for (const PairCase& each : cases) {
    SCOPED_TRACE(each.what);
    ComPtr<IUnknown> dimension;
    ASSERT_EQ(factory_->CreateAngleBetween(each.first, each.firstPick, 0, each.second, each.secondPick, 0,
                                           dimension.Out()),
              S_OK);
    EXPECT_NEAR(ValueOf(dimension.Get()), each.expected, 1e-9);
  }
  const ComPtr<IUnknown> parallel = Line({-10, 3}, {10, 3});
  ComPtr<IUnknown> refused;
  // Parallel lines never cross, so there is no vertex to measure the angle at.
  EXPECT_EQ(factory_->CreateAngleBetween(across.Get(), PickAt(0, 0), 0, parallel.Get(), PickAt(0, 3), 0,
                                         refused.Out()),
            E_INVALIDARG);
}

// The first element gives the vertex and the other two give the arms. From (1, 1) one arm runs to
// (11, 1) and the other to the line's end (1, 6), which makes a right angle.
TEST_F(DimensionsTest, AThreeElementAngleIsTakenAtTheFirstElement) {
  const ComPtr<IUnknown> vertex = Point({1, 1});
  const ComPtr<IUnknown> east = Point({11, 1});
  const ComPtr<IUnknown> line = Line({1, 6}, {1, 20});  // its nearer end is straight above the vertex
  ComPtr<IUnknown> dimension;
  ASSERT_EQ(factory_->CreateThreeElementAngle(vertex.Get(), PickAt(1, 1), 0, east.Get(), PickAt(11, 1), 0, line.Get(),
                                              PickAt(1, 7), 0, dimension.Out()),
            S_OK);
  EXPECT_NEAR(ValueOf(dimension.Get()), kPi / 2, 1e-9);
  EXPECT_EQ(DimensionOf(dimension.Get())->DisplayText(), "90\xC2\xB0");
  ComPtr<IUnknown> refused;
  // With the vertex given again as the second element, the first arm has no length and so no
  // direction.
  EXPECT_EQ(factory_->CreateThreeElementAngle(vertex.Get(), PickAt(1, 1), 0, vertex.Get(), PickAt(1, 1), 0,
                                              east.Get(), PickAt(11, 1), 0, refused.Out()),
            E_INVALIDARG);
}

TEST_F(DimensionsTest, TheDocumentKeepsOneFactoryWithItsOverrides) {
  // It adds nothing to the interface; the test needs only an object whose pointer it can
  // recognise.
  class Override final : public host::ComObject<IZDimensionOverride> {};
  auto override = host::ComPtr<Override>::Adopt(new Override);
  ComPtr<IZDimensionOverride> held;
  // S_FALSE means that no override is set. It is a success code, so a caller has to compare the
  // exact value, as SUCCEEDED would not tell it from S_OK.
  EXPECT_EQ(factory_->GetOverride(held.Out()), S_FALSE);
  ASSERT_EQ(factory_->SetOverride(override.Get()), S_OK);
  ComPtr<IUnknown> again;
  ASSERT_EQ(GetExtensionObject(kDimensionFactoryExtensionId, document().Unknown(), again.Out()), S_OK);
  // COM objects may hand out different pointers for different interfaces, so two references are
  // compared by identity and not by pointer.
  EXPECT_EQ(host::IdentityOf(again.Get()).Get(), host::IdentityOf(factory_.Get()).Get());
  // The override was set through factory_ and is read through the second reference, so it belongs
  // to the shared factory.
  ASSERT_EQ(host::QueryPtr<IZDimensionFactory>(again.Get())->GetOverride(held.Out()), S_OK);
  EXPECT_EQ(held.Get(), static_cast<IZDimensionOverride*>(override.Get()));
  EXPECT_EQ(factory_->ClearOverride(), S_OK);
  EXPECT_EQ(factory_->GetOverride(held.Out()), S_FALSE);
  // The pointer held the override after the call before, so a null here shows that the getter
  // leaves no old value behind.
  EXPECT_FALSE(held);

  ComPtr<IUnknown> dispatch;
  EXPECT_EQ(factory_->GetDispatchOverride(dispatch.Out()), S_FALSE);
  // The dispatch override has its own set, get and clear calls and is handed over as a plain
  // IUnknown.
  ASSERT_EQ(factory_->SetDispatchOverride(override->Unknown()), S_OK);
  ASSERT_EQ(factory_->GetDispatchOverride(dispatch.Out()), S_OK);
  EXPECT_EQ(dispatch.Get(), override->Unknown());
  EXPECT_EQ(factory_->ClearDispatchOverride(), S_OK);
  // Null is not a way to remove an override; ClearOverride does that.
  EXPECT_EQ(factory_->SetOverride(nullptr), E_POINTER);
}

// Two failures are injected in turn, one on the factory call and one on a step within it, and each
// code must reach the caller unchanged.
TEST_F(DimensionsTest, AFailingCreationIsReturnedWithNothingFiled) {
  const ComPtr<IUnknown> line = Line({0, 0}, {30, 0});
  host::FailCall("IZDimensionFactory::CreateLinearDimension", E_OUTOFMEMORY);
  ComPtr<IUnknown> dimension;
  EXPECT_EQ(factory_->CreateLinearDimension(line.Get(), dimension.Out()), E_OUTOFMEMORY);
  // The relation is made in the course of the creation, so this failure strikes partway through
  // and not at the entry.
  host::FailCall("CreateAssocRelation", E_FAIL);
  EXPECT_EQ(factory_->CreateLinearDimension(line.Get(), dimension.Out()), E_FAIL);
  LONG count = 0;
  document().GetCount(&count);
  // The one object is the line, so neither attempt left a dimension in the document.
  EXPECT_EQ(count, 1);
}

}  // namespace
