// A dimension's parameter block field by field, as IZDimensionProperties
// hands it out: each number names one field of the block's table.
#include "host/basekit/failure_injection.h"
#include "host/dimensions/dimension_element.h"

namespace host {
namespace {

// Reads and writes single fields of the dimension's parameters by number. An injected failure ends
// a call before anything else; then the field is looked up, with separate lookups for reading and
// writing, and refused with E_INVALIDARG if it is not of the sort the method handles. Reserved
// fields can be reached through neither pair of methods.
bool IsNumber(const DimFieldLayout* field) {
  return field != nullptr && field->kind != DimFieldKind::kText && field->kind != DimFieldKind::kReserved;
}

bool IsText(const DimFieldLayout* field) { return field != nullptr && field->kind == DimFieldKind::kText; }

}  // namespace

HRESULT DimensionElement::GetNumber(LONG getMethod, double* value) {
  if (const HRESULT injected = InjectedFailure("IZDimensionProperties::GetNumber"); FAILED(injected)) return injected;
  if (value == nullptr) return E_POINTER;
  const DimFieldLayout* field = DimFieldReadBy(getMethod);
  if (!IsNumber(field)) return E_INVALIDARG;
  *value = ReadDimNumber(parameters_, *field);
  return S_OK;
}

HRESULT DimensionElement::PutNumber(LONG putMethod, double value) {
  if (const HRESULT injected = InjectedFailure("IZDimensionProperties::PutNumber"); FAILED(injected)) return injected;
  const DimFieldLayout* field = DimFieldWrittenBy(putMethod);
  // An unknown number, a text field and a value that WriteDimNumber turns down all give the same
  // error.
  if (!IsNumber(field) || !WriteDimNumber(parameters_, *field, value)) return E_INVALIDARG;
  return S_OK;
}

HRESULT DimensionElement::GetText(LONG getMethod, BSTR* text) {
  if (const HRESULT injected = InjectedFailure("IZDimensionProperties::GetText"); FAILED(injected)) return injected;
  if (text == nullptr) return E_POINTER;
  *text = nullptr;
  // The result was set to null first, so a refused caller holds no stale pointer.
  const DimFieldLayout* field = DimFieldReadBy(getMethod);
  if (!IsText(field)) return E_INVALIDARG;
  // The text is copied into a new BSTR, which the caller must free.
  const std::u16string kept = ReadDimText(parameters_, *field);
  *text = SysAllocStringLen(kept.data(), static_cast<UINT>(kept.size()));
  return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DimensionElement::PutText(LONG putMethod, BSTR text) {
  if (const HRESULT injected = InjectedFailure("IZDimensionProperties::PutText"); FAILED(injected)) return injected;
  const DimFieldLayout* field = DimFieldWrittenBy(putMethod);
  if (!IsText(field)) return E_INVALIDARG;
  // A null BSTR stands for empty text.
  WriteDimText(parameters_, *field, text != nullptr ? std::u16string_view(text, SysStringLen(text)) : u"");
  return S_OK;
}

}  // namespace host
