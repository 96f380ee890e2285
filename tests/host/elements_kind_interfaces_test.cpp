// Each element kind answers its own kind-test interface and no other: the
// commands tell arcs from elliptical arcs and circles from ellipses by them.
#include <gtest/gtest.h>

#include <string>

#include "host/elements/element_kinds.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_elliptical_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/elements/iz_rectangle2d.h"

namespace {

// Pairs an interface id with its name, so that a failure shows readable names.
struct KindTest {
  const char* name;
  IID iid;
};

// The names have to match those in ExpectedKindTest letter for letter, since the test compares
// strings.
const KindTest kKindTests[] = {
    {"IZLine2dKind", IZLine2dKind::iid},
    {"IZArc2dKind", IZArc2dKind::iid},
    {"IZCircle2dKind", IZCircle2dKind::iid},
    {"IZEllipse2dKind", IZEllipse2dKind::iid},
    {"IZEllipticalArc2dKind", IZEllipticalArc2dKind::iid},
    {"IZBSplineCurve2dKind", IZBSplineCurve2dKind::iid},
    {"IZPoint2dKind", IZPoint2dKind::iid},
    {"IZRectangle2dKind", IZRectangle2dKind::iid},
};

// The kind-test interface each saved kind answers; empty: none.
std::string ExpectedKindTest(std::string_view kind) {
  const std::pair<std::string_view, const char*> answers[] = {
      {"line", "IZLine2dKind"},       {"arc", "IZArc2dKind"},
      {"circle", "IZCircle2dKind"},   {"ellipse", "IZEllipse2dKind"},
      {"elliptical-arc", "IZEllipticalArc2dKind"}, {"bspline", "IZBSplineCurve2dKind"},
      {"point", "IZPoint2dKind"},     {"rectangle", "IZRectangle2dKind"},
  };
  for (const auto& [name, answer] : answers) {
    if (name == kind) return answer;
  }
  // A kind missing from the table is expected to answer none of the tests, so a new kind with its
  // own test needs an entry above.
  return {};
}

TEST(ElementKindInterfaces, EveryKindAnswersOnlyItsOwnKindTest) {
  // Goes through the host's own list of kinds, so a kind added there is checked without a change
  // to this loop.
  for (const host::ElementKind& kind : host::ElementKinds()) {
    host::ComPtr<IUnknown> element = kind.create();
    // Collects each name that answers instead of stopping at the first. An arc that also passed
    // for an elliptical arc would give "IZArc2dKind IZEllipticalArc2dKind" and fail.
    std::string answered;
    for (const KindTest& test : kKindTests) {
      void* found = nullptr;
      if (SUCCEEDED(element->QueryInterface(test.iid, &found))) {
        answered += (answered.empty() ? "" : " ") + std::string(test.name);
        // A successful query adds a reference, which is given back at once because the answer
        // alone matters.
        static_cast<IUnknown*>(found)->Release();
      }
    }
    EXPECT_EQ(answered, ExpectedKindTest(kind.name)) << kind.name;
  }
}

}  // namespace
