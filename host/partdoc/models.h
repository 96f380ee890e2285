// The models collection of a part document: its parts in the order added.
#pragma once

#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/partdoc/ih_models.h"
#include "host/partdoc/part.h"

namespace host {

class Models final : public ComObject<IHModels> {
 public:
  static ComPtr<Models> Create() { return ComPtr<Models>::Adopt(new Models); }

  HRESULT GetCount(LONG* count) override;
  HRESULT Item(VARIANT index, IUnknown** model) override;
  // E_FAIL when the file cannot be read, is damaged or holds no body.
  HRESULT AddFromSatFile(BSTR path, IUnknown** part) override;

  // Adds the parts of every body of satText; false with the reason (and
  // nothing added) when it cannot be read or holds no body.
  bool AddFromSatText(std::string satText, std::string* error);
  void Add(ComPtr<Part> part) { parts_.push_back(std::move(part)); }
  const std::vector<ComPtr<Part>>& parts() const { return parts_; }
  void Clear() { parts_.clear(); }
  // Why the last AddFromSatFile failed; empty after a success.
  const std::string& lastError() const { return lastError_; }

 private:
  Models() = default;
  std::vector<ComPtr<Part>> parts_;
  std::string lastError_;
};

}  // namespace host
