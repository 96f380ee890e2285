// One open bracket at a time, which is all the kernel's callers use: a
// nested bracket is refused rather than merged.
#include "host/solidkernel/delta_state.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/solidkernel/entity.h"
#include "host/solidkernel/entity_registry.h"

class DELTA_STATE {
 public:
  struct TokenChange {
    EntityStore* store;
    uint32_t token;
    SatToken before;
  };
  // In the order they were made; a token changed twice has two entries.
  std::vector<TokenChange> changes;
  std::vector<const EntityStore*> created;
};

namespace {

std::unique_ptr<DELTA_STATE>& OpenBracket() {
  static std::unique_ptr<DELTA_STATE> open;
  return open;
}

}  // namespace

outcome BeginDeltaState(DELTA_STATE*& /*state*/) {
  if (OpenBracket()) return outcome(KernelError::kDeltaState, "a delta state is already open; note it first");
  OpenBracket() = std::make_unique<DELTA_STATE>();
  return {};
}

outcome NoteDeltaState(DELTA_STATE*& state) {
  if (!OpenBracket()) return outcome(KernelError::kDeltaState, "no delta state is open; begin one first");
  // Releasing empties the holder, which closes the bracket, and hands ownership to the caller;
  // whatever state pointed to before is overwritten, not deleted.
  state = OpenBracket().release();
  return {};
}

void DeleteDeltaState(DELTA_STATE* state) { delete state; }

outcome RollBackDeltaState(DELTA_STATE* state) {
  if (state == nullptr) return outcome(KernelError::kDeltaState, "no delta state given to roll back");
  const auto createdInside = [state](const EntityStore* store) {
    return std::find(state->created.begin(), state->created.end(), store) != state->created.end();
  };
  // Newest first, so the oldest value wins: a number changed from 5 to 7 to 9 is set to 7, then to
  // 5.
  for (auto change = state->changes.rbegin(); change != state->changes.rend(); ++change) {
    // Stores created inside are discarded below anyway, and one no longer kept must not be
    // dereferenced.
    if (!createdInside(change->store) && IsEntityStoreKept(change->store)) {
      change->store->tokens()[change->token] = change->before;
    }
  }
  for (const EntityStore* store : state->created) DiscardEntityStore(store);
  // Emptied so that a second rollback changes nothing; the state itself still has to be deleted.
  state->changes.clear();
  state->created.clear();
  return {};
}

void NoteTokenChange(EntityStore& store, uint32_t token, const SatToken& before) {
  // The old value is copied, since SetNumber passes a reference to the token it is about to
  // overwrite.
  if (OpenBracket()) OpenBracket()->changes.push_back({&store, token, before});
}

void NoteStoreCreated(EntityStore& store) {
  if (OpenBracket()) OpenBracket()->created.push_back(&store);
}
