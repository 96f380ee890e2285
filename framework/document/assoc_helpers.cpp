// Thin wrappers of the association engine that tolerate null objects.
#include "framework/document/assoc_helpers.h"

#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"

// Passes object changes on to the association engine, answering S_OK for a null object and the
// engine's own failure otherwise. Adding recomputes only on request and removing does so whenever
// it succeeds, while a reported change only marks the object.
HRESULT NotifyAssocObjectAdded(IUnknown* object, int recomputeNow) {
  if (object == nullptr) return S_OK;
  const HRESULT result = AddAssocObject(object);
  if (SUCCEEDED(result) && recomputeNow != 0) return RecomputeAssociations();
  return result;
}

HRESULT RemoveAssocObjectAndRecompute(IUnknown* object) {
  if (object == nullptr) return S_OK;
  const HRESULT result = RemoveAssocObject(object);
  if (FAILED(result)) return result;
  return RecomputeAssociations();
}

HRESULT NotifyAssocInterfaceChanged(IUnknown* object, const IID* changed) {
  if (object == nullptr) return S_OK;
  return MarkAssocObjectModified(object, changed);
}
