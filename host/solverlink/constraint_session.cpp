// The session's record of selection changes.
#include "host/solverlink/constraint_session.h"

namespace {

int g_selectionChanges = 0;

}  // namespace

HRESULT NotifyConstraintSessionSelectionChanged() {
  ++g_selectionChanges;
  return S_OK;
}

namespace host {

int ConstraintSessionSelectionChanges() { return g_selectionChanges; }

}  // namespace host
