// The select set of a view: elements by COM identity, in the order chosen.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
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

  const std::vector<ComPtr<IUnknown>>& selected() const { return selected_; }

 private:
  SelectSet() = default;
  std::vector<ComPtr<IUnknown>>::const_iterator Find(IUnknown* identity) const;

  std::vector<ComPtr<IUnknown>> selected_;
};

}  // namespace host
