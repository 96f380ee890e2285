// GUserText: the host's text object for what a user reads: prompts, captions,
// messages; loaded from a locale resource library by number.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/hresult.h"
#include "platform/win32/types.h"

// A number with at most `decimals` decimals, trailing zeros dropped.
std::string FormatDecimalNumber(double value, int decimals);

class GUserText {
 public:
  GUserText() = default;
  explicit GUserText(std::string_view narrow);
  explicit GUserText(std::u16string_view wide);

  // Replaces the text with string resource `id` of `instance`; E_INVALIDARG
  // for a null instance, E_FAIL when the library has no such string (the text
  // is then empty).
  HRESULT LoadString(HINSTANCE instance, UINT id);

  // Replaces the text with the number in the default format: at most six
  // decimals, trailing zeros dropped; E_INVALIDARG, text unchanged, for a
  // number that is not finite.
  HRESULT FormatNumber(double value);

  const WCHAR* Wide() const { return wide_.c_str(); }
  std::string Narrow() const;
  bool IsEmpty() const { return wide_.empty(); }
  friend bool operator==(const GUserText&, const GUserText&) = default;

 private:
  std::u16string wide_;
};
