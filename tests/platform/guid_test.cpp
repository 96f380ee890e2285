// Identifier text form and parsing.
#include <gtest/gtest.h>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

// Converts identifiers between their binary and text forms and checks that the two agree.
// Lower-case digits are read, upper-case ones are written, and the braces may be left out when
// parsing.
TEST(Guid, TextRoundTripsInRegistryForm) {
  constexpr GUID guid = MakeGuid("{6c3a1f2e-0b4d-4e8a-9f10-2a3b4c5d6e7f}");
  EXPECT_EQ(GuidToString(guid), "{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F}");
  EXPECT_EQ(ParseGuid(GuidToString(guid)), guid);
  EXPECT_EQ(ParseGuid("6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F"), guid);
}

TEST(Guid, MalformedTextIsRefused) {
  // Apart from the two empty forms, each text has one flaw: a missing digit, a plus for a hyphen,
  // a G as a digit, or an opening brace never closed.
  for (const char* text : {"", "{}", "{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7}", "{6C3A1F2E+0B4D-4E8A-9F10-2A3B4C5D6E7F}",
                           "{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7G}", "{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F"}) {
    EXPECT_FALSE(ParseGuid(text).has_value()) << text;
  }
}

TEST(Guid, WellKnownInterfaceIdentifiers) {
  EXPECT_EQ(GuidToString(IUnknown::iid), "{00000000-0000-0000-C000-000000000046}");
  EXPECT_EQ(GuidToString(IClassFactory::iid), "{00000001-0000-0000-C000-000000000046}");
}
