// The host's commit and deletion of tentative relationships: a command
// files a relationship while the user is still placing, then either makes
// it hold in the document or takes it out again.
#pragma once

#include "platform/com/unknown.h"

// Solves the document of `group` (its own IZGroup) with the relationship and
// lets it hold from then on: files it when it is not filed yet and attaches
// it to the recompute. An incomplete relationship or one that cannot be met
// with those in place leaves the geometry as it was and fails
// (E_INVALIDARG, RELATIONS_E_CANNOT_ADD).
HRESULT ApplySmartRelation(IUnknown* group, IUnknown* relationship);
// Takes a relationship that was never applied out of its document again.
HRESULT ReleaseSmartRelation(IUnknown* relationship);
