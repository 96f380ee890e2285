// From a view to the document object behind its IZDocument.
#include "host/render/shown_document.h"

#include "host/zengine/document.h"
#include "host/zengine/view.h"

namespace host {

Document* DocumentShownIn(View& view) {
  ComPtr<IUnknown> document;
  if (FAILED(view.GetDocument(document.Out()))) return nullptr;
  ComPtr<IZDocument> shown = QueryPtr<IZDocument>(document.Get());
  // Views show the host's own documents.
  return static_cast<Document*>(shown.Get());
}

}  // namespace host
