// The save that restores at once must give what a save and a restore of the
// saved text give: the same text, header, tokens and top-level entities, also
// for numbers changed since the restore and for a change that overflows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"
#include "host/solidkernel/transform.h"
#include "tests/host/solidkernel_samples.h"

namespace {

using solidkernel_samples::Restore;

void ExpectSameStore(const ENTITY_LIST& made, const ENTITY_LIST& read) {
  ASSERT_EQ(made.count(), read.count());
  if (made.count() == 0) return;
  const EntityStore& left = made[0]->store();
  const EntityStore& right = read[0]->store();
  EXPECT_EQ(left.text(), right.text());
  EXPECT_EQ(left.numbered_records(), right.numbered_records());
  EXPECT_EQ(left.header().recordCount, right.header().recordCount);
  EXPECT_EQ(left.header().entityCount, right.header().entityCount);
  EXPECT_EQ(left.header().historyFlag, right.header().historyFlag);
  ASSERT_EQ(left.tokens().size(), right.tokens().size());
  for (size_t i = 0; i < left.tokens().size(); ++i) {
    const SatToken& a = left.tokens()[i];
    const SatToken& b = right.tokens()[i];
    EXPECT_TRUE(a.kind == b.kind && a.edited == b.edited && a.offset == b.offset &&
                a.length == b.length && (a.value == b.value || a.kind > SatTokenKind::kNumber))
        << "token " << i << " of " << left.text();
  }
  ASSERT_EQ(left.entities().size(), right.entities().size());
  for (size_t i = 0; i < left.entities().size(); ++i) {
    EXPECT_EQ(left.entities()[i].type_chain(), right.entities()[i].type_chain());
    EXPECT_EQ(left.entities()[i].first_field(), right.entities()[i].first_field());
  }
  for (int i = 0; i < made.count(); ++i) EXPECT_EQ(made[i]->index(), read[i]->index());
}

// Saves list both ways and compares the stores, or the errors.
void ExpectSaveStoreAsSaveAndRestore(const ENTITY_LIST& list) {
  std::string text;
  ASSERT_TRUE(SaveSatText(list, text).ok());
  ENTITY_LIST read;
  const outcome restored = RestoreSatText(text, read);
  ENTITY_LIST made;
  const outcome saved = SaveSatStore(list, made);
  EXPECT_EQ(saved.ok(), restored.ok()) << text;
  EXPECT_EQ(saved.message(), restored.message());
  ExpectSameStore(made, read);
  DiscardEntityStoresOf(made);
  DiscardEntityStoresOf(read);
}

TEST(SolidKernelSaveStore, GivesWhatSavingAndRestoringGives) {
  for (const std::string* sample : {&solidkernel_samples::kDiscVersion7, &solidkernel_samples::kTwoBodiesVersion4,
                                    &solidkernel_samples::kCylinderNumbered}) {
    ENTITY_LIST all = Restore(*sample);
    ExpectSaveStoreAsSaveAndRestore(all);
    for (int i = 0; i < all.count(); ++i) {
      ENTITY_LIST alone;
      alone.add(all[i]);
      ExpectSaveStoreAsSaveAndRestore(alone);
    }
    // Scaled numbers are written from their values and read anew; scaled
    // past the largest double they are written as infinities.
    for (const double scale : {25.4, 1e308}) {
      for (int i = 0; i < all.count(); ++i) api_apply_transf(all[i], scale_transf(scale));
      ExpectSaveStoreAsSaveAndRestore(all);
    }
    DiscardEntityStoresOf(all);
  }
  ENTITY_LIST none;
  ExpectSaveStoreAsSaveAndRestore(none);
}

}  // namespace
