// Gathering the part data of every part of a part document into the host's
// part-data list, through the document's automation extension.
#pragma once

#include "host/partdoc/iz_part_data_list.h"
#include "platform/com/unknown.h"

namespace partio {

// *list is the new list (counted), or null. Answers 1 without a list when
// the document has no parts or cannot be asked for them; E_FAIL when a part
// cannot be gathered; a failure to create the list is answered as it came.
HRESULT ZMGetActiveMParts(IUnknown* document, IZPartDataList** list);

}  // namespace partio
