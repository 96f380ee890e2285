// A document of the host and the collection of its views.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/comkit/ordered_object_set.h"
#include "host/prefs/preference_set.h"
#include "host/styles/style_manager.h"
#include "host/zengine/drawing_sheets.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/group_members.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_document.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/iz_member_names.h"
#include "host/zengine/iz_sheet_document.h"
#include "host/zengine/iz_views.h"
#include "host/zengine/view.h"

namespace host {

class Views final : public ComObject<IZViews> {
 public:
  static ComPtr<Views> Create() { return ComPtr<Views>::Adopt(new Views); }
  HRESULT GetCount(LONG* count) override;
  HRESULT Item(LONG index, IUnknown** view) override;

  void Add(View* view) { views_.push_back(ComPtr<View>::Share(view)); }
  void Remove(View* view) { std::erase_if(views_, [view](const ComPtr<View>& each) { return each.Get() == view; }); }
  void Clear() { views_.clear(); }
  const std::vector<ComPtr<View>>& all() const { return views_; }

 private:
  Views() = default;
  std::vector<ComPtr<View>> views_;
};

// Told of each object filed in or taken out of a document, by COM identity:
// an index kept beside the document (locate's) is one.
class FilingObserver {
 public:
  virtual ~FilingObserver() = default;
  virtual void ObjectFiled(IUnknown* object) = 0;
  virtual void ObjectRemoved(IUnknown* object) = 0;
};

// The document is its own root group: named members live there.
class Document final : public ComObject<IZDocument, IZContainer, IZGroup, IZSheetDocument, IZMemberNames> {
 public:
  static ComPtr<Document> Create() { return ComPtr<Document>::Adopt(new Document); }
  // Interfaces the document does not answer itself (IDispatch) come from its
  // automation part, the inner unknown of an object it aggregates.
  HRESULT QueryInterface(REFIID riid, void** object) override;
  void SetAutomation(ComPtr<IUnknown> part) { automation_ = std::move(part); }

  HRESULT GetViews(IUnknown** views) override;
  HRESULT GetCount(LONG* count) override;
  HRESULT GetDefaultOwner(IUnknown** owner) override;
  HRESULT AddObject(IUnknown* object, void* reserved, IUnknown* owner, const GUID* automationClass) override;
  HRESULT GetObjectById(LONG id, REFIID riid, void** object) override;
  HRESULT GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) override;
  HRESULT GetMemberCount(LONG* count) override;
  // An element filed under another document's root moves here (a profile's
  // content handed to another profile): it leaves that document and is filed
  // under this root, named when a path is given.
  HRESULT AddMember(IUnknown* member, const ZMemberRoadmap* path) override;
  // S_FALSE for an element filed under this root without a name (it stays
  // filed) and for one that moved to another document.
  HRESULT RemoveMember(IUnknown* member) override;
  HRESULT GetMemberName(IUnknown* member, ZMemberRoadmap* path) override;
  // The elements filed under the root group, in filing order.
  HRESULT EnumMembers(IEnumUnknown** members) override;
  // The root group holds every filed element no group holds: it takes in
  // and gives up only those, and they stay where they are.
  HRESULT TakeInMembers(LONG count, IUnknown* const* members) override;
  HRESULT GiveUpMembers(LONG count, IUnknown* const* members) override { return TakeInMembers(count, members); }
  HRESULT GetSheets(IUnknown** sheets) override;
  HRESULT GetActiveSheet(IUnknown** sheet) override;

  // A drawing held as another object's member (a profile's content) is
  // owned by it; null for a drawing of its own.
  IUnknown* owner() const { return owner_; }
  void SetOwnerPointer(IUnknown* owner) { owner_ = owner; }

  Views& views() { return *views_.Get(); }
  // The members added by name ("PreferenceSet" and "StyleManager" apart).
  const GroupMembers& members() const { return members_; }
  // The member "PreferenceSet": the document's own options, kept apart from
  // the other members so that replacing the content keeps them.
  PreferenceSet& preferenceSet() { return *preferenceSet_.Get(); }
  // The member "StyleManager", kept apart as well: replacing the content
  // replaces its styles instead.
  StyleManager& styleManager() { return *styleManager_.Get(); }
  const StyleManager& styleManager() const { return *styleManager_.Get(); }
  const PreferenceSet& preferenceSet() const { return *preferenceSet_.Get(); }
  // The member "Sheets": elements are filed on the active one.
  DrawingSheets& sheets() { return *sheets_.Get(); }
  const DrawingSheets& sheets() const { return *sheets_.Get(); }
  // Whether the views draw the filed object: it is on the shown sheet.
  bool IsOnShownSheet(IUnknown* object) const;
  bool IsOnShownSheet(const DocumentFiling& filing) const { return filing.sheet() == sheets_->shownSheetId(); }
  // Drops the members and the filed objects, which may refer back to the
  // document, and goes back to a new drawing's sheets.
  void Close();

  // Takes a filed object out of the document; S_FALSE when it is not filed.
  HRESULT RemoveElement(IUnknown* object);
  bool IsFiled(IUnknown* object) const;
  // Room for `count` more filed objects, so that a large load files them
  // without growing its look-ups on the way.
  void ReserveFiling(std::size_t count);
  // Filed objects in filing order, by COM identity.
  std::vector<ComPtr<IUnknown>> filed() const { return filed_.Snapshot(); }
  // Where a filed object stands in filing order (later filed, larger); 0 when not filed.
  std::uint64_t FilingOrder(IUnknown* identity) const { return filed_.OrderOf(identity); }
  // The filed element with the id, or null.
  IUnknown* FindElement(int id) const;
  // The document owns the observer and tells it of every filing from now on.
  FilingObserver& AddFilingObserver(std::unique_ptr<FilingObserver> observer);
  const std::vector<std::unique_ptr<FilingObserver>>& filingObservers() const { return observers_; }
  // The id the next filed element gets; kept by saved documents.
  int nextId() const { return nextId_; }
  void SetNextId(int id) { nextId_ = id; }

 private:
  // Hands a deleted line style's users to "Normal" (document_styles.cpp).
  Document();
  ~Document() override {
    Close();
    sheets_->Orphan();
  }
  ComPtr<Views> views_ = Views::Create();
  GroupMembers members_;
  ComPtr<PreferenceSet> preferenceSet_ = PreferenceSet::Create();
  ComPtr<StyleManager> styleManager_ = StyleManager::Create();
  ComPtr<DrawingSheets> sheets_ = DrawingSheets::Create(this);
  OrderedObjectSet filed_;
  ComPtr<IUnknown> automation_;
  IUnknown* owner_ = nullptr;  // the owner outlives what it owns
  // The elements filed under the root group, as of a filing generation;
  // filed_ holds them, so they live while the generation stands.
  std::vector<IUnknown*> rootElements_;
  std::uint64_t rootElementsGeneration_ = ~std::uint64_t{0};
  std::unordered_map<int, IUnknown*> elementsById_;
  int nextId_ = 1;
  // The document that numbers this one's elements: the one it is filed in
  // (not counted: it takes itself out when this leaves it), else itself.
  Document* idSource_ = nullptr;
  Document& IdSource();
  std::vector<std::unique_ptr<FilingObserver>> observers_;
};

// The host document `object` is the identity of (any of its interfaces), or null.
Document* DocumentIfIdentity(IUnknown* object);

}  // namespace host
