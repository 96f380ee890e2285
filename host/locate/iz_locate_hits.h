// IZLocateInfoArray and IZLocateHits: the result of a locate, made empty by
// CreateStdZLocateInfoArray and filled by a view's Locate; members of an
// element are listed before the element itself.
#pragma once

#include "host/zengine/locate_records.h"
#include "platform/com/unknown.h"

struct IZLocateInfoArray : IUnknown {
  static constexpr IID iid = MakeGuid("{9D3B6E14-2A7C-4F08-B1E5-C64A0F82D3B9}");

 protected:
  ~IZLocateInfoArray() = default;
};

struct IZLocateHits : IUnknown {
  static constexpr IID iid = MakeGuid("{E5A1C7F0-8B36-4D29-9F4E-27D0B3A61C85}");
  // The index of the hit's element; S_FALSE (index -1) when it is not listed.
  virtual HRESULT IndexOf(const LocateHit* hit, LONG* index) = 0;
  virtual HRESULT GetCount(LONG* count) = 0;
  // The hit at the index, its element counted; S_FALSE past the end.
  virtual HRESULT GetHit(LONG index, LocateHit* hit) = 0;
  // The first top-level hit after the index (-1: from the start), its
  // element counted; S_FALSE when none is left.
  virtual HRESULT NextHit(LONG index, LONG* next, LocateHit* hit) = 0;
  // Hands visit, in list order, each top-level hit after the index that
  // ZIsObjectAcceptable accepts with the interfaces and accept mode, its
  // element counted, with its index: one call for a walk of NextHit calls,
  // and counted as one of them. The first failure of visit ends it and is returned.
  using HitVisitor = HRESULT (*)(void* context, LocateHit* hit, LONG index);
  virtual HRESULT VisitAcceptableHits(LONG index, LONG interfaceCount, const IID* const* interfaces, LONG acceptMode,
                                      HitVisitor visit, void* context) = 0;

 protected:
  ~IZLocateHits() = default;
};

// A new, empty result for a view's Locate. With an interface list, the
// locate lists only the elements (with their members and owners) of which
// one answers one of the interfaces.
HRESULT CreateStdZLocateInfoArray(REFIID iid, void** result, LONG reserved1, LONG reserved2, LONG interfaceCount,
                                  const IID* const* interfaces);
