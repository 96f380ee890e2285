// Keeping a document's spatial index current.
#include "host/locate/document_index.h"

#include "host/elements/element_base.h"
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

void DocumentIndex::ObjectFiled(IUnknown* object) {
  if (const ElementBase* element = ElementOf(object)) index_.Insert(object, element->Range());
}

void DocumentIndex::ObjectRemoved(IUnknown* object) {
  index_.Remove(object);
  stale_.erase(object);
}

void DocumentIndex::ObjectChanged(IUnknown* object) {
  // An owner's range is that of its members.
  for (ElementBase* element = ElementOf(object); element != nullptr; element = ElementOf(element->owner())) {
    IUnknown* identity = element->Identity();
    if (index_.Contains(identity)) stale_.insert(identity);
  }
}

void DocumentIndex::Refresh() {
  for (IUnknown* object : stale_) {
    if (const ElementBase* element = ElementOf(object)) index_.Insert(object, element->Range());
  }
  stale_.clear();
}

const std::vector<IUnknown*>& DocumentIndex::Query(const Range2d& box) {
  Refresh();
  found_.clear();
  index_.Query(box, &found_);
  return found_;
}

}  // namespace host
