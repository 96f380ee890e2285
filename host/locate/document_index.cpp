// Keeping a document's spatial index current, and telling the kept
// pictures of its views where the drawing changed.
#include "host/locate/document_index.h"

#include <algorithm>

#include "host/elements/element_base.h"
#include "host/elements/element_drawing.h"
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

void DocumentIndex::Index(IUnknown* object, const ElementBase& element) {
  const std::vector<ElementLabel> labels = LabelsShown(element);
  index_.Insert(object, DrawnBox(element, labels));
  widestLine_ = std::max(widestLine_, element.style().width);
  for (const ElementLabel& label : labels) longestLabel_ = std::max(longestLabel_, label.text.size());
}

void DocumentIndex::Damage(IUnknown* object) {
  const ElementBase* element = ElementOf(object);
  const Range2d* box = index_.BoxOf(object);
  // An owner drawn by its members changes where they do, and they tell.
  if (box == nullptr || element == nullptr || element->IsDrawnByItsMembers()) return;
  std::erase_if(logs_, [](const std::weak_ptr<DamageLog>& log) { return log.expired(); });
  for (const std::weak_ptr<DamageLog>& watched : logs_) watched.lock()->push_back(*box);
}

void DocumentIndex::WatchDamage(const std::shared_ptr<DamageLog>& log) { logs_.push_back(log); }

void DocumentIndex::ObjectFiled(IUnknown* object) {
  if (const ElementBase* element = ElementOf(object)) {
    Index(object, *element);
    Damage(object);
  }
}

void DocumentIndex::ObjectRemoved(IUnknown* object) {
  Damage(object);
  index_.Remove(object);
  stale_.erase(object);
}

void DocumentIndex::ObjectChanged(IUnknown* object) {
  // An owner's range is that of its members.
  for (ElementBase* element = ElementOf(object); element != nullptr; element = ElementOf(element->owner())) {
    IUnknown* identity = element->Identity();
    // The box drawn before the first of the changes goes at once; the new
    // one once the changes are read.
    if (index_.Contains(identity) && stale_.insert(identity).second) Damage(identity);
  }
}

void DocumentIndex::Refresh() {
  for (IUnknown* object : stale_) {
    if (const ElementBase* element = ElementOf(object)) {
      Index(object, *element);
      Damage(object);
    }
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
