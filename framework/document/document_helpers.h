// Routines the commands share for work on the host document: filing new
// objects, the document's group, copying elements into the select set,
// text boxes, freeing curve arrays the host hands out, the nearest point of
// an element and repainting. None of them keeps state.
#pragma once

#include "host/curves2d/curve_records.h"
#include "host/vecmath/points_vectors.h"
#include "platform/com/variant.h"

// Files object into the document of context (or the active document without
// one) under owner, or the container's default owner. An object filed
// already answers 0 and stays where it is.
HRESULT AddObjectToDocument(IUnknown* context, IUnknown* object, void* reserved, IUnknown* owner,
                            const GUID* automationClass);
// The root group of the context's document (counted, IZGroup).
HRESULT GetDocumentGroup(IUnknown* context, IUnknown** group);
// Frees an array of curves the host handed out, with every record and what
// each owns; 0 always.
HRESULT FreeCurveArray(int count, TypedCurve2d* array);
// Frees a block of the task allocator; a null block is nothing to do.
HRESULT FreeTaskMemory(void* block);
// The point of the element's curves nearest to point; *out is unchanged
// when the element has no curve.
HRESULT GetNearestPointOnElement(IUnknown* element, const Point2d* point, Point2d* out);
// Copies every element of the enumerator (an IEnumUnknown) in place within
// its document and makes the copies the active select set, moved by (dx,
// dy): VT_ERROR means 0, anything else is converted to a double. The first
// failure stops the copying; the copies made so far stay selected.
HRESULT CopyAndSelectElements(IUnknown* elements, VARIANT dx, VARIANT dy);
// A new text box of the document spanning the two corners (counted).
HRESULT CreateTextBox(IUnknown* document, const Point3d* corner, const Point3d* opposite, IUnknown** textBox);
// Invalidates and repaints every view window of every open document; 0
// without an application.
HRESULT RefreshAllDocumentWindows();
