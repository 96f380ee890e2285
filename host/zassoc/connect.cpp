// The engine's part in connecting: checking the call and handing the set on.
#include "host/zassoc/connect.h"

#include "host/basekit/failure_injection.h"
#include "host/comkit/com_object.h"
#include "host/zassoc/iz_assoc_connection.h"
#include "platform/com/enum_unknown.h"

// Validates in a fixed order, injected failure first, then null pointers, options, the set and the
// target's interface, and calls Connect only when all of them pass.
HRESULT ConnectAssocObjects(IUnknown* objects, IUnknown* target, int options) {
  if (const HRESULT injected = host::InjectedFailure("ConnectAssocObjects"); FAILED(injected)) return injected;
  if (objects == nullptr || target == nullptr) return E_POINTER;
  if (options != 0) return E_INVALIDARG;
  // Only a test that the set can be enumerated: the queried pointer is dropped and Connect gets
  // the original objects.
  if (!host::QueryPtr<IEnumUnknown>(objects)) return E_INVALIDARG;
  const auto connection = host::QueryPtr<IZAssocConnection>(target);
  if (!connection) return E_NOINTERFACE;
  return connection->Connect(objects);
}
