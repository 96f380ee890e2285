// The document a view shows, as the host's own document class: what the
// painter and the locate walk the elements of.
#pragma once

namespace host {

class Document;
class View;

// Null while the view shows no document.
Document* DocumentShownIn(View& view);

}  // namespace host
