// The locate result's hit list and how callers walk it.
#include "host/locate/locate_result.h"

#include "host/basekit/failure_injection.h"
#include "host/locate/acceptance.h"

namespace host {

ComPtr<LocateResult> LocateResult::Create(std::vector<IID> filter) {
  return ComPtr<LocateResult>::Adopt(new LocateResult(std::move(filter)));
}

// VisitAcceptableHits reads found_ at an index checked only against hits_.size(), so these lists
// must run parallel and be replaced together. The records hold bare pointers; the references in
// elements_ keep them alive.
void LocateResult::SetHits(std::vector<ComPtr<IUnknown>> elements, std::vector<LocateHit> hits,
                           std::vector<ElementBase*> found) {
  elements_ = std::move(elements);
  hits_ = std::move(hits);
  found_ = std::move(found);
}

// The copied record carries a bare pointer, so the AddRef gives the caller a reference of its own
// to release. The index must already be checked against hits_.size().
HRESULT LocateResult::HandOut(std::size_t index, LocateHit* hit) const {
  *hit = hits_[index];
  hit->element->AddRef();
  return S_OK;
}

HRESULT LocateResult::IndexOf(const LocateHit* hit, LONG* index) {
  if (const HRESULT injected = InjectedFailure("IZLocateHits::IndexOf"); FAILED(injected)) return injected;
  if (hit == nullptr || index == nullptr || hit->element == nullptr) return E_INVALIDARG;
  *index = -1;
  // One object may hand out a different pointer for each interface, so the caller's pointer is
  // reduced to its identity before pointers are compared.
  ComPtr<IUnknown> identity = IdentityOf(hit->element);
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    if (hits_[i].element == identity.Get()) {
      *index = static_cast<LONG>(i);
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT LocateResult::GetCount(LONG* count) {
  if (const HRESULT injected = InjectedFailure("IZLocateHits::GetCount"); FAILED(injected)) return injected;
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(hits_.size());
  return S_OK;
}

HRESULT LocateResult::GetHit(LONG index, LocateHit* hit) {
  if (const HRESULT injected = InjectedFailure("IZLocateHits::GetHit"); FAILED(injected)) return injected;
  if (hit == nullptr) return E_POINTER;
  if (index < 0 || static_cast<std::size_t>(index) >= hits_.size()) return S_FALSE;
  return HandOut(static_cast<std::size_t>(index), hit);
}

HRESULT LocateResult::NextHit(LONG index, LONG* next, LocateHit* hit) {
  if (const HRESULT injected = InjectedFailure("IZLocateHits::NextHit"); FAILED(injected)) return injected;
  if (next == nullptr || hit == nullptr) return E_POINTER;
  // Level 0 marks a top-level hit. With levels 1, 1, 0, 0, index -1 gives 2, 2 gives 3, and 3
  // gives S_FALSE with *next at -1; passing that -1 back starts the walk over.
  for (std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index) + 1; i < hits_.size(); ++i) {
    if (hits_[i].level != 0) continue;
    *next = static_cast<LONG>(i);
    return HandOut(i, hit);
  }
  *next = -1;
  return S_FALSE;
}

HRESULT LocateResult::VisitAcceptableHits(LONG index, LONG interfaceCount, const IID* const* interfaces,
                                          LONG acceptMode, HitVisitor visit, void* context) {
  if (const HRESULT injected = InjectedFailure("IZLocateHits::NextHit"); FAILED(injected)) return injected;
  if (visit == nullptr) return E_POINTER;
  for (std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index) + 1; i < hits_.size(); ++i) {
    if (hits_[i].level != 0) continue;
    if (IsElementAcceptable(interfaceCount, interfaces, acceptMode, hits_[i].element, *found_[i]) != 0) continue;
    LocateHit hit{};
    HandOut(i, &hit);
    // The reference in hit is visit's to release even when it fails, as nothing is released here.
    // Only a failure code stops the walk: S_FALSE goes on to the next hit.
    if (const HRESULT hr = visit(context, &hit, static_cast<LONG>(i)); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The reference taken by the query is dropped on return, so the pointer is borrowed: it lasts only
// as long as something else holds the object.
LocateResult* LocateResultOf(IUnknown* object) {
  ComPtr<IZLocateHits> hits = QueryPtr<IZLocateHits>(object);
  // The only IZLocateHits there is: the host's own.
  return static_cast<LocateResult*>(hits.Get());
}

}  // namespace host

HRESULT CreateStdZLocateInfoArray(REFIID iid, void** result, LONG, LONG, LONG interfaceCount,
                                  const IID* const* interfaces) {
  if (const HRESULT injected = host::InjectedFailure("CreateStdZLocateInfoArray"); FAILED(injected)) return injected;
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  if (interfaceCount < 0 || (interfaceCount > 0 && interfaces == nullptr)) return E_INVALIDARG;
  std::vector<IID> filter;
  for (LONG i = 0; i < interfaceCount; ++i) {
    if (interfaces[i] == nullptr) return E_INVALIDARG;
    filter.push_back(*interfaces[i]);
  }
  host::ComPtr<host::LocateResult> created = host::LocateResult::Create(std::move(filter));
  // QueryInterface takes the caller's reference before created lets go of its own. For an iid the
  // object does not answer, that release destroys it and the error is returned.
  return created->QueryInterface(iid, result);
}
