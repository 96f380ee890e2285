// The document object and its views collection.
#include "host/zengine/document.h"

namespace host {

HRESULT Views::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(views_.size());
  return S_OK;
}

HRESULT Views::Item(LONG index, IUnknown** view) {
  if (view == nullptr) return E_POINTER;
  *view = nullptr;
  if (index < 0 || static_cast<std::size_t>(index) >= views_.size()) return E_INVALIDARG;
  *view = ComPtr<View>(views_[static_cast<std::size_t>(index)]).Detach()->Unknown();
  return S_OK;
}

HRESULT Document::GetViews(IUnknown** views) {
  if (views == nullptr) return E_POINTER;
  *views = ComPtr<Views>(views_).Detach()->Unknown();
  return S_OK;
}

HRESULT Document::GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) {
  return members_.Get(path, riid, member);
}

HRESULT Document::GetMemberCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = members_.Count();
  return S_OK;
}

HRESULT Document::AddMember(IUnknown* member, const ZMemberRoadmap* path) { return members_.Add(member, path); }

HRESULT Document::RemoveMember(IUnknown* member) { return members_.Remove(member); }

HRESULT Document::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

}  // namespace host
