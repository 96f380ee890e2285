// The walk over the selected elements: every element once in selection
// order across the batches it is fetched in, the first failure ending it,
// and no element left held.
#include "framework/modify/selected_elements.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/elements/line_element.h"
#include "host/zengine/select_set.h"

namespace {

using host::ComPtr;

// AddRef raises the count by one and Release answers what is left after taking it back, so the
// result is the count as it stood before the call and nothing changes. The tests read it before
// and after a walk, since a reference the walk failed to give back shows up as a higher number.
ULONG References(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

struct Selection {
  // The body can already use set, because its initialiser below runs before the constructor body
  // does.
  explicit Selection(int count) {
    for (int index = 0; index < count; ++index) {
      lines.push_back(host::LineElement::Create());
      set->Add(lines.back()->Unknown());
    }
  }
  ComPtr<host::SelectSet> set = host::SelectSet::Create();
  std::vector<ComPtr<host::LineElement>> lines;
};

TEST(ForEachSelected, VisitsEveryElementInSelectionOrderAcrossBatchBoundaries) {
  constexpr int kBatch = static_cast<int>(host::kEnumeratedBatch);
  // The counts sit on either side of the batch limit: none, one, one short of a batch, exactly
  // one, one over, and two full batches with a rest of three.
  for (int count : {0, 1, kBatch - 1, kBatch, kBatch + 1, 2 * kBatch + 3}) {
    Selection selection(count);
    const ULONG held = count > 0 ? References(selection.lines[0]->Unknown()) : 0;
    std::vector<IUnknown*> visited;
    EXPECT_EQ(ForEachSelected(selection.set.Get(), [&visited](IUnknown* element) {
                visited.push_back(element);
                return S_FALSE;  // a success of another kind goes on
              }),
              S_OK)
        << count;
    // Fatal on a mismatch, because the loop below indexes visited up to count.
    ASSERT_EQ(static_cast<int>(visited.size()), count);
    for (int index = 0; index < count; ++index) {
      EXPECT_EQ(visited[static_cast<std::size_t>(index)], selection.lines[static_cast<std::size_t>(index)]->Unknown())
          << count << " element " << index;
    }
    if (count > 0) {
      EXPECT_EQ(References(selection.lines[0]->Unknown()), held) << count;
    }
  }
}

TEST(ForEachSelected, TheFirstFailureEndsTheWalkAndNoElementStaysHeld) {
  constexpr int kCount = 2 * static_cast<int>(host::kEnumeratedBatch) + 5;
  // The walk breaks at the first element, inside the selection, at the first element of the second
  // batch and at the very last element.
  for (int failing : {0, 10, static_cast<int>(host::kEnumeratedBatch), kCount - 1}) {
    Selection selection(kCount);
    std::vector<ULONG> before;
    for (const auto& line : selection.lines) before.push_back(References(line->Unknown()));
    int visited = 0;
    // The comparison uses the value before the increment: with failing at 10, the eleventh call
    // answers E_ABORT and visited ends at 11. A walk that went on would push it higher.
    EXPECT_EQ(ForEachSelected(selection.set.Get(),
                              [&](IUnknown*) { return visited++ == failing ? E_ABORT : S_OK; }),
              E_ABORT)
        << failing;
    EXPECT_EQ(visited, failing + 1);
    for (std::size_t index = 0; index < selection.lines.size(); ++index) {
      EXPECT_EQ(References(selection.lines[index]->Unknown()), before[index]) << failing << " element " << index;
    }
  }
}

TEST(ForEachSelected, NoSelectSetIsAnEmptyWalk) {
  int visited = 0;
  // The comma expression counts the call before answering S_OK, so even a single call would show
  // in visited.
  EXPECT_EQ(ForEachSelected(nullptr, [&visited](IUnknown*) { return ++visited, S_OK; }), S_OK);
  EXPECT_EQ(visited, 0);
}

}  // namespace
