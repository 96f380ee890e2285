// Restoring and saving save files: a whole file comes back byte for byte,
// a part of one keeps its entities, fields and references, renumbered.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/transform.h"
#include "tests/host/solidkernel_samples.h"

namespace {

using solidkernel_samples::Restore;
using solidkernel_samples::Save;

// Compares saved text with the text it was restored from, and looks into restored entities through
// their fields and references. Restore and Save from the samples fail the test on an error, so
// tests that expect a refusal call the kernel directly. Entities live in the store of the text
// they came from, and a list merely points at them; a save starts from the listed entities and
// follows their references. The later tests write real files and ask IsLastFileSave whether the
// text would restore to the same thing.
TEST(SolidKernelRoundTrip, WholeFilesComeBackUnchanged) {
  for (const std::string* text : {&solidkernel_samples::kDiscVersion7, &solidkernel_samples::kTwoBodiesVersion4,
                                  &solidkernel_samples::kCylinderNumbered}) {
    EXPECT_EQ(Save(Restore(*text)), *text);
  }
}

TEST(SolidKernelRoundTrip, TopLevelEntitiesAreTheHeadersLeadingRecords) {
  ENTITY_LIST bodies = Restore(solidkernel_samples::kTwoBodiesVersion4);
  ASSERT_EQ(bodies.count(), 2);
  bodies.init();
  for (ENTITY* body = bodies.next(); body != nullptr; body = bodies.next()) EXPECT_EQ(body->type_name(), "body");
  // Positions count from 0. The header's entity count of 2 makes records 0 and 1 the top-level
  // entities.
  EXPECT_EQ(bodies[1]->index(), 1u);
}

TEST(SolidKernelRoundTrip, OneBodyOfTwoIsSavedWithWhatItRefersToRenumbered) {
  const ENTITY_LIST bodies = Restore(solidkernel_samples::kTwoBodiesVersion4);
  ENTITY_LIST second;
  second.add(bodies[1]);
  // The second body's chain of records 1, 3, 5, 7 and 9 becomes 0 to 4, so its lump reference
  // changes from $3 to $1 and the lump's reference back from $1 to $0. References of $-1 stay, and
  // the header now announces one entity instead of two.
  EXPECT_EQ(Save(second),
            "400 0 1 0 \n"
            "37 SolidWorks(2004000)-Sat-Convertor-2.0 11 ACIS 4.0 NT 24 Wed Dec 03 09:26:53 2003 \n"
            "1 9.9999999999999995e-007 1e-010 \n"
            "body $-1 $1 $-1 $-1 #\n"
            "lump $-1 $-1 $2 $0 #\n"
            "shell $-1 $-1 $-1 $3 $-1 $1 #\n"
            "face $-1 $-1 $-1 $2 $-1 $4 forward single #\n"
            "torus-surface $-1 0 0 0 0 0 1 10 2 1 0 0 forward_v I I I I #\n"
            "End-of-ACIS-data\n");
}

TEST(SolidKernelRoundTrip, EntitiesOfTwoFilesOfOneVersionSaveTogether) {
  const ENTITY_LIST disc = Restore(solidkernel_samples::kDiscVersion7);
  const ENTITY_LIST cylinder = Restore(solidkernel_samples::kCylinderNumbered);
  ENTITY_LIST both;
  both.add(disc[0]);
  both.add(cylinder[0]);
  const std::string saved = Save(both);
  // The joint header counts both bodies and takes its product strings from the first entity's
  // file, here the disc's.
  EXPECT_TRUE(saved.starts_with("700 0 2 0 \n@29 Spatial Corp.")) << saved;

  ENTITY_LIST again = Restore(saved);
  ASSERT_EQ(again.count(), 2);
  EXPECT_EQ(again[1]->type_name(), "body");
  // The second body's lump is found through its renumbered reference.
  const ENTITY* lump = again[1]->referenced(again[1]->fields()[3]);
  ASSERT_NE(lump, nullptr);
  EXPECT_EQ(lump->type_name(), "lump");
  // Field 5 of a version 7 lump refers back to its body. It must lead to the second body, not to
  // the first, which was record 0 in both files.
  EXPECT_EQ(lump->referenced(lump->fields()[5]), again[1]);
}

TEST(SolidKernelRoundTrip, EntitiesOfTwoVersionsDoNotSaveTogether) {
  ENTITY_LIST mixed;
  // The temporary list is gone after this statement, but the entity stays usable because its store
  // holds it.
  mixed.add(Restore(solidkernel_samples::kDiscVersion7)[0]);
  mixed.add(Restore(solidkernel_samples::kTwoBodiesVersion4)[0]);
  std::string text;
  EXPECT_EQ(SaveSatText(mixed, text).error(), KernelError::kMixedVersions);
}

TEST(SolidKernelRoundTrip, RecordsAreKeptAsTypedFields) {
  const ENTITY_LIST disc = Restore(solidkernel_samples::kDiscVersion7);
  const ENTITY* face = nullptr;
  for (const ENTITY& entity : disc[0]->store().entities()) {
    if (entity.type_name() == "face") face = &entity;
  }
  ASSERT_NE(face, nullptr);
  // Field 0 of a record refers to its attribute, here $5.
  const ENTITY* attribute = face->referenced(face->fields()[0]);
  ASSERT_NE(attribute, nullptr);
  // The chain is the whole name as written; type_name is the part before the first dash.
  EXPECT_EQ(attribute->type_chain(), "name_attrib-gen-attrib");
  EXPECT_EQ(attribute->type_name(), "name_attrib");
  const SatToken& name = attribute->fields().back();
  EXPECT_EQ(name.kind, SatTokenKind::kString);
  // The text of a string field includes its count: @9 for the nine bytes of "top plate".
  EXPECT_EQ(attribute->field_text(name), "@9 top plate");
  // Eight fields, numbered 0 to 7, come before "forward", which is kept as a word.
  EXPECT_EQ(face->fields()[8].kind, SatTokenKind::kWord);
}

TEST(SolidKernelRoundTrip, ReferenceCyclesSaveOnce) {
  // The body and the attribute each refer to themselves and to one another. A walk that did not
  // remember what it had visited would never end or would write records twice.
  const std::string selfReferring =
      "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \n"
      "body $1 -1 $-1 $0 $-1 $0 #\n"
      "name_attrib-gen-attrib $1 -1 $1 $1 $0 @1 x #\n"
      "End-of-ACIS-data\n";
  EXPECT_EQ(Save(Restore(selfReferring)), selfReferring);
}

TEST(SolidKernelRoundTrip, WritersLayoutVariantsAreRead) {
  // Records wrapped over lines, Windows line breaks, no end mark: the
  // entities are the same, written back in the canonical layout.
  const std::string wrapped =
      "700 0 1 0\r\n@1 p @1 v @1 d\r\n1 1e-06 1e-10\r\n"
      "body $-1 -1 $-1\r\n  $-1 $-1 $-1 #\r\n";
  // The carriage returns go, the wrapped record is joined into one line and the end mark is added.
  // The header lines gain no trailing blank, since the text had none.
  EXPECT_EQ(Save(Restore(wrapped)),
            "700 0 1 0\n@1 p @1 v @1 d\n1 1e-06 1e-10\n"
            "body $-1 -1 $-1 $-1 $-1 $-1 #\n"
            "End-of-ACIS-data\n");
}

TEST(SolidKernelRoundTrip, HeaderWithoutEntityCountListsTheBodies) {
  const ENTITY_LIST bodies = Restore(
      "700 0 0 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \n"
      "point $-1 -1 $-1 1 2 3 #\n"
      "body $-1 -1 $-1 $-1 $-1 $-1 #\n"
      "End-of-ACIS-data\n");
  ASSERT_EQ(bodies.count(), 1);
  // With an entity count of 0 the point at record 0 is passed over and the body is found by its
  // type, at record 1.
  EXPECT_EQ(bodies[0]->index(), 1u);
}

TEST(SolidKernelRoundTrip, AnEmptyListSavesAHeaderAndTheEndMark) {
  const std::string saved = Save(ENTITY_LIST());
  // An empty list offers no store to take a header from, so the writer supplies one of version
  // 700. Just its start and end are compared, as the date in between changes.
  EXPECT_TRUE(saved.starts_with("700 0 0 0 \n")) << saved;
  EXPECT_TRUE(saved.ends_with("End-of-ACIS-data\n")) << saved;
  EXPECT_EQ(Restore(saved).count(), 0);
}

// What api_save_entity_list writes for list.
std::string SavedToFile(const ENTITY_LIST& list) {
  std::FILE* file = std::tmpfile();
  EXPECT_TRUE(api_save_entity_list(file, true, list).ok());
  // The save leaves the stream at its end, so the position is the size of the text.
  std::string text(static_cast<size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
  std::fclose(file);
  return text;
}

TEST(SolidKernelRoundTrip, AFileSaveIsKnownAsSuchOnlyWhenItComesBackAsSaved) {
  const auto scaleBy = [](double scale) {
    // The inner lambda copies scale because it runs after the call to scaleBy has returned.
    return [scale](ENTITY_LIST& all) {
      for (int i = 0; i < all.count(); ++i) api_apply_transf(all[i], scale_transf(scale));
    };
  };
  // Written "-inf", which a restore refuses.
  const auto firstNumberToMinusInfinity = [](ENTITY_LIST& all) {
    EntityStore& store = all[0]->store();
    for (uint32_t token = 0; token < store.tokens().size(); ++token) {
      if (store.tokens()[token].kind != SatTokenKind::kNumber) continue;
      store.SetNumber(token, -std::numeric_limits<double>::infinity());
      return;
    }
  };
  struct Case {
    const char* name;
    const std::string* sample;
    std::function<void(ENTITY_LIST&)> change;
    bool comesBack;
  };
  const Case cases[] = {
      {"a 7.0 file", &solidkernel_samples::kDiscVersion7, nullptr, true},
      {"a 4.0 file of two bodies", &solidkernel_samples::kTwoBodiesVersion4, nullptr, true},
      {"numbered records", &solidkernel_samples::kCylinderNumbered, nullptr, true},
      {"changed numbers", &solidkernel_samples::kCylinderNumbered, scaleBy(25.4), true},
      {"a number changed to minus infinity", &solidkernel_samples::kDiscVersion7, firstNumberToMinusInfinity, false},
  };
  for (const Case& each : cases) {
    ENTITY_LIST all = Restore(*each.sample);
    // An empty function marks a sample that is saved unchanged.
    if (each.change) each.change(all);
    const std::string text = SavedToFile(all);
    // The source entities go first, so the answer below cannot depend on them still being there.
    DiscardEntityStoresOf(all);
    // Must come before the restore and discard below, after which the same question has to be
    // answered with no.
    EXPECT_EQ(IsLastFileSave(text), each.comesBack) << each.name;
    ENTITY_LIST again;
    const outcome restored = RestoreSatText(text, again);
    // The expected answer is checked against a real restore too, so the case table cannot drift
    // away from what the reader accepts.
    EXPECT_EQ(restored.ok(), each.comesBack) << each.name;
    if (restored.ok()) {
      EXPECT_EQ(Save(again), text) << each.name;
    }
    DiscardEntityStoresOf(again);
    // The kept save was let go.
    EXPECT_FALSE(IsLastFileSave(text)) << each.name;
  }
  // Nothing restored gives a header dated now, which a second save dates anew.
  EXPECT_FALSE(IsLastFileSave(SavedToFile(ENTITY_LIST())));
  ENTITY_LIST disc = Restore(solidkernel_samples::kDiscVersion7);
  std::string changed = SavedToFile(disc);
  DiscardEntityStoresOf(disc);
  // One byte differs while the length stays the same, so the answer has to depend on the content.
  changed[changed.size() / 2] = '#';
  EXPECT_FALSE(IsLastFileSave(changed));
}

}  // namespace
