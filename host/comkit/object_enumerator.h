// An enumerator over a snapshot of objects: what the host's collections hand
// out, so that changing the collection while walking it is safe.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "platform/com/enum_unknown.h"

namespace host {

class ObjectEnumerator final : public ComObject<IEnumUnknown> {
 public:
  static ComPtr<ObjectEnumerator> Create(std::vector<ComPtr<IUnknown>> objects);

  HRESULT Next(ULONG count, IUnknown** objects, ULONG* fetched) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumUnknown** copy) override;

 private:
  explicit ObjectEnumerator(std::vector<ComPtr<IUnknown>> objects) : objects_(std::move(objects)) {}
  std::vector<ComPtr<IUnknown>> objects_;
  std::size_t next_ = 0;
};

}  // namespace host
