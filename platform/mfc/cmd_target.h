// CCmdTarget: the class library's COM object and command router. It holds the
// reference count, answers QueryInterface from its interface map (then from
// the inner objects it aggregates), can itself be aggregated into an outer
// object, and routes command ids through its message map.
#pragma once

#include <vector>

#include "platform/com/unknown.h"
#include "platform/mfc/interface_map.h"
#include "platform/mfc/message_map.h"
#include "platform/mfc/object.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

  // The count starts at 1: the creator's reference.
  CCmdTarget();
  // Aggregated into outer from the start: every IUnknown call of the
  // interface parts goes to outer.
  explicit CCmdTarget(IUnknown* outer);
  ~CCmdTarget() override;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // The object's own count and interfaces, whatever aggregates it.
  ULONG InternalAddRef();
  ULONG InternalRelease();
  HRESULT InternalQueryInterface(REFIID riid, void** object);
  // What the interface parts call: the controlling unknown's answers.
  ULONG ExternalAddRef();
  ULONG ExternalRelease();
  HRESULT ExternalQueryInterface(REFIID riid, void** object);

  // The outer unknown when aggregated, else the object's own IUnknown.
  IUnknown* GetControllingUnknown();
  // A class factory may aggregate only objects that enabled it.
  bool IsAggregationEnabled() const { return aggregatable_; }
  // Asked, in order, for interfaces the interface map does not hold. Takes a
  // reference to inner (its non-delegating unknown), released with the object.
  void AddAggregate(IUnknown* inner);

  // Runs the command handler of the message map for (id, notification code);
  // FALSE when no entry handles it.
  virtual BOOL OnCmdMsg(UINT id, int code);

 protected:
  // Allows a class factory to create the object inside an outer object.
  void EnableAggregation() { aggregatable_ = true; }
  // Called when the count drops to 0; deletes the object.
  virtual void OnFinalRelease();

  static const MessageMap messageMap;
  static const InterfaceMap interfaceMap;
  virtual const MessageMap* GetMessageMap() const;
  virtual const InterfaceMap* GetInterfaceMap() const;
  // The first entry for a message other than WM_COMMAND, searched through the
  // class chain; null when none.
  const MessageMapEntry* FindMessageEntry(UINT message) const;

 private:
  friend class COleObjectFactory;

  // The non-delegating IUnknown: what an outer object holds.
  class InnerUnknown final : public IUnknown {
   public:
    explicit InnerUnknown(CCmdTarget& owner) : owner_(owner) {}
    HRESULT QueryInterface(REFIID riid, void** object) override { return owner_.InternalQueryInterface(riid, object); }
    ULONG AddRef() override { return owner_.InternalAddRef(); }
    ULONG Release() override { return owner_.InternalRelease(); }

   private:
    CCmdTarget& owner_;
  };

  void* FindInterface(REFIID riid);

  ULONG references_ = 1;
  IUnknown* outer_ = nullptr;
  bool aggregatable_ = false;
  InnerUnknown innerUnknown_{*this};
  std::vector<IUnknown*> aggregates_;
};

template <class Interface>
HRESULT InterfacePart<Interface>::QueryInterface(REFIID riid, void** object) {
  return owner_->ExternalQueryInterface(riid, object);
}

template <class Interface>
ULONG InterfacePart<Interface>::AddRef() {
  return owner_->ExternalAddRef();
}

template <class Interface>
ULONG InterfacePart<Interface>::Release() {
  return owner_->ExternalRelease();
}
