// The spatial index kept beside a document: every filed element by its
// range, brought up to date as elements are filed, removed, or marked
// modified (their new range is read at the next locate).
#pragma once

#include <unordered_set>
#include <vector>

#include "host/locate/spatial_index.h"
#include "host/zengine/document.h"

namespace host {

class DocumentIndex final : public FilingObserver {
 public:
  // The document's index, made (and filled) on first use.
  static DocumentIndex& Of(Document& document);

  void ObjectFiled(IUnknown* object) override;
  void ObjectRemoved(IUnknown* object) override;
  // The object's geometry is about to change or has changed.
  void ObjectChanged(IUnknown* object);
  // The filed objects whose ranges meet the box, valid until the next query
  // (the index keeps the memory, so a locate allocates only for its hits).
  const std::vector<IUnknown*>& Query(const Range2d& box);
  std::size_t size() const { return index_.size(); }

 private:
  void Refresh();
  SpatialIndex index_;
  std::unordered_set<IUnknown*> stale_;
  std::vector<IUnknown*> found_;
};

}  // namespace host
