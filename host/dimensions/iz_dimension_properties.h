// IZDimensionProperties: a dimension's own parameter block, field by field,
// each field reached by the read or write number of the block's table.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

struct IZDimensionProperties : IUnknown {
  static constexpr IID iid = MakeGuid("{6E2B9D47-15A8-4C3F-9D70-B84E1F5C2A93}");
  // A byte, flag, colour or double field; E_INVALIDARG for a number that
  // reads no such field.
  virtual HRESULT GetNumber(LONG getMethod, double* value) = 0;
  // E_INVALIDARG, changing nothing, for a value the field cannot hold.
  virtual HRESULT PutNumber(LONG putMethod, double value) = 0;
  virtual HRESULT GetText(LONG getMethod, BSTR* text) = 0;
  // A longer text keeps as many leading characters as the field holds.
  virtual HRESULT PutText(LONG putMethod, BSTR text) = 0;

 protected:
  ~IZDimensionProperties() = default;
};
