// The picks of a trim-family command: the copy of the picked curve each
// keeps (its own B-spline data included), the references it holds, a record
// used again, a curve of a kind it does not take, and clearing and release.
#include <gtest/gtest.h>

#include "host/curves2d/curve_memory.h"
#include "tests/framework/trim_fixture.h"

namespace {

// One reference more than the test's own means the pick holds it.
ULONG References(IUnknown* object) {
  // Release returns the count that remains, so the pair reads the count and leaves it unchanged: 1
  // when the test alone holds the object, 2 when a pick holds it too.
  object->AddRef();
  return object->Release();
}

class TrimPickTest : public ::testing::Test {
 protected:
  // The pick gives up its references before the test drops its own, and then nothing may be alive.
  // Some tests have already cleared or released the pick, so ReleasePick has to accept a record
  // whose pointers are null.
  void TearDown() override {
    SkTrimMsgTarget::ReleasePick(&pick_);
    element_.Reset();
    kindTest_.Reset();
    EXPECT_EQ(CountedStandIn::alive, 0);
  }
  // The line starts at the given point, runs along x and has parameters 0 to 10; tests recognise a
  // copy by its origin and end parameter.
  static DisplayGeometry LineFrom(double x, double y) {
    DisplayGeometry curve{};
    curve.line = Line2d{{x, y}, {1.0, 0.0}, 0.0, 10.0};
    return curve;
  }

  SkTrimPick pick_;
  host::ComPtr<IUnknown> element_ = host::ComPtr<IUnknown>::Adopt(CountedStandIn::Create()->Unknown());
  host::ComPtr<IUnknown> kindTest_ = host::ComPtr<IUnknown>::Adopt(CountedStandIn::Create()->Unknown());
};

// Geometry is copied by value while the element and kind test are shared by reference, so the test
// checks the first by changing the source and the other two by their counts.
TEST_F(TrimPickTest, APickKeepsACopyOfTheCurveThePointAndTheElementAndItsKindTest) {
  DisplayGeometry curve = LineFrom(2.0, 3.0);
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, curve, 'L', kCurveKindLine, 4.5, -1.5, element_.Get(), kindTest_.Get()),
            S_OK);
  curve.line.origin = Point2d{99.0, 99.0};  // the caller's record is its own
  ASSERT_NE(pick_.geometry, nullptr);
  EXPECT_EQ(pick_.geometry->line.origin.x, 2.0);
  EXPECT_EQ(pick_.geometry->line.endParam, 10.0);
  EXPECT_EQ(pick_.geometryType, kCurveKindLine);
  EXPECT_EQ(pick_.elementKind, 'L');
  EXPECT_EQ(pick_.pickPoint.x, 4.5);
  EXPECT_EQ(pick_.pickPoint.y, -1.5);
  EXPECT_EQ(pick_.valid, 1);
  EXPECT_EQ(pick_.element, element_.Get());
  EXPECT_EQ(References(element_.Get()), 2u);
  EXPECT_EQ(References(kindTest_.Get()), 2u);
}

TEST_F(TrimPickTest, ARecordUsedAgainReusesItsBufferAndLetsGoOfTheEarlierElement) {
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, LineFrom(0, 0), 'L', kCurveKindLine, 0, 0, element_.Get(),
                                     kindTest_.Get()),
            S_OK);
  // The address is kept to show that the second SetPick writes into the same allocation and does
  // not replace it.
  DisplayGeometry* buffer = pick_.geometry;
  DisplayGeometry arc{};
  arc.arc = Arc2d{{1.0, 2.0}, {0.0, 1.0}, 5.0, 3.0, 0.25, 1.5, 0};
  auto other = host::ComPtr<IUnknown>::Adopt(CountedStandIn::Create()->Unknown());
  // The element changes but the kind test is the same object. The old references must be dropped
  // as the new ones are taken: the first element falls from 2 to 1, the other rises to 2, and the
  // kind test stays at 2 and does not climb to 3.
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, arc, 'A', kCurveKindArc, 1, 1, other.Get(), kindTest_.Get()), S_OK);
  EXPECT_EQ(pick_.geometry, buffer);
  // The whole elliptical arc, to the sense that follows its sweep.
  EXPECT_EQ(pick_.geometry->arc.minorRadius, 3.0);
  EXPECT_EQ(pick_.geometry->arc.sweepAngle, 1.5);
  EXPECT_EQ(pick_.geometry->arc.sense, 0);
  EXPECT_EQ(References(element_.Get()), 1u) << "the first element is let go";
  EXPECT_EQ(References(other.Get()), 2u);
  EXPECT_EQ(References(kindTest_.Get()), 2u) << "one reference however often it is given";
}

TEST_F(TrimPickTest, ACurveOfAnotherKindIsRefusedAndThePickHoldsNoInterfaces) {
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, LineFrom(0, 0), 'L', kCurveKindLine, 0, 0, element_.Get(),
                                     kindTest_.Get()),
            S_OK);
  // The first refusal meets a filled pick and has to release what it held; the later ones meet a
  // pick already emptied. The int{} conversions give the list a single element type, which the
  // range-for needs.
  for (const int type : {int{kCurveKindBox}, int{kCurveKindComplexString}, int{kCurveKindPoint}, 0}) {
    // The curve passed is a valid line each time, so the refusal rests on the type argument and
    // not on the geometry.
    EXPECT_EQ(SkTrimMsgTarget::SetPick(&pick_, LineFrom(0, 0), 'B', type, 0, 0, element_.Get(), kindTest_.Get()),
              E_INVALIDARG)
        << "type " << type;
    EXPECT_EQ(pick_.element, nullptr);
    EXPECT_EQ(pick_.kindTest, nullptr);
    EXPECT_NE(pick_.geometry, nullptr) << "the buffer stays for the next pick";
  }
  EXPECT_EQ(References(element_.Get()), 1u);
  EXPECT_EQ(References(kindTest_.Get()), 1u);
}

TEST_F(TrimPickTest, ABsplinePickOwnsItsOwnPolesAndKnots) {
  DisplayGeometry spline{};
  // Four poles of order four need 4 + 4 = 8 knots, the count checked below.
  ASSERT_EQ(AllocBspCurve2dData(&spline.bspline, 4, 4), 0);
  // The poles lie on y = x * x, so the last one, with i = 3, has y = 9, the value looked for in
  // the copy.
  for (int i = 0; i < 4; ++i) spline.bspline.poles[i] = Point2d{double(i), double(i * i)};
  // The knots are 0 four times and then 1 four times, which clamps the curve to its end poles.
  for (int i = 0; i < 8; ++i) spline.bspline.knots[i] = i < 4 ? 0.0 : 1.0;
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, spline, 'B', kCurveKindBspline, 0, 0, element_.Get(), kindTest_.Get()),
            S_OK);
  // Different pole pointers show that the arrays were copied, not just the record. With a shared
  // array the reads after the free below would touch released memory.
  EXPECT_NE(pick_.geometry->bspline.poles, spline.bspline.poles);
  FreeBspCurve2dData(&spline.bspline);  // the caller frees what it passed
  EXPECT_EQ(pick_.geometry->bspline.poles[3].y, 9.0);
  EXPECT_EQ(pick_.geometry->bspline.knotCount, 8);
  // Used again for a line, the record lets go of the B-spline data first
  // (the sanitizer build sees a leak otherwise).
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, LineFrom(1, 1), 'L', kCurveKindLine, 0, 0, element_.Get(),
                                     kindTest_.Get()),
            S_OK);
  EXPECT_EQ(pick_.geometry->line.origin.x, 1.0);
}

TEST_F(TrimPickTest, ClearingZeroesThePointersAndFlagsButKeepsTypesPointAndKind) {
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, LineFrom(0, 0), 'L', kCurveKindLine, 7, 8, element_.Get(),
                                     kindTest_.Get()),
            S_OK);
  // ClearPick drops the pointers without releasing them, so this copy is the one way left to reach
  // the buffer and the references.
  SkTrimPick copy = pick_;
  // Non-zero values are planted first; otherwise the zeros expected below could simply be the ones
  // the record started with.
  pick_.flags[0] = pick_.word = pick_.secondWord = 5;
  EXPECT_EQ(SkTrimMsgTarget::ClearPick(&pick_), &pick_);
  EXPECT_EQ(pick_.element, nullptr);
  EXPECT_EQ(pick_.geometry, nullptr);
  EXPECT_EQ(pick_.kindTest, nullptr);
  EXPECT_EQ(pick_.flags[0], 0);
  EXPECT_EQ(pick_.word, 0);
  EXPECT_EQ(pick_.secondWord, 0);
  EXPECT_EQ(pick_.valid, 0);
  EXPECT_EQ(pick_.geometryType, kCurveKindLine);
  EXPECT_EQ(pick_.pickPoint.x, 7.0);
  EXPECT_EQ(pick_.elementKind, 'L');
  // Clearing releases nothing: what the record held is released here.
  SkTrimMsgTarget::ReleasePick(&copy);
}

TEST_F(TrimPickTest, ReleaseLetsGoOfEverythingThePickHolds) {
  ASSERT_EQ(SkTrimMsgTarget::SetPick(&pick_, LineFrom(0, 0), 'L', kCurveKindLine, 0, 0, element_.Get(),
                                     kindTest_.Get()),
            S_OK);
  // The pick holds the only reference to this object, so ReleasePick must destroy it; if it only
  // cleared the pointer, the live count in TearDown would stay at 1.
  pick_.interfaces[0] = CountedStandIn::Create()->Unknown();
  // The second buffer belongs to the pick as the first does, and ReleasePick has to free it and
  // clear the pointer.
  pick_.secondGeometry = new DisplayGeometry{};
  pick_.secondGeometryType = kCurveKindLine;
  SkTrimMsgTarget::ReleasePick(&pick_);
  EXPECT_EQ(pick_.element, nullptr);
  EXPECT_EQ(pick_.interfaces[0], nullptr);
  EXPECT_EQ(pick_.kindTest, nullptr);
  EXPECT_EQ(pick_.geometry, nullptr);
  EXPECT_EQ(pick_.secondGeometry, nullptr);
  EXPECT_EQ(pick_.valid, 0);
  EXPECT_EQ(References(element_.Get()), 1u);
  EXPECT_EQ(References(kindTest_.Get()), 1u);
}

}  // namespace
