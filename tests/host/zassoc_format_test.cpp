// The relation format decoder: every directive with the arguments it takes,
// and the formats and argument lists it refuses.
#include "host/zassoc/relation_format.h"

#include <gtest/gtest.h>

#include "tests/host/zassoc_fixture.h"

namespace {

HRESULT Decode(host::AssocRelationArguments* decoded, const char* format, ...) {
  std::va_list list;
  va_start(list, format);
  const HRESULT result = host::DecodeAssocRelationFormat(format, &list, decoded);
  va_end(list);
  return result;
}

class AssocFormatTest : public ::testing::Test {
 protected:
  host::ComPtr<TestObject> first_ = TestObject::Make();
  host::ComPtr<TestObject> second_ = TestObject::Make();
  host::ComPtr<TestObject> third_ = TestObject::Make();
};

TEST_F(AssocFormatTest, TheBoundaryFormatDecodesItsOutputInputsAndArrays) {
  const AssocInputRecord records[] = {{second_->Unknown(), ITestGeometry::iid, 0},
                                      {third_->Unknown(), ITestStyle::iid, 0}};
  const ULONG loops[] = {0, 1};
  const BYTE flags[] = {7, 9};
  host::AssocRelationArguments decoded;
  ASSERT_EQ(Decode(&decoded, "%>r%#<r%#ul%#c%n", first_->Unknown(), &ITestGeometry::iid, 2, records, 2, loops, 2,
                   flags, 0),
            S_OK);
  ASSERT_EQ(decoded.outputs.size(), 1u);
  EXPECT_EQ(decoded.outputs[0].object, first_->Unknown());
  EXPECT_EQ(decoded.outputs[0].iid, ITestGeometry::iid);
  ASSERT_EQ(decoded.inputs.size(), 2u);
  EXPECT_EQ(decoded.inputs[0].object, second_->Unknown());
  EXPECT_EQ(decoded.inputs[1].iid, ITestStyle::iid);
  EXPECT_EQ(decoded.ulongArrays, (std::vector<std::vector<ULONG>>{{0, 1}}));
  EXPECT_EQ(decoded.byteArrays, (std::vector<std::vector<BYTE>>{{7, 9}}));
}

TEST_F(AssocFormatTest, TheProfileFormatDecodesInputThenOutput) {
  host::AssocRelationArguments decoded;
  ASSERT_EQ(Decode(&decoded, "%<r%>r%n", first_->Unknown(), &ITestStyle::iid, second_->Unknown(),
                   &ITestGeometry::iid, 0),
            S_OK);
  ASSERT_EQ(decoded.inputs.size(), 1u);
  ASSERT_EQ(decoded.outputs.size(), 1u);
  EXPECT_EQ(decoded.inputs[0].object, first_->Unknown());
  EXPECT_EQ(decoded.inputs[0].iid, ITestStyle::iid);
  EXPECT_EQ(decoded.outputs[0].object, second_->Unknown());
}

TEST_F(AssocFormatTest, EmptyCountedArraysMayComeWithoutAnArray) {
  host::AssocRelationArguments decoded;
  ASSERT_EQ(Decode(&decoded, "%>r%#<r%#ul%#c%n", first_->Unknown(), &ITestGeometry::iid, 0, nullptr, 0, nullptr, 0,
                   nullptr, 0),
            S_OK);
  EXPECT_TRUE(decoded.inputs.empty());
  EXPECT_EQ(decoded.ulongArrays, (std::vector<std::vector<ULONG>>{{}}));
  EXPECT_EQ(decoded.byteArrays, (std::vector<std::vector<BYTE>>{{}}));
}

// Formats refused before any argument is read: the call passes none, so a
// decoder that read one would fault under the sanitizers.
TEST_F(AssocFormatTest, MalformedFormatsAreRefusedWithoutReadingArguments) {
  const char* const formats[] = {
      "",          // nothing, not even the end
      "%>r",       // no end
      "%n%n",      // text after the end
      "%>r %n",    // a literal character
      "%x%n",      // an unknown directive
      "%#>r%n",    // outputs are not counted
      "%ul%n",     // a single unsigned long is no directive
      "%<",        // a directive cut short
      "%",         // a bare percent sign
  };
  for (const char* format : formats) {
    host::AssocRelationArguments decoded;
    EXPECT_EQ(Decode(&decoded, format), E_INVALIDARG) << '"' << format << '"';
  }
}

TEST_F(AssocFormatTest, ArgumentsThatDoNotFitTheirDirectivesAreRefused) {
  host::AssocRelationArguments decoded;
  const AssocInputRecord nullRecord[] = {{nullptr, ITestGeometry::iid, 0}};
  EXPECT_EQ(Decode(&decoded, "%>r%n", nullptr, &ITestGeometry::iid, 0), E_INVALIDARG) << "null object";
  EXPECT_EQ(Decode(&decoded, "%>r%n", first_->Unknown(), nullptr, 0), E_INVALIDARG) << "null interface";
  EXPECT_EQ(Decode(&decoded, "%#<r%n", -1, nullptr, 0), E_INVALIDARG) << "negative count";
  EXPECT_EQ(Decode(&decoded, "%#ul%n", 2, nullptr, 0), E_INVALIDARG) << "missing array";
  EXPECT_EQ(Decode(&decoded, "%#<r%n", 1, nullRecord, 0), E_INVALIDARG) << "record without object";
  EXPECT_EQ(Decode(&decoded, "%#c%n", 0, nullptr, 5), E_INVALIDARG) << "list not closed by 0";
}

}  // namespace
