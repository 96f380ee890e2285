// What the painter needs of the spatial index kept beside a document, which
// belongs to the locate library above this one: the application installs
// the finder, as it installs the other services lower libraries ask for.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/vecmath/range.h"
#include "platform/com/unknown.h"

namespace host {

class Document;

// World boxes where the document's drawing changed, for one kept picture.
using DamageLog = std::vector<Range2d>;

class DrawingIndex {
 public:
  // The filed objects whose boxes meet the box, valid until the next query.
  // An element's box holds its curves and the corners its labels stand on.
  virtual const std::vector<IUnknown*>& Query(const Range2d& box) = 0;
  // From now on the log receives the box of each drawn element filed or
  // removed, and the old and new boxes of each one changed; it is let go
  // when its owner drops it.
  virtual void WatchDamage(const std::shared_ptr<DamageLog>& log) = 0;
  // Reads the new boxes of changed elements (into the logs too).
  virtual void Refresh() = 0;
  // The elements the views draw over their kept pictures rather than into
  // them, in the order they became so; their changes reach no log.
  virtual const std::vector<IUnknown*>& drawnOverPictures() const = 0;
  // An indexed object's box as last read, or null.
  virtual const Range2d* BoxOf(IUnknown* object) const = 0;
  // How far an element's drawing may reach beyond its box: the widest line
  // (millimetres) and the longest label (bytes of text) ever indexed.
  virtual double widestLine() const = 0;
  virtual std::size_t longestLabel() const = 0;

 protected:
  ~DrawingIndex() = default;
};

using DrawingIndexFinder = DrawingIndex* (*)(Document& document);
// Null uninstalls it: views then repaint whole.
void InstallDrawingIndexFinder(DrawingIndexFinder finder);
// The document's index, or null while no finder is installed.
DrawingIndex* DrawingIndexOf(Document& document);

}  // namespace host
