// The order in which a recompute runs its relations: each after the
// relations that produce its inputs. Kept apart from running them so the
// ordering, and the cycles it finds, stand on their own.
#pragma once

#include <vector>

#include "host/zassoc/relation_record.h"

namespace host {

struct RecomputeOrder {
  std::vector<AssocRelation*> order;   // producers first; ties in the order given
  std::vector<AssocRelation*> cyclic;  // on a cycle or after one; never run
};

RecomputeOrder OrderForRecompute(const std::vector<AssocRelation*>& relations);

// The given relations with every relation that reads, directly or further
// on, an output of one of them, in the order of `all`.
std::vector<AssocRelation*> WithDependents(const std::vector<AssocRelation*>& changed,
                                           const std::vector<AssocRelation*>& all);

}  // namespace host
