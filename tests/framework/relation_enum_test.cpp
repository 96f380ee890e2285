// The operand and value enumerators commands hand to the inference engine:
// their growth, their walk (Next, Skip, Reset) and their clones.
#include <gtest/gtest.h>

#include "framework/inference/sk_operand_enum.h"
#include "framework/inference/sk_value_enum.h"
#include "host/comkit/com_object.h"

namespace {

// An element stand-in that only counts its references.
class CountedElement final : public host::ComObject<IUnknown> {
 public:
  // A new object starts with one reference, which Adopt takes over without adding another. This is
  // the reference that Others leaves out.
  static host::ComPtr<CountedElement> Create() { return host::ComPtr<CountedElement>::Adopt(new CountedElement); }
  // References beyond the test's own.
  ULONG Others() {
    // COM has no call that only reads the count, so a reference is added and released again, and
    // Release returns what remains. With the test and one list holding the element the count goes
    // from 2 to 3 and back to 2, and the answer is 1.
    AddRef();
    return Release() - 1;
  }

 private:
  CountedElement() = default;
};

template <class Enumerator>
host::ComPtr<Enumerator> Built() {
  // As with the elements, Adopt takes the first reference, so dropping the returned pointer
  // destroys an enumerator that nobody else holds.
  return host::ComPtr<Enumerator>::Adopt(new Enumerator);
}

host::ComPtr<SkValueEnum> ValuesOf(std::initializer_list<double> values) {
  auto enumerator = Built<SkValueEnum>();
  for (double value : values) enumerator->Add(value);
  return enumerator;
}

TEST(RelationEnumGrowth, FirstAddOneSlotThenStepsOfAnEighthWithinFourAnd1024) {
  struct Case {
    std::size_t items;
    std::size_t capacity;
  };
  // 1, then +4 while an eighth is under 4; 100 items full at capacity 100
  // are reached by steps of 12 from 88; 10000 by steps of 1024 at most.
  const Case cases[] = {{1, 1}, {2, 5}, {5, 5}, {6, 9}, {9, 9}, {10, 13}};
  auto values = Built<SkValueEnum>();
  EXPECT_EQ(values->capacity(), 0u);
  std::size_t added = 0;
  // The count runs on from case to case, so a single list is watched as it grows. The pairs with
  // equal numbers check a list filled to the last slot, and the next case adds one item to force
  // the step.
  for (const Case& each : cases) {
    while (added < each.items) values->Add(static_cast<double>(added++));
    EXPECT_EQ(values->capacity(), each.capacity) << each.items << " items";
  }
}

TEST(RelationEnumGrowth, LargeListsGrowByAnEighthCappedAt1024) {
  auto values = Built<SkValueEnum>();
  bool sawStepAt100 = false;
  bool sawCappedStep = false;
  while (values->size() < 20000) {
    // Both numbers are taken before Add, because a growing Add changes the capacity they are
    // compared with.
    const std::size_t full = values->capacity();
    const bool growing = values->size() == full;
    values->Add(1.0);
    // The first allocation is left out, as it goes from no slots to one and does not follow the
    // rule of an eighth.
    if (!growing || full == 0) continue;
    const std::size_t step = values->capacity() - full;
    // Any capacity from 96 to 103 gives the same step, since an eighth of it rounded down is 12.
    // The test thus need not know which exact capacity the growth arrives at. From 8192 on an
    // eighth is at least 1024, so the cap decides.
    if (full >= 96 && full < 104) {
      EXPECT_EQ(step, 12u) << "full at " << full;
      sawStepAt100 = true;
    }
    if (full >= 8192) {
      EXPECT_EQ(step, 1024u) << "full at " << full;
      sawCappedStep = true;
    }
  }
  // Without these two flags the test would also pass if no full list had ever fallen into the
  // ranges checked above.
  EXPECT_TRUE(sawStepAt100);
  EXPECT_TRUE(sawCappedStep);
}

TEST(RelationEnumWalk, NextPastTheEndCopiesWhatIsLeft) {
  auto values = ValuesOf({1.5, 2.5});
  double out[3] = {};
  ULONG fetched = 99;
  EXPECT_EQ(values->Next(3, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(out[0], 1.5);
  EXPECT_EQ(out[1], 2.5);
  // At the end of a list that has items the count is still written, as 0. Asking for no items at
  // all is an error and not an empty success.
  EXPECT_EQ(values->Next(1, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(values->Next(0, out, &fetched), E_INVALIDARG);
  EXPECT_EQ(values->Reset(), S_OK);
  EXPECT_EQ(values->Next(1, out, nullptr), S_OK);
  EXPECT_EQ(out[0], 1.5);
}

TEST(RelationEnumWalk, SkipMustStopShortOfTheEnd) {
  auto values = ValuesOf({1.0, 2.0});
  // Skipping both items would leave the walk at the end, which is refused. The refused call does
  // not move the position, since the skip by one that follows leads to the second item.
  EXPECT_EQ(values->Skip(2), E_FAIL);
  EXPECT_EQ(values->Skip(1), S_OK);
  double out = 0.0;
  EXPECT_EQ(values->Next(1, &out, nullptr), S_OK);
  EXPECT_EQ(out, 2.0);
}

TEST(RelationEnumWalk, EmptyValueEnumeratorAnswersAtOnce) {
  auto values = Built<SkValueEnum>();
  double out = 0.0;
  ULONG fetched = 7;
  EXPECT_EQ(values->Next(1, &out, &fetched), S_FALSE);
  // An empty list answers before it writes the count, so the 7 stays, whereas a list walked to its
  // end writes 0. A caller should go by the result or set the count to zero first.
  EXPECT_EQ(fetched, 7u);
  EXPECT_EQ(values->Skip(0), E_FAIL);
}

TEST(RelationEnumIdentity, AnswersItsOwnInterfaceAndIUnknownOnly) {
  auto operands = Built<SkOperandEnum>();
  void* object = nullptr;
  EXPECT_EQ(operands->QueryInterface(IZEnumValues::iid, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(operands->QueryInterface(IZEnumOperands::iid, &object), S_OK);
  EXPECT_EQ(object, static_cast<IZEnumOperands*>(operands.Get()));
  // QueryInterface added a reference for the raw pointer, which no smart pointer looks after. It
  // is given back here, and the 1 that remains belongs to the variable operands.
  EXPECT_EQ(operands->Release(), 1u);
}

TEST(RelationEnumOperands, ElementsAreCountedByTheListAndForTheCaller) {
  auto first = CountedElement::Create();
  auto second = CountedElement::Create();
  auto operands = Built<SkOperandEnum>();
  operands->Add({first.Get(), 0});
  operands->Add({second.Get(), -1});
  EXPECT_EQ(first->Others(), 1u);

  RelationOperand out[2] = {};
  ULONG fetched = 0;
  ASSERT_EQ(operands->Next(2, out, &fetched), S_OK);
  EXPECT_EQ(out[0].element, first.Get());
  EXPECT_EQ(out[0].keyPoint, 0);
  EXPECT_EQ(out[1].element, second.Get());
  EXPECT_EQ(out[1].keyPoint, -1);
  // Next adds a reference for the caller to the one the list holds. Each element received must
  // therefore be released, as the loop below does, or it would outlive the list.
  EXPECT_EQ(first->Others(), 2u);
  for (RelationOperand& operand : out) operand.element->Release();

  operands.Reset();
  EXPECT_EQ(first->Others(), 0u);
  EXPECT_EQ(second->Others(), 0u);
}

TEST(RelationEnumClone, ContinuesWhereTheOriginalWasAndOutlivesIt) {
  auto first = CountedElement::Create();
  auto second = CountedElement::Create();
  auto operands = Built<SkOperandEnum>();
  operands->Add({first.Get(), 1});
  operands->Add({second.Get(), 2});
  RelationOperand out{};
  ASSERT_EQ(operands->Next(1, &out, nullptr), S_OK);
  out.element->Release();

  host::ComPtr<IZEnumOperands> clone;
  ASSERT_EQ(operands->Clone(clone.Out()), S_OK);
  operands.Reset();
  // The first element had already been passed by when the clone was made, yet the clone holds it
  // too: it copies the whole list and the position, not only the rest.
  EXPECT_EQ(first->Others(), 1u);  // held by the clone alone

  ULONG fetched = 0;
  EXPECT_EQ(clone->Next(1, &out, &fetched), S_OK);
  EXPECT_EQ(out.element, second.Get());
  EXPECT_EQ(out.keyPoint, 2);
  out.element->Release();
  EXPECT_EQ(clone->Next(1, &out, &fetched), S_FALSE);
  clone.Reset();
  EXPECT_EQ(first->Others(), 0u);
  EXPECT_EQ(second->Others(), 0u);
}

TEST(RelationEnumClone, ValuesCopyIndependently) {
  auto values = ValuesOf({3.0});
  host::ComPtr<IZEnumValues> clone;
  ASSERT_EQ(values->Clone(clone.Out()), S_OK);
  // Added after the clone was made, so the clone must still end after its single value.
  values->Add(4.0);
  double out[2] = {};
  ULONG fetched = 0;
  EXPECT_EQ(clone->Next(2, out, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(out[0], 3.0);
}

}  // namespace
