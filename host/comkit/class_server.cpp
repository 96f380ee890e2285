// The class object behind ServeClassObject.
#include "host/comkit/class_server.h"

#include "host/comkit/create_instance.h"

namespace host {
namespace {

// Lets one factory class serve many kinds of object: each instance holds a maker function, whose
// result CreateInstance queries for the requested interface.
class MakerClassFactory final : public ComObject<IClassFactory> {
 public:
  explicit MakerClassFactory(ObjectMaker make) : make_(std::move(make)) {}
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // This reference is dropped on return, so the caller's comes from QueryInterface alone.
    const ComPtr<IUnknown> made = make_();
    return made ? made->QueryInterface(riid, object) : E_OUTOFMEMORY;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  ObjectMaker make_;
};

}  // namespace

DWORD ServeClassObject(REFCLSID clsid, ObjectMaker make) {
  // The registration adds its own reference, so the factory outlives this pointer.
  auto factory = ComPtr<MakerClassFactory>::Adopt(new MakerClassFactory(std::move(make)));
  DWORD cookie = 0;
  return SUCCEEDED(CoRegisterClassObject(clsid, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie)) ? cookie : 0;
}

}  // namespace host
