// IZStyleData: a dimension style's parameter block, handed out and taken
// back whole.
#pragma once

#include <cstdint>

#include "platform/com/unknown.h"

struct IZStyleData : IUnknown {
  static constexpr IID iid = MakeGuid("{A4F07C1E-8B25-4D69-93E2-5C0D7B1A6F38}");
  // size must be the block's 776 bytes; E_INVALIDARG otherwise.
  virtual HRESULT GetData(std::uint8_t* block, LONG size) = 0;
  virtual HRESULT SetData(const std::uint8_t* block, LONG size) = 0;

 protected:
  ~IZStyleData() = default;
};
