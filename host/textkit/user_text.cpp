// Text conversions and resource loading of GUserText.
#include "host/textkit/user_text.h"

#include <cmath>
#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/win32/resources.h"

GUserText::GUserText(std::string_view narrow) : wide_(platform::Utf8ToUtf16(narrow)) {}

GUserText::GUserText(std::u16string_view wide) : wide_(wide) {}

HRESULT GUserText::LoadString(HINSTANCE instance, UINT id) {
  wide_.clear();
  if (instance == nullptr) return E_INVALIDARG;
  const std::string* text = platform::FindString(instance, id);
  if (text == nullptr) return E_FAIL;
  wide_ = platform::Utf8ToUtf16(*text);
  return S_OK;
}

std::string GUserText::Narrow() const { return platform::Utf16ToUtf8(wide_); }

std::string FormatDecimalNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string number = text;
  // Zeros are dropped only behind a point: 2.5 goes from "2.500000" to "2.5" and 3 from "3.000000"
  // through "3." to "3". With no decimals asked for, 100 prints as "100" and must not shrink to
  // "1".
  if (number.find('.') != std::string::npos) {
    while (number.back() == '0') number.pop_back();
    if (number.back() == '.') number.pop_back();
  }
  // A small negative number can lose all its digits but keep its sign: -0.0000001 at six decimals
  // prints "-0.000000", which is trimmed to "-0".
  if (number == "-0") number = "0";
  return number;
}

HRESULT GUserText::FormatNumber(double value) {
  constexpr int kDefaultDecimals = 6;
  if (!std::isfinite(value)) return E_INVALIDARG;
  wide_ = platform::Utf8ToUtf16(FormatDecimalNumber(value, kDefaultDecimals));
  return S_OK;
}
