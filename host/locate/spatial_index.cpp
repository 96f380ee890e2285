// The hierarchical grid behind locate.
#include "host/locate/spatial_index.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// Level 0 cells are a millimetre; levels run from a micrometre-sized cell
// to one larger than any drawing.
constexpr double kBaseCell = 1.0;
constexpr int kFinestLevel = -20;
constexpr int kCoarsestLevel = 40;
// A block is this many cells on a side.
constexpr int kBlockCells = 16;
// A query spanning more cells than this at a level looks at its blocks.
constexpr double kMostCellsLooked = 64;
// Cell numbers are kept within 31 bits each so that a pair packs into a key.
constexpr double kCellLimit = 1 << 30;

// Floor, not truncation, puts -0.5 in cell -1 rather than 0 for a cell size of 1. The clamp comes
// before the cast, because casting a double too large for the integer is undefined.
std::int64_t CellNumber(double coordinate, double cellSize) {
  const double cell = std::floor(coordinate / cellSize);
  return static_cast<std::int64_t>(std::clamp(cell, -kCellLimit, kCellLimit));
}

// DoRanges2dOverlap without tolerance, made inline: a query asks it of every member it meets.
bool Overlap(const Range2d& a, const Range2d& b) {
  return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y;
}

// The cast rounds to the nearest float, which may lie above the value; one step down then restores
// a lower bound. RoundedUp mirrors this, so a member's box never shrinks.
float RoundedDown(double value) {
  const float rounded = static_cast<float>(value);
  return rounded > value ? std::nextafter(rounded, -HUGE_VALF) : rounded;
}

float RoundedUp(double value) {
  const float rounded = static_cast<float>(value);
  return rounded < value ? std::nextafter(rounded, HUGE_VALF) : rounded;
}

}  // namespace

SpatialIndex::Member SpatialIndex::MemberOf(Entry* entry) {
  const Range2d& box = entry->box;
  return Member{RoundedDown(box.low.x), RoundedDown(box.low.y), RoundedUp(box.high.x), RoundedUp(box.high.y), entry};
}

// Rounding the logarithm up makes the cell at least as long as the larger side: 5 by 3 gives
// log2(5) = 2.32, so level 3 with cells of 8. Such a box meets at most two cells along each axis.
int SpatialIndex::LevelFor(const Range2d& box) {
  const double extent = std::max(box.high.x - box.low.x, box.high.y - box.low.y);
  // Catches a point's zero extent before its logarithm, which would be minus infinity, is cast to
  // int.
  if (!(extent > std::ldexp(kBaseCell, kFinestLevel))) return kFinestLevel;
  const int level = static_cast<int>(std::ceil(std::log2(extent / kBaseCell)));
  return std::clamp(level, kFinestLevel, kCoarsestLevel);
}

SpatialIndex::CellSpan SpatialIndex::SpanOf(const Range2d& box, double cellSize) {
  return CellSpan{CellNumber(box.low.x, cellSize), CellNumber(box.low.y, cellSize), CellNumber(box.high.x, cellSize),
                  CellNumber(box.high.y, cellSize)};
}

// Going through uint32 keeps a negative y from spreading its sign bits over x's half: (-1, 2)
// packs to 0xFFFFFFFF00000002.
std::uint64_t SpatialIndex::CellKey(std::int64_t x, std::int64_t y) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// Needs the entry's box and level set and the entry not linked yet. The lists keep its address,
// which stays good because entries_ never moves its nodes, even on a rehash.
void SpatialIndex::Link(Entry* entry) {
  const double cellSize = std::ldexp(kBaseCell, entry->level);
  const CellSpan span = SpanOf(entry->box, cellSize);
  const double cellCount =
      (static_cast<double>(span.highX - span.lowX) + 1.0) * (static_cast<double>(span.highY - span.lowY) + 1.0);
  entry->apart = !(cellCount <= kMostCells);
  if (entry->apart) {
    entry->slot = apart_.size();
    apart_.push_back(entry);
    return;
  }
  Level& level = levels_[entry->level];
  level.cellSize[0] = cellSize;
  level.cellSize[1] = cellSize * kBlockCells;
  const Member member = MemberOf(entry);
  entry->slot = level.entries.size();
  level.entries.push_back(member);
  for (int grid = 0; grid < kGrids; ++grid) {
    // Blocks are whole groups of cells, so a box meets no more blocks than cells and the placing
    // arrays suffice for both grids. A box from (6, 6) to (11, 9) at level 3 lies in four cells
    // but one block of 128.
    const CellSpan cells = grid == 0 ? span : SpanOf(entry->box, level.cellSize[grid]);
    Placing& placing = entry->placing[grid];
    placing.count = 0;
    for (std::int64_t x = cells.lowX; x <= cells.highX; ++x) {
      for (std::int64_t y = cells.lowY; y <= cells.highY; ++y) {
        std::vector<Member>& members = level.grids[grid][CellKey(x, y)];
        placing.cells[placing.count] = CellKey(x, y);
        placing.slots[placing.count++] = static_cast<std::uint32_t>(members.size());
        members.push_back(member);
      }
    }
  }
}

// Works from the level, slot and placing that Link stored, so it must run before any of them
// changes.
void SpatialIndex::Unlink(Entry* entry) {
  if (entry->apart) {
    apart_[entry->slot] = apart_.back();
    apart_[entry->slot]->slot = entry->slot;
    apart_.pop_back();
    return;
  }
  const auto found = levels_.find(entry->level);
  Level& level = found->second;
  for (int grid = 0; grid < kGrids; ++grid) {
    const Placing& placing = entry->placing[grid];
    for (int i = 0; i < placing.count; ++i) {
      const auto cell = level.grids[grid].find(placing.cells[i]);
      std::vector<Member>& members = cell->second;
      // The cell's last member takes the leaving one's place.
      const Member moved = members.back();
      const std::uint32_t place = placing.slots[i];
      members[place] = moved;
      Placing& movedPlacing = moved.entry->placing[grid];
      // The moved member may lie in several cells, so its slot is corrected only for this one.
      // Taking A out of A, B, C leaves C, B, and C's slot here goes from 2 to 0.
      for (int j = 0; j < movedPlacing.count; ++j) {
        if (movedPlacing.cells[j] == placing.cells[i]) movedPlacing.slots[j] = place;
      }
      members.pop_back();
      if (members.empty()) level.grids[grid].erase(cell);
    }
  }
  const Member moved = level.entries.back();
  level.entries[entry->slot] = moved;
  moved.entry->slot = entry->slot;
  level.entries.pop_back();
  if (level.entries.empty()) levels_.erase(found);
}

void SpatialIndex::Insert(IUnknown* key, const Range2d& box, Filed filed) {
  const auto [found, added] = entries_.try_emplace(key, Entry{{key, box, filed}, LevelFor(box), 0, 0, false, {}});
  Entry& entry = found->second;
  if (!added) {
    // try_emplace leaves an existing entry as it was, so its old places are still known here and
    // are cleared before the new box and level are written.
    Unlink(&entry);
    entry.box = box;
    entry.level = LevelFor(box);
    entry.filed = filed;
  }
  Link(&entry);
}

const Range2d* SpatialIndex::BoxOf(IUnknown* key) const {
  const auto found = entries_.find(key);
  return found != entries_.end() ? &found->second.box : nullptr;
}

void SpatialIndex::Remove(IUnknown* key) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return;
  // The grids and lists point into the map's node, so they must let go of it before it is erased.
  Unlink(&found->second);
  entries_.erase(found);
}

template <class Out>
void SpatialIndex::Visit(const Member& member, const Range2d& box, Out* found) {
  // The rounded box holds the exact one: missing it is missing the entry.
  if (!(member.lowX <= box.high.x && box.low.x <= member.highX && member.lowY <= box.high.y &&
        box.low.y <= member.highY)) {
    return;
  }
  Entry* entry = member.entry;
  if (entry->visited == visit_) return;
  // The stamp is set before the exact test, so a box lying in several searched cells is tested and
  // reported once. The exact test is still needed, as rounding outwards can let a near miss
  // through.
  entry->visited = visit_;
  if (Overlap(entry->box, box)) Keep(*entry, found);
}

template <class Out>
void SpatialIndex::QueryLevel(Level& level, const Range2d& box, Out* found) {
  for (int grid = 0; grid < kGrids; ++grid) {
    const CellSpan span = SpanOf(box, level.cellSize[grid]);
    const double cells =
        (static_cast<double>(span.highX - span.lowX) + 1.0) * (static_cast<double>(span.highY - span.lowY) + 1.0);
    // For cells of 8, a query from (0, 0) to (200, 200) spans 26 by 26 = 676 cells, over the
    // limit, so it goes on to the blocks of 128, of which it spans 4. The last grid is never
    // skipped, so the level is always answered.
    if (grid + 1 < kGrids && cells > kMostCellsLooked) continue;
    // With fewer boxes than cells to look up, going through the level's own list is cheaper and
    // finds the same boxes.
    if (cells > static_cast<double>(level.entries.size())) {
      for (const Member& member : level.entries) Visit(member, box, found);
      return;
    }
    for (std::int64_t x = span.lowX; x <= span.highX; ++x) {
      for (std::int64_t y = span.lowY; y <= span.highY; ++y) {
        const auto cell = level.grids[grid].find(CellKey(x, y));
        if (cell == level.grids[grid].end()) continue;
        for (const Member& member : cell->second) Visit(member, box, found);
      }
    }
    return;
  }
}

template <class Out>
void SpatialIndex::QueryInto(const Range2d& box, Out* found) {
  // New entries carry stamp 0, so visit_ must not be 0 during a query or they would pass for
  // visited. When the counter wraps, old stamps are cleared too, lest one equal a number used
  // again.
  if (++visit_ == 0) {
    for (auto& [key, entry] : entries_) entry.visited = 0;
    visit_ = 1;
  }
  for (Entry* entry : apart_) Visit(MemberOf(entry), box, found);
  // An entry is either apart or in exactly one level, so these two loops reach them all. The map
  // is ordered, so finer levels report first.
  for (auto& [number, level] : levels_) QueryLevel(level, box, found);
}

void SpatialIndex::Query(const Range2d& box, std::vector<IUnknown*>* found) { QueryInto(box, found); }

void SpatialIndex::Query(const Range2d& box, std::vector<const Indexed*>* found) { QueryInto(box, found); }

}  // namespace host
