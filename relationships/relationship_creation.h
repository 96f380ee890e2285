// How every relationship command asks the host for its relationship: the
// conflict query, one retry without the conflicting relationship, the
// validity check. A file of its own because the rule that the document is
// never left worse than before lives here once.
#pragma once

#include <functional>

#include "platform/com/unknown.h"

class ConstraintTarget;

// One creation operation of the host's relationship library with the
// command's operands bound; it answers the new relationship (counted).
using RelationshipCreation = std::function<HRESULT(IUnknown* group, IUnknown** relationship)>;

struct CreationRequest {
  // The element the conflict query asks about; null: no query and no retry.
  IUnknown* conflictElement = nullptr;
  RelationshipCreation create;
};

// Creates the relationship in the command's document. The conflicting
// relationship is taken out only for the retry and stays out only when the
// new one is made and still valid; otherwise it is filed again, so a
// refusal leaves the document as it was. *refused is set when the host
// could not add the relationship or it was not valid; failures of the
// host's calls are returned.
HRESULT CreateRelationshipReplacingConflict(ConstraintTarget& command, const CreationRequest& request, bool* refused);
