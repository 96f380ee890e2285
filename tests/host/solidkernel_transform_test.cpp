// Scaling bodies: every position, length-bearing vector, radius and
// straight-edge parameter is multiplied; directions, ratios and angles are
// not. A body that cannot take the scale is left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/transform.h"
#include "tests/host/solidkernel_samples.h"

namespace {

using solidkernel_samples::Restore;
using solidkernel_samples::Save;

// Scales restored samples and compares the saved text with the sample after a few listed
// replacements, so any number that changes without being listed fails the test. Replaced builds
// the expected text and ScaledBy the actual one, by restoring, scaling each top-level entity and
// saving. The refusal table then gives bodies and scales that must be turned down, and checks the
// error, the message and that the saved text is still the original.
std::string Replaced(std::string text, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [from, to] : changes) {
    // Finds the first occurrence in the text as changed so far. Each pattern therefore carries
    // enough of its surroundings to be unique: "$-1 0.6 0 0 #" matches the point and not the
    // straight curve, which goes on after those numbers.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

std::string ScaledBy(const std::string& text, double scale) {
  ENTITY_LIST bodies = Restore(text);
  bodies.init();
  for (ENTITY* body = bodies.next(); body != nullptr; body = bodies.next()) {
    const outcome scaled = api_apply_transf(body, scale_transf(scale));
    EXPECT_TRUE(scaled.ok()) << scaled.message();
  }
  return Save(bodies);
}

TEST(SolidKernelTransform, PlaneEllipsePointAndBodyTransformScale) {
  // The plane's point goes from 5 to 10 and the vector after its normal from 1 to 2, while the
  // normal stays. The ellipse's axis goes from 4 to 8 and its ratio stays 1. The edge's end at
  // 6.2831853071795862 is not listed because it is an angle on a circle, and the transform's own
  // scale factor remains 1 while its translation doubles.
  EXPECT_EQ(ScaledBy(solidkernel_samples::kDiscVersion7, 2.0),
            Replaced(solidkernel_samples::kDiscVersion7,
                     {{"0 0 1 10 20 30 1 no_rotate", "0 0 1 20 40 60 1 no_rotate"},
                      {"$-1 0 0 5 0 0 1 1 0 0 forward_v", "$-1 0 0 10 0 0 1 2 0 0 forward_v"},
                      {"$-1 0 0 5 0 0 1 4 0 0 1 I I", "$-1 0 0 10 0 0 1 8 0 0 1 I I"},
                      {"point $-1 -1 $-1 4 0 5", "point $-1 -1 $-1 8 0 10"}}));
}

TEST(SolidKernelTransform, ConeStraightAndItsEdgeParametersScale) {
  // This edge lies on a straight curve, so its end parameter is a length and goes from 5 to 10
  // with the curve's interval, unlike the disc's edge. The cone's axis and its last 0.6 double,
  // while the 0 and 1 between them are kept.
  EXPECT_EQ(ScaledBy(solidkernel_samples::kCylinderNumbered, 2.0),
            Replaced(solidkernel_samples::kCylinderNumbered,
                     {{"0 0 1 0.6 0 0 1 I I 0 1 0.6 forward", "0 0 1 1.2 0 0 1 I I 0 1 1.2 forward"},
                      {"$8 0 $9 5 $6", "$8 0 $9 10 $6"},
                      {"$-1 0.6 0 0 0 0 1 F 0 F 5", "$-1 1.2 0 0 0 0 1 F 0 F 10"},
                      {"$-1 0.6 0 0 #", "$-1 1.2 0 0 #"},
                      {"$-1 0.6 0 5 #", "$-1 1.2 0 10 #"}}));
}

TEST(SolidKernelTransform, SphereAndTorusOfAVersion4FileScale) {
  // Version 4 records lack the -1 and $-1 that follow the first reference in version 7, so the
  // same numbers sit two fields earlier and the scale has to go by the file's version.
  EXPECT_EQ(ScaledBy(solidkernel_samples::kTwoBodiesVersion4, 2.0),
            Replaced(solidkernel_samples::kTwoBodiesVersion4,
                     {{"sphere-surface $-1 1 2 3 4 1", "sphere-surface $-1 2 4 6 8 1"},
                      {"0 0 1 10 2 1 0 0", "0 0 1 20 4 1 0 0"}}));
}

TEST(SolidKernelTransform, OneInchScaleGivesTheMillimetreValues) {
  ENTITY_LIST bodies = Restore(solidkernel_samples::kTwoBodiesVersion4);
  ASSERT_TRUE(api_apply_transf(bodies[0], scale_transf(25.4)).ok());
  ENTITY_LIST again = Restore(Save(bodies));
  for (const ENTITY& entity : again[0]->store().entities()) {
    // The record is written "sphere-surface", and its type name is the first part of that.
    if (entity.type_name() != "sphere") continue;
    const auto fields = entity.fields();
    // Field 0 is the attribute reference, so fields 1 to 3 are the centre and field 4 the radius:
    // 1 becomes 25.4 and 4 becomes 101.6.
    EXPECT_DOUBLE_EQ(fields[1].value, 25.4);
    EXPECT_DOUBLE_EQ(fields[4].value, 101.6);
  }
}

// The spline is reached through body, lump, shell and face, so the refusal depends on the scale
// following references and not just looking at the entity it is given.
const std::string kSplineBody =
    "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \n"
    "body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\n"
    "spline-surface $-1 -1 $-1 forward { exactsur full nurbs 1 1 both open open none none 2 2 0 1 0 1 "
    "0 0 0 1 1 0 0 1 0 1 0 1 1 1 1 } I I I I #\n"
    "End-of-ACIS-data\n";

struct Refusal {
  const char* meaning;
  std::string text;
  double scale;
  const char* messagePart;
};

// The overflow row multiplies 1e300 by 1e10, past the largest double of about 1.8e308. In the
// short point, three leading fields and two coordinates make five, so the sixth is reported
// missing. The interval row has a finite first bound and then the record ends. Each text is
// written in the layout the writer produces, because the test compares it with a new save.
const Refusal kRefusals[] = {
    {"spline geometry", kSplineBody, 2.0, "(spline-surface) holds geometry that cannot be scaled"},
    {"zero scale", solidkernel_samples::kDiscVersion7, 0.0, "positive finite"},
    {"negative scale", solidkernel_samples::kDiscVersion7, -1.0, "positive finite"},
    {"infinite scale", solidkernel_samples::kDiscVersion7, std::numeric_limits<double>::infinity(), "positive"},
    {"scale not a number", solidkernel_samples::kDiscVersion7, std::nan(""), "positive finite"},
    {"overflowing point",
     "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \npoint $-1 -1 $-1 1e300 0 0 #\nEnd-of-ACIS-data\n", 1e10,
     "would overflow"},
    {"point short of a coordinate",
     "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \npoint $-1 -1 $-1 1 2 #\nEnd-of-ACIS-data\n", 2.0,
     "(point) has no number at field 6"},
    {"version 7 record without its tag",
     "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \npoint $-1 1 2 3 #\nEnd-of-ACIS-data\n", 2.0,
     "does not begin as a record of save version 700"},
    {"interval without second bound",
     "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \nstraight-curve $-1 -1 $-1 0 0 0 1 0 0 F 1 #\n"
     "End-of-ACIS-data\n",
     2.0, "without its second bound"},
};

class SolidKernelTransformRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SolidKernelTransformRefusal, FailsAndChangesNothing) {
  const Refusal& refusal = GetParam();
  ENTITY_LIST list = Restore(refusal.text);
  ASSERT_EQ(list.count(), 1);
  const outcome scaled = api_apply_transf(list[0], scale_transf(refusal.scale));
  EXPECT_EQ(scaled.error(), KernelError::kCannotTransform);
  EXPECT_NE(scaled.message().find(refusal.messagePart), std::string::npos) << scaled.message();
  // A scale that changed some numbers before it met the fault would show up here.
  EXPECT_EQ(Save(list), refusal.text);
}

INSTANTIATE_TEST_SUITE_P(SolidKernel, SolidKernelTransformRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& test) {
                           std::string name = test.param.meaning;
                           for (char& c : name) {
                             // Just blanks are replaced, so a meaning in this table may hold
                             // nothing but letters, digits and blanks, or GoogleTest rejects the
                             // name.
                             if (c == ' ') c = '_';
                           }
                           return name;
                         });

TEST(SolidKernelTransform, NoEntityIsRefused) {
  // A missing entity has its own error, distinct from the kCannotTransform of the table above,
  // even though the scale is valid.
  EXPECT_EQ(api_apply_transf(nullptr, scale_transf(2.0)).error(), KernelError::kNullEntity);
}

}  // namespace
