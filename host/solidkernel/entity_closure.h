// The entities that some entities need: all they refer to, directly or
// through others. Saving and transforming both work on this set, and
// references form cycles (a lump refers back to its body), so it is a walk
// with a record of what was met, never a recursion.
#pragma once

#include <vector>

class ENTITY;

// The starts first, in their order and each once, then, start by start,
// every other entity that start reaches and no earlier start did, in the
// order met.
std::vector<ENTITY*> CollectReferenced(const std::vector<ENTITY*>& starts);
