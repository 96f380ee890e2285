// Ownership of part objects goes to the element that aggregates them.
#include "profiledata/module/object_patterns.h"

namespace profiledata {
namespace {

// The aggregating element's own IZOwnedObject, or empty.
host::ComPtr<IZOwnedObject> AggregatorOwnership(IUnknown* controlling, IZOwnedObject* self) {
  auto ownership = host::QueryPtr<IZOwnedObject>(controlling);
  if (ownership.Get() == self) ownership.Reset();
  return ownership;
}

}  // namespace

HRESULT AggregatorOwner(IUnknown* controlling, IZOwnedObject* self, IUnknown** owner) {
  if (owner == nullptr) return E_POINTER;
  *owner = nullptr;
  const auto ownership = AggregatorOwnership(controlling, self);
  return ownership ? ownership->GetOwner(owner) : S_FALSE;
}

}  // namespace profiledata
