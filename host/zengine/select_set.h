// The select set of a view: elements by COM identity, in the order chosen.
#pragma once

#include "host/comkit/ordered_object_set.h"
#include "host/zengine/iz_select_set.h"

namespace host {

class SelectSet final : public ComObject<IZSelectSet> {
 public:
  static ComPtr<SelectSet> Create() { return ComPtr<SelectSet>::Adopt(new SelectSet); }

  HRESULT Add(IUnknown* element) override;
  HRESULT Remove(IUnknown* element) override;
  HRESULT RemoveAll() override;
  HRESULT Enumerate(IUnknown** enumerator) override;
  HRESULT Contains(IUnknown* element) override;
  HRESULT GetCount(LONG* count) override;

  std::vector<ComPtr<IUnknown>> selected() const { return selected_.Snapshot(); }

 private:
  SelectSet() = default;

  OrderedObjectSet selected_;
};

}  // namespace host
