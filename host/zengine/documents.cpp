// Counting and indexing the open documents.
#include "host/zengine/documents.h"

#include "host/basekit/failure_injection.h"

namespace host {

// Answers requests on a list of documents that is taken over whole at creation and not changed by
// the methods here. Positions start at 1: with three documents, 1 to 3 find one, while 0 and 4
// give E_INVALIDARG.
ComPtr<Documents> Documents::Create(std::vector<ComPtr<IUnknown>> documents) {
  return ComPtr<Documents>::Adopt(new Documents(std::move(documents)));
}

HRESULT Documents::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(documents_.size());
  return S_OK;
}

HRESULT Documents::Item(VARIANT index, IUnknown** document) {
  if (document == nullptr) return E_POINTER;
  *document = nullptr;
  if (const HRESULT injected = InjectedFailure("IZDocuments::Item"); FAILED(injected)) return injected;
  // Nothing is converted, so a VT_I2 index fails too. Without the lower bound, 0 would pass the
  // size test and wrap around in the subtraction below.
  if (index.vt != VT_I4 || index.lVal < 1 || static_cast<std::size_t>(index.lVal) > documents_.size()) {
    return E_INVALIDARG;
  }
  *document = ComPtr<IUnknown>(documents_[static_cast<std::size_t>(index.lVal) - 1]).Detach();
  return S_OK;
}

}  // namespace host
