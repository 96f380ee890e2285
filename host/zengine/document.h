// A document of the host and the collection of its views.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_document.h"
#include "host/zengine/iz_views.h"
#include "host/zengine/view.h"

namespace host {

class Views final : public ComObject<IZViews> {
 public:
  static ComPtr<Views> Create() { return ComPtr<Views>::Adopt(new Views); }
  HRESULT GetCount(LONG* count) override;
  HRESULT Item(LONG index, IUnknown** view) override;

  void Add(View* view) { views_.push_back(ComPtr<View>::Share(view)); }
  void Clear() { views_.clear(); }
  View* First() const { return views_.empty() ? nullptr : views_.front().Get(); }

 private:
  Views() = default;
  std::vector<ComPtr<View>> views_;
};

class Document final : public ComObject<IZDocument, IZContainer> {
 public:
  static ComPtr<Document> Create() { return ComPtr<Document>::Adopt(new Document); }

  HRESULT GetViews(IUnknown** views) override;
  HRESULT GetCount(LONG* count) override;

  Views& views() { return *views_.Get(); }

 private:
  Document() = default;
  ComPtr<Views> views_ = Views::Create();
};

}  // namespace host
