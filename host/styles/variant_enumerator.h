// An enumerator of objects handed out as VT_DISPATCH values, over a snapshot,
// as automation collections such as the style table hand out their items.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "platform/com/enum_variant.h"

namespace host {

class DispatchEnumerator final : public ComObject<IEnumVARIANT> {
 public:
  // Each object answers IDispatch.
  static ComPtr<DispatchEnumerator> Create(std::vector<ComPtr<IUnknown>> objects);

  HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) override;
  HRESULT Skip(ULONG count) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumVARIANT** copy) override;

 private:
  explicit DispatchEnumerator(std::vector<ComPtr<IUnknown>> objects) : objects_(std::move(objects)) {}
  std::vector<ComPtr<IUnknown>> objects_;
  std::size_t next_ = 0;
};

}  // namespace host
