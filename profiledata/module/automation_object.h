// The shape every class of the library shares: a non-delegating IUnknown
// that owns the object's life, interface parts whose IUnknown methods go to
// the controlling object, and the dispatch part, aggregated from the host's
// dispatch library, that answers IDispatch for the object.
#pragma once

#include "host/comkit/com_object.h"
#include "host/comkit/inner_unknown.h"
#include "platform/com/unknown.h"

namespace profiledata {

class AutomationObject {
 public:
  AutomationObject(const AutomationObject&) = delete;
  AutomationObject& operator=(const AutomationObject&) = delete;

  // The non-delegating IUnknown, which an aggregating object holds.
  IUnknown* Inner() { return &inner_; }
  IUnknown* Controlling() const { return controlling_; }
  // Called by the factory once the object holds its first reference.
  virtual HRESULT Initialize() { return S_OK; }

 protected:
  explicit AutomationObject(IUnknown* controlling);
  virtual ~AutomationObject();

  // The class's own interface part for riid (its custom interfaces and
  // IZOwnedObject), or null.
  virtual IUnknown* OwnPart(REFIID riid) = 0;
  // Aggregates the dispatch part that calls `instance`'s members.
  HRESULT AttachDispatch(REFIID dispatchInterface, IUnknown* instance);

 private:
  friend class host::InnerUnknown<AutomationObject>;
  // The inner unknown's answers: the class's own parts, then the dispatch part's.
  HRESULT AnswerInner(REFIID riid, void** object);

  host::InnerUnknown<AutomationObject> inner_{this};
  IUnknown* controlling_;  // not counted: the outer object owns this one
  host::ComPtr<IUnknown> dispatch_;
};

// The interface parts of a class: their IUnknown methods go to the
// controlling object.
template <class... Interfaces>
class InterfaceParts : public AutomationObject, public Interfaces... {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override { return Controlling()->QueryInterface(riid, object); }
  ULONG AddRef() override { return Controlling()->AddRef(); }
  ULONG Release() override { return Controlling()->Release(); }

 protected:
  using AutomationObject::AutomationObject;
};

}  // namespace profiledata
