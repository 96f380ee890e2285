// Keeping a document's spatial index current, and telling the kept
// pictures of its views where the drawing changed.
#include "host/locate/document_index.h"

#include <algorithm>

#include "host/elements/element_base.h"
#include "host/elements/element_drawing.h"
#include "host/elements/group_element.h"
#include "host/zassoc/objects.h"

namespace host {
namespace {

void NoteChange(IUnknown* object) {
  const ElementBase* element = ElementOf(object);
  if (element == nullptr || element->document() == nullptr) return;
  for (const auto& observer : element->document()->filingObservers()) {
    if (auto* index = dynamic_cast<DocumentIndex*>(observer.get())) index->ObjectChanged(object);
  }
}

// The curves' range with the corners the labels stand on: what a view
// repaints of the element lies within it, grown by its line and labels.
Range2d DrawnBox(const ElementBase& element, const std::vector<ElementLabel>& labels) {
  Range2d box = element.Range();
  for (const ElementLabel& label : labels) ExtendRange2dByPoint(&box, label.origin);
  return box;
}

}  // namespace

DocumentIndex& DocumentIndex::Of(Document& document) {
  for (const auto& observer : document.filingObservers()) {
    if (auto* index = dynamic_cast<DocumentIndex*>(observer.get())) return *index;
  }
  // Changes are announced to the association engine before they are made.
  static const bool listening = [] {
    SetAssocObjectChangeListener(&NoteChange);
    return true;
  }();
  (void)listening;
  auto& index = static_cast<DocumentIndex&>(document.AddFilingObserver(std::make_unique<DocumentIndex>()));
  for (const ComPtr<IUnknown>& filed : document.filed()) index.ObjectFiled(filed.Get());
  return index;
}

Range2d DocumentIndex::MembersBox(const ElementBase& group) {
  bool first = true;
  Range2d box{};
  static_cast<const GroupElement&>(group).ForEachMember([&](IUnknown* member) {
    const ElementBase* element = ElementOf(member);
    if (element == nullptr) return;
    const Range2d* indexed = index_.BoxOf(IdentityOf(member).Get());
    const Range2d part = indexed != nullptr ? *indexed : element->Range();
    if (first) {
      box = part;
      first = false;
    } else {
      ExtendRange2d(&box, part);
    }
  });
  return box;
}

void DocumentIndex::Index(IUnknown* object, ElementBase& element) {
  if (dynamic_cast<const GroupElement*>(&element) != nullptr) {
    index_.Insert(object, MembersBox(element), SpatialIndex::Filed{&element, false});
    return;
  }
  const std::vector<ElementLabel> labels = LabelsShown(element);
  index_.Insert(object, DrawnBox(element, labels), SpatialIndex::Filed{&element, labels.empty()});
  widestLine_ = std::max(widestLine_, element.style().width);
  for (const ElementLabel& label : labels) longestLabel_ = std::max(longestLabel_, label.text.size());
}

void DocumentIndex::Damage(IUnknown* object) {
  const ElementBase* element = ElementOf(object);
  const Range2d* box = index_.BoxOf(object);
  // An owner drawn by its members changes where they do, and they tell; an
  // element drawn over the pictures is not in them.
  if (box == nullptr || element == nullptr || element->IsDrawnByItsMembers() || element->drawnOverPicture()) return;
  std::erase_if(logs_, [](const std::weak_ptr<DamageLog>& log) { return log.expired(); });
  for (const std::weak_ptr<DamageLog>& watched : logs_) watched.lock()->push_back(*box);
}

void DocumentIndex::WatchDamage(const std::shared_ptr<DamageLog>& log) { logs_.push_back(log); }

void DocumentIndex::ObjectFiled(IUnknown* object) {
  ElementBase* element = ElementOf(object);
  if (element == nullptr || element->shownAsTemporary()) return;
  // A group's box waits for its members', which may be filed after it.
  if (dynamic_cast<const GroupElement*>(element) != nullptr) {
    stale_.insert(object);
    return;
  }
  Index(object, *element);
  Damage(object);
}

void DocumentIndex::ObjectRemoved(IUnknown* object) {
  Damage(object);
  index_.Remove(object);
  stale_.erase(object);
  // Filed again, it is drawn as any element.
  if (ElementBase* element = ElementOf(object)) {
    element->SetShownAsTemporary(false);
    element->SetDrawnOverPicture(false);
  }
  std::erase(drawnOver_, object);
}

void DocumentIndex::ShowAsWorking(ElementBase& element, bool working) {
  if (element.drawnOverPicture() == working) return;
  IUnknown* identity = element.Identity();
  if (working) {
    // What the picture holds of it already goes.
    Damage(identity);
    element.SetDrawnOverPicture(true);
    drawnOver_.push_back(identity);
    return;
  }
  element.SetDrawnOverPicture(false);
  std::erase(drawnOver_, identity);
  Damage(identity);
}

void DocumentIndex::ShowAsTemporary(ElementBase& element, bool temporary) {
  if (element.shownAsTemporary() == temporary) return;
  IUnknown* identity = element.Identity();
  if (temporary) {
    // Its box, and those of owners drawn by it, are repainted without it.
    ObjectChanged(identity);
    element.SetShownAsTemporary(true);
    index_.Remove(identity);
    stale_.erase(identity);
    return;
  }
  element.SetShownAsTemporary(false);
  ObjectFiled(identity);
  ObjectChanged(identity);
}

void DocumentIndex::ObjectChanged(IUnknown* object) {
  // An owner's range is that of its members. Owners of an element already
  // waiting wait already: the walk ends there.
  for (ElementBase* element = ElementOf(object); element != nullptr; element = ElementOf(element->owner())) {
    // A working copy moves on every pointer move: it asks no look-up.
    if (element->shownAsTemporary()) continue;
    IUnknown* identity = element->Identity();
    if (!index_.Contains(identity) && !stale_.contains(identity)) continue;
    if (!stale_.insert(identity).second) break;
    // The box drawn before the first of the changes goes at once; the new
    // one once the changes are read.
    Damage(identity);
  }
}

void DocumentIndex::Refresh() {
  // Members before their groups, from a stack of its own: nesting may be
  // deeper than the call stack. A group met again before its members are
  // done closes a loop of owners, and takes the boxes they have.
  std::vector<IUnknown*> pending(stale_.begin(), stale_.end());
  std::unordered_set<IUnknown*> opened;
  while (!pending.empty()) {
    IUnknown* object = pending.back();
    ElementBase* element = stale_.contains(object) ? ElementOf(object) : nullptr;
    if (element == nullptr) {
      stale_.erase(object);
      pending.pop_back();
      continue;
    }
    bool waits = false;
    const auto* group = dynamic_cast<const GroupElement*>(element);
    if (group != nullptr && opened.insert(object).second) {
      group->ForEachMember([&](IUnknown* member) {
        IUnknown* identity = IdentityOf(member).Get();
        if (identity != object && stale_.contains(identity)) {
          pending.push_back(identity);
          waits = true;
        }
      });
    }
    if (waits) continue;
    pending.pop_back();
    stale_.erase(object);
    Index(object, *element);
    Damage(object);
  }
}

HRESULT ShowAsTemporaryGraphics(IUnknown* element, bool temporary) {
  ElementBase* found = ElementOf(element);
  if (found == nullptr || found->document() == nullptr) return E_INVALIDARG;
  // A display list draws an element's own curves alone: texts, and members
  // drawn in an owner's stead, stay in the picture.
  if (temporary && (found->IsDrawnByItsMembers() || !LabelsShown(*found).empty())) return S_FALSE;
  DocumentIndex::Of(*found->document()).ShowAsTemporary(*found, temporary);
  return S_OK;
}

HRESULT ShowAsWorkingElement(IUnknown* element, bool working) {
  ElementBase* found = ElementOf(element);
  if (found == nullptr || found->document() == nullptr) return E_INVALIDARG;
  if (working && (found->IsDrawnByItsMembers() || found->shownAsTemporary())) return S_FALSE;
  DocumentIndex::Of(*found->document()).ShowAsWorking(*found, working);
  return S_OK;
}

const std::vector<IUnknown*>& DocumentIndex::Query(const Range2d& box) {
  Refresh();
  found_.clear();
  index_.Query(box, &found_);
  return found_;
}

const std::vector<const SpatialIndex::Indexed*>& DocumentIndex::QueryFiled(const Range2d& box) {
  Refresh();
  foundFiled_.clear();
  index_.Query(box, &foundFiled_);
  return foundFiled_;
}

}  // namespace host
