// Whether a profile's 2D content can make a feature of the kind: closed
// chains for solids, no crossings, a hole circle for holes and bosses, one
// loop for revolved features.
#pragma once

#include "platform/com/unknown.h"

namespace host {

class Document;

// kProfileUsable, or the first failing check's status (host/partdoc/iz_profile_element.h).
LONG CheckProfileContent(const Document& content, LONG kind);

}  // namespace host
