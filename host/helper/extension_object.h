// Extension objects: services a document offers by class identifier (the
// text factory), found through any object filed in it.
#pragma once

#include "platform/com/unknown.h"

// The extension of that class for the document of `object` (the object
// itself when it is a document, else the document it is filed in), counted,
// as IUnknown. E_POINTER for a null argument, E_FAIL when the object belongs
// to no document, REGDB_E_CLASSNOTREG for a class the host does not extend
// documents with.
HRESULT GetExtensionObject(REFCLSID extension, IUnknown* object, IUnknown** out);
