// SAFEARRAY: the self-describing array of OLE automation, as far as scripts
// hand numbers to automation members: one dimension of plain numeric
// elements (VT_I2, VT_I4, VT_R4, VT_R8, VT_BOOL).
#pragma once

#include "platform/com/hresult.h"
#include "platform/win32/types.h"

using VARTYPE = USHORT;

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
  VARTYPE vt;  // the element type, which SafeArrayGetVartype answers
};

// Whether arrays of that element type can be made.
bool IsSafeArrayElementType(VARTYPE type);
// A new array of `count` zeroed elements from index `lowerBound`; null for
// an element type it does not hold or when memory runs out.
SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count);
HRESULT SafeArrayDestroy(SAFEARRAY* array);
// A new array with the same elements.
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy);
HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* type);
UINT SafeArrayGetDim(const SAFEARRAY* array);
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dimension, LONG* bound);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dimension, LONG* bound);
// The element at indices[0] copied to or from `value` (of the element
// type); DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value);
