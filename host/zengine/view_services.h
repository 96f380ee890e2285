// What a view needs of the libraries above the engine: the drawing library's
// view set, which its views join and which paints them, and the locate
// library's search of the document a view shows. The application installs
// both at its start, so that the engine includes neither.
#pragma once

#include "host/comkit/com_object.h"
#include "host/zengine/iz_view_set.h"
#include "host/zengine/locate_records.h"

namespace host {

class Document;
class View;

// A host-private interface: the view set as the host's own views use it.
// Its identifier is IZViewSet's, so that it answers as the view set.
struct IZHostViewSet : IZViewSet {
  // Views join at their creation and leave at their destruction (not counted).
  virtual void AddView(View* view) = 0;
  virtual void RemoveView(View* view) = 0;
  // The view's own graphic set, counted.
  virtual IUnknown* GraphicSetOf(const View* view) = 0;

 protected:
  ~IZHostViewSet() = default;
};

struct ViewServices {
  ComPtr<IZHostViewSet> (*createViewSet)() = nullptr;
  // As IZViewGraphics::Locate.
  HRESULT (*locate)(View& view, const LocateCriteria* criteria, IUnknown* result) = nullptr;
  // A further window onto the document, made the active one (CreateDocumentView).
  HRESULT (*openView)(Document& document, IUnknown** view) = nullptr;
  // Closes a window opened so; E_FAIL for any other.
  HRESULT (*closeView)(View& view) = nullptr;
};

// Views made from now on use these; empty services uninstall them.
void InstallViewServices(const ViewServices& services);
const ViewServices& InstalledViewServices();

}  // namespace host
