// One-dimensional arrays of plain numbers. The data is one block after the
// descriptor's own, freed with it.
#include "platform/com/safearray.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/com/variant.h"

namespace {

// Creates, copies, reads and frees one-dimensional arrays of fixed-size numbers.
// SafeArrayCreateVector records the element size and bounds in the descriptor, and the other
// functions work from those fields. Element access in both directions goes through ElementAt,
// which checks the bounds before it turns an index into an address. A descriptor and its data
// block belong together: SafeArrayDestroy frees both, and a copy gets a pair of its own.
ULONG ElementSize(VARTYPE type) {
  switch (type) {
    case VT_I2: return sizeof(SHORT);
    case VT_BOOL: return sizeof(VARIANT_BOOL);
    case VT_I4: return sizeof(LONG);
    case VT_R4: return sizeof(float);
    case VT_R8: return sizeof(double);
    // Zero marks a type that arrays cannot hold; IsSafeArrayElementType and SafeArrayCreateVector
    // both test for it.
    default: return 0;
  }
}

// The element's address, or null outside the bounds.
BYTE* ElementAt(const SAFEARRAY* array, const LONG* indices) {
  if (array == nullptr || indices == nullptr) return nullptr;
  // Worked out in 64 bits so that the subtraction cannot overflow. With lower bound 1 and 3
  // elements, index 3 gives offset 2 and is accepted, while index 4 gives 3 and is refused.
  const std::int64_t offset = static_cast<std::int64_t>(indices[0]) - array->rgsabound[0].lLbound;
  if (offset < 0 || offset >= static_cast<std::int64_t>(array->rgsabound[0].cElements)) return nullptr;
  return static_cast<BYTE*>(array->pvData) + offset * array->cbElements;
}

}  // namespace

bool IsSafeArrayElementType(VARTYPE type) { return ElementSize(type) != 0; }

SAFEARRAY* SafeArrayCreateVector(VARTYPE type, LONG lowerBound, ULONG count) {
  const ULONG size = ElementSize(type);
  if (size == 0) return nullptr;
  auto* array = new (std::nothrow) SAFEARRAY{1, 0, size, 0, nullptr, {{count, lowerBound}}, type};
  if (array == nullptr) return nullptr;
  // An empty array still asks for one element, because calloc may answer null for a zero count and
  // that would look like exhausted memory.
  array->pvData = std::calloc(count == 0 ? 1 : count, size);
  if (array->pvData == nullptr) {
    delete array;
    return nullptr;
  }
  return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  std::free(array->pvData);
  delete array;
  return S_OK;
}

HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy) {
  if (array == nullptr || copy == nullptr) return E_INVALIDARG;
  *copy = SafeArrayCreateVector(array->vt, array->rgsabound[0].lLbound, array->rgsabound[0].cElements);
  if (*copy == nullptr) return E_OUTOFMEMORY;
  std::memcpy((*copy)->pvData, array->pvData, static_cast<std::size_t>(array->cbElements) * array->rgsabound[0].cElements);
  return S_OK;
}

HRESULT SafeArrayGetVartype(const SAFEARRAY* array, VARTYPE* type) {
  if (array == nullptr || type == nullptr) return E_INVALIDARG;
  *type = array->vt;
  return S_OK;
}

UINT SafeArrayGetDim(const SAFEARRAY* array) { return array == nullptr ? 0 : array->cDims; }

HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dimension, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  // The upper bound is the last valid index: lower bound 1 with 5 elements gives 5, and lower
  // bound 0 with none gives -1.
  if (dimension != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound + static_cast<LONG>(array->rgsabound[0].cElements) - 1;
  return S_OK;
}

HRESULT SafeArrayGetElement(const SAFEARRAY* array, const LONG* indices, void* value) {
  if (value == nullptr) return E_INVALIDARG;
  const BYTE* element = ElementAt(array, indices);
  // ElementAt answers null for a missing argument as well as for a bad index, so the arguments are
  // tested again to choose the code.
  if (element == nullptr) return array == nullptr || indices == nullptr ? E_INVALIDARG : DISP_E_BADINDEX;
  std::memcpy(value, element, array->cbElements);
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* value) {
  if (value == nullptr) return E_INVALIDARG;
  BYTE* element = ElementAt(array, indices);
  if (element == nullptr) return array == nullptr || indices == nullptr ? E_INVALIDARG : DISP_E_BADINDEX;
  std::memcpy(element, value, array->cbElements);
  return S_OK;
}
