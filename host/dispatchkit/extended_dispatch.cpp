// The aggregated dispatch part: its own count lives in the non-delegating
// unknown, while its IDispatch belongs to the aggregating object's identity.
#include "host/dispatchkit/extended_dispatch.h"

#include <new>

#include "host/comkit/com_object.h"
#include "host/comkit/inner_unknown.h"
#include "host/dispatchkit/type_info_registry.h"

namespace {

// Answers IDispatch for an aggregating object by handing names and calls to a registered type
// description, which runs them on the instance. CreateExtendedDispatch finds the description,
// builds this part and gives out its inner unknown. The aggregating object asks that inner unknown
// for IDispatch, while clients holding the IDispatch reach the aggregating object for
// QueryInterface, AddRef and Release.
class ExtendedDispatch final : public IDispatch {
 public:
  ExtendedDispatch(IUnknown* controlling, REFIID dispatchInterface, IUnknown* instance, ITypeInfo* typeInfo)
      : controlling_(controlling),
        dispatchInterface_(dispatchInterface),
        instance_(instance),
        typeInfo_(host::ComPtr<ITypeInfo>::Adopt(typeInfo)) {}
  virtual ~ExtendedDispatch() = default;
  ExtendedDispatch(const ExtendedDispatch&) = delete;
  ExtendedDispatch& operator=(const ExtendedDispatch&) = delete;

  IUnknown* Inner() { return &inner_; }

  HRESULT QueryInterface(REFIID riid, void** object) override { return controlling_->QueryInterface(riid, object); }
  ULONG AddRef() override { return controlling_->AddRef(); }
  ULONG Release() override { return controlling_->Release(); }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT index, LCID /*locale*/, ITypeInfo** info) override {
    if (info == nullptr) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    // The caller gets a reference of its own, apart from the one this part keeps.
    typeInfo_->AddRef();
    *info = typeInfo_.Get();
    return S_OK;
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID /*locale*/, DISPID* ids) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return typeInfo_->GetIDsOfNames(names, count, ids);
  }
  HRESULT Invoke(DISPID member, REFIID riid, LCID /*locale*/, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return typeInfo_->Invoke(instance_, member, flags, parameters, result, exception, argumentError);
  }

 private:
  friend class host::InnerUnknown<ExtendedDispatch>;
  // The inner unknown's answers: IDispatch and the dispatch interface.
  HRESULT AnswerInner(REFIID riid, void** object) {
    // Any other interface is refused here rather than passed to the controlling object, whose own
    // QueryInterface may be the one asking.
    if (riid != IDispatch::iid && riid != dispatchInterface_) return E_NOINTERFACE;
    // This counts the controlling object, because the Release of the pointer handed out goes there
    // too.
    AddRef();
    *object = static_cast<IDispatch*>(this);
    return S_OK;
  }

  host::InnerUnknown<ExtendedDispatch> inner_{this};
  // A counted pointer here would form a cycle, and neither object would ever be destroyed.
  IUnknown* controlling_;  // not counted: it owns this object
  IID dispatchInterface_;
  IUnknown* instance_;  // a part of the controlling object
  host::ComPtr<ITypeInfo> typeInfo_;
};

}  // namespace

HRESULT CreateExtendedDispatch(IUnknown* controlling, REFIID dispatchInterface, IUnknown* instance, IUnknown** inner) {
  if (inner == nullptr) return E_POINTER;
  *inner = nullptr;
  if (controlling == nullptr || instance == nullptr) return E_INVALIDARG;
  ITypeInfo* typeInfo = dispatchkit::FindTypeInfo(dispatchInterface);
  if (typeInfo == nullptr) return DISP_E_UNKNOWNINTERFACE;
  auto* made = new (std::nothrow) ExtendedDispatch(controlling, dispatchInterface, instance, typeInfo);
  if (made == nullptr) {
    // No part was built to take over the description's reference, so it is given back here.
    typeInfo->Release();
    return E_OUTOFMEMORY;
  }
  *inner = made->Inner();
  (*inner)->AddRef();
  return S_OK;
}
