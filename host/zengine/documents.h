// The collection of the application's open documents, a snapshot handed out
// on each request: a document opened or closed later is not in it.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/zengine/iz_documents.h"

namespace host {

class Documents final : public ComObject<IZDocuments> {
 public:
  static ComPtr<Documents> Create(std::vector<ComPtr<IUnknown>> documents);

  HRESULT GetCount(LONG* count) override;
  HRESULT Item(VARIANT index, IUnknown** document) override;

 private:
  explicit Documents(std::vector<ComPtr<IUnknown>> documents) : documents_(std::move(documents)) {}
  std::vector<ComPtr<IUnknown>> documents_;
};

}  // namespace host
