// The scan of the document behind ElementsNear: every filed element's extent
// is tested against the search box.
#include "host/inference/nearby_elements.h"

#include "host/zengine/application.h"

namespace host {
namespace {

// The host document a view shows, or null for a view of no host document.
Document* DocumentOf(IUnknown* view) {
  auto zview = QueryPtr<IZView>(view);
  Application* application = RunningApplication();
  if (!zview || application == nullptr) return nullptr;
  ComPtr<IUnknown> shown;
  if (FAILED(zview->GetDocument(shown.Out())) || !shown) return nullptr;
  Document& document = application->document();
  return IdentityOf(shown.Get()).Get() == document.Unknown() ? &document : nullptr;
}

}  // namespace

std::vector<NearbyElement> ElementsNear(IUnknown* view, Point2d point, double radius) {
  std::vector<NearbyElement> found;
  Document* document = DocumentOf(view);
  if (document == nullptr) return found;
  for (const ComPtr<IUnknown>& identity : document->filed()) {
    ElementBase* element = ElementOf(identity.Get());
    if (element == nullptr) continue;
    const Range2d range = element->Range();
    if (point.x < range.low.x - radius || point.x > range.high.x + radius || point.y < range.low.y - radius ||
        point.y > range.high.y + radius) {
      continue;
    }
    found.push_back({identity.Get(), element});
  }
  return found;
}

}  // namespace host
