// IZRelationValue: the value interface of an object that relations compute;
// a relation is created through the value of the object it writes.
#pragma once

#include "platform/com/enum_unknown.h"

struct IZRelationValue : IUnknown {
  static constexpr IID iid = MakeGuid("{53061169-2055-482A-8877-8967A497EB25}");
  // The relations that write the object (each answers IZRelationArguments).
  virtual HRESULT EnumRelations(IEnumUnknown** relations) = 0;

 protected:
  ~IZRelationValue() = default;
};
