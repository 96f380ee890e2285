// Relating corner elements to their legs, and the routines that refit them.
#include "host/elements/fillet_relation.h"

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_relation_value.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/relation.h"
#include "host/zassoc/routines.h"
#include "platform/trace.h"

namespace host {
namespace {

// Ties a corner element to its two legs in the association engine and supplies the routine that
// refits it. RelateCornerToLegs names a routine when it creates the relation, and
// RegisterCornerRecomputes binds both names to FollowLegs, which reaches either kind of corner
// through LegFollower.
HRESULT FollowLegs(const AssocRelationArguments& arguments) {
  if (arguments.outputs.empty()) return E_INVALIDARG;
  auto* corner = dynamic_cast<LegFollower*>(ElementOf(arguments.outputs[0].object));
  if (corner == nullptr) return E_NOINTERFACE;
  const HRESULT result = corner->FollowLegs();
  // One corner that no longer fits must not stop the rest of the recompute.
  if (result == S_FALSE) platform::Trace("assoc", "corner kept as it was: its legs admit it no more");
  // S_FALSE becomes S_OK here; real failures are passed on.
  return FAILED(result) ? result : S_OK;
}

}  // namespace

HRESULT RelateCornerToLegs(IUnknown* corner, const IID& iid, const char* routine, IUnknown* first,
                           IUnknown* second) {
  if (corner == nullptr || first == nullptr || second == nullptr) return E_POINTER;
  const auto value = QueryPtr<IZRelationValue>(corner);
  if (!value) return E_NOINTERFACE;
  // The corner is announced before the relation that names it is created.
  if (const HRESULT added = AddAssocObject(corner); FAILED(added)) return added;
  IUnknown* handle = nullptr;
  const HRESULT result = CreateAssocRelation(&handle, 0, value.Get(), &iid, routine, "%>r%<r%<r%n", corner, &iid,
                                             first, &IZElement2d::iid, second, &IZElement2d::iid, 0);
  // The handle's reference is not needed here and is given back whether or not the call succeeded.
  if (handle != nullptr) handle->Release();
  return result;
}

void RegisterCornerRecomputes() {
  RegisterRecomputeRoutine(kFilletRecomputeRoutine, &FollowLegs);
  RegisterRecomputeRoutine(kChamferRecomputeRoutine, &FollowLegs);
}

}  // namespace host
