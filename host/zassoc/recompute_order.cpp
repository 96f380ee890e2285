// Dependency order of relations by their shared objects: a relation whose
// input is another's output runs after it. Kahn's order over the relations
// given, so the work grows with the relations and their objects, and a cycle
// leaves relations unordered instead of looping.
#include "host/zassoc/recompute_order.h"

#include <cstddef>
#include <map>
#include <set>

namespace host {
namespace {

// Relations by the identity of each object they read.
std::map<IUnknown*, std::vector<std::size_t>> ReadersByObject(const std::vector<AssocRelation*>& relations) {
  std::map<IUnknown*, std::vector<std::size_t>> readers;
  for (std::size_t i = 0; i < relations.size(); ++i) {
    for (IUnknown* input : std::set<IUnknown*>(relations[i]->inputIdentities().begin(),
                                               relations[i]->inputIdentities().end())) {
      if (input != nullptr) readers[input].push_back(i);
    }
  }
  return readers;
}

}  // namespace

RecomputeOrder OrderForRecompute(const std::vector<AssocRelation*>& relations) {
  const std::map<IUnknown*, std::vector<std::size_t>> readers = ReadersByObject(relations);
  // One edge per (producer, reader) pair, however many objects they share.
  std::vector<std::set<std::size_t>> followers(relations.size());
  std::vector<std::size_t> waitingFor(relations.size(), 0);
  for (std::size_t i = 0; i < relations.size(); ++i) {
    for (IUnknown* output : relations[i]->outputIdentities()) {
      const auto found = readers.find(output);
      if (found == readers.end()) continue;
      for (const std::size_t reader : found->second) {
        if (followers[i].insert(reader).second) ++waitingFor[reader];
      }
    }
  }
  // The ready set is ordered by position, so independent relations run in
  // the order they were given.
  std::set<std::size_t> ready;
  for (std::size_t i = 0; i < relations.size(); ++i) {
    if (waitingFor[i] == 0) ready.insert(i);
  }
  RecomputeOrder result;
  std::vector<bool> placed(relations.size(), false);
  while (!ready.empty()) {
    const std::size_t next = *ready.begin();
    ready.erase(ready.begin());
    placed[next] = true;
    result.order.push_back(relations[next]);
    for (const std::size_t follower : followers[next]) {
      if (--waitingFor[follower] == 0) ready.insert(follower);
    }
  }
  for (std::size_t i = 0; i < relations.size(); ++i) {
    if (!placed[i]) result.cyclic.push_back(relations[i]);
  }
  return result;
}

std::vector<AssocRelation*> WithDependents(const std::vector<AssocRelation*>& changed,
                                           const std::vector<AssocRelation*>& all) {
  const std::map<IUnknown*, std::vector<std::size_t>> readers = ReadersByObject(all);
  std::set<AssocRelation*> reached(changed.begin(), changed.end());
  std::vector<AssocRelation*> frontier = changed;
  while (!frontier.empty()) {
    AssocRelation* relation = frontier.back();
    frontier.pop_back();
    for (IUnknown* output : relation->outputIdentities()) {
      const auto found = readers.find(output);
      if (found == readers.end()) continue;
      for (const std::size_t reader : found->second) {
        if (reached.insert(all[reader]).second) frontier.push_back(all[reader]);
      }
    }
  }
  std::vector<AssocRelation*> result;
  for (AssocRelation* relation : all) {
    if (reached.contains(relation)) result.push_back(relation);
  }
  return result;
}

}  // namespace host
