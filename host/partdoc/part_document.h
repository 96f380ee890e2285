// The part document of the host: the solid parts beside a drawing, reached
// by the part exchange through its automation extension. A drawing document
// keeps its part document as the named member "PartDocument".
#pragma once

#include "host/comkit/com_object.h"
#include "host/partdoc/ih_part_doc_auto_extension.h"
#include "host/partdoc/models.h"
#include "host/zengine/iz_document.h"

namespace host {

class Document;

class PartDocument final : public ComObject<IZDocument, _IHPartDocAutoExtension> {
 public:
  static ComPtr<PartDocument> Create() { return ComPtr<PartDocument>::Adopt(new PartDocument); }

  // A part document shows no views of its own here: S_FALSE and null.
  HRESULT GetViews(IUnknown** views) override;
  HRESULT GetModels(IUnknown** models) override;

  Models& models() { return *models_.Get(); }
  const Models& models() const { return *models_.Get(); }

 private:
  PartDocument() = default;
  ComPtr<Models> models_ = Models::Create();
};

// The drawing's part document, made and added as its member when it has none.
PartDocument& PartDocumentOf(Document& document);
// Null when the drawing has none.
PartDocument* FindPartDocument(const Document& document);

}  // namespace host
