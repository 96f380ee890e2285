// IZRelationArguments: the objects a relation reads and writes, listed and
// replaced one at a time, so that a caller can find an input by the
// interface it is read through and put another object in its place.
#pragma once

#include "platform/com/unknown.h"

// One argument of a relation. The object is counted when an enumerator
// hands the record out: the receiver releases it.
struct RelationArgument {
  IUnknown* object;
  IID iid;
  ULONG flags;  // kRelationInputFlag for an input, 0 for an output
};

inline constexpr ULONG kRelationInputFlag = 0x80000000;

struct IZRelationArgumentEnum : IUnknown {
  static constexpr IID iid = MakeGuid("{5A0C3E61-2B4F-4D7A-9E18-C6B3F07D2A95}");
  // S_FALSE when fewer than count were left.
  virtual HRESULT Next(ULONG count, RelationArgument* arguments, ULONG* fetched) = 0;

 protected:
  ~IZRelationArgumentEnum() = default;
};

struct IZRelationArguments : IUnknown {
  static constexpr IID iid = MakeGuid("{0E7B9D24-8C1A-4F63-B5D0-3A9E6C41F872}");
  virtual HRESULT EnumArguments(IZRelationArgumentEnum** arguments) = 0;
  // The argument equal to `old` (same object, interface and flags) becomes
  // `replacement`; E_INVALIDARG when the relation has no such argument or
  // the flags differ.
  virtual HRESULT ReplaceArgument(const RelationArgument* old, const RelationArgument* replacement) = 0;

 protected:
  ~IZRelationArguments() = default;
};
