// The members every collection of the library answers alike: Item, Count
// and _NewEnum over the owner's members of the collection's member class,
// the application, and the owner as parent.
#pragma once

#include "host/zengine/app_object.h"
#include "profiledata/collections/collection_helpers.h"
#include "profiledata/module/object_patterns.h"

namespace profiledata {

template <class Custom, const CLSID& MemberClass>
class MemberCollection : public CollectionObject<Custom> {
 public:
  HRESULT Item(VARIANT index, IDispatch** item) override {
    return CollectionItem(this->owner(), MemberClass, index, item);
  }
  HRESULT _NewEnum(IUnknown** enumerator) override {
    return CreateMemberEnumerator(this->owner(), MemberClass, enumerator);
  }
  HRESULT Application(IDispatch** application) override {
    return GetAppObject(IID_IDispatch, reinterpret_cast<void**>(application));
  }
  HRESULT Parent(IDispatch** parent) override { return GetParentDispatch(this->owner(), parent); }
  HRESULT Count(LONG* count) override { return CollectionCount(this->owner(), MemberClass, count); }

 protected:
  using CollectionObject<Custom>::CollectionObject;
};

}  // namespace profiledata
