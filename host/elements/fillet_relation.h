// The relation that keeps a fillet or chamfer on its legs: when a leg
// changes, the association engine's recompute runs the corner's routine,
// which fits the corner piece again with its own values.
#pragma once

#include "platform/com/unknown.h"

namespace host {

inline constexpr const char* kFilletRecomputeRoutine = "ZFillet2dRecompute";
inline constexpr const char* kChamferRecomputeRoutine = "ZChamfer2dRecompute";

// What a corner element does when its legs have moved: fit its piece again
// without cutting the legs, which are the relation's inputs. A pair that no
// longer admits the piece leaves it as it was.
class LegFollower {
 public:
  virtual HRESULT FollowLegs() = 0;

 protected:
  ~LegFollower() = default;
};

// Announces the corner to the engine and relates it (the output, read
// through iid) to its two legs.
HRESULT RelateCornerToLegs(IUnknown* corner, const IID& iid, const char* routine, IUnknown* first,
                           IUnknown* second);

// Makes both routines known to the association engine by their names.
void RegisterCornerRecomputes();

}  // namespace host
