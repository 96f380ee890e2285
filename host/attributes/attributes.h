// The attributes library: the attribute sets of an element found, opened
// and created, and attributes formatted as the user reads them.
#pragma once

#include "host/attributes/iz_attribute_set.h"
#include "platform/com/enum_unknown.h"

// The name of the set every element can have without naming one.
inline constexpr const char* kStandardAttributeSetName = "STD_ATTR_SET_NAME";

// What a new set is made on and called; the element comes first.
struct ZAttributeSetCreation {
  IUnknown* element;
  const char* name;  // UTF-8
  LONG options;      // none so far: 0
};

// How values read for the user: the container's choices, or the library's
// own where no container is given.
struct ZAttributeFormatContext {
  int significantDigits;
};

// The element's sets and collections in the order they were made (counted).
HRESULT EnumAttributeSets(IUnknown* element, IEnumUnknown** sets);
// The element's standard set, made when it has none.
HRESULT OpenAttributeSets(IUnknown* element, IZAttributeSet** set);
// A new named set on creation->element; E_INVALIDARG for an empty name or
// one the element already uses.
HRESULT CreateAttributeSetA(LONG flags, const ZAttributeSetCreation* creation, IZAttributeSet** set);
// A new named collection on creation->element, under the same rules.
HRESULT CreateAttributeSetB(LONG flags, const ZAttributeSetCreation* creation, IUnknown** collection);
// container may be null.
HRESULT GetAttributeFormatContext(IUnknown* container, ZAttributeFormatContext* context);
// The attribute's name and its value as text, laid out in buffer, in full;
// TYPE_E_BUFFERTOOSMALL with *needed when they do not fit.
HRESULT FormatAttribute(const ZAttribute* attribute, const ZAttributeFormatContext* context, void* buffer, ULONG size,
                        ULONG* needed, const char** name, const char** value);
// Whether text reads as a value of type, as AddAttribute reads it.
bool AttributeTextFits(USHORT type, const char* text);
