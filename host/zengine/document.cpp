// The document object and its views collection.
#include "host/zengine/document.h"

#include "host/comkit/object_enumerator.h"
#include "host/docsupport/member_roadmap.h"
#include "host/zengine/filed_object.h"

namespace host {
namespace {
// Files objects in a document, numbers the elements among them, and answers the document's named
// members, sheets and views. Objects are kept by COM identity: AddObject gives an element its id,
// owner and sheet and then tells the observers, while RemoveElement undoes this in reverse spirit,
// telling them first. The document is its own root group, so an element whose owner is the
// document's Unknown is a root member, with or without a name in members_. A drawing filed in
// another one draws its ids from that one.
constexpr std::u16string_view kPreferenceSetName = u"PreferenceSet";
constexpr std::u16string_view kStyleManagerName = u"StyleManager";
constexpr std::u16string_view kSheetsName = u"Sheets";
bool Names(const ZMemberRoadmap* path, std::u16string_view name) { return path != nullptr && path->name() == name; }
}  // namespace

HRESULT Views::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(views_.size());
  return S_OK;
}

HRESULT Views::Item(LONG index, IUnknown** view) {
  if (view == nullptr) return E_POINTER;
  *view = nullptr;
  // Indexes start at 0: with two views, 0 and 1 are valid, while -1 and 2 give E_INVALIDARG and a
  // null view.
  if (index < 0 || static_cast<std::size_t>(index) >= views_.size()) return E_INVALIDARG;
  *view = ComPtr<View>(views_[static_cast<std::size_t>(index)]).Detach()->Unknown();
  return S_OK;
}

HRESULT Document::GetViews(IUnknown** views) {
  if (views == nullptr) return E_POINTER;
  *views = ComPtr<Views>(views_).Detach()->Unknown();
  return S_OK;
}

// The three built-in members are matched before members_, which cannot hold these names because
// AddMember refuses them.
HRESULT Document::GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) {
  if (Names(path, kPreferenceSetName)) return preferenceSet_->QueryInterface(riid, member);
  if (Names(path, kStyleManagerName)) return styleManager_->QueryInterface(riid, member);
  if (Names(path, kSheetsName)) return sheets_->QueryInterface(riid, member);
  return members_.Get(path, riid, member);
}

// Leaves out the built-in members and the elements filed without a name.
HRESULT Document::GetMemberCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = members_.Count();
  return S_OK;
}

HRESULT Document::AddMember(IUnknown* member, const ZMemberRoadmap* path) {
  // These names are taken from the start.
  if (Names(path, kPreferenceSetName) || Names(path, kStyleManagerName) || Names(path, kSheetsName)) {
    return E_INVALIDARG;
  }
  DocumentFiling* element = FilingOf(member);
  Document* elsewhere = element != nullptr ? element->document() : nullptr;
  // Objects that are not elements, elements not filed yet and those already filed here only get
  // their entry in members_; the rest of the method moves an element between documents.
  if (elsewhere == nullptr || elsewhere == this) return members_.Add(member, path);
  // Only an element directly under the other document's root may move; one owned by a group there
  // is refused before anything changes.
  if (element->owner() != elsewhere->Unknown()) return E_INVALIDARG;
  // Kept alive between leaving one document and joining the other.
  const ComPtr<IUnknown> identity = IdentityOf(member);
  // Must come before AddObject, which refuses an element that still has a document. The move gives
  // the element a new id and puts it on this document's active sheet.
  elsewhere->RemoveElement(identity.Get());
  if (const HRESULT filed = AddObject(identity.Get(), nullptr, kRootGroupOwner, nullptr); FAILED(filed)) return filed;
  return path != nullptr && !path->name().empty() ? members_.Add(identity.Get(), path) : S_OK;
}

HRESULT Document::RemoveMember(IUnknown* member) {
  const HRESULT removed = members_.Remove(member);
  // Only this answer is looked into further. Nothing below unfiles the element; it merely decides
  // between S_FALSE and the error.
  if (removed != E_INVALIDARG) return removed;
  // Filed elements are members of the root group without a name entry.
  const DocumentFiling* element = FilingOf(member);
  const bool filedAtRootHere = element != nullptr && element->document() == this && element->owner() == Unknown();
  const bool movedAway = element != nullptr && element->document() != nullptr && element->document() != this;
  return filedAtRootHere || movedAway ? S_FALSE : removed;
}

HRESULT Document::GetMemberName(IUnknown* member, ZMemberRoadmap* path) {
  if (path == nullptr) return E_POINTER;
  HRESULT answer = E_INVALIDARG;
  const ComPtr<IUnknown> identity = IdentityOf(member);
  members_.ForEachNamed([&](const std::u16string& name, IUnknown* each) {
    // The callback cannot stop the walk, so once a name is found the remaining entries are skipped
    // and the first match stands.
    if (answer == S_OK || each != identity.Get()) return;
    *path = ZMemberRoadmap(name);
    answer = S_OK;
  });
  return answer;
}

HRESULT Document::EnumMembers(IEnumUnknown** members) {
  if (members == nullptr) return E_POINTER;
  // Collections of large drawings ask again and again while nothing changes.
  if (rootElementsGeneration_ != FilingGeneration()) {
    rootElements_.clear();
    for (const auto& [order, object] : filed_) {
      const DocumentFiling* filing = FilingOf(object.Get());
      // Filed drawings have no filing and are left out, as are elements that a group owns.
      if (filing != nullptr && filing->owner() == Unknown()) rootElements_.push_back(object.Get());
    }
    rootElementsGeneration_ = FilingGeneration();
  }
  // The caller gets counted references, so elements taken out during the enumeration stay alive;
  // the cache itself holds plain pointers.
  std::vector<ComPtr<IUnknown>> rootElements;
  rootElements.reserve(rootElements_.size());
  for (IUnknown* element : rootElements_) rootElements.push_back(ComPtr<IUnknown>::Share(element));
  *members = ObjectEnumerator::Create(std::move(rootElements)).Detach();
  return S_OK;
}

// Only checks, and GiveUpMembers shares it: since nothing is changed, a bad entry late in the list
// leaves nothing to undo. A count of 0 succeeds even with a null list.
HRESULT Document::TakeInMembers(LONG count, IUnknown* const* members) {
  if (count < 0 || (count > 0 && members == nullptr)) return E_INVALIDARG;
  for (LONG i = 0; i < count; ++i) {
    const ComPtr<IUnknown> identity = IdentityOf(members[i]);
    const DocumentFiling* filing = identity ? FilingOf(identity.Get()) : nullptr;
    if (filing == nullptr || filing->document() != this || filing->owner() != Unknown()) return E_INVALIDARG;
  }
  return S_OK;
}

// Counts every filed object, including elements held by groups that EnumMembers leaves out.
HRESULT Document::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = static_cast<LONG>(filed_.size());
  return S_OK;
}

HRESULT Document::GetDefaultOwner(IUnknown** owner) {
  if (owner == nullptr) return E_POINTER;
  *owner = ComPtr<Document>::Share(this).Detach()->Unknown();
  return S_OK;
}

HRESULT Document::AddObject(IUnknown* object, void*, IUnknown* owner, const GUID*) {
  ComPtr<IUnknown> identity = IdentityOf(object);
  if (!identity) return E_INVALIDARG;
  // Filing twice changes nothing: the element keeps its id, owner and sheet.
  if (filed_.Contains(identity.Get())) return S_FALSE;
  if (DocumentFiling* element = FilingOf(identity.Get())) {
    if (element->document() != nullptr) return E_INVALIDARG;  // filed in another document
    // The counter may be another drawing's. With this nextId_ at 7 the element gets 7 and the
    // counter goes to 8; if this drawing is filed in one whose nextId_ is 12, it gets 12, that
    // counter goes to 13 and this one stays at 7.
    element->SetFiling(this, IdSource().nextId_++);
    element->SetOwnerPointer(owner == nullptr || owner == kRootGroupOwner ? Unknown() : owner);
    element->SetSheet(sheets_->active().id());
    // Not counted: the reference in filed_ keeps the element alive, so both entries must go
    // together.
    elementsById_[element->id()] = identity.Get();
  } else if (Document* drawing = DocumentIfIdentity(identity.Get()); drawing != nullptr && drawing != this) {
    // A drawing filed in this one (a profile's) numbers its elements among
    // ours; a drawing is never filed as an element is, so only what is no
    // element is asked, which a large file's load does not pay for.
    drawing->idSource_ = this;
  }
  // Taken before the move below empties identity.
  IUnknown* filedObject = identity.Get();
  filed_.Insert(std::move(identity));
  // Told last, so an observer finds the element with its id, owner and sheet in place.
  for (const auto& observer : observers_) observer->ObjectFiled(filedObject);
  return S_OK;
}

void Document::ReserveFiling(std::size_t count) {
  filed_.Reserve(filed_.size() + count);
  elementsById_.reserve(elementsById_.size() + count);
}

HRESULT Document::RemoveElement(IUnknown* object) {
  ComPtr<IUnknown> identity = IdentityOf(object);
  if (!identity || !filed_.Contains(identity.Get())) return S_FALSE;
  // Told first, while the object still has its id and owner to be looked up by.
  for (const auto& observer : observers_) observer->ObjectRemoved(identity.Get());
  if (Document* drawing = DocumentIfIdentity(identity.Get()); drawing != nullptr && drawing->idSource_ == this) {
    drawing->idSource_ = nullptr;
  }
  if (DocumentFiling* element = FilingOf(identity.Get())) {
    // Must precede SetFiling, which sets the id to 0 and would leave the old entry behind.
    elementsById_.erase(element->id());
    element->SetFiling(nullptr, 0);
    element->SetOwnerPointer(nullptr);
  }
  // What leaves the document cannot stay selected in its views.
  for (const ComPtr<View>& view : views_->all()) view->selectSet().Remove(identity.Get());
  filed_.Erase(identity.Get());
  return S_OK;
}

FilingObserver& Document::AddFilingObserver(std::unique_ptr<FilingObserver> observer) {
  observers_.push_back(std::move(observer));
  return *observers_.back();
}

bool Document::IsFiled(IUnknown* object) const {
  ComPtr<IUnknown> identity = IdentityOf(object);
  return identity && filed_.Contains(identity.Get());
}

HRESULT Document::QueryInterface(REFIID riid, void** object) {
  const HRESULT own = ComObject::QueryInterface(riid, object);
  // Only an unsupported interface is passed on to the automation part; other errors go straight
  // back to the caller.
  if (own != E_NOINTERFACE || !automation_) return own;
  return automation_->QueryInterface(riid, object);
}

HRESULT Document::GetObjectById(LONG id, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  IUnknown* found = FindElement(id);
  return found != nullptr ? found->QueryInterface(riid, object) : E_INVALIDARG;
}

// Looks among this document's own elements only. An element of a drawing filed here is found
// through that drawing, even though its id was drawn from this one.
IUnknown* Document::FindElement(int id) const {
  const auto found = elementsById_.find(id);
  return found != elementsById_.end() ? found->second : nullptr;
}

// Also run by the destructor. Objects leave through RemoveElement, last filed first, so observers
// and selections are kept up to date. nextId_, the preferences and the styles stay as they are.
void Document::Close() {
  members_.Clear();
  while (!filed_.empty()) RemoveElement(filed_.Last());
  sheets_->Reset();
}

HRESULT Document::GetSheets(IUnknown** sheets) {
  if (sheets == nullptr) return E_POINTER;
  *sheets = ComPtr<DrawingSheets>(sheets_).Detach()->Unknown();
  return S_OK;
}

HRESULT Document::GetActiveSheet(IUnknown** sheet) {
  if (sheet == nullptr) return E_POINTER;
  *sheet = ComPtr<Sheet>::Share(&sheets_->active()).Detach()->Unknown();
  return S_OK;
}

bool Document::IsOnShownSheet(IUnknown* object) const {
  const DocumentFiling* filing = FilingOf(object);
  // What is not an element has no sheet and counts as shown.
  return filing == nullptr || IsOnShownSheet(*filing);
}

// Follows the chain to its end: a drawing filed in a second that is filed in a third numbers from
// the third.
Document& Document::IdSource() { return idSource_ != nullptr ? idSource_->IdSource() : *this; }

// The answer is not counted, as the queried reference ends with this function, so the caller must
// keep the object alive. Another class's IZDocument gives null through the cast.
Document* DocumentIfIdentity(IUnknown* object) {
  const auto document = QueryPtr<IZDocument>(object);
  return dynamic_cast<Document*>(document.Get());
}

}  // namespace host
