// System strings, VARIANT conversions, the task allocator and programmatic
// identifiers.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/progid.h"
#include "platform/com/task_memory.h"
#include "platform/com/variant.h"
#include "platform/win32/registry.h"

namespace {

TEST(Bstr, LengthPrefixCountsBytesAndAllowsEmbeddedZeros) {
  BSTR text = SysAllocString(u"abc");
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(SysStringByteLen(text), 6u);
  // The terminating zero sits just past the counted length: "abc" counts 3 characters and 6 bytes,
  // and index 3 holds a zero that neither count includes.
  EXPECT_EQ(text[3], u'\0');
  SysFreeString(text);

  const char16_t withZero[] = {u'a', 0, u'b'};
  // The length has to be passed here, because SysAllocString stops at the first zero and would
  // keep only the "a". The expected text below needs its explicit 3 for the same reason.
  text = SysAllocStringLen(withZero, 3);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(platform::BstrToUtf8(text), std::string("a\0b", 3));
  SysFreeString(text);

  // SysStringLen divides the byte count by two and rounds down, so 3 bytes read as 1 character.
  // Comparing 5 bytes checks that a full two-byte terminator follows even the odd last byte.
  text = SysAllocStringByteLen("xyz", 3);  // an odd byte count
  EXPECT_EQ(SysStringByteLen(text), 3u);
  EXPECT_EQ(SysStringLen(text), 1u);
  EXPECT_EQ(std::memcmp(text, "xyz\0\0", 5), 0);
  SysFreeString(text);

  // A null source with a length still yields a string of that length, to be filled in later.
  text = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(SysStringLen(text), 4u);
  EXPECT_EQ(text[0], u'\0');
  SysFreeString(text);

  // A null BSTR stands for the empty string: its length is 0 and freeing it does nothing.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

// Each request is too large once the terminator is added. Half the maximum is 2147483647
// characters, or 4294967294 bytes; the two-byte terminator brings that to 4294967296, which wraps
// to 0 in 32 bits. An unchecked sum would allocate a tiny block for a huge length.
TEST(Bstr, LengthsThatOverflowFailCleanly) {
  EXPECT_EQ(SysAllocStringLen(nullptr, std::numeric_limits<UINT>::max()), nullptr);
  EXPECT_EQ(SysAllocStringLen(nullptr, std::numeric_limits<UINT>::max() / 2), nullptr);
  EXPECT_EQ(SysAllocStringByteLen(nullptr, std::numeric_limits<UINT>::max() - 1), nullptr);
}

TEST(Bstr, ReallocationMayCopyFromTheOldString) {
  BSTR text = SysAllocString(u"hello world");
  // The source points at "world" inside the very string being replaced, so the old block must stay
  // alive until its text has been copied.
  ASSERT_TRUE(SysReAllocString(&text, text + 6));
  EXPECT_EQ(platform::BstrToUtf8(text), "world");
  ASSERT_TRUE(SysReAllocStringLen(&text, text, 3));
  EXPECT_EQ(platform::BstrToUtf8(text), "wor");
  // A null source is refused and the variable keeps its old string, which the caller still has to
  // free.
  EXPECT_FALSE(SysReAllocString(&text, nullptr));
  EXPECT_EQ(platform::BstrToUtf8(text), "wor");
  SysFreeString(text);
}

TEST(Utf, ConversionsRoundTripAndReplaceMalformedInput) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € and an emoji
  // The ten UTF-8 bytes (1 + 2 + 3 + 4) become five UTF-16 units, since the emoji needs a
  // surrogate pair.
  const std::u16string wide = platform::Utf8ToUtf16(text);
  EXPECT_EQ(wide, (std::u16string{u'a', 0x00E9, 0x20AC, 0xD83D, 0xDE00}));
  EXPECT_EQ(platform::Utf16ToUtf8(wide), text);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each malformed sequence must give a single U+FFFD, however many bytes it has: the three bytes
  // of the encoded surrogate give one replacement, not three.
  for (const Case& c : {Case{"lone continuation", "\x80"}, Case{"truncated", "\xE2\x82"},
                        Case{"overlong", "\xC0\xAF"}, Case{"surrogate", "\xED\xA0\x80"}}) {
    EXPECT_EQ(platform::Utf8ToUtf16(c.bytes), std::u16string(1, u'\xFFFD')) << c.name;
  }
  // An unpaired high surrogate becomes the three bytes of U+FFFD, and the character after it is
  // kept rather than swallowed as its missing half.
  EXPECT_EQ(platform::Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
  BSTR converted = platform::BstrFromUtf8(text);
  EXPECT_EQ(SysStringLen(converted), 5u);
  EXPECT_EQ(platform::BstrToUtf8(converted), text);
  SysFreeString(converted);
}

// Counts references, so tests can see VARIANTs add and release them.
struct CountedObject final : IUnknown {
  virtual ~CountedObject() = default;
  // The initial reference belongs to the test. Release only counts and never deletes, so the
  // object can live on the stack and its count can be read after the last release.
  ULONG references = 1;
  // Set to false, this makes a request for IDispatch fail while IUnknown is still answered.
  bool answersDispatch = true;
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (riid == IID_IUnknown || (riid == IID_IDispatch && answersDispatch)) {
      *object = this;
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
};

// The returned VARIANT owns a newly allocated string, so whoever receives it must pass it to
// VariantClear.
VARIANT Text(const char16_t* text) {
  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(text);
  return value;
}

TEST(Variant, ClearAndCopyOwnStringsAndReferences) {
  VARIANT text = Text(u"abc");
  VARIANT copy;
  ASSERT_EQ(VariantCopy(&copy, &text), S_OK);
  // Different pointers show that the text itself was duplicated. With a shared pointer, clearing
  // both VARIANTs would free one block twice.
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_EQ(platform::BstrToUtf8(copy.bstrVal), "abc");
  EXPECT_EQ(VariantClear(&text), S_OK);
  EXPECT_EQ(text.vt, VT_EMPTY);
  VariantClear(&copy);

  CountedObject object;
  VARIANT unknown;
  unknown.vt = VT_UNKNOWN;
  unknown.punkVal = &object;
  // This is the reference that the VARIANT owns, on top of the test's own. The copy then makes 3,
  // and the two clears bring the count back to 1.
  object.AddRef();
  VARIANT second;
  VariantCopy(&second, &unknown);
  EXPECT_EQ(object.references, 3u);
  VariantClear(&second);
  VariantClear(&unknown);
  EXPECT_EQ(object.references, 1u);

  VARIANT bad;
  bad.vt = 0x0FFF;
  EXPECT_EQ(VariantClear(&bad), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantCopy(&second, &bad), DISP_E_BADVARTYPE);
}

struct Conversion {
  const char* name;
  VARIANT source;
  VARTYPE target;
  HRESULT result;
  double expected;  // the numeric value of a successful conversion
};

// A type without a case gets only its tag, which is enough for the VT_NULL and VT_ERROR rows: they
// are refused for their type alone.
VARIANT Of(VARTYPE type, double number) {
  VARIANT value;
  value.vt = type;
  switch (type) {
    case VT_I2: value.iVal = static_cast<SHORT>(number); break;
    case VT_I4: value.lVal = static_cast<LONG>(number); break;
    case VT_R4: value.fltVal = static_cast<float>(number); break;
    case VT_R8: value.dblVal = number; break;
    case VT_BOOL: value.boolVal = number != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_UI4: value.ulVal = static_cast<ULONG>(number); break;
    default: break;
  }
  return value;
}

// The fallback of -999 matches no expected value in the table, so a result of an unforeseen type
// fails the comparison. A true VT_BOOL reads as -1.
double NumberIn(const VARIANT& value) {
  switch (value.vt) {
    case VT_I1: return value.cVal;
    case VT_UI1: return value.bVal;
    case VT_I2: return value.iVal;
    case VT_UI2: return value.uiVal;
    case VT_I4: return value.lVal;
    case VT_UI4: return value.ulVal;
    case VT_R4: return value.fltVal;
    case VT_R8: return value.dblVal;
    case VT_BOOL: return value.boolVal;
    default: return -999;
  }
}

TEST(Variant, NumbersBoolsAndTextConvertWithRangeChecks) {
  // Ranges follow the target type: 3e9 exceeds the 2147483647 of VT_I4 but fits VT_UI4. The source
  // type matters too: -1 held as VT_I4 overflows VT_UI1, while true, also stored as -1, becomes
  // 255. An empty VARIANT converts to 0, but empty text is a type mismatch.
  const Conversion cases[] = {
      {"int to double", Of(VT_I4, 42), VT_R8, S_OK, 42},
      {"double rounds half to even", Of(VT_R8, 2.5), VT_I4, S_OK, 2},
      {"double rounds half to even upward", Of(VT_R8, 3.5), VT_I2, S_OK, 4},
      {"negative rounds to nearest", Of(VT_R8, -1.6), VT_I4, S_OK, -2},
      {"I2 overflow", Of(VT_I4, 40000), VT_I2, DISP_E_OVERFLOW, 0},
      {"UI1 negative", Of(VT_I4, -1), VT_UI1, DISP_E_OVERFLOW, 0},
      {"I4 from huge double", Of(VT_R8, 3e9), VT_I4, DISP_E_OVERFLOW, 0},
      {"UI4 from big double", Of(VT_R8, 3e9), VT_UI4, S_OK, 3e9},
      {"R4 overflow", Of(VT_R8, 1e39), VT_R4, DISP_E_OVERFLOW, 0},
      {"true to I4", Of(VT_BOOL, 1), VT_I4, S_OK, -1},
      {"true to UI1 sets every bit", Of(VT_BOOL, 1), VT_UI1, S_OK, 255},
      {"number to bool", Of(VT_R8, 0.25), VT_BOOL, S_OK, VARIANT_TRUE},
      {"zero to bool", Of(VT_I4, 0), VT_BOOL, S_OK, VARIANT_FALSE},
      {"empty to I4", VARIANT{}, VT_I4, S_OK, 0},
      {"text to I4", Text(u" 123 "), VT_I4, S_OK, 123},
      {"text to R8", Text(u"-1.5e2"), VT_R8, S_OK, -150},
      {"text with plus", Text(u"+7"), VT_I2, S_OK, 7},
      {"text too big for I2", Text(u"70000"), VT_I2, DISP_E_OVERFLOW, 0},
      {"text not a number", Text(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, 0},
      {"empty text", Text(u""), VT_R8, DISP_E_TYPEMISMATCH, 0},
      {"true text", Text(u"True"), VT_BOOL, S_OK, VARIANT_TRUE},
      {"false text", Text(u"false"), VT_BOOL, S_OK, VARIANT_FALSE},
      {"bad truth text", Text(u"maybe"), VT_BOOL, DISP_E_TYPEMISMATCH, 0},
      {"null to I4", Of(VT_NULL, 0), VT_I4, DISP_E_TYPEMISMATCH, 0},
      {"error to R8", Of(VT_ERROR, 0), VT_R8, DISP_E_TYPEMISMATCH, 0},
  };
  for (const Conversion& c : cases) {
    // VariantClear needs a VARIANT it may change, and the table rows are const.
    VARIANT source = c.source;
    // The destination must start out as VT_EMPTY, because a conversion releases whatever it held
    // before. The failure branch relies on this as well.
    VARIANT out;
    EXPECT_EQ(VariantChangeType(&out, &source, 0, c.target), c.result) << c.name;
    if (SUCCEEDED(c.result)) {
      EXPECT_EQ(out.vt, c.target) << c.name;
      EXPECT_DOUBLE_EQ(NumberIn(out), c.expected) << c.name;
    } else {
      EXPECT_EQ(out.vt, VT_EMPTY) << c.name;  // untouched
    }
    VariantClear(&out);
    VariantClear(&source);
  }
}

TEST(Variant, ValuesBecomeText) {
  struct Case {
    VARIANT source;
    USHORT flags;
    const char* text;
  };
  // The VT_R4 row needs its own precision: 0.1 stored as a float is about 0.100000001 when widened
  // to double, yet must print as "0.1". A bool prints its stored -1 unless VARIANT_ALPHABOOL asks
  // for a word.
  const Case cases[] = {{Of(VT_I4, -12), 0, "-12"},       {Of(VT_R8, 0.1), 0, "0.1"},
                        {Of(VT_R8, 1e20), 0, "1E+20"},      {Of(VT_R4, 0.1), 0, "0.1"},
                        {Of(VT_BOOL, 1), 0, "-1"},          {Of(VT_BOOL, 1), VARIANT_ALPHABOOL, "True"},
                        {Of(VT_BOOL, 0), VARIANT_ALPHABOOL, "False"}, {VARIANT{}, 0, ""}};
  for (const Case& c : cases) {
    VARIANT out;
    ASSERT_EQ(VariantChangeType(&out, &c.source, c.flags, VT_BSTR), S_OK) << c.text;
    EXPECT_EQ(platform::BstrToUtf8(out.bstrVal), c.text);
    VariantClear(&out);
  }
}

TEST(Variant, ConversionInPlaceAndThroughAReference) {
  VARIANT value = Text(u"2.5");
  // Source and destination are the same VARIANT, so the number must be read from the text before
  // that text is released.
  ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_R8), S_OK);  // the old text is freed
  EXPECT_EQ(value.vt, VT_R8);
  EXPECT_DOUBLE_EQ(value.dblVal, 2.5);

  LONG number = 17;
  VARIANT reference;
  reference.vt = VT_BYREF | VT_I4;
  reference.plVal = &number;
  VARIANT out;
  ASSERT_EQ(VariantChangeType(&out, &reference, 0, VT_BSTR), S_OK);
  EXPECT_EQ(platform::BstrToUtf8(out.bstrVal), "17");
  VariantClear(&out);
  EXPECT_EQ(VariantClear(&reference), S_OK);  // a reference owns nothing
  EXPECT_EQ(number, 17);

  VARIANT failing = Text(u"x");
  // A failed conversion in place must not release the source first: the old text is still there
  // and still has to be cleared.
  EXPECT_EQ(VariantChangeType(&failing, &failing, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(platform::BstrToUtf8(failing.bstrVal), "x");
  VariantClear(&failing);
}

TEST(Variant, InterfacesConvertThroughQueryInterface) {
  CountedObject object;
  VARIANT unknown;
  unknown.vt = VT_UNKNOWN;
  // No reference is added here: this VARIANT only borrows the object and is therefore never
  // cleared.
  unknown.punkVal = &object;
  VARIANT dispatch;
  ASSERT_EQ(VariantChangeType(&dispatch, &unknown, 0, VT_DISPATCH), S_OK);
  EXPECT_EQ(dispatch.vt, VT_DISPATCH);
  EXPECT_EQ(object.references, 2u);
  VariantClear(&dispatch);
  EXPECT_EQ(object.references, 1u);
  // With IDispatch refused, the error from QueryInterface comes back unchanged. The final count
  // shows that neither failed conversion kept a reference.
  object.answersDispatch = false;
  EXPECT_EQ(VariantChangeType(&dispatch, &unknown, 0, VT_DISPATCH), E_NOINTERFACE);
  EXPECT_EQ(VariantChangeType(&dispatch, &unknown, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(object.references, 1u);
}

TEST(TaskMemory, BlocksGrowAndAZeroReallocationFrees) {
  auto* block = static_cast<char*>(CoTaskMemAlloc(4));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abc", 4);
  block = static_cast<char*>(CoTaskMemRealloc(block, 1024));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "abc");
  // Reallocating to zero bytes frees the block and returns null, so there is nothing left to free.
  // Allocating zero bytes, by contrast, gives a real block that must be freed.
  EXPECT_EQ(CoTaskMemRealloc(block, 0), nullptr);
  void* empty = CoTaskMemAlloc(0);
  EXPECT_NE(empty, nullptr);
  CoTaskMemFree(empty);
  CoTaskMemFree(nullptr);
}

class ProgIdTest : public ::testing::Test {
 protected:
  // The registry is shared by the tests of the process, so it is emptied before and after each
  // one.
  void SetUp() override {
    platform::ClearRegistry();
    // The two directions are separate entries: the first leads from identifier to name, the second
    // from name to identifier. Broken_Command has a CLSID key whose text does not parse.
    Register("CLSID\\{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F}\\ProgID", "Line_Command");
    Register("Line_Command\\CLSID", "{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F}");
    Register("Broken_Command\\CLSID", "not an identifier");
  }
  void TearDown() override { platform::ClearRegistry(); }
  static void Register(const char* path, const char* value) {
    HKEY key = nullptr;
    // RegCreateKeyEx also creates the missing keys along the path, so a nested path needs one
    // call.
    RegCreateKeyEx(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // A null value name writes the key's default value, and the size of a REG_SZ includes its
    // terminating zero.
    RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value) + 1));
    RegCloseKey(key);
  }
  static constexpr CLSID kLine = MakeGuid("{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F}");
};

TEST_F(ProgIdTest, NamesAndIdentifiersFindEachOther) {
  OLECHAR* name = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(kLine, &name), S_OK);
  EXPECT_EQ(std::u16string(name), u"Line_Command");
  CoTaskMemFree(name);
  // On failure the output is set to null, so the pointer freed just above does not linger in it.
  EXPECT_EQ(ProgIDFromCLSID(MakeGuid("{00000000-0000-0000-0000-000000000001}"), &name), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(name, nullptr);

  CLSID clsid;
  // Registry key names ignore case, so the lower-case spelling finds the same entry.
  ASSERT_EQ(CLSIDFromProgID(u"line_command", &clsid), S_OK);
  EXPECT_EQ(clsid, kLine);
  EXPECT_EQ(CLSIDFromProgID(u"Unknown_Command", &clsid), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(u"Broken_Command", &clsid), CO_E_CLASSSTRING);
  // A backslash would turn the name into a registry path. It is refused even though a key of
  // exactly that path exists.
  EXPECT_EQ(CLSIDFromProgID(u"Line_Command\\CLSID", &clsid), CO_E_CLASSSTRING);
}

TEST_F(ProgIdTest, IdentifierTextInWideCharacters) {
  OLECHAR* text = nullptr;
  ASSERT_EQ(StringFromCLSID(kLine, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F}");
  CLSID parsed;
  EXPECT_EQ(CLSIDFromString(text, &parsed), S_OK);
  EXPECT_EQ(parsed, kLine);
  CoTaskMemFree(text);
  EXPECT_EQ(CLSIDFromString(u"Line_Command", &parsed), S_OK);  // a programmatic identifier is accepted too
  EXPECT_EQ(CLSIDFromString(u"{6C3A1F2E-0B4D}", &parsed), CO_E_CLASSSTRING);

  // The text takes 38 characters (32 digits, 4 hyphens and 2 braces) plus the terminating zero.
  // The result counts that zero, and a buffer of 38 is refused with 0 instead of being given a
  // shortened text.
  OLECHAR buffer[39];
  EXPECT_EQ(StringFromGUID2(kLine, buffer, 39), 39);
  EXPECT_EQ(std::u16string(buffer), u"{6C3A1F2E-0B4D-4E8A-9F10-2A3B4C5D6E7F}");
  EXPECT_EQ(StringFromGUID2(kLine, buffer, 38), 0);
}

}  // namespace
