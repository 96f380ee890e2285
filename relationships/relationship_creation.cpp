// The creation procedure of the relationship commands.
#include "relationships/relationship_creation.h"

#include "framework/document/assoc_helpers.h"
#include "host/comkit/com_object.h"
#include "host/relations/relations_api.h"
#include "host/solve/iz_relationship2d.h"
#include "host/zassoc/recompute.h"
#include "relationships/constraint_target.h"

namespace {

using host::ComPtr;

// *valid 0 when the host no longer considers the relationship met.
HRESULT AskStillValid(IUnknown* relationship, LONG* valid) {
  const ComPtr<IZRelationship2d> asRelationship = host::QueryPtr<IZRelationship2d>(relationship);
  // An object without the relationship interface is reported as a failure, not a refusal, so the
  // caller takes it out again and returns the error.
  if (!asRelationship) return E_NOINTERFACE;
  return asRelationship->IsStillValid(valid);
}

// The conflict taken out for the retry goes back as it was.
HRESULT PutBack(IUnknown* conflict, IUnknown* group) {
  const HRESULT refiled = RefileRelation(conflict, group);
  // The recompute makes the geometry follow the refiled relationship, so it is pointless when the
  // refiling failed.
  return SUCCEEDED(refiled) ? RecomputeAssociations() : refiled;
}

}  // namespace

// The first attempt runs with the conflict still in place, so nothing has to be undone if it
// succeeds or there is no conflict. conflictTakenOut records whether the exits below owe the
// document its old relationship.
HRESULT CreateRelationshipReplacingConflict(ConstraintTarget& command, const CreationRequest& request, bool* refused) {
  *refused = false;
  ComPtr<IUnknown> group;
  HRESULT result = command.GetRelationshipGroup(group.Out());
  if (FAILED(result)) return result;
  ComPtr<IUnknown> conflict;
  if (request.conflictElement != nullptr) {
    result = FindRelationConflict(request.conflictElement, group.Get(), conflict.Out());
    // This answer from the query is no error: creation goes on without a known conflict and
    // therefore without a retry.
    if (result == RELATIONS_E_CANNOT_ADD) {
      conflict.Reset();
    } else if (FAILED(result)) {
      return result;
    }
  }
  ComPtr<IUnknown> created;
  result = request.create(group.Get(), created.Out());
  bool conflictTakenOut = false;
  if (result == RELATIONS_E_CANNOT_ADD && conflict) {
    result = RemoveAssocObjectAndRecompute(conflict.Get());
    if (FAILED(result)) return result;
    conflictTakenOut = true;
    command.Recompute();
    result = request.create(group.Get(), created.Out());
  }
  LONG valid = 1;
  if (SUCCEEDED(result)) result = AskStillValid(created.Get(), &valid);
  // Two outcomes count as a refusal: the host would not add the relationship, or it was added but
  // is not met. Only the second leaves an object in created to remove.
  if (result == RELATIONS_E_CANNOT_ADD || (SUCCEEDED(result) && valid == 0)) {
    *refused = true;
    if (created) result = RemoveAssocObjectAndRecompute(created.Get());
    if (conflictTakenOut) {
      const HRESULT back = PutBack(conflict.Get(), group.Get());
      if (SUCCEEDED(result)) result = back;
    }
    return result == RELATIONS_E_CANNOT_ADD ? S_OK : result;
  }
  // Results of the undo calls are dropped so that the caller sees the failure that caused them.
  if (FAILED(result)) {
    if (created) RemoveAssocObjectAndRecompute(created.Get());
    if (conflictTakenOut) PutBack(conflict.Get(), group.Get());
    return result;
  }
  // The new relationship is in place and met: it replaces the conflict.
  if (conflict && !conflictTakenOut) return RemoveAssocObjectAndRecompute(conflict.Get());
  return S_OK;
}
