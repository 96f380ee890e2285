// Giving elements a style: the document's style manager, its default and
// active line style, styles by name, and the assignment of a style to an
// element. The document argument is any object of the document.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

// The style manager of the context's document (counted).
HRESULT GetDocumentStyleManager(IUnknown* context, IUnknown** manager);
// The document's active line style, else its active line symbology (counted).
HRESULT GetDefaultStyle(IUnknown* context, IUnknown** style);
// 0 when either is null; else the style takes the element as a user.
HRESULT ApplyStyleToElement(IUnknown* element, IUnknown* style);
// The active style of styleType (or the default style) for the element; 1
// for an element that takes no styles. With notify the change is announced,
// with recompute the associations are brought up to date.
HRESULT ApplyDefaultStyleToElement(IUnknown* element, const GUID* styleType, int notify, int recompute);
// The active line style (counted); ZE_NO_ACTIVE_STYLE when there is none.
HRESULT GetActiveLineStyle(IUnknown* document, IUnknown** style);
HRESULT SetActiveLineStyle(IUnknown* document, IUnknown* style);
// The named line style (counted); E_INVALIDARG for a null document or name.
HRESULT FindStyleByName(IUnknown* document, const OLECHAR* name, IUnknown** style);
// The style's name into buffer, *size bytes with the terminator.
HRESULT GetLineStyleName(IUnknown* document, IUnknown* style, char* buffer, LONG* size);
