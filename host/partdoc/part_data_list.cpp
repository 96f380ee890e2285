// The part-data list: items held counted, walked once from the start.
#include "host/partdoc/part_data_list.h"

namespace host {

// The position belongs to the list, so all callers share one walk. With three items, Next(2) gives
// two and S_OK, and a second Next(2) gives one and S_FALSE.
HRESULT PartDataList::Next(ULONG count, IUnknown** items, ULONG* fetched) {
  if (items == nullptr) return E_POINTER;
  ULONG given = 0;
  while (given < count && position_ < items_.size()) {
    IUnknown* item = items_[position_++].Get();
    item->AddRef();
    items[given++] = item;
  }
  // A caller that passes null for fetched learns of a short answer only through S_FALSE.
  if (fetched != nullptr) *fetched = given;
  return given == count ? S_OK : S_FALSE;
}

HRESULT PartDataList::Add(IUnknown* item) {
  if (item == nullptr) return E_POINTER;
  items_.push_back(ComPtr<IUnknown>::Share(item));
  return S_OK;
}

HRESULT PartDataList::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(items_.size());
  return S_OK;
}

}  // namespace host
