// The attribute sets users attach to elements: a set is a named list of
// attributes, each a name and a value of its own type. Callers pass working
// buffers; a buffer too small is answered with the size it needs.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

inline constexpr HRESULT TYPE_E_BUFFERTOOSMALL = MakeResult(0x80028016u);

// The value types an attribute holds.
inline constexpr USHORT kAttributeInteger = 3;
inline constexpr USHORT kAttributeReal = 5;
inline constexpr USHORT kAttributeText = 16;

// Passed with every add and remove: the value's type, then what the caller
// asks of the set (1: the attribute is the user's).
struct ZAttributeDescriptor {
  USHORT type;
  BYTE flags;
  USHORT reserved;
};

// One attribute as a set hands it out; its texts live in the caller's buffer.
struct ZAttribute {
  USHORT type;
  const char* name;  // UTF-8
  const char* text;  // the value of a text attribute, else null
  LONG integer;
  double real;
};

struct ZAttributeList {
  ULONG count;
  const ZAttribute* attributes;
};

struct IZAttributeSet : IUnknown {
  static constexpr IID iid = MakeGuid("{6B0F2C51-7A43-4E19-9C3D-2F5E8A1B7D60}");
  virtual HRESULT GetName(BSTR* name) = 0;
  // The set's attributes laid out in buffer (aligned as new gives memory);
  // TYPE_E_BUFFERTOOSMALL with *needed when it does not fit.
  virtual HRESULT GetAttributes(void* buffer, ULONG size, ULONG* needed, const ZAttributeList** list) = 0;
  // Adds name with value, read as the descriptor's type (DISP_E_TYPEMISMATCH
  // when it is not one), replacing an attribute of that name. buffer
  // receives the attribute as kept; nothing is added when it does not fit.
  virtual HRESULT AddAttribute(LONG flags, const ZAttributeDescriptor* descriptor, const char* name, LONG reserved,
                               void* buffer, ULONG size, ULONG* needed, const char* value) = 0;
  // S_FALSE when the set has no attribute of that name.
  virtual HRESULT RemoveAttribute(LONG flags, const ZAttributeDescriptor* descriptor, const char* name) = 0;

 protected:
  ~IZAttributeSet() = default;
};

// A collection of sets kept under one name; what it holds is another
// library's, so only its presence is told.
struct IZAttributeCollection : IUnknown {
  static constexpr IID iid = MakeGuid("{6B0F2C52-7A43-4E19-9C3D-2F5E8A1B7D60}");

 protected:
  ~IZAttributeCollection() = default;
};
