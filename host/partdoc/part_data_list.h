// The host's part-data list: the class that the part exchange creates by
// class identifier to gather the part data of a document's parts.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/partdoc/iz_part_data_list.h"
#include "host/partdoc/part_data_list_class_id.h"

namespace host {

class PartDataList final : public ComObject<IZPartDataList> {
 public:
  static ComPtr<PartDataList> Create() { return ComPtr<PartDataList>::Adopt(new PartDataList); }

  HRESULT Next(ULONG count, IUnknown** items, ULONG* fetched) override;
  HRESULT Add(IUnknown* item) override;
  HRESULT GetCount(LONG* count) override;

 private:
  PartDataList() = default;
  std::vector<ComPtr<IUnknown>> items_;
  size_t position_ = 0;
};

}  // namespace host
