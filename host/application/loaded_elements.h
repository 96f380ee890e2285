// The elements of a document file before any of them is filed: checked that
// their owners form a tree and that nothing holds itself through its owners
// or the elements it names, and ordered so that members reach their owners in
// time linear in the file, however deep the nesting.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/comkit/com_object.h"

namespace host {

// A saved owner of 0 is the document's root group.
inline constexpr int kRootOwner = 0;

class ElementBase;

struct LoadedElement {
  ComPtr<IUnknown> object;
  ElementBase* element;  // the object's, kept so that no pass over a large file asks for it again
  int id;
  int owner;
  int sheet = -1;  // the place of its sheet in the file's list; -1: the active sheet
};

// Index in the file's list of each loaded element by id. Saved files number
// their elements from 1 with few gaps, so ids up to a bound that grows with
// the list are kept in a plain table, any others in a hash map: a file of
// far-apart ids costs no more memory than its elements.
class LoadedIds {
 public:
  // False when an element has the id already.
  bool Add(int id, std::size_t index);
  // The element's index, or nullptr.
  const std::size_t* Find(int id) const;
  bool Contains(int id) const { return Find(id) != nullptr; }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> table_;  // by id, kNone where no element has it
  std::unordered_map<int, std::size_t> others_;
  std::size_t count_ = 0;
};

// How a refusal names the element: its place in the file and its id.
std::string ElementAt(std::size_t index, int id);

// Empty when every owner and every element an element names is in the file,
// no element holds itself, directly or through others, and each named element
// is of a kind its namer takes; else the reason, naming the element by id
// and the field at fault.
std::string CheckHolding(const std::vector<LoadedElement>& loaded, const LoadedIds& byId);

// Indices of the elements that have an owner, the deepest first, in file
// order among the same depth: an owner gets all its members before it goes
// into its own owner, so a group's loop check never walks a long chain.
// The holding must have passed CheckHolding.
std::vector<std::size_t> MembersBeforeOwners(const std::vector<LoadedElement>& loaded, const LoadedIds& byId);

}  // namespace host
