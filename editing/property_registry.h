// Where the property command finds the properties command of an element
// class in the registry: the classes that may serve it ("PropertyLike"), the
// environment's pairs of element and properties command ("AltNW"), and the
// class's own "Property" entry. Only machine-level keys are read.
#pragma once

#include <vector>

#include "platform/com/unknown.h"

struct PropertyCommandPair {
  CLSID elementClass;
  CLSID commandClass;
};

// The class identifier in registry form, at most length - 1 characters and
// terminated; answers the text's length + 1 (0 when length is not positive).
int FormatClassId(const CLSID* clsid, int length, char* out);
// The class identifier at the start of text; false unless all 11 fields are
// there and each fits its part of the identifier.
bool ParseClassId(const char* text, CLSID* clsid);
// Two identifiers joined by ':'; false unless all 22 fields read and fit.
bool ParseClassIdPair(const char* text, PropertyCommandPair* pair);

// The classes whose properties command may serve the element: its
// "PropertyLike" list, or its own class without one. E_INVALIDARG for no
// element; the element's failure to tell its class is answered.
HRESULT GetPropertyLikeClasses(IUnknown* element, std::vector<CLSID>* classes);
// The "AltNW" pairs of the environment, empty without the key; an
// environment name with '\' or a control character has none.
HRESULT ReadAltPropertyTable(const char* environment, std::vector<PropertyCommandPair>* table);
// The class's "Property" entry; S_FALSE when it has none that reads.
HRESULT ReadClassPropertyCommand(const CLSID* elementClass, CLSID* commandClass);
