// A class factory that a test serves for a command class of its own, so
// that the command manager and the hooks create it by class identifier.
#pragma once

#include "host/comkit/com_object.h"
#include "platform/com/unknown.h"

template <class Command>
class CommandClassFactory final : public host::ComObject<IClassFactory> {
 public:
  static host::ComPtr<CommandClassFactory> Create() {
    return host::ComPtr<CommandClassFactory>::Adopt(new CommandClassFactory);
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    IZCommand* command = (new Command)->CommandInterface();
    const HRESULT result = command->QueryInterface(riid, object);
    command->Release();
    return result;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  CommandClassFactory() = default;
};
