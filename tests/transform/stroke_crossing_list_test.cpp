// The trim family's stroke rules: which curve kinds a stroke is intersected
// with, and the order crossings are worked off in.
#include "transform/geometry/stroke_crossing_list.h"

#include <gtest/gtest.h>

#include "host/comkit/com_object.h"

namespace {

// A refused kind returns 0, sets the error to 2 and clears the output; an accepted one returns 1
// with error 0 and passes kind and curve pointer through.
TEST(StrokeCrossingRules, OnlyCurveKindsAreIntersected) {
  struct Case {
    int kind;
    int accepted;
  };
  const Case cases[] = {{'g', 1}, {'h', 1}, {'s', 1}, {'t', 1}, {127, 1}, {'p', 1},
                        {'i', 1}, {0x91, 1}, {140, 0}, {'q', 0}, {0, 0}};
  // Only the address of this matters, as the curve pointer to compare.
  int record = 0;
  for (const Case& each : cases) {
    const TypedCurve2d source{&record, each.kind};
    // Kind and error start at -1, which no case expects, so an output left unwritten fails.
    TypedCurve2d out{nullptr, -1};
    int err = -1;
    EXPECT_EQ(AcceptCurveKind(&source, &out, &err), each.accepted) << each.kind;
    EXPECT_EQ(err, each.accepted ? 0 : 2) << each.kind;
    EXPECT_EQ(out.kind, each.accepted ? each.kind : 0) << each.kind;
    EXPECT_EQ(out.curve, each.accepted ? &record : nullptr) << each.kind;
  }
}

// Stands for an element; counts the references the list lets go of.
class Counted final : public host::ComObject<IUnknown> {
 public:
  static Counted* Create() { return new Counted; }
  // Release returns the count after its decrement, so the pair reads the count without changing
  // it.
  ULONG references() {
    AddRef();
    return Release();
  }
};

TEST(StrokeCrossingRules, CrossingsComeOutAlongTheStrokeAndEqualOnesInTheirOrder) {
  Counted* elements[4] = {Counted::Create(), Counted::Create(), Counted::Create(), Counted::Create()};
  // This reference keeps an element alive after the list is gone, so its count can still be read.
  for (Counted* element : elements) element->AddRef();  // the test's own
  {
    // The inner scope destroys the list before the count of the crossing left in it is checked.
    StrokeCrossingList list;
    // The order out is 0.2, 0.4, then the 0.7 inserted first; the second 0.7, element 2, stays
    // behind.
    const double parameters[4] = {0.7, 0.2, 0.7, 0.4};
    for (int i = 0; i < 4; ++i) list.Insert({elements[i]->Unknown(), 0.0, 0.0, parameters[i]});
    const StrokeCrossing first = list.TakeFirst();
    EXPECT_EQ(first.element, elements[1]->Unknown());
    // A crossing taken out carries a reference that the caller has to release.
    first.element->Release();
    EXPECT_EQ(list.TakeFirst().element, elements[3]->Unknown());
    elements[3]->Release();
    EXPECT_EQ(list.TakeFirst().element, elements[0]->Unknown()) << "an equal parameter keeps its place";
    elements[0]->Release();
    EXPECT_FALSE(list.empty());
  }
  // The one reference remaining is the test's own.
  EXPECT_EQ(elements[2]->references(), 1u) << "the list let go of the crossing left in it";
  for (Counted* element : elements) element->Release();
}

}  // namespace
