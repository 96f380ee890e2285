// Relationships a placement command makes itself (the continuation of the
// element a drag started on) go into the document of the command's view.
#pragma once

#include "platform/com/unknown.h"

// The made relationship is applied to the view's document; null does nothing.
HRESULT FileRelationshipInViewDocument(IUnknown* view, IUnknown* relationship);
