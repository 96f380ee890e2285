// The process's registered dispatch interfaces, by interface identifier.
#include "host/dispatchkit/type_info_registry.h"

#include <map>

#include "host/dispatchkit/interface_type_info.h"

namespace dispatchkit {
namespace {

// A static inside the function is built at first use, so a library that registers during static
// initialisation finds the map ready.
std::map<IID, host::ComPtr<InterfaceTypeInfo>>& Registered() {
  static std::map<IID, host::ComPtr<InterfaceTypeInfo>> registered;
  return registered;
}

}  // namespace

// The added reference belongs to the caller, who must release it; it keeps the description alive
// even if the module is withdrawn meanwhile.
ITypeInfo* FindTypeInfo(REFIID dispatchInterface) {
  const auto found = Registered().find(dispatchInterface);
  if (found == Registered().end()) return nullptr;
  found->second->AddRef();
  return found->second.Get();
}

}  // namespace dispatchkit

HRESULT RegisterTypeInfoModule(const dispatchkit::TypeInfoModule* module, WORD /*majorVersion*/,
                               WORD /*minorVersion*/, HINSTANCE /*instance*/) {
  if (module == nullptr) return E_INVALIDARG;
  auto& registered = dispatchkit::Registered();
  // Checks the whole module before adding from it, so a refusal leaves the map as it was.
  for (const dispatchkit::DispatchInterface& each : module->interfaces) {
    if (each.id == nullptr || registered.contains(*each.id)) return E_INVALIDARG;
  }
  for (const dispatchkit::DispatchInterface& each : module->interfaces) {
    registered.emplace(*each.id, dispatchkit::InterfaceTypeInfo::Create(each));
  }
  return S_OK;
}

HRESULT UnregisterTypeInfoModule(const dispatchkit::TypeInfoModule* module) {
  if (module == nullptr) return E_INVALIDARG;
  // Becomes S_OK as soon as one interface was really removed.
  HRESULT answer = S_FALSE;
  for (const dispatchkit::DispatchInterface& each : module->interfaces) {
    if (dispatchkit::Registered().erase(*each.id) != 0) answer = S_OK;
  }
  return answer;
}
