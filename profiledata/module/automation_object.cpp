// The non-delegating IUnknown and the dispatch part of every object. Each
// object counts in the module from construction to destruction.
#include "profiledata/module/automation_object.h"

#include "host/dispatchkit/extended_dispatch.h"
#include "profiledata/module/module_counts.h"

namespace profiledata {

AutomationObject::AutomationObject(IUnknown* controlling)
    : controlling_(controlling != nullptr ? controlling : &inner_) {
  Counts().ObjectCreated();
}

AutomationObject::~AutomationObject() { Counts().ObjectDestroyed(); }

HRESULT AutomationObject::AttachDispatch(REFIID dispatchInterface, IUnknown* instance) {
  return CreateExtendedDispatch(controlling_, dispatchInterface, instance, dispatch_.Out());
}

HRESULT AutomationObject::AnswerInner(REFIID riid, void** object) {
  if (IUnknown* part = OwnPart(riid)) {
    part->AddRef();
    *object = part;
    return S_OK;
  }
  return dispatch_ ? dispatch_->QueryInterface(riid, object) : E_NOINTERFACE;
}

}  // namespace profiledata
