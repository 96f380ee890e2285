// Recompute of the active document. Nothing is associated yet in a document
// of this host, so there is nothing to bring up to date.
#include "host/zassoc/recompute.h"

HRESULT RecomputeAssociations() { return S_OK; }
