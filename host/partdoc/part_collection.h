// A numbered list of the part's objects as scripts see it: the members are
// read afresh on each call, so the list never goes stale.
#pragma once

#include <functional>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/dispatchkit/own_dispatch.h"
#include "host/partdoc/part_automation.h"

namespace host {

class PartCollection final : public ComObject<IZPartCollection> {
 public:
  using Members = std::function<std::vector<ComPtr<IUnknown>>()>;
  static ComPtr<PartCollection> Create(Members members);

  HRESULT QueryInterface(REFIID riid, void** object) override;
  HRESULT Item(VARIANT index, IDispatch** item) override;
  HRESULT _NewEnum(IUnknown** enumerator) override;
  HRESULT Count(LONG* count) override;

 private:
  explicit PartCollection(Members members) : members_(std::move(members)) {}
  Members members_;
  dispatchkit::OwnDispatch dispatch_;
};

}  // namespace host
