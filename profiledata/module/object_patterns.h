// The two patterns every class follows. A part object is aggregated into a
// host element and answers for that element; a collection object is its own
// controlling object and lists the members of the owner it was made for.
#pragma once

#include "host/elements/iz_owned_object.h"
#include "host/zengine/object_owner.h"
#include "profiledata/module/automation_object.h"

namespace profiledata {

// The owner of the element that aggregates the part; S_FALSE and null for
// a part made alone. `self` is the part's own IZOwnedObject, so that an
// element that hands that interface on to its part is never asked again.
HRESULT AggregatorOwner(IUnknown* controlling, IZOwnedObject* self, IUnknown** owner);

template <class... Interfaces>
class PartObject : public InterfaceParts<IZOwnedObject, Interfaces...> {
 public:
  HRESULT GetOwner(IUnknown** owner) override { return AggregatorOwner(this->Controlling(), this, owner); }
  // The engine moves the aggregating element; a part made alone has no filing to move.
  HRESULT SetOwner(IUnknown* owner) override { return host::SetObjectOwner(this->Controlling(), owner); }

 protected:
  explicit PartObject(IUnknown* outer) : InterfaceParts<IZOwnedObject, Interfaces...>(outer) {}
  // The class's custom interface for riid, or null.
  virtual IUnknown* CustomPart(REFIID riid) = 0;

 private:
  IUnknown* OwnPart(REFIID riid) override {
    if (riid == IZOwnedObject::iid) return static_cast<IZOwnedObject*>(this);
    return CustomPart(riid);
  }
};

template <class Custom>
class CollectionObject : public InterfaceParts<IZOwnedObject, Custom> {
 public:
  HRESULT GetOwner(IUnknown** owner) override {
    if (owner == nullptr) return E_POINTER;
    *owner = owner_;
    if (owner_ == nullptr) return S_FALSE;
    owner_->AddRef();
    return S_OK;
  }
  HRESULT SetOwner(IUnknown* owner) override {
    owner_ = owner;
    return S_OK;
  }

 protected:
  // The owner is held without a reference: it holds the collection.
  explicit CollectionObject(IUnknown* owner) : InterfaceParts<IZOwnedObject, Custom>(nullptr), owner_(owner) {}
  IUnknown* owner() const { return owner_; }

 private:
  IUnknown* OwnPart(REFIID riid) override {
    if (riid == IZOwnedObject::iid) return static_cast<IZOwnedObject*>(this);
    if (riid == Custom::iid) return static_cast<Custom*>(this);
    return nullptr;
  }

  IUnknown* owner_;
};

}  // namespace profiledata
