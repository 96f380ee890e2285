// The objects the association engine knows: added, changed and removed.
// Removing an object also takes it out of its document, through the remover
// the document registers.
#pragma once

#include <functional>
#include <vector>

#include "host/comkit/com_object.h"

#include "platform/com/unknown.h"

// The engine learns of the object and holds a reference to it. S_FALSE when
// it knew the object already.
HRESULT AddAssocObject(IUnknown* object);
// Takes the object out of its document (the registered remover), then out of
// the engine with every relation that reads, writes or owns it. A failing
// remover's answer is returned and nothing changes.
HRESULT RemoveAssocObject(IUnknown* object);
// The object is about to change, or has changed, through `iid` (null: any
// interface); the next recompute runs the relations that read it.
HRESULT MarkAssocObjectModified(IUnknown* object, const IID* iid);

namespace host {

// The document's way of taking an object out of itself; empty: none.
void SetAssocObjectRemover(std::function<HRESULT(IUnknown*)> remover);
// Told of every object marked modified, recomputes' outputs included (by
// COM identity): what indexes objects by their geometry; empty: none.
void SetAssocObjectChangeListener(std::function<void(IUnknown*)> listener);
// While a batch is open, each recompute pass ends by handing the reporter
// the objects changed since the last report (by COM identity), so that the
// views can show what a drag moves; empty: none.
void SetAssocDynamicsReporter(std::function<void(const std::vector<ComPtr<IUnknown>>&)> reporter);

}  // namespace host
