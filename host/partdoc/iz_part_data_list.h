// IZPartDataList: a list of part-data objects, walked with Next.
#pragma once

#include "platform/com/unknown.h"

struct IZPartDataList : IUnknown {
  static constexpr IID iid = MakeGuid("{1F4A7C45-6A99-4035-A2AD-B1798E489036}");
  // Up to count items (counted) from the walk's position; S_FALSE at the end.
  virtual HRESULT Next(ULONG count, IUnknown** items, ULONG* fetched) = 0;
  virtual HRESULT Add(IUnknown* item) = 0;
  virtual HRESULT GetCount(LONG* count) = 0;

 protected:
  ~IZPartDataList() = default;
};
