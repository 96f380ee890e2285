// Reference counting, aggregation both ways, interface lookup through the
// class chain, and command routing through the message map.
#include "platform/mfc/cmd_target.h"

// Interface maps, message maps and reference counts meet here. Calls on an interface part go
// through the External methods, which forward to outer_ when there is one and otherwise to the
// Internal methods. The inner unknown goes straight to the Internal methods, so an outer object
// can hold this one without its calls coming back to itself. Map searches start at the most
// derived class and follow base, so a derived entry hides a base entry for the same key.
DEFINE_RUNTIME_CLASS(CCmdTarget, CObject, nullptr)

const MessageMap CCmdTarget::messageMap{nullptr, [] { return std::span<const MessageMapEntry>(); }};
const InterfaceMap CCmdTarget::interfaceMap{nullptr, [] { return std::span<const InterfaceMapEntry>(); }};

CCmdTarget::CCmdTarget() = default;

// The outer pointer is stored without AddRef and is not released in the destructor: the outer
// object holds this one, and a counted pointer back would keep both alive.
CCmdTarget::CCmdTarget(IUnknown* outer) : outer_(outer), aggregatable_(true) {}

CCmdTarget::~CCmdTarget() {
  for (IUnknown* inner : aggregates_) inner->Release();
}

const MessageMap* CCmdTarget::GetMessageMap() const { return &messageMap; }

const InterfaceMap* CCmdTarget::GetInterfaceMap() const { return &interfaceMap; }

ULONG CCmdTarget::InternalAddRef() { return ++references_; }

ULONG CCmdTarget::InternalRelease() {
  if (references_ == 0) return 0;
  // The result is kept in a local because OnFinalRelease may delete the object, after which
  // references_ must not be read.
  const ULONG left = --references_;
  if (left == 0) OnFinalRelease();
  return left;
}

void CCmdTarget::OnFinalRelease() { delete this; }

void* CCmdTarget::FindInterface(REFIID riid) {
  for (const InterfaceMap* map = GetInterfaceMap(); map != nullptr; map = map->base) {
    for (const InterfaceMapEntry& entry : map->entries()) {
      if (*entry.iid == riid) return entry.part(*this);
    }
  }
  return nullptr;
}

HRESULT CCmdTarget::InternalQueryInterface(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // IUnknown yields the inner unknown even when aggregated, and its reference is counted here
  // because its Release also ends in InternalRelease.
  if (riid == IUnknown::iid) {
    *object = &innerUnknown_;
    InternalAddRef();
    return S_OK;
  }
  if (void* part = FindInterface(riid)) {
    *object = part;
    // An interface handed out counts on the controlling unknown.
    ExternalAddRef();
    return S_OK;
  }
  // Reached only when the object's own map has no match. The first inner object that succeeds
  // wins, and it has already added the reference.
  for (IUnknown* inner : aggregates_) {
    if (SUCCEEDED(inner->QueryInterface(riid, object))) return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CCmdTarget::ExternalAddRef() { return outer_ != nullptr ? outer_->AddRef() : InternalAddRef(); }

ULONG CCmdTarget::ExternalRelease() { return outer_ != nullptr ? outer_->Release() : InternalRelease(); }

HRESULT CCmdTarget::ExternalQueryInterface(REFIID riid, void** object) {
  return outer_ != nullptr ? outer_->QueryInterface(riid, object) : InternalQueryInterface(riid, object);
}

IUnknown* CCmdTarget::GetControllingUnknown() { return outer_ != nullptr ? outer_ : &innerUnknown_; }

void CCmdTarget::AddAggregate(IUnknown* inner) {
  if (inner == nullptr) return;
  inner->AddRef();
  aggregates_.push_back(inner);
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const {
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry& entry : map->entries()) {
      // WM_COMMAND entries are skipped because they also need an id and notification code to
      // match, which OnCmdMsg checks.
      if (entry.message == message && message != WM_COMMAND) return &entry;
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code) {
  const auto notification = static_cast<UINT>(code);
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
    for (const MessageMapEntry& entry : map->entries()) {
      if (!entry.MatchesCommand(id, notification)) continue;
      // Id 100 with code 1 is packed as 0x00010064. The first match ends the search, and the
      // thunk's result does not affect the TRUE returned.
      entry.thunk(*this, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(notification)), 0);
      return TRUE;
    }
  }
  return FALSE;
}
