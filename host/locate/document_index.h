// The spatial index kept beside a document: every filed element by its
// range, brought up to date as elements are filed, removed, or marked
// modified (their new range is read at the next locate). A group's box is
// made of its members' boxes, so that deep nesting costs no more than its
// members. It also tells the views' kept pictures which boxes of the drawing
// changed.
#pragma once

#include <unordered_set>
#include <vector>

#include "host/locate/spatial_index.h"
#include "host/render/drawing_index.h"
#include "host/zengine/document.h"

namespace host {

class ElementBase;

class DocumentIndex final : public FilingObserver, public DrawingIndex {
 public:
  // The document's index, made (and filled) on first use.
  static DocumentIndex& Of(Document& document);

  void ObjectFiled(IUnknown* object) override;
  void ObjectRemoved(IUnknown* object) override;
  // The object's geometry is about to change or has changed.
  void ObjectChanged(IUnknown* object);
  // The element leaves the index and the pictures while temporary (its box
  // is repainted without it), and comes back as if filed anew.
  void ShowAsTemporary(ElementBase& element, bool temporary);
  // The element is drawn over the views' kept pictures, or into them again.
  void ShowAsWorking(ElementBase& element, bool working);
  // The index keeps the answer's memory, so a locate allocates only for its hits.
  const std::vector<IUnknown*>& Query(const Range2d& box) override;
  // The same, each key with its box and element: what a locate tests.
  const std::vector<const SpatialIndex::Indexed*>& QueryFiled(const Range2d& box);
  std::size_t size() const { return index_.size(); }

  void WatchDamage(const std::shared_ptr<DamageLog>& log) override;
  void Refresh() override;
  const std::vector<IUnknown*>& drawnOverPictures() const override { return drawnOver_; }
  const Range2d* BoxOf(IUnknown* object) const override { return index_.BoxOf(object); }
  double widestLine() const override { return widestLine_; }
  std::size_t longestLabel() const override { return longestLabel_; }

 private:
  void Index(IUnknown* object, ElementBase& element);
  // The group's box from its members' boxes, which are current.
  Range2d MembersBox(const ElementBase& group);
  void Damage(IUnknown* object);
  SpatialIndex index_;
  std::unordered_set<IUnknown*> stale_;
  std::vector<IUnknown*> found_;
  std::vector<const SpatialIndex::Indexed*> foundFiled_;
  std::vector<std::weak_ptr<DamageLog>> logs_;
  std::vector<IUnknown*> drawnOver_;
  double widestLine_ = 0.0;
  std::size_t longestLabel_ = 0;
};

// A filed element shown as temporary graphics, or no longer: while it is,
// moving it costs no repaint of the drawing and no new place in the index,
// and no locate finds it. S_FALSE, and drawn as before, for an element
// whose texts or members a display list would not draw; E_INVALIDARG for an
// object filed nowhere.
HRESULT ShowAsTemporaryGraphics(IUnknown* element, bool temporary);
// A filed element being placed, drawn over the views' kept pictures while it
// follows the pointer, or no longer. S_FALSE, and drawn as before, for one
// shown as temporary graphics or drawn by its members; E_INVALIDARG for an
// object filed nowhere.
HRESULT ShowAsWorkingElement(IUnknown* element, bool working);

}  // namespace host
