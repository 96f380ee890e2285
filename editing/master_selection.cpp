// The master service command's selection: a holder per selected element and
// a handle object per handle object class, found through the environment's
// strategy library and started on first use.
#include "editing/master_service_command.h"

#include "editing/hso_base.h"
#include "host/comkit/create_instance.h"
#include "host/comkit/iz_persist.h"

// Asks the element for IZPersist and takes its class from there. When the interface is missing,
// the class stays GUID_NULL and the failure is returned.
HRESULT MasterServiceCommand::ElementClass(IUnknown* element, CLSID* clsid) {
  *clsid = GUID_NULL;
  host::ComPtr<IZPersist> persist;
  const HRESULT result = QueryInterfaceOf(element, persist.Out());
  return FAILED(result) ? result : persist->GetClassID(clsid);
}

// The pointer goes into the entries_ vector, so adding or erasing an entry can invalidate it.
MasterServiceCommand::HandleServiceEntry* MasterServiceCommand::EntryOf(const CLSID& handleClass) {
  for (HandleServiceEntry& entry : entries_) {
    if (entry.handleClass == handleClass) return &entry;
  }
  return nullptr;
}

// Compares interface pointers. A null argument, from a holder that no handle object serves, finds
// nothing because listed entries have a handle object.
MasterServiceCommand::HandleServiceEntry* MasterServiceCommand::EntryOf(const IZHandleService* handles) {
  for (HandleServiceEntry& entry : entries_) {
    if (entry.handles.Get() == handles) return &entry;
  }
  return nullptr;
}

HRESULT MasterServiceCommand::PlaceEntry(HandleServiceEntry& entry) {
  const HRESULT result = entry.handles->SetHandleView(view_, 1);
  return FAILED(result) ? result : entry.handles->SetDocument(document_);
}

// Restarts a handle object that ClearElements or Deactivate put to rest. The mark is cleared only
// on success, so a failed activation is tried again at the next use. An object that is no command
// just loses the mark.
HRESULT MasterServiceCommand::Resume(HandleServiceEntry& entry) {
  if (entry.activationPending == 0) return S_OK;
  const HRESULT result = entry.command ? entry.command->Activate(0) : S_OK;
  if (SUCCEEDED(result)) entry.activationPending = 0;
  return result;
}

// Remembers one answer, which pays off when many elements of one class are added in a row. An
// answer of GUID_NULL is remembered too, a failure is not. The strategy function must be there;
// HandlesFor checks that before calling.
HRESULT MasterServiceCommand::HandleClassOf(const CLSID& elementClass, CLSID* handleClass) {
  if (lastHandleClass_.known && lastHandleClass_.elementClass == elementClass) {
    *handleClass = lastHandleClass_.handleClass;
    return S_OK;
  }
  const HRESULT result = strategies_.handleObjectOf()(view_, &elementClass, handleClass);
  if (SUCCEEDED(result)) lastHandleClass_ = HandleClassAnswer{true, elementClass, *handleClass};
  return result;
}

// The direct way needs both the base and a graphic interface; without either one, the operand goes
// through the public interface.
HRESULT MasterServiceCommand::AddOperandTo(const HandleServiceEntry& entry, IUnknown* identity,
                                           IZGraphicObject* graphic, const LONG keyPointPair[2]) {
  if (entry.base == nullptr || graphic == nullptr) return entry.handles->AddOperand(identity, keyPointPair);
  return entry.base->AddOperandOf(host::ComPtr<IUnknown>::Share(identity), host::ComPtr<IZGraphicObject>::Share(graphic),
                                  keyPointPair);
}

// Success with *served left as it was means that no handle object serves the element: either the
// strategy function is missing or it answered GUID_NULL. The caller must therefore set *served to
// null first.
HRESULT MasterServiceCommand::HandlesFor(IUnknown* element, IZGraphicObject* graphic, const LONG keyPointPair[2],
                                         const HandleServiceEntry** served) {
  CLSID elementClass = GUID_NULL;
  HRESULT result = ElementClass(element, &elementClass);
  if (FAILED(result) || strategies_.handleObjectOf() == nullptr) return result;
  CLSID handleClass = GUID_NULL;
  result = HandleClassOf(elementClass, &handleClass);
  if (FAILED(result) || handleClass == GUID_NULL) return result;

  // A known handle object is placed in the current view and document, then restarted if it was
  // suspended, and only then given the operand.
  if (HandleServiceEntry* entry = EntryOf(handleClass)) {
    result = PlaceEntry(*entry);
    if (SUCCEEDED(result)) result = Resume(*entry);
    if (SUCCEEDED(result)) result = AddOperandTo(*entry, element, graphic, keyPointPair);
    if (SUCCEEDED(result)) *served = entry;
    return result;
  }
  // A new handle object joins the list only once it is started with its operand.
  HandleServiceEntry entry;
  entry.handleClass = handleClass;
  result = ZCoCreateInstance(handleClass, nullptr, CLSCTX_INPROC_SERVER, IZHandleService::iid,
                             reinterpret_cast<void**>(entry.handles.Out()));
  if (FAILED(result)) return result;
  // Null when the object does not offer IZCommand; Initialize and Activate are then skipped below
  // and in Resume.
  entry.command = host::QueryPtr<IZCommand>(entry.handles.Get());
  entry.base = HSOBase::Behind(entry.handles.Get());
  result = PlaceEntry(entry);
  // The operand is added before the command is initialized and activated, so a new object starts
  // with something to work on.
  if (SUCCEEDED(result)) result = AddOperandTo(entry, element, graphic, keyPointPair);
  if (SUCCEEDED(result) && entry.command) result = entry.command->Initialize(document_, view_, nullptr);
  if (SUCCEEDED(result) && entry.command) result = entry.command->Activate(1);
  // On failure the local entry lets go of its references, and entries_ is unchanged.
  if (FAILED(result)) return result;
  entries_.push_back(std::move(entry));
  *served = &entries_.back();
  return S_OK;
}

// Works on the element's identity pointer, so the same object reached through different interfaces
// is held once. The holder is made only after HandlesFor succeeds; a failure there leaves the
// holders and the index as they were.
HRESULT MasterServiceCommand::AddElement(IUnknown* element, const LONG keyPointPair[2]) {
  host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  if (!identity) return E_NOINTERFACE;
  if (const auto held = holderIndex_.find(identity.Get()); held != holderIndex_.end()) {
    // Held already: its handle object may wait to be started again after a suspend.
    HandleServiceEntry* entry = EntryOf(held->second->handles.Get());
    const HRESULT result = entry != nullptr ? Resume(*entry) : S_OK;
    return FAILED(result) ? result : S_FALSE;
  }
  // Asked for once: the handle object and the selection display both keep it.
  const auto graphic = host::QueryPtr<IZGraphicObject>(identity.Get());
  const HandleServiceEntry* served = nullptr;
  HRESULT result = HandlesFor(identity.Get(), graphic.Get(), keyPointPair, &served);
  if (FAILED(result)) return result;

  // Holders are recycled: splice moves the list node without copying or allocating, and iterators
  // to it stay valid. holderIndex_ and current_ rely on that.
  if (spareHolders_.empty()) spareHolders_.emplace_back();
  holders_.splice(holders_.end(), spareHolders_, spareHolders_.begin());
  const auto holder = std::prev(holders_.end());
  if (served != nullptr) {
    holder->command = served->command;
    holder->handles = served->handles;
  }
  // The index key is a bare pointer, kept alive by the reference stored in this holder. The
  // identity has to be in place before the index entry is made.
  holder->element = std::move(identity);
  holderIndex_.emplace(holder->element.Get(), holder);
  // Redrawn with the selection change, once for all the elements added.
  result = graphic ? selection_.AddGraphicHeld(graphic.Get()) : selection_.AddElementHeld(holder->element.Get());
  pendingChange_ = kElementsAdded;
  return FAILED(result) ? result : S_OK;
}

// A handle object's entry stays until its last operand leaves, so its other
// operands keep being drawn, hit and dragged.
void MasterServiceCommand::DropEntry(const IZHandleService* handles) {
  HandleServiceEntry* entry = EntryOf(handles);
  LONG count = 0;
  // The entry also stays when the count cannot be read.
  if (entry == nullptr || FAILED(entry->handles->GetOperandCount(&count)) || count > 0) return;
  entry->handles->EraseHandles();
  if (entry->command) entry->command->Deactivate(0);
  // The vector is contiguous, so the pointer difference is the entry's index. Entries behind it
  // move down one place, and pointers to them no longer match.
  entries_.erase(entries_.begin() + (entry - entries_.data()));
}

// An element that is not held answers S_OK and changes nothing. Otherwise the removal runs to its
// end despite failures, and the first one is returned.
HRESULT MasterServiceCommand::RemoveElement(IUnknown* element) {
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  const auto held = holderIndex_.find(identity.Get());
  if (held == holderIndex_.end()) return S_OK;
  // Copied out because erasing from the index below invalidates held, while the list iterator
  // stays good.
  const HolderList::iterator holder = held->second;
  HRESULT result = S_OK;
  if (holder->handles) {
    // The operand leaves before DropEntry counts what is left. With two operands the count is then
    // 1 and the entry stays; with one it is 0 and the entry goes.
    result = holder->handles->RemoveOperand(holder->element.Get());
    DropEntry(holder->handles.Get());
  }
  const HRESULT shown = selection_.RemoveElement(holder->element.Get(), 1);
  if (SUCCEEDED(result)) result = shown;
  // The holder is about to be reset and reused, so current_ must not keep pointing at it.
  if (current_ == &*holder) current_ = nullptr;
  holderIndex_.erase(held);
  *holder = SelectionHolder{};
  spareHolders_.splice(spareHolders_.end(), holders_, holder);
  pendingChange_ = kElementRemoved;
  return result;
}

// Empties the selection but keeps the handle objects, unlike RemoveElement, which drops an object
// with its last operand. They are deactivated and marked, and Resume starts them again when an
// element of their class is added.
HRESULT MasterServiceCommand::ClearElements() {
  current_ = nullptr;
  // The index goes before the holders are reset, since its keys depend on the references they
  // hold.
  holderIndex_.clear();
  for (SelectionHolder& holder : holders_) holder = SelectionHolder{};
  spareHolders_.splice(spareHolders_.end(), holders_);
  HRESULT result = selection_.RemoveAllElements(1);
  for (HandleServiceEntry& entry : entries_) {
    const HRESULT removed = entry.handles->RemoveAllOperands();
    // Keeps the first failure while the walk goes on, so the remaining handle objects are emptied
    // too.
    if (SUCCEEDED(result)) result = removed;
    if (entry.command) entry.command->Deactivate(0);
    entry.activationPending = 1;
  }
  pendingChange_ = kAllCleared;
  return result;
}

// current_ points straight into the holder's list node, which does not move when other elements
// come or go. An element that is not held also clears the former current one.
HRESULT MasterServiceCommand::SelectCurrentElement(IUnknown* element) {
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  const auto held = holderIndex_.find(identity.Get());
  current_ = held != holderIndex_.end() ? &*held->second : nullptr;
  return current_ != nullptr ? S_OK : S_FALSE;
}

HRESULT MasterServiceCommand::GetCurrentElement(IUnknown** element) {
  if (element == nullptr) return E_POINTER;
  *element = current_ != nullptr ? current_->element.Get() : nullptr;
  return S_OK;
}

int MasterServiceCommand::CanGrabHandle(IUnknown*, LONG) const { return 1; }

// Answers 1 whatever is selected, even for an empty selection.
HRESULT MasterServiceCommand::CanMoveSelection(int* canMove) {
  if (canMove == nullptr) return E_POINTER;
  *canMove = 1;
  return S_OK;
}

// The pointers are borrowed from the holders, so a caller that keeps one past a removal needs its
// own reference.
std::vector<IUnknown*> MasterServiceCommand::Elements() const {
  std::vector<IUnknown*> elements;
  elements.reserve(holders_.size());
  for (const SelectionHolder& holder : holders_) elements.push_back(holder.element.Get());
  return elements;
}
