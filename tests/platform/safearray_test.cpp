// One-dimensional numeric arrays and VARIANTs that hold them.
#include <gtest/gtest.h>

#include "platform/com/safearray.h"
#include "platform/com/variant.h"

namespace {

// Checks one-dimensional arrays and the VARIANTs that own them. The range follows from the lower
// bound and the count: lower 1 with 3 elements gives indexes 1 to 3, so 0 and 4 are refused by
// both put and get. The VARIANT test reads its value through a copy after the first holder is
// cleared.
TEST(SafeArray, ElementsKeepTheirValuesWithinTheBoundsOnly) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 1, 3);
  ASSERT_NE(array, nullptr);
  LONG lower = 0;
  LONG upper = 0;
  ASSERT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
  ASSERT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  const double value = 2.5;
  double read = 0;
  for (const LONG index : {1, 3}) {
    EXPECT_EQ(SafeArrayPutElement(array, &index, &value), S_OK);
    EXPECT_EQ(SafeArrayGetElement(array, &index, &read), S_OK);
    EXPECT_EQ(read, 2.5);
  }
  for (const LONG outside : {0, 4}) {
    EXPECT_EQ(SafeArrayPutElement(array, &outside, &value), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetElement(array, &outside, &read), DISP_E_BADINDEX);
  }
  SafeArrayDestroy(array);
}

TEST(SafeArray, OnlyPlainNumbersAreElements) {
  EXPECT_EQ(SafeArrayCreateVector(VT_BSTR, 0, 2), nullptr);
  EXPECT_EQ(SafeArrayCreateVector(VT_UNKNOWN, 0, 2), nullptr);
}

TEST(SafeArray, VariantCopiesOwnTheirArrayAndConvertToNothingElse) {
  VARIANT held;
  held.vt = VT_ARRAY | VT_R8;
  held.parray = SafeArrayCreateVector(VT_R8, 0, 2);
  const LONG index = 1;
  const double value = 7;
  SafeArrayPutElement(held.parray, &index, &value);

  VARIANT copy;
  ASSERT_EQ(VariantCopy(&copy, &held), S_OK);
  // The two holders must have different arrays, because clearing held releases its array and the
  // read below goes through copy.
  ASSERT_NE(copy.parray, held.parray);
  ASSERT_EQ(VariantClear(&held), S_OK);
  double read = 0;
  EXPECT_EQ(SafeArrayGetElement(copy.parray, &index, &read), S_OK);
  EXPECT_EQ(read, 7);

  VARIANT number;
  // An array of doubles converts neither to a number nor to text, even though its elements are
  // numbers.
  EXPECT_EQ(VariantChangeType(&number, &copy, 0, VT_I2), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&number, &copy, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantClear(&copy), S_OK);
}

}  // namespace
