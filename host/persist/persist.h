// The host's filing of objects: whether an object is filed, the document
// that holds it, and the container new objects go to.
#pragma once

#include "platform/com/unknown.h"

// 1 when the object is filed in a document, else 0.
int IsObjectFiled(IUnknown* object);
// The document that holds the object (counted; answers IZDocument,
// IZContainer, IZGroup); E_FAIL when it is filed nowhere.
HRESULT GetObjectDocument(IUnknown* object, IUnknown** document);
// Where objects made for the context are filed: the context's document, or
// the active document. S_FALSE and null when there is none.
HRESULT GetDefaultContainer(IUnknown* context, IUnknown** container);
