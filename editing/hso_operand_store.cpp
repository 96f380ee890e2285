// The handle object's operand store: insertion order in a list, lookup by
// identity through a hash index, removed records parked for the next add.
#include "editing/hso_operand_store.h"

#include <algorithm>

// Keeps operand records in two lists that share one arena: a record moves between the active list
// and the parked one by splicing, so its address, its iterator and the room in its arrays survive.
// An index maps an element's identity to its place in the active list, and the last record found
// or added is remembered as a shortcut past that index. Adding and removing must keep lists, index
// and shortcut in step. The range helpers treat an inside-out range as empty, so a single point is
// not empty.
void GrowHandleRange(RECT* range, const RECT& by) {
  range->left = std::min(range->left, by.left);
  range->top = std::min(range->top, by.top);
  range->right = std::max(range->right, by.right);
  range->bottom = std::max(range->bottom, by.bottom);
}

bool IsHandleRangeEmpty(const RECT& range) { return range.left > range.right || range.top > range.bottom; }

void HsoOperand::ClassifyRecords() {
  linked = 0;
  bool shown = false;
  bool anyWhole = false;
  bool anyOwn = false;
  for (const KeyPointRecord& record : records) {
    if (record.kind == kKeyPointMarkHidden) continue;
    shown = true;
    if (record.related[0] != -1) linked = 1;
    anyWhole = anyWhole || record.kind == kKeyPointMarkWhole;
    anyOwn = anyOwn || record.kind == 1;
  }
  // Whole beats own: records of kind 1 and whole together give the whole class, and hidden is left
  // for an operand with no shown record.
  handleClass = !shown ? kHandleClassHidden : anyWhole ? kHandleClassWhole : anyOwn ? kHandleClassOwn
                                                                                     : kHandleClassOrdinary;
}

void HsoOperand::Clear() {
  // Assigning a fresh operand would free the arrays with the rest, so they are moved out first and
  // put back emptied.
  std::vector<KeyPointRecord> keptRecords = std::move(records);
  std::vector<LONG> keptIndexes = std::move(keyPointIndexes);
  *this = HsoOperand{};
  keptRecords.clear();
  keptIndexes.clear();
  records = std::move(keptRecords);
  keyPointIndexes = std::move(keptIndexes);
}

HsoOperand* HsoOperandStore::Find(IUnknown* identity) {
  if (index_.empty() || identity == nullptr) return nullptr;
  if (current_ != nullptr && current_->element.Get() == identity) return current_;
  const auto found = index_.find(identity);
  if (found == index_.end()) return nullptr;
  current_ = &*found->second;
  return current_;
}

HsoOperand* HsoOperandStore::Add(host::ComPtr<IUnknown> identity) {
  if (!identity) return nullptr;
  // The record is there before the index names it.
  if (free_.empty()) free_.emplace_back();
  const auto [entry, added] = index_.emplace(identity.Get(), operands_.end());
  // A duplicate leaves the record parked, as nothing has been spliced yet.
  if (!added) return nullptr;
  operands_.splice(operands_.end(), free_, free_.begin());
  entry->second = std::prev(operands_.end());
  current_ = &*entry->second;
  current_->element = std::move(identity);
  return current_;
}

bool HsoOperandStore::Remove(IUnknown* identity) {
  const auto found = index_.find(identity);
  if (found == index_.end()) return false;
  // Copied out first, since erasing the entry invalidates found.
  const List::iterator record = found->second;
  index_.erase(found);
  if (current_ == &*record) current_ = nullptr;
  record->Clear();
  free_.splice(free_.end(), operands_, record);
  return true;
}

void HsoOperandStore::RemoveAll() {
  for (HsoOperand& operand : operands_) operand.Clear();
  free_.splice(free_.end(), operands_);
  index_.clear();
  current_ = nullptr;
}
