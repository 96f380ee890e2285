// A hole's parameters: new ones are a simple 10 mm hole in the metric coarse
// series, and no size, angle, kind or series is taken negative.
#include <gtest/gtest.h>

#include <limits>

#include "host/partdoc/hole_parameters.h"

namespace {

// Calls the getters and setters of a hole's parameters and judges them by their HRESULT and by the
// values the object then holds. A refused call must change nothing, so the second test makes its
// bad calls first and only then looks at the stored values.
TEST(HoleParametersTest, ANewHoleIsASimpleTenMillimetreHole) {
  const auto parameters = host::HoleParameters::Create();
  double size = 0;
  // Starts at -1 so that the expected 0 must have been written by GetKind.
  LONG kind = -1;
  ThreadSpec thread{};
  EXPECT_EQ(parameters->GetHoleSize(&size), S_OK);
  EXPECT_EQ(size, 10.0);
  EXPECT_EQ(parameters->GetKind(&kind), S_OK);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(parameters->GetThread(&thread), S_OK);
  EXPECT_EQ(thread.series, 3);
  EXPECT_EQ(parameters->GetDepth(nullptr), E_POINTER);
}

TEST(HoleParametersTest, NegativeValuesAreRefusedAndLeaveTheOldOnes) {
  const auto parameters = host::HoleParameters::Create();
  // Every ordered comparison with NaN is false, so a bare "less than zero" test would let it
  // through.
  const double notANumber = std::numeric_limits<double>::quiet_NaN();
  const ThreadSpec negativeSeries{-1, 0, 2.0};
  const ThreadSpec negativeLength{4, 0, -2.0};
  const HRESULT answers[] = {
      parameters->SetHoleSize(-0.5),
      parameters->SetHoleSize(notANumber),
      parameters->SetKind(-1),
      parameters->SetSinkAngle(-90.0),
      parameters->SetThread(&negativeSeries),
      parameters->SetThread(&negativeLength),
  };
  for (const HRESULT answer : answers) EXPECT_EQ(answer, E_INVALIDARG);
  EXPECT_EQ(parameters->SetThread(nullptr), E_POINTER);
  EXPECT_EQ(parameters->values().holeSize, 10.0);
  EXPECT_EQ(parameters->values().kind, 0);
  EXPECT_EQ(parameters->values().thread.series, 3);

  const ThreadSpec fine{4, 7, 1.5};
  EXPECT_EQ(parameters->SetThread(&fine), S_OK);
  // The middle word is stored as given, without a rule of its own.
  EXPECT_EQ(parameters->values().thread.reserved, 7);
  EXPECT_EQ(parameters->values().thread.lengthInDiameters, 1.5);
}

}  // namespace
