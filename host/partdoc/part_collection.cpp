// Items are numbered from 1; the enumerator hands each out as VT_DISPATCH.
#include "host/partdoc/part_collection.h"

#include "host/comkit/snapshot_enumerator.h"
#include "platform/com/enum_variant.h"

namespace host {
namespace {

struct DispatchHandout {
  // The reference from QueryInterfaceOf passes to the variant, and TakeBack releases it through
  // VariantClear. The variant is initialized first, so a failed query leaves it empty.
  static HRESULT Give(IUnknown* object, VARIANT* item) {
    VariantInit(item);
    IDispatch* dispatch = nullptr;
    if (const HRESULT asked = QueryInterfaceOf(object, &dispatch); FAILED(asked)) return asked;
    item->vt = VT_DISPATCH;
    item->pdispVal = dispatch;
    return S_OK;
  }
  static void TakeBack(VARIANT* item) { VariantClear(item); }
};

using DispatchEnumerator = SnapshotEnumerator<IEnumVARIANT, VARIANT, DispatchHandout>;

}  // namespace

// Registration comes before Attach, which names one of the registered interfaces.
ComPtr<PartCollection> PartCollection::Create(Members members) {
  RegisterPartAutomation();
  auto collection = ComPtr<PartCollection>::Adopt(new PartCollection(std::move(members)));
  collection->dispatch_.Attach(collection->Unknown(), kPartCollectionDispatch,
                               static_cast<IZPartCollection*>(collection.Get()));
  return collection;
}

// The object's own interfaces are tried first. Only E_NOINTERFACE passes the question on to the
// dispatch part; other failures are returned as they are.
HRESULT PartCollection::QueryInterface(REFIID riid, void** object) {
  const HRESULT own = ComObject::QueryInterface(riid, object);
  return own == E_NOINTERFACE ? dispatch_.Ask(riid, object) : own;
}

HRESULT PartCollection::Item(VARIANT index, IDispatch** item) {
  if (item == nullptr) return E_POINTER;
  *item = nullptr;
  VARIANT number;
  // A script may pass the index in another type: the string "2" becomes 2.
  if (FAILED(VariantChangeType(&number, &index, 0, VT_I4))) return DISP_E_BADINDEX;
  // One copy serves both the range check and the lookup, since a second call of members_ could
  // give another list. With three members, 1 to 3 read entries 0 to 2, while 0 and 4 are refused.
  const std::vector<ComPtr<IUnknown>> members = members_();
  if (number.lVal < 1 || static_cast<std::size_t>(number.lVal) > members.size()) return DISP_E_BADINDEX;
  return QueryInterfaceOf(members[static_cast<std::size_t>(number.lVal) - 1].Get(), item);
}

// The enumerator gets the members as they are at this call. Detach hands its first reference to
// the caller.
HRESULT PartCollection::_NewEnum(IUnknown** enumerator) {
  if (enumerator == nullptr) return E_POINTER;
  *enumerator = DispatchEnumerator::Create(members_()).Detach()->Unknown();
  return S_OK;
}

HRESULT PartCollection::Count(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(members_().size());
  return S_OK;
}

}  // namespace host
