// ElementsNear on the spatial index the host keeps beside each document.
#include "host/inference/nearby_elements.h"

#include "host/locate/document_index.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_view.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// The host document a view shows (a profile window's own drawing, not the
// document the window belongs to), or null for a view of no host document.
Document* DocumentOf(IUnknown* view) {
  auto zview = QueryPtr<IZView>(view);
  if (!zview) return nullptr;
  if (auto* hostView = dynamic_cast<View*>(zview.Get())) return hostView->ShownDocument();
  ComPtr<IUnknown> shown;
  if (FAILED(zview->GetDocument(shown.Out())) || !shown) return nullptr;
  return OpenDocumentIfIdentity(shown.Get());
}

}  // namespace

std::vector<NearbyElement> ElementsNear(IUnknown* view, Point2d point, double radius) {
  std::vector<NearbyElement> found;
  Document* document = DocumentOf(view);
  if (document == nullptr) return found;
  const Range2d box{{point.x - radius, point.y - radius}, {point.x + radius, point.y + radius}};
  for (IUnknown* identity : DocumentIndex::Of(*document).Query(box)) {
    // A group's curves are its members', which are found themselves; a
    // sheet the views do not show offers nothing to snap to.
    ElementBase* element = ElementOf(identity);
    if (element != nullptr && !element->IsDrawnByItsMembers() && document->IsOnShownSheet(identity)) {
      found.push_back({identity, element});
    }
  }
  return found;
}

}  // namespace host
