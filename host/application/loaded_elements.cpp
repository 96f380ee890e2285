// Checking and ordering the holding of loaded elements, in time linear in
// their number and with no recursion, so that a deep file cannot exhaust the
// stack.
#include "host/application/loaded_elements.h"

#include <algorithm>
#include <cstdint>

#include "host/elements/element_base.h"

namespace host {
namespace {

// `from` holds `to`: an owner its member, an element what it names. The
// element and field blamed when the edge closes a loop.
struct Holding {
  std::size_t to;
  std::size_t blamed;
  const char* field;
  int named;
};

}  // namespace

bool LoadedIds::Add(int id, std::size_t index) {
  // Room for ids up to about twice the elements so far, and for small files.
  constexpr std::size_t kLeastRoom = 1024;
  if (Contains(id)) return false;
  const auto place = static_cast<std::size_t>(id);
  const std::size_t room = std::max(kLeastRoom, 2 * (count_ + 1));
  ++count_;
  if (id >= 0 && place < room) {
    if (place >= table_.size()) table_.resize(std::min(room, std::max(place + 1, 2 * table_.size())), kNone);
    table_[place] = index;
  } else {
    others_.emplace(id, index);
  }
  return true;
}

const std::size_t* LoadedIds::Find(int id) const {
  // An id beyond the table when it came may lie within it since.
  if (const auto place = static_cast<std::size_t>(id); id >= 0 && place < table_.size() && table_[place] != kNone) {
    return &table_[place];
  }
  if (others_.empty()) return nullptr;
  const auto found = others_.find(id);
  return found != others_.end() ? &found->second : nullptr;
}

std::string ElementAt(std::size_t index, int id) {
  return "element " + std::to_string(index + 1) + " (id " + std::to_string(id) + "): ";
}

namespace {

// Empty, or the first edge that leads back into the path that reached it.
std::string FindLoop(const std::vector<LoadedElement>& loaded, const std::vector<std::vector<Holding>>& holds) {
  enum class Mark : std::uint8_t { kNew, kOnPath, kDone };
  std::vector<Mark> marks(loaded.size(), Mark::kNew);
  struct Step {
    std::size_t node;
    std::size_t next;  // the next of its edges to follow
  };
  std::vector<Step> path;
  for (std::size_t start = 0; start < loaded.size(); ++start) {
    if (marks[start] != Mark::kNew) continue;
    marks[start] = Mark::kOnPath;
    path.push_back({start, 0});
    while (!path.empty()) {
      Step& step = path.back();
      if (step.next == holds[step.node].size()) {
        marks[step.node] = Mark::kDone;
        path.pop_back();
        continue;
      }
      const Holding& edge = holds[step.node][step.next++];
      if (marks[edge.to] == Mark::kOnPath) {
        return ElementAt(edge.blamed, loaded[edge.blamed].id) + "'" + edge.field + "' " + std::to_string(edge.named) +
               " leads back to the element itself: owners must form a tree and nothing may hold itself";
      }
      if (marks[edge.to] == Mark::kNew) {
        marks[edge.to] = Mark::kOnPath;
        path.push_back({edge.to, 0});
      }
    }
  }
  return {};
}

}  // namespace

std::string CheckHolding(const std::vector<LoadedElement>& loaded, const LoadedIds& byId) {
  std::vector<std::vector<Holding>> holds(loaded.size());
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    const LoadedElement& each = loaded[i];
    if (each.owner != kRootOwner) {
      if (each.owner == each.id) return ElementAt(i, each.id) + "its 'owner' is the element itself";
      const std::size_t* owner = byId.Find(each.owner);
      if (owner == nullptr) return ElementAt(i, each.id) + "its 'owner' " + std::to_string(each.owner) + " is not in the file";
      holds[*owner].push_back({i, i, "owner", each.owner});
    }
    for (const ElementBase::NamedElement& named : each.element->NamedElements()) {
      const std::string field = std::string("'") + named.field + "' ";
      if (named.id == each.id) return ElementAt(i, each.id) + field + "names the element itself";
      const std::size_t* found = byId.Find(named.id);
      if (found == nullptr) return ElementAt(i, each.id) + field + "names " + std::to_string(named.id) + ", which is not in the file";
      holds[i].push_back({*found, i, named.field, named.id});
    }
  }
  if (std::string loop = FindLoop(loaded, holds); !loop.empty()) return loop;
  const auto loadedElement = [&](int id) { return loaded[*byId.Find(id)].object.Get(); };
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (std::string refused = loaded[i].element->RefusedNamedKinds(loadedElement); !refused.empty()) {
      return ElementAt(i, loaded[i].id) + refused;
    }
  }
  return {};
}

std::vector<std::size_t> MembersBeforeOwners(const std::vector<LoadedElement>& loaded, const LoadedIds& byId) {
  std::vector<std::vector<std::size_t>> members(loaded.size());
  std::vector<std::size_t> reached;  // breadth first from the document's own elements
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (loaded[i].owner == kRootOwner) {
      reached.push_back(i);
    } else {
      members[*byId.Find(loaded[i].owner)].push_back(i);
    }
  }
  std::vector<std::size_t> depth(loaded.size(), 0);
  std::size_t deepest = 0;
  for (std::size_t k = 0; k < reached.size(); ++k) {
    for (const std::size_t member : members[reached[k]]) {
      depth[member] = depth[reached[k]] + 1;
      deepest = std::max(deepest, depth[member]);
      reached.push_back(member);
    }
  }
  // Counting sort by depth, deepest first, keeping file order within a depth.
  std::vector<std::size_t> start(deepest + 2, 0);
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (depth[i] > 0) ++start[deepest - depth[i] + 1];
  }
  for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
  std::vector<std::size_t> order(start.back());
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (depth[i] > 0) order[start[deepest - depth[i]]++] = i;
  }
  return order;
}

}  // namespace host
