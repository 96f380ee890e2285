// From a view to the document object it shows.
#include "host/render/shown_document.h"

#include "host/zengine/view.h"

namespace host {

Document* DocumentShownIn(View& view) { return view.ShownDocument(); }

}  // namespace host
