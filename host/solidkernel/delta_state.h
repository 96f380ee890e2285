// The kernel's delta-state bracket: between Begin and Note every change to
// entities (restored files, changed numbers) is recorded, so that a noted
// state can be rolled back or simply discarded.
#pragma once

#include <cstdint>

#include "host/solidkernel/outcome.h"
#include "host/solidkernel/sat_token.h"

class DELTA_STATE;
class EntityStore;

// Opens the bracket; state is left as it is (a state exists only once noted).
// Fails while a bracket is already open.
outcome BeginDeltaState(DELTA_STATE*& state);

// Closes the open bracket into a new state held by state; fails when no
// bracket is open. The caller ends the state with DeleteDeltaState.
outcome NoteDeltaState(DELTA_STATE*& state);

// Ends a noted state, keeping its changes; null is ignored.
void DeleteDeltaState(DELTA_STATE* state);

// Undoes the changes of a noted state: changed numbers get their old values
// back and the entities restored inside the bracket end.
outcome RollBackDeltaState(DELTA_STATE* state);

// Recording, called by the entity store and its registry.
void NoteTokenChange(EntityStore& store, uint32_t token, const SatToken& before);
void NoteStoreCreated(EntityStore& store);
