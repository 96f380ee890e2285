// IZEnumOperands: the operands of a relation a command registers with the
// inference engine, or of a relationship. Commands implement it; the engine
// reads and clones it, and relationships hand one out.
#pragma once

#include "platform/com/unknown.h"

// An element and one of its key points; -1 stands for the whole element.
struct RelationOperand {
  IUnknown* element;  // counted by whoever holds the record
  LONG keyPoint;
};

struct IZEnumOperands : IUnknown {
  static constexpr IID iid = MakeGuid("{A3F1C2E4-6B7D-4E8A-9C0B-1D2E3F4A5B60}");
  // Elements handed out are counted for the caller. S_FALSE when fewer than count came.
  virtual HRESULT Next(ULONG count, RelationOperand* operands, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IZEnumOperands** copy) = 0;

 protected:
  ~IZEnumOperands() = default;
};
