// Handing a dimension style's block out and taking it back.
#include "host/styles/dimension_style.h"

#include <algorithm>

#include "host/basekit/failure_injection.h"

namespace host {

HRESULT DimensionStyle::GetData(std::uint8_t* block, LONG size) {
  if (const HRESULT injected = InjectedFailure("IZStyleData::GetData"); FAILED(injected)) return injected;
  if (block == nullptr) return E_POINTER;
  if (size != static_cast<LONG>(kDimStyleBlockSize)) return E_INVALIDARG;
  std::copy(block_.begin(), block_.end(), block);
  return S_OK;
}

HRESULT DimensionStyle::SetData(const std::uint8_t* block, LONG size) {
  if (const HRESULT injected = InjectedFailure("IZStyleData::SetData"); FAILED(injected)) return injected;
  if (block == nullptr) return E_POINTER;
  if (size != static_cast<LONG>(kDimStyleBlockSize)) return E_INVALIDARG;
  std::copy(block, block + kDimStyleBlockSize, block_.begin());
  return S_OK;
}

DimensionStyle* DimensionStyleOf(IUnknown* object) {
  if (object == nullptr) return nullptr;
  IZStyleData* data = nullptr;
  if (FAILED(object->QueryInterface(IZStyleData::iid, reinterpret_cast<void**>(&data)))) return nullptr;
  data->Release();
  // The host makes every IZStyleData it hands out; a caller's own one is not a style.
  return dynamic_cast<DimensionStyle*>(data);
}

}  // namespace host
