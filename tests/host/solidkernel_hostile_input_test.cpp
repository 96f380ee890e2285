// Damaged and hostile save files: each fails with its own error and a
// message that names the fault, restores nothing, and never crashes or
// hangs.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "host/solidkernel/entity_list.h"
#include "host/solidkernel/sat_reader.h"
#include "host/solidkernel/sat_writer.h"

namespace {

// Feeds save texts to RestoreSatText and checks how it fails. A table pairs each damaged text with
// the error and part of the message it must give, and one parameterised test runs through the
// table, giving every row its own test name. A separate test builds a valid but very long chain of
// references and expects it to survive a restore and a save unchanged.
const std::string kHeader = "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \n";

// The meaning doubles as the test's name, and messagePart is looked for anywhere in the message,
// so the wording around it may change.
struct HostileFile {
  const char* meaning;
  std::string text;
  KernelError error;
  const char* messagePart;
};

const HostileFile kHostileFiles[] = {
    {"empty file", "", KernelError::kBadHeader, "save version"},
    {"binary save file", "ACIS BinaryFile\x01\x02", KernelError::kBinaryFormat, "binary"},
    {"no version", "hello world", KernelError::kBadHeader, "save version"},
    {"version too old", "50 0 1 0\n@1 p @1 v @1 d\n1 1e-06 1e-10\n", KernelError::kBadVersion, "50"},
    {"version too new", "100000 0 1 0\n", KernelError::kBadVersion, "100000"},
    {"first line short", "700 0 1\n", KernelError::kBadHeader, "history flag"},
    {"huge record count", "700 99999999999 1 0\n", KernelError::kBadHeader, "record count"},
    {"negative entity count", "700 0 -1 0\n", KernelError::kBadHeader, "entity count"},
    {"header string past end", "700 0 1 0\n@999 p\n", KernelError::kBadHeader, "counted strings"},
    {"header string count huge", "700 0 1 0\n@99999999999999999999999 p\n", KernelError::kBadHeader,
     "counted strings"},
    {"header without tolerances", "700 0 1 0\n@1 p @1 v @1 d\n1 x\n", KernelError::kBadHeader, "three numbers"},
    {"more entities announced than records",
     "700 0 5 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \nbody $-1 -1 $-1 $-1 $-1 $-1 #\n", KernelError::kBadHeader,
     "announces 5 entities"},
    {"reference past the last record", kHeader + "body $-1 -1 $-1 $7 $-1 $-1 #\n", KernelError::kBadReference,
     "refers to record $7, but the file holds 1 records"},
    {"reference below -1", kHeader + "body $-5 -1 $-1 $-1 $-1 $-1 #\n", KernelError::kBadToken, "$-5"},
    {"reference not a number", kHeader + "body $abc #\n", KernelError::kBadToken, "no reference"},
    {"reference too large", kHeader + "body $99999999999 #\n", KernelError::kBadToken, "no reference"},
    {"record cut off", kHeader + "body $-1 -1 $-1", KernelError::kTruncated, "record 0 (body) is not ended by #"},
    {"string past the end", kHeader + "body @50 short #", KernelError::kTruncated, "50 bytes"},
    {"string length without blank", kHeader + "body @3x #", KernelError::kBadToken, "blank"},
    {"string without length", kHeader + "body @ x #", KernelError::kBadToken, "length"},
    {"number out of range", kHeader + "point $-1 -1 $-1 1e999 0 0 #\n", KernelError::kBadToken, "out of range"},
    {"number not finite", kHeader + "point $-1 -1 $-1 -inf 0 0 #\n", KernelError::kBadToken, "not finite"},
    {"record numbered out of order", kHeader + "-5 body $-1 #\n", KernelError::kBadRecord, "numbered -5"},
    {"record without type name", kHeader + "# body #\n", KernelError::kBadRecord, "does not begin with a type"},
    {"record beginning with a number", kHeader + "5 body #\n", KernelError::kBadRecord, "does not begin with a type"},
    {"brace never closed", kHeader + "spline-surface $-1 { { exactsur } #\n", KernelError::kBadRecord,
     "still open"},
    {"brace never opened", kHeader + "spline-surface $-1 } #\n", KernelError::kBadRecord, "never opened"},
    {"control byte in a field", kHeader + "bo\x01" "dy $-1 #\n", KernelError::kBadToken, "unexpected byte 1"},
    {"error names its line", kHeader + "body $-1 #\nlump $9 #\n", KernelError::kBadReference, "line 5"},
};

// Empty, since it just ties the suite to its parameter type; the test and the instantiation below
// must use the same suite name.
class SolidKernelHostileInput : public ::testing::TestWithParam<HostileFile> {};

TEST_P(SolidKernelHostileInput, FailsWithItsErrorAndRestoresNothing) {
  const HostileFile& file = GetParam();
  ENTITY_LIST list;
  const outcome restored = RestoreSatText(file.text, list);
  EXPECT_EQ(restored.error(), file.error) << restored.message();
  EXPECT_NE(restored.message().find(file.messagePart), std::string::npos) << restored.message();
  // Holds even where an earlier record was sound, as in the row whose body is fine and whose lump
  // refers to $9.
  EXPECT_EQ(list.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(SolidKernel, SolidKernelHostileInput, ::testing::ValuesIn(kHostileFiles),
                         [](const ::testing::TestParamInfo<HostileFile>& test) {
                           // GoogleTest takes only letters, digits and underscores in parameter
                           // names, and they must be unique. "reference below -1" becomes
                           // "reference_below__1", so two meanings that differ just in punctuation
                           // would collide.
                           std::string name = test.param.meaning;
                           for (char& c : name) {
                             // The cast keeps a negative char from reaching isalnum, for which
                             // that would be undefined.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A long chain of records that all refer onwards: the walks over
// references are loops, so depth costs no stack.
TEST(SolidKernelHostileInputChain, AHundredThousandLinkedAttributesRestoreAndSave) {
  // Counts the body too: record 0 is the body and records 1 to 99999 are attributes.
  constexpr int kLinks = 100000;
  std::string text = "700 0 1 0 \n@1 p @1 v @1 d \n1 1e-06 1e-10 \nbody $1 -1 $-1 $-1 $-1 $-1 #\n";
  for (int link = 1; link < kLinks; ++link) {
    // Link 1 refers to $2 and so on; for link 99999 the next would be 100000, which does not
    // exist, so the chain ends with $-1.
    const int next = link + 1 < kLinks ? link + 1 : -1;
    // Each attribute also refers back to the body, $0, so the walk meets an entity it already has
    // at every link and must not start over from it.
    text += "name_attrib-gen-attrib $" + std::to_string(next) + " -1 $-1 $-1 $0 #\n";
  }
  text += "End-of-ACIS-data\n";
  ENTITY_LIST list;
  ASSERT_TRUE(RestoreSatText(text, list).ok());
  std::string saved;
  ASSERT_TRUE(SaveSatText(list, saved).ok());
  // Equal text also shows that the order was kept, since any other order would have renumbered the
  // references.
  EXPECT_EQ(saved, text);
}

}  // namespace
