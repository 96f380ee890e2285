// The kernel's calls as the part exchange uses them: restore from and save
// to open files, entity lists, and the delta-state bracket around a scale.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/solidkernel/delta_state.h"
#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"
#include "host/solidkernel/transform.h"
#include "tests/host/solidkernel_samples.h"

namespace {

using solidkernel_samples::Restore;
using solidkernel_samples::Save;

// Exercises the kernel through temporary files and open FILE streams, comparing what comes back
// with sample texts byte for byte. FileHolding puts a text into a temporary file for a restore,
// and ContentOf reads back what a save left in one; the File pointer closes the stream when it
// leaves scope. The delta-state tests need a fixed order: begin, change or restore entities, note,
// then roll back or delete the noted state. The last test runs the whole path, from restoring a
// file through scaling to separate saves, inside one bracket.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File FileHolding(const std::string& text) {
  File file(std::tmpfile());
  EXPECT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file.get());
  // The stream stands at its end after writing. Rewinding lets the restore start at the first
  // byte, and C requires such a repositioning between a write and a read on one stream.
  std::rewind(file.get());
  return file;
}

std::string ContentOf(FILE* file) {
  // A save leaves the stream at the end of what it wrote, so without this the loop would read
  // nothing.
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, read);
  return text;
}

TEST(SolidKernelApi, RestoreFromAFileAndSaveToAnother) {
  const File input = FileHolding(solidkernel_samples::kTwoBodiesVersion4);
  ENTITY_LIST bodies;
  ASSERT_TRUE(api_restore_entity_list(input.get(), true, bodies).ok());
  ASSERT_EQ(bodies.count(), 2);
  const File output(std::tmpfile());
  ASSERT_TRUE(api_save_entity_list(output.get(), true, bodies).ok());
  EXPECT_EQ(ContentOf(output.get()), solidkernel_samples::kTwoBodiesVersion4);
}

TEST(SolidKernelApi, BinaryModeAndMissingFilesAreRefused) {
  const File input = FileHolding(solidkernel_samples::kDiscVersion7);
  ENTITY_LIST list;
  EXPECT_EQ(api_restore_entity_list(input.get(), false, list).error(), KernelError::kBinaryFormat);
  EXPECT_EQ(api_restore_entity_list(nullptr, true, list).error(), KernelError::kFileAccess);
  // The temporary file can be written, so the refusal can come from the binary flag alone.
  EXPECT_EQ(api_save_entity_list(input.get(), false, list).error(), KernelError::kBinaryFormat);
  EXPECT_EQ(api_save_entity_list(nullptr, true, list).error(), KernelError::kFileAccess);
  EXPECT_EQ(list.count(), 0);
}

TEST(SolidKernelApi, AFileThatCannotBeWrittenFails) {
  // A stream opened for reading is valid and not null, so the error has to come from the failed
  // write itself.
  const File readOnly(std::fopen("/dev/null", "r"));
  ASSERT_NE(readOnly, nullptr);
  const outcome saved = api_save_entity_list(readOnly.get(), true, Restore(solidkernel_samples::kDiscVersion7));
  EXPECT_EQ(saved.error(), KernelError::kFileAccess) << saved.message();
}

TEST(SolidKernelApi, EntityListKeepsEachEntityOnceInOrder) {
  const ENTITY_LIST bodies = Restore(solidkernel_samples::kTwoBodiesVersion4);
  ENTITY_LIST list;
  // add returns the position in this list, not the index in the store: bodies[1] comes first here
  // and gets 0.
  EXPECT_EQ(list.add(bodies[1]), 0);
  EXPECT_EQ(list.add(bodies[0]), 1);
  // A duplicate reports the position it already has, 0, and null reports -1; neither adds to the
  // count, which stays 2.
  EXPECT_EQ(list.add(bodies[1]), 0);
  EXPECT_EQ(list.add(nullptr), -1);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.lookup(bodies[0]), 1);
  // An index past the end gives null, as next() does after the last entity. The loops in these
  // tests end on that null.
  EXPECT_EQ(list[2], nullptr);
  list.init();
  EXPECT_EQ(list.next(), bodies[1]);
  EXPECT_EQ(list.next(), bodies[0]);
  EXPECT_EQ(list.next(), nullptr);
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.lookup(bodies[0]), -1);
}

TEST(SolidKernelApi, ABracketIsOpenedOnceAndNotedOnce) {
  DELTA_STATE* state = nullptr;
  ASSERT_TRUE(BeginDeltaState(state).ok());
  // Beginning hands out no state; the pointer is filled when the bracket is noted.
  EXPECT_EQ(state, nullptr);
  // A second begin is refused but leaves the open bracket as it was, since the note that follows
  // still succeeds.
  EXPECT_EQ(BeginDeltaState(state).error(), KernelError::kDeltaState);
  ASSERT_TRUE(NoteDeltaState(state).ok());
  EXPECT_NE(state, nullptr);
  DELTA_STATE* again = nullptr;
  EXPECT_EQ(NoteDeltaState(again).error(), KernelError::kDeltaState);
  EXPECT_EQ(again, nullptr);
  DeleteDeltaState(state);
  // Deleting null is accepted, while rolling back null is reported as an error.
  DeleteDeltaState(nullptr);
  EXPECT_EQ(RollBackDeltaState(nullptr).error(), KernelError::kDeltaState);
}

TEST(SolidKernelApi, RollingBackAScaleGivesTheOldNumbersBack) {
  const ENTITY_LIST bodies = Restore(solidkernel_samples::kCylinderNumbered);
  DELTA_STATE* state = nullptr;
  ASSERT_TRUE(BeginDeltaState(state).ok());
  ASSERT_TRUE(api_apply_transf(bodies[0], scale_transf(3.0)).ok());
  ASSERT_TRUE(NoteDeltaState(state).ok());
  // Proves that the scale changed the text. Without this check the comparison after the rollback
  // would also pass if neither call did anything.
  EXPECT_NE(Save(bodies), solidkernel_samples::kCylinderNumbered);
  ASSERT_TRUE(RollBackDeltaState(state).ok());
  EXPECT_EQ(Save(bodies), solidkernel_samples::kCylinderNumbered);
  DeleteDeltaState(state);
}

TEST(SolidKernelApi, DeletingANotedStateKeepsItsChanges) {
  const ENTITY_LIST bodies = Restore(solidkernel_samples::kCylinderNumbered);
  DELTA_STATE* state = nullptr;
  ASSERT_TRUE(BeginDeltaState(state).ok());
  ASSERT_TRUE(api_apply_transf(bodies[0], scale_transf(2.0)).ok());
  ASSERT_TRUE(NoteDeltaState(state).ok());
  DeleteDeltaState(state);
  // The straight edge's interval "F 0 F 5" doubled to "F 0 F 10" is still there after the state is
  // gone.
  EXPECT_NE(Save(bodies).find("F 0 F 10"), std::string::npos);
}

TEST(SolidKernelApi, RollingBackARestoreEndsItsEntities) {
  DELTA_STATE* state = nullptr;
  ASSERT_TRUE(BeginDeltaState(state).ok());
  const ENTITY_LIST bodies = Restore(solidkernel_samples::kDiscVersion7);
  ASSERT_TRUE(NoteDeltaState(state).ok());
  // Taken before the rollback because bodies[0] cannot be followed afterwards. From then on the
  // pointer serves just as an address to ask about.
  const EntityStore* store = &bodies[0]->store();
  EXPECT_TRUE(IsEntityStoreKept(store));
  ASSERT_TRUE(RollBackDeltaState(state).ok());
  EXPECT_FALSE(IsEntityStoreKept(store));
  DeleteDeltaState(state);
}

// Rescaling an imported file: each body scaled and saved alone inside a
// bracket that is noted and discarded afterwards.
TEST(SolidKernelApi, ScaledBodiesSaveOneByOne) {
  const File input = FileHolding(solidkernel_samples::kTwoBodiesVersion4);
  DELTA_STATE* state = nullptr;
  ASSERT_TRUE(BeginDeltaState(state).ok());
  ENTITY_LIST bodies;
  ASSERT_TRUE(api_restore_entity_list(input.get(), true, bodies).ok());
  std::string saved[2];
  int next = 0;
  bodies.init();
  for (ENTITY* body = bodies.next(); body != nullptr; body = bodies.next()) {
    ASSERT_TRUE(api_apply_transf(body, scale_transf(25.4)).ok());
    // A fresh list for each body makes each saved file announce one entity, although both bodies
    // share one store.
    ENTITY_LIST alone;
    alone.add(body);
    const File output(std::tmpfile());
    ASSERT_TRUE(api_save_entity_list(output.get(), true, alone).ok());
    saved[next++] = ContentOf(output.get());
  }
  ASSERT_TRUE(NoteDeltaState(state).ok());
  DeleteDeltaState(state);
  // Each number is the double product with 25.4: 1, 2 and 4 give 25.4, 50.8 and 101.6, while 3
  // gives 76.19999999999999, written with all its digits.
  EXPECT_NE(saved[0].find("sphere-surface $-1 25.4 50.8 76.19999999999999 101.6 1"), std::string::npos) << saved[0];
  // The radii 10 and 2 become 254 and 50.8, so the torus was scaled once, and not again along with
  // the sphere from the same store.
  EXPECT_NE(saved[1].find("torus-surface $-1 0 0 0 0 0 1 254 50.8 1"), std::string::npos) << saved[1];
  EXPECT_EQ(Restore(saved[1]).count(), 1);
}

}  // namespace
