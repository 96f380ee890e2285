// A spatial index of boxes: a hierarchy of hashed uniform grids, each box
// kept at the level whose cells are at least its size, so that it lies in at
// most four cells. Each level also files its boxes in blocks of many cells,
// so that a query much larger than the level's cells (a repaint's area over
// small elements) looks at a few blocks rather than at every cell. A query
// looks at a few cells or blocks per level (or, where it covers more of them
// than the level holds boxes, at the level's boxes), which keeps it near
// O(log n + hits) however the sizes mix.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "host/vecmath/range.h"
#include "platform/com/unknown.h"

namespace host {

class ElementBase;

class SpatialIndex {
 public:
  // What the filer keeps beside a key, so that a locate need not ask the
  // key for its element nor measure a range the box already is.
  struct Filed {
    ElementBase* element;
    bool boxIsRange;  // the box is the element's range, nothing added
  };
  // A key as the index holds it, until the key is inserted again or removed.
  struct Indexed {
    IUnknown* key;
    Range2d box;
    Filed filed;
  };

  // Adds the key, or moves it to the new box.
  void Insert(IUnknown* key, const Range2d& box, Filed filed = Filed{});
  void Remove(IUnknown* key);
  bool Contains(IUnknown* key) const { return entries_.contains(key); }
  // The key's box, or null when it is not indexed.
  const Range2d* BoxOf(IUnknown* key) const;
  std::size_t size() const { return entries_.size(); }
  // Appends every key whose box meets the query box, each once; *found is
  // the caller's, so that repeated queries reuse its memory.
  void Query(const Range2d& box, std::vector<IUnknown*>* found);
  // The same keys in the same order, each with its box and what was filed with it.
  void Query(const Range2d& box, std::vector<const Indexed*>* found);

 private:
  // A box meets at most this many cells of its level; one that meets more
  // (beyond the coarsest level) is kept apart and visited by every query.
  static constexpr int kMostCells = 4;
  // Grid 0 has the level's cells, grid 1 its blocks.
  static constexpr int kGrids = 2;
  // The cells it lies in and its place in each, so that leaving a crowded
  // cell (boxes of nested groups share one) costs no search.
  struct Placing {
    int count = 0;
    std::uint64_t cells[kMostCells] = {};
    std::uint32_t slots[kMostCells] = {};
  };
  struct Entry : Indexed {
    int level;
    std::size_t slot;  // place in the level's list (or in the boxes kept apart)
    std::uint32_t visited = 0;
    bool apart = false;
    Placing placing[kGrids];
  };
  // A box rounded outwards to floats beside its entry: a query turns most
  // of a cell's members away without reaching their entries, which lie all
  // over memory in a large document.
  struct Member {
    float lowX, lowY, highX, highY;
    Entry* entry;
  };
  using Grid = std::unordered_map<std::uint64_t, std::vector<Member>>;
  struct Level {
    double cellSize[kGrids] = {1.0, 1.0};
    Grid grids[kGrids];
    std::vector<Member> entries;
  };
  struct CellSpan {
    std::int64_t lowX, lowY, highX, highY;
  };

  static int LevelFor(const Range2d& box);
  static CellSpan SpanOf(const Range2d& box, double cellSize);
  static std::uint64_t CellKey(std::int64_t x, std::int64_t y);
  void Link(Entry* entry);
  void Unlink(Entry* entry);
  static Member MemberOf(Entry* entry);
  static void Keep(const Entry& entry, std::vector<IUnknown*>* found) { found->push_back(entry.key); }
  static void Keep(const Entry& entry, std::vector<const Indexed*>* found) { found->push_back(&entry); }
  template <class Out>
  void Visit(const Member& member, const Range2d& box, Out* found);
  template <class Out>
  void QueryLevel(Level& level, const Range2d& box, Out* found);
  template <class Out>
  void QueryInto(const Range2d& box, Out* found);

  std::unordered_map<IUnknown*, Entry> entries_;
  std::map<int, Level> levels_;
  std::vector<Entry*> apart_;
  std::uint32_t visit_ = 0;
};

}  // namespace host
